// Error numbers raised by the list and grid widgets; they travel as rec::Error so
// callers trap one error type for record access and widgets alike.
#pragma once

namespace wdg::WidgetError {

constexpr long SubscriptOutOfRange = 9; // list, panel or cell index outside its range
constexpr long DeviceUnavailable = 68; // a drive that is not mounted or not readable
constexpr long PathFileAccessError = 75; // a file could not be written
constexpr long PathNotFound = 76; // a folder that is missing or cannot be listed

} // namespace wdg::WidgetError
