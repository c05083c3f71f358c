/*
 * Runs every grid command inside guarded, so that a rec::Error thrown by the recordset, the grid
 * or requireOpenLibrary is shown through TrappedError and does not reach the event loop. Commands
 * bound to a column read the heading of the grid's current column through currentColumnName, which
 * first insists that the library recordset is open. Find keeps its value in strFindValue_ for
 * FindNext. Filter and Sort hand escaped expressions from LibraryExpressions to the recordset.
 * Exports ask for a path first and then let the grid write its rows while a progress dialog is
 * told about each batch.
 */
#include "LibraryCommands.h"

#include "ExportProgressDialog.h"
#include "LibraryExpressions.h"
#include "LibrarySearch.h"
#include "dialogs/Dialogs.h"
#include "recordset/DataControl.h"
#include "recordset/Enums.h"
#include "recordset/Error.h"
#include "startup/TrappedError.h"
#include "widgets/FlexGrid.h"

namespace {

dlg::Dialogs& dialogs()
{
    return dlg::Dialogs::current();
}

} // namespace

LibraryCommands::LibraryCommands(QWidget* owner, wdg::FlexGrid& grid, rec::DataControl& library,
    std::function<void()> loadTitleList)
    : owner_(owner)
    , grid_(grid)
    , library_(library)
    , loadTitleList_(std::move(loadTitleList))
{ }

void LibraryCommands::Find()
{
    guarded([this] { askAndFind(); });
}

// An empty value is refused with a Yes/No question; Yes asks again, as often as
// the user wants. The value is kept even when empty, so that a cancelled Find
// also silences Find Next.
void LibraryCommands::askAndFind()
{
    for (;;) {
        // The arguments are evaluated before the dialog opens, so a closed library throws here
        // before any prompt shows.
        strFindValue_ = dialogs().input(owner_, { findPrompt, currentColumnName(), {} });
        if (!strFindValue_.isEmpty()) {
            if (!LibrarySearch::findNext(library_.recordset(), currentColumnName(), strFindValue_))
                tell(findFailedMessage);
            return;
        }
        const dlg::Answer again = dialogs().message(
            owner_, { emptyFindMessage, dlg::Buttons::YesNo, dlg::Icon::None, emptyFindCaption });
        // Any answer but Yes ends the command with strFindValue_ empty, and a later FindNext then
        // does nothing.
        if (again != dlg::Answer::Yes)
            return;
    }
}

void LibraryCommands::FindNext()
{
    // Without a stored value FindNext does nothing and shows no message.
    if (strFindValue_.isEmpty())
        return;
    guarded([this] {
        if (!LibrarySearch::findNext(library_.recordset(), currentColumnName(), strFindValue_))
            tell(findNextFailedMessage);
    });
}

void LibraryCommands::Filter()
{
    guarded([this] {
        const QString column = currentColumnName();
        const QString value = dialogs().input(owner_, { filterPrompt, {}, column });
        // An empty or cancelled entry leaves the current filter as it was.
        if (value.isEmpty())
            return;
        library_.recordset().setFilter(LibraryExpressions::filter(currentColumnName(), value));
    });
}

void LibraryCommands::Sort()
{
    guarded([this] {
        library_.recordset().setSort(LibraryExpressions::sort(currentColumnName()));
        // After the order changes, the owner's callback reloads the title list shown in the grid.
        loadTitleList_();
    });
}

void LibraryCommands::ClearFilter()
{
    guarded([this] {
        // ClearFilter never reads a column name, so the open check is made here explicitly.
        requireOpenLibrary();
        library_.recordset().setFilter({});
    });
}

void LibraryCommands::ExportCSV()
{
    exportGrid(csvFilter, wdg::ExportKind::CommaSeparated);
}

void LibraryCommands::ExportText()
{
    exportGrid(textFilter, wdg::ExportKind::TabSeparated);
}

void LibraryCommands::exportGrid(const QString& filter, wdg::ExportKind kind)
{
    // The path is asked for outside guarded; an empty path means the save was cancelled and
    // nothing is written.
    const QString path = dialogs().saveFile(owner_, { filter, {} });
    if (path.isEmpty())
        return;
    guarded([&] {
        // The progress dialog lives only while saveGrid runs, and each report from the grid
        // returns rowsWritten's answer to it.
        ExportProgressDialog progress(owner_);
        grid_.saveGrid(path, kind,
            [&progress](long written, long rows) { return progress.rowsWritten(written, rows); });
    });
}

void LibraryCommands::requireOpenLibrary() const
{
    if (library_.recordset().State() != rec::StateOpen)
        throw rec::Error(rec::Error::NotAllowedClosed, notOpenMessage);
}

QString LibraryCommands::currentColumnName() const
{
    requireOpenLibrary();
    // Row 0 of the grid holds the column headings.
    return grid_.TextMatrix(0, grid_.Col());
}

void LibraryCommands::tell(const QString& message) const
{
    dialogs().message(owner_, { message, dlg::Buttons::Ok, dlg::Icon::None, {} });
}

void LibraryCommands::guarded(const std::function<void()>& command) const
{
    try {
        // Only rec::Error is caught here; any other exception passes on to the caller.
        command();
    } catch (const rec::Error& error) {
        TrappedError::show(owner_, error);
    }
}
