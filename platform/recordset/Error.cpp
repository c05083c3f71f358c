/*
 * Builds an Error from a number and a description; what() gives the description as standard text.
 */
#include "Error.h"

namespace rec {

Error::Error(long number, const QString& description)
    : std::runtime_error(description.toStdString())
    , number_(number)
    , description_(description)
{ }

} // namespace rec
