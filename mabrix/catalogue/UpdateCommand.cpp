/*
 * Carries out the Update command. run refreshes the drives and checks the title in txtVolume;
 * catalogue then walks the current drive, records the entries through DiscRecorder and brings the
 * grid up to date. A disc image (drive.folders set) goes through ImageScanner; a mounted drive
 * goes through DiscScanner, which drives the folder and file lists. Outcomes go to status panel 1,
 * and a taken title or an error ends with a library refresh.
 */
#include "UpdateCommand.h"

#include "DiscRecorder.h"
#include "DiscScanner.h"
#include "ImageScanner.h"
#include "LargestKeyAhead.h"
#include "RecordedRowsJoin.h"
#include "ScanProgress.h"
#include "TitleRegistry.h"
#include "dialogs/Dialogs.h"
#include "recordset/DataControl.h"
#include "recordset/Error.h"
#include "recordset/Recordset.h"
#include "startup/LibrarySchema.h"
#include "startup/TrappedError.h"
#include "widgets/DriveList.h"
#include "widgets/FileList.h"
#include "widgets/FolderList.h"
#include "widgets/StatusBar.h"

#include <QLineEdit>
#include <limits>

namespace {

void showError(QWidget* owner, const QString& text)
{
    dlg::Dialogs::current().message(
        owner, { text, dlg::Buttons::Ok, dlg::Icon::Critical, QStringLiteral("Error") });
}

// Mounts and unmounts wait while a disc is walked; the drive list catches up
// afterwards, so the lists the walk drives are never moved under it.
class DrivesStill
{
public:
    explicit DrivesStill(wdg::DriveList& drives)
        : drives_(drives)
    {
        drives_.setChangesHeld(true);
    }
    // Released on every exit from walk, including an exception thrown by a scanner, so held drive
    // changes always resume.
    ~DrivesStill() { drives_.setChangesHeld(false); }
    DrivesStill(const DrivesStill&) = delete;
    DrivesStill& operator=(const DrivesStill&) = delete;

private:
    wdg::DriveList& drives_;
};

} // namespace

UpdateCommand::UpdateCommand(
    Controls controls, ProgressFactory makeProgress, std::function<void()> loadTitleList)
    : controls_(controls)
    , makeProgress_(std::move(makeProgress))
    , loadTitleList_(std::move(loadTitleList))
{ }

QString UpdateCommand::completedText(qsizetype unreadFolders)
{
    // Example: 0 gives the plain success text, 1 gives "...; 1 folder could not be read", and 3
    // gives "...; 3 folders could not be read".
    if (unreadFolders == 0)
        return QStringLiteral("The CD Volume Updation Completed Successfully");
    return QStringLiteral("The CD Volume Updation Completed; %1 %2 could not be read")
        .arg(unreadFolders)
        .arg(unreadFolders == 1 ? QStringLiteral("folder") : QStringLiteral("folders"));
}

QString UpdateCommand::cancelledText()
{
    return QStringLiteral("The CD Volume Updation Cancelled: nothing was recorded");
}

QString UpdateCommand::failedText()
{
    return QStringLiteral("The CD Volume Updation Failed: nothing was recorded");
}

QString UpdateCommand::waitingText()
{
    return QStringLiteral("Waiting for another program to finish writing to the library...");
}

void UpdateCommand::run()
{
    // A disc swapped since the list last looked is the disc recorded: its label
    // is proposed and its designation goes with the rows.
    controls_.Drive1.refreshDrives();
    const QString title = controls_.txtVolume.text();
    if (!titleAccepted(title))
        return;
    catalogue(title);
}

bool UpdateCommand::titleAccepted(const QString& title)
{
    // Checks run cheapest first: empty text, then what DiscRecorder would refuse to store, then a
    // query for an existing title.
    if (title.isEmpty()) {
        showError(controls_.owner, QStringLiteral("Please Enter the CDVolume then click Update"));
        controls_.txtVolume.setFocus();
        return false;
    }
    try {
        // Refused before the walk, as it would be before the first write.
        DiscRecorder::checkStorable(title, {});
    } catch (const rec::Error& error) {
        showError(controls_.owner, error.description());
        controls_.txtVolume.setFocus();
        return false;
    }
    bool exists = false;
    try {
        exists = TitleRegistry::TitleExists(controls_.adoSoftwares.connection(), title);
    } catch (const rec::Error& error) {
        TrappedError::show(controls_.owner, error);
        // A failed lookup stops the update after showing the trapped error, and leaves the field's
        // focus alone.
        return false;
    }
    if (exists) {
        refuseTakenTitle();
        return false;
    }
    return true;
}

void UpdateCommand::refuseTakenTitle()
{
    showError(controls_.owner,
        QStringLiteral("Sorry, This CD Volume has already been updated. Do you Want to "
                       "update it with Other Volume Label,Please Enter New CDVolume"));
    controls_.txtVolume.clear();
    controls_.txtVolume.setFocus();
}

void UpdateCommand::catalogue(const QString& title)
{
    const std::unique_ptr<ScanProgress> progress = makeProgress_();
    try {
        DiscEntries found;
        QStringList unreadFolders;
        if (!walk(*progress, found, unreadFolders)) {
            setStatus(cancelledText());
            return;
        }
        DiscRecorder recorder(controls_.adoSoftwares.connection());
        LargestKeyAhead largestShown(controls_.adoSoftwares.recordset());
        // The recorder calls this while another program holds the write lock. It settles the
        // look-up first because the wait lets events in and rows may change; returning true means
        // keep waiting.
        const auto keepWaiting = [&progress, &largestShown] {
            largestShown.settle();
            progress->waitingForLibrary(waitingText());
            return !progress->cancelRequested();
        };
        // Recorded joins the new rows in place, and it and GaveUpWaiting return early. Only
        // TitleTaken and errors fall through to refreshLibrary.
        switch (recorder.record(title, found, keepWaiting)) {
        case DiscRecorder::Outcome::Recorded: {
            const QString completed = completedText(unreadFolders.size());
            setStatus(completed);
            showNewRows(
                RecordedRowsJoin(recorder.discKey(), recorder.entryKeys(), found), largestShown);
            if (!unreadFolders.isEmpty())
                progress->foldersNotRead(
                    completed, unreadFolders.first(qMin(unreadFolders.size(), NamedUnreadFolders)));
            return;
        }
        case DiscRecorder::Outcome::TitleTaken:
            // Another program recorded the title while this one walked the disc.
            largestShown.settle();
            setStatus(failedText());
            refuseTakenTitle();
            break;
        case DiscRecorder::Outcome::GaveUpWaiting:
            setStatus(cancelledText());
            return;
        }
    } catch (const rec::Error& error) {
        setStatus(failedText());
        TrappedError::show(controls_.owner, error);
    }
    refreshLibrary();
}

bool UpdateCommand::walk(ScanProgress& progress, DiscEntries& found, QStringList& unreadFolders)
{
    const DrivesStill drivesStill(controls_.Drive1);
    const wdg::DriveInfo drive = controls_.Drive1.currentDriveInfo();
    // A folder source of its own marks a disc image. It is walked without the lists, so no views
    // are suspended.
    if (drive.folders)
        return ImageScanner(progress).ScanFolder(drive, found) == ImageScanner::Outcome::Completed;
    const wdg::ViewSuspension foldersStill(&controls_.drDirs);
    const wdg::ViewSuspension filesStill(&controls_.flFiles);
    DiscScanner scanner(controls_.drDirs, controls_.flFiles, progress);
    const auto outcome = scanner.ScanFolder(drive, found);
    unreadFolders = scanner.unreadFolders();
    return outcome == DiscScanner::Outcome::Completed;
}

void UpdateCommand::showNewRows(const RecordedRowsJoin& recorded, LargestKeyAhead& largestShown)
{
    // Without a key column there is nothing to measure the new rows against, so the whole library
    // is read again.
    if (!largestShown.hasKeyColumn()) {
        refreshLibrary();
        return;
    }
    rec::Recordset& library = controls_.adoSoftwares.recordset();
    try {
        // No key at all means every row is new: the minimum qint64 makes the join take every row.
        const qint64 largest = largestShown.take().value_or(std::numeric_limits<qint64>::min());
        recorded.join(library, controls_.adoSoftwares.connection().driver(), largest);
        loadTitleList_();
    } catch (const rec::Error& error) {
        TrappedError::show(controls_.owner, error);
    }
}

void UpdateCommand::refreshLibrary()
{
    try {
        controls_.adoSoftwares.Refresh();
        loadTitleList_();
    } catch (const rec::Error& error) {
        TrappedError::show(controls_.owner, error);
    }
}

void UpdateCommand::setStatus(const QString& text)
{
    controls_.StBar.setPanelText(1, text);
}
