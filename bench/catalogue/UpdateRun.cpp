/*
 * Drives an Update as the window does but with no window. The constructor opens the library and
 * paints it in the grid. catalogue points the drive list at a folder tree, runs the shared
 * command, repaints, and fails unless no message box appeared and the status bar reports
 * completion.
 */
#include "UpdateRun.h"

#include "browser/ScanProgressDialog.h"
#include "catalogue/TitleRegistry.h"
#include "startup/LibrarySchema.h"
#include "widgets/RecordsetTableModel.h"

#include <QFile>
#include <stdexcept>

// The progress dialog is made on demand and reports into StBar_, and loadNewTitles is handed to
// the command as its title-refresh callback.
UpdateRun::UpdateRun(const QString& connectionText, const QString& user, const QString& password)
    : command_(
        { nullptr, txtVolume_, Drive1_, drDirs_, flFiles_, StBar_, adoSoftwares_ },
        [this] { return std::make_unique<ScanProgressDialog>(nullptr, StBar_); },
        [this] { loadNewTitles(); })
{
    dialogs_.install();
    rec::Connection& connection = adoSoftwares_.connection();
    connection.setCursorLocation(rec::UseClient);
    connection.Open(connectionText, user, password);
    adoSoftwares_.setRecordSource(QLatin1String(LibrarySchema::SelectAllSoftwares));
    adoSoftwares_.Refresh();
    grid_.setRecordset(&adoSoftwares_.recordset());
    loadTitleList();
    grid_.resize(1000, 700);
    grid_.show();
    // grab paints the grid once here, so painting the opening rows is not counted in catalogue's
    // timing.
    grid_.grab();
}

bench::RunTime UpdateRun::catalogue(const QString& tree, const QString& title)
{
    Drive1_.setDrives({ wdg::DriveInfo::fromRoot(tree, title) });
    txtVolume_.setText(title);
    // Cleared so the check below sees only boxes raised during this run.
    dialogs_.clear();
    const bench::RunClock clock;
    try {
        command_.run();
    } catch (const dlg::ScriptedDialogs::UnexpectedBox&) { }
    // The repaint is inside the timed span, so the time covers the grid showing the outcome.
    grid_.grab();
    const bench::RunTime time = clock.elapsed();
    if (!dialogs_.shown().isEmpty())
        throw std::runtime_error(
            "the Update showed a message box: " + dialogs_.shown().first().prompt.toStdString());
    // Panel 1 must hold the command's completion text, and anything else there is quoted in the
    // error.
    if (StBar_.panelText(1) != UpdateCommand::completedText())
        throw std::runtime_error(
            "the Update did not complete: " + StBar_.panelText(1).toStdString());
    return time;
}

void UpdateRun::loadTitleList()
{
    grid_.setColumnList(1, TitleRegistry::keyedTitles(adoSoftwares_.connection()));
}

void UpdateRun::loadNewTitles()
{
    const wdg::ColumnValueList* shown = grid_.tableModel()->columnList(1);
    // When column 1 has no list yet, the newer titles are merged into an empty list.
    grid_.setColumnList(1,
        TitleRegistry::withNewerTitles(
            adoSoftwares_.connection(), shown ? shown->entries() : wdg::KeyTextList()));
}

void UpdateRun::dumpShown(const QString& file)
{
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + file.toStdString());
    rec::Recordset& shown = adoSoftwares_.recordset();
    std::vector<int> fields;
    for (const char* name :
        { LibrarySchema::SoftwareKeyColumn, "cdtitleid", "software name", "Path" })
        fields.push_back(shown.fieldIndex(QLatin1String(name)));
    QByteArray line;
    for (long row = 0; row < shown.RecordCount(); ++row) {
        line.clear();
        for (size_t i = 0; i < fields.size(); ++i) {
            if (i > 0)
                line += '\t';
            const QVariant value = shown.valueAt(row, fields[i]);
            // Null fields are written as \N so a null differs from an empty string. For example,
            // key 5, a null title id, name Foo and path / give 5, \N, Foo and / separated by tabs.
            line += value.isNull() ? QByteArray("\\N") : value.toString().toUtf8();
        }
        line += '\n';
        out.write(line);
    }
}
