// Record access through unixODBC: a session with any registered data source or
// driver connection text ("DSN=..." or "Driver={...};...").
#pragma once

#include "Driver.h"

namespace rec {

// Connects with the connection text, adding UID and PWD when given; throws
// Error with the driver's diagnostics when the connection is refused.
std::unique_ptr<Driver> openOdbcDriver(
    const QString& connectionText, const QString& user, const QString& password);

} // namespace rec
