// Opens the library's connection (LibraryAddress::current) as the main window
// needs it, after a look at the SQLite file behind it (LibraryHealth): a damaged
// library is opened read-only and the user is told so; one holding an unfinished
// change that cannot be rolled back is not opened at all. A library on a
// database server gets its tables on first use (ServerTables).
//
// At start the rows may be read early (readAhead), on a worker thread while the
// window is built, and shown before the file is looked at: a file unchanged
// since its last clean check is sound at once; any other is checked once the
// rows show (LibraryCheck), and nothing is written to it until then.
#pragma once

#include <QString>

class LibraryHealth;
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
// should a later read fail after all. Rows read ahead from a file that has
// changed since its last clean check are shown unchecked: uncheckedFile names
// the file, for the caller to check and to write nothing to until then.
struct Finding
{
    QString notice;
    QString damage;
    QString uncheckedFile;
};

// A failure's description, after the damage it comes from when there is any.
QString withDamage(const QString& damage, const QString& description);

// Shows the finding's notice, if it has one, in the box for it.
void tell(const Finding& finding, QWidget* owner);

// open() on the control's connection, then the control's Refresh; the rows read
// ahead for the same connection text and record source are taken instead when
// they were read without an error. Throws as those do; a damaged library whose
// rows cannot be read throws naming the file and the damage. Nothing is shown
// here: the caller gives one message, either the finding's notice or the failure.
Finding openAndRead(rec::DataControl& control);

// Acts on the check of a library whose rows show already, as opening it would
// have: a damaged library is opened again read-only, one left with a change
// that cannot be rolled back is closed. Returns what to tell the user (nothing
// when sound); a library that cannot be opened again is named in the notice.
Finding heedLateCheck(const LibraryHealth& health, rec::Connection& connection);

} // namespace LibraryOpening
