#include "UpdateRun.h"

#include "browser/ScanProgressDialog.h"
#include "catalogue/TitleRegistry.h"
#include "startup/LibrarySchema.h"

#include <stdexcept>

UpdateRun::UpdateRun(const QString& connectionText, const QString& user, const QString& password)
    : command_(
        { nullptr, txtVolume_, Drive1_, drDirs_, flFiles_, StBar_, adoSoftwares_ },
        [this] { return std::make_unique<ScanProgressDialog>(nullptr, StBar_); },
        [this] { loadTitleList(); })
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
    grid_.grab();
}

bench::RunTime UpdateRun::catalogue(const QString& tree, const QString& title)
{
    Drive1_.setDrives({ wdg::DriveInfo::fromRoot(tree, title) });
    txtVolume_.setText(title);
    dialogs_.clear();
    const bench::RunClock clock;
    try {
        command_.run();
    } catch (const dlg::ScriptedDialogs::UnexpectedBox&) { }
    grid_.grab();
    const bench::RunTime time = clock.elapsed();
    if (!dialogs_.shown().isEmpty())
        throw std::runtime_error(
            "the Update showed a message box: " + dialogs_.shown().first().prompt.toStdString());
    if (StBar_.panelText(1) != UpdateCommand::completedText())
        throw std::runtime_error(
            "the Update did not complete: " + StBar_.panelText(1).toStdString());
    return time;
}

void UpdateRun::loadTitleList()
{
    grid_.setColumnList(1, TitleRegistry::keyedTitles(adoSoftwares_.connection()));
}
