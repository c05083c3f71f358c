// Opens the library's connection as the main window needs it, after a look at
// the SQLite file behind the data source (LibraryHealth): a damaged library is
// opened read-only and the user is told so; one holding an unfinished change
// that cannot be rolled back is not opened at all.
#pragma once

class QWidget;
namespace rec {
class Connection;
}

namespace LibraryOpening {

// Throws rec::Error with the reason when the library cannot be opened.
void open(rec::Connection& connection, QWidget* owner);

} // namespace LibraryOpening
