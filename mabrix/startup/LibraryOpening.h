// Opens the library's connection (LibraryAddress::current) as the main window
// needs it, after a look at the SQLite file behind it (LibraryHealth): a damaged
// library is opened read-only and the user is told so; one holding an unfinished
// change that cannot be rolled back is not opened at all. A library on a
// database server gets its tables on first use (ServerTables).
//
// At start the rows may be read early (readAhead), on a worker thread while the
// window is built. The window looks at the file when it opens the library (the
// reading goes on meanwhile) and takes the rows only when the look finds the
// library sound; otherwise it opens the library as open() does.
#pragma once

#include <QString>

class QWidget;
namespace rec {
class Connection;
class DataControl;
} // namespace rec

namespace LibraryOpening {

// Throws rec::Error with the reason when the library cannot be opened.
void open(rec::Connection& connection, QWidget* owner);

// Starts reading source from the current library's file. Nothing starts for a library on a server,
// a missing file, or a file with a journal or write-ahead log beside it (the first reader may have
// to recover it).
void readAhead(const QString& source);

// What openAndRead found: nothing for a sound library; for a damaged one, opened
// read-only, what to tell the user once everything shows, and the damage to name
// should a later read fail after all.
struct Finding
{
    QString notice;
    QString damage;
};

// open() on the control's connection, then the control's Refresh; the rows read
// ahead for the same connection text and record source are taken instead when
// the library is sound and they were read without an error. Throws as those do;
// a damaged library whose rows cannot be read throws naming the file and the
// damage. Nothing is shown here: the caller gives one message, either the
// finding's notice or the failure.
Finding openAndRead(rec::DataControl& control);

} // namespace LibraryOpening
