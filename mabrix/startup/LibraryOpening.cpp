#include "LibraryOpening.h"

#include "LibraryAddress.h"
#include "LibraryHealth.h"
#include "LibraryLocation.h"
#include "ServerTables.h"
#include "dialogs/Dialogs.h"
#include "recordset/Connection.h"
#include "recordset/Error.h"

#include <QFileInfo>

namespace LibraryOpening {

void open(rec::Connection& connection, QWidget* owner)
{
    // A library on a database server has no file here to look at; a missing
    // file is reported by the opening itself.
    const LibraryAddress address = LibraryAddress::current();
    const QString file = address.sqliteFile();
    if (QFileInfo(file).isFile()) {
        const LibraryHealth health = LibraryHealth::examine(file);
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
    connection.Open(address.connectionText(), LibraryLocation::User(), LibraryLocation::Password());
    if (file.isEmpty())
        ServerTables::ensure(connection);
}

} // namespace LibraryOpening
