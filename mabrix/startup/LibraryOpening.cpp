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
#include <optional>

namespace LibraryOpening {

namespace {

// What each row shown costs the main thread's heap once the rows are taken: the
// grid's row position (8 bytes); the view of a library shown in table order keeps
// nothing per row. Room set aside and not taken stays resident unused, so the
// spare for the first paint is a fixed amount rather than a share of every row.
constexpr std::size_t ShownRowBytes = 8;
constexpr std::size_t FirstPaintBytes = std::size_t(256) << 10;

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

// A damaged library is opened read-only; one with a stuck journal is not opened.
// Returns what to tell the user about it.
Finding heed(const LibraryHealth& health, rec::Connection& connection)
{
    switch (health.state()) {
    case LibraryHealth::State::Sound:
    case LibraryHealth::State::Unreadable:
        break;
    case LibraryHealth::State::StuckJournal:
        throw rec::Error(rec::Error::ProviderError, health.message());
    case LibraryHealth::State::Damaged:
        connection.setMode(rec::ModeRead);
        return { health.message(), health.damage(), {} };
    }
    return {};
}

void openHeeded(rec::Connection& connection, const LibraryAddress& address, const QString& file)
{
    connection.Open(address.connectionText(), LibraryLocation::User(), LibraryLocation::Password());
    if (file.isEmpty())
        ServerTables::ensure(connection);
}

Finding openQuietly(rec::Connection& connection)
{
    // A library on a database server has no file here to look at; a missing
    // file is reported by the opening itself.
    const LibraryAddress address = LibraryAddress::current();
    const QString file = address.sqliteFile();
    Finding finding;
    if (QFileInfo(file).isFile())
        finding = heed(LibraryHealth::examine(file), connection);
    openHeeded(connection, address, file);
    return finding;
}

// Reads the control's rows; for a damaged library a failure names the damage.
void refreshNamingDamage(rec::DataControl& control, const Finding& finding)
{
    try {
        control.Refresh();
    } catch (const rec::Error& error) {
        if (finding.damage.isEmpty())
            throw;
        throw rec::Error(error.number(), withDamage(finding.damage, error.description()));
    }
}

// The rows read ahead, when they fit the control and were read without an
// error; nothing when the control is to open and read the library itself.
std::optional<Finding> tookReadAhead(Started& work, rec::DataControl& control)
{
    // While the rows are still being read, the storage for showing them is made
    // ready.
    rec::setHeapRoomAside(work.rows->expectedRows() * ShownRowBytes + FirstPaintBytes);
    try {
        control.Refresh(*work.rows);
    } catch (const rec::Error&) {
        // Opened and read again below, which raises the error where it belongs.
        return std::nullopt;
    }
    Finding finding;
    if (!LibraryHealth::isKnownSound(work.file))
        finding.uncheckedFile = work.file;
    return finding;
}

} // namespace

void open(rec::Connection& connection, QWidget* owner)
{
    tell(openQuietly(connection), owner);
}

QString withDamage(const QString& damage, const QString& description)
{
    return damage.isEmpty() ? description : damage + QStringLiteral(": ") + description;
}

void tell(const Finding& finding, QWidget* owner)
{
    if (!finding.notice.isEmpty())
        dlg::Dialogs::current().message(
            owner, { finding.notice, dlg::Buttons::Ok, dlg::Icon::Exclamation, {} });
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

namespace {

// openAndRead() but for handing back the memory the read leaves free.
Finding readIntoControl(rec::DataControl& control)
{
    std::unique_ptr<Started> work = std::move(started());
    const bool fits = work
        && control.ConnectionString() == LibraryAddress::current().connectionText()
        && control.canTake(*work->rows);
    if (fits) {
        if (std::optional<Finding> finding = tookReadAhead(*work, control))
            return *finding;
    }
    work.reset();
    const Finding finding = openQuietly(control.connection());
    refreshNamingDamage(control, finding);
    return finding;
}

} // namespace

Finding openAndRead(rec::DataControl& control)
{
    const Finding finding = readIntoControl(control);
    // Once the rows are shown and the worker's copy is gone.
    rec::giveBackFreeHeap();
    return finding;
}

Finding heedLateCheck(const LibraryHealth& health, rec::Connection& connection)
{
    if (health.state() != LibraryHealth::State::Damaged
        && health.state() != LibraryHealth::State::StuckJournal)
        return {};
    connection.Close();
    try {
        const Finding finding = heed(health, connection);
        const LibraryAddress address = LibraryAddress::current();
        openHeeded(connection, address, address.sqliteFile());
        return finding;
    } catch (const rec::Error& error) {
        return { withDamage(health.damage(), error.description()), health.damage(), {} };
    }
}

} // namespace LibraryOpening
