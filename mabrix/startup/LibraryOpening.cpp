#include "LibraryOpening.h"

#include "LibraryAddress.h"
#include "LibraryHealth.h"
#include "LibraryLocation.h"
#include "ServerTables.h"
#include "dialogs/Dialogs.h"
#include "recordset/Connection.h"
#include "recordset/DataControl.h"
#include "recordset/Error.h"
#include "recordset/ReadAhead.h"
#include "recordset/ReservedPages.h"

#include <QFileInfo>
#include <memory>

namespace LibraryOpening {

namespace {

// What each row shown costs the main thread's heap once the rows are taken: the
// grid's row position (8 bytes), the view's row number (4) and the row's change
// state (1), with room to spare for the first paint.
constexpr std::size_t ShownRowBytes = 16;

// What readAhead started: the rows read on a worker thread, from this file.
struct Started
{
    QString file;
    std::unique_ptr<rec::ReadAhead> rows;
};

std::unique_ptr<Started>& started()
{
    static std::unique_ptr<Started> work;
    return work;
}

bool hasFileBeside(const QString& file, const char* suffix)
{
    return QFileInfo::exists(file + QLatin1String(suffix));
}

// A damaged library is opened read-only, after the user is told; one with a
// stuck journal is not opened.
void heed(const LibraryHealth& health, rec::Connection& connection, QWidget* owner)
{
    switch (health.state()) {
    case LibraryHealth::State::Sound:
    case LibraryHealth::State::Unreadable:
        break;
    case LibraryHealth::State::StuckJournal:
        throw rec::Error(rec::Error::ProviderError, health.message());
    case LibraryHealth::State::Damaged:
        dlg::Dialogs::current().message(
            owner, { health.message(), dlg::Buttons::Ok, dlg::Icon::Exclamation, {} });
        connection.setMode(rec::ModeRead);
        break;
    }
}

void openHeeded(rec::Connection& connection, const LibraryAddress& address, const QString& file)
{
    connection.Open(address.connectionText(), LibraryLocation::User(), LibraryLocation::Password());
    if (file.isEmpty())
        ServerTables::ensure(connection);
}

// The rows read ahead, when they fit the control and the library is sound;
// false when the control is to open and read the library itself.
bool tookReadAhead(Started& work, rec::DataControl& control, QWidget* owner)
{
    const LibraryHealth health = LibraryHealth::examine(work.file);
    if (health.state() == LibraryHealth::State::Sound) {
        // While the rows are still being read, the storage for showing them is
        // made ready.
        rec::setHeapRoomAside(work.rows->expectedRows() * ShownRowBytes);
        try {
            control.Refresh(*work.rows);
            return true;
        } catch (const rec::Error&) {
            // Opened and read again below, which raises the error where it belongs.
            return false;
        }
    }
    // Not sound: what was read is dropped, and the finding is acted on here so
    // that the file is not looked at twice.
    work.rows.reset();
    heed(health, control.connection(), owner);
    const LibraryAddress address = LibraryAddress::current();
    openHeeded(control.connection(), address, address.sqliteFile());
    control.Refresh();
    return true;
}

} // namespace

void open(rec::Connection& connection, QWidget* owner)
{
    // A library on a database server has no file here to look at; a missing
    // file is reported by the opening itself.
    const LibraryAddress address = LibraryAddress::current();
    const QString file = address.sqliteFile();
    if (QFileInfo(file).isFile())
        heed(LibraryHealth::examine(file), connection, owner);
    openHeeded(connection, address, file);
}

void readAhead(const QString& source)
{
    started().reset();
    const LibraryAddress address = LibraryAddress::current();
    const QString file = address.sqliteFile();
    if (!QFileInfo(file).isFile() || hasFileBeside(file, "-journal") || hasFileBeside(file, "-wal"))
        return;
    auto work = std::make_unique<Started>();
    work->file = file;
    work->rows = std::make_unique<rec::ReadAhead>(
        address.connectionText(), LibraryLocation::User(), LibraryLocation::Password(), source);
    started() = std::move(work);
}

void openAndRead(rec::DataControl& control, QWidget* owner)
{
    std::unique_ptr<Started> work = std::move(started());
    rec::Connection& connection = control.connection();
    const bool fits = work
        && control.ConnectionString() == LibraryAddress::current().connectionText()
        && control.canTake(*work->rows);
    if (fits && tookReadAhead(*work, control, owner))
        return;
    work.reset();
    open(connection, owner);
    control.Refresh();
}

} // namespace LibraryOpening
