#include "LibraryOpening.h"

#include "LibraryHealth.h"
#include "LibraryLocation.h"
#include "dialogs/Dialogs.h"
#include "recordset/Connection.h"
#include "recordset/Error.h"
#include "recordset/SqliteDataSource.h"

#include <QFileInfo>

namespace LibraryOpening {

void open(rec::Connection& connection, QWidget* owner)
{
    // A library on a database server has no file here to look at; a missing
    // file is reported by the opening itself.
    const QString file
        = rec::sqliteFileOfDataSource(QLatin1String(LibraryLocation::DataSourceName));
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
    connection.Open(QLatin1String(LibraryLocation::ConnectionString),
        QLatin1String(LibraryLocation::UserName), LibraryLocation::Password());
}

} // namespace LibraryOpening
