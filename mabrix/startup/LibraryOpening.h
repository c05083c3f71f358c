// Opens the library's connection (LibraryAddress::current) as the main window
// needs it, after a look at the SQLite file behind it (LibraryHealth): a damaged
// library is opened read-only and the user is told so; one holding an unfinished
// change that cannot be rolled back is not opened at all. A library on a
// database server gets its tables on first use (ServerTables).
#pragma once

class QWidget;
namespace rec {
class Connection;
}

namespace LibraryOpening {

// Throws rec::Error with the reason when the library cannot be opened.
void open(rec::Connection& connection, QWidget* owner);

} // namespace LibraryOpening
