/*
 * Stores the error number and its description, with the description also serving as the
 * exception's message.
 */
#include "HostError.h"

namespace host {

HostError::HostError(int number, const QString& description)
    : std::runtime_error(description.toStdString())
    , number_(number)
    , description_(description)
{ }

} // namespace host
