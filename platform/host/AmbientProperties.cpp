/*
 * Returns the host's chosen font, or the application font when none was set.
 */
#include "AmbientProperties.h"

#include <QGuiApplication>

namespace host {

QFont AmbientProperties::Font() const
{
    return font_.value_or(QGuiApplication::font());
}

} // namespace host
