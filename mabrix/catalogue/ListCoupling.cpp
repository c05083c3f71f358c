/*
 * Connects the drive list's and folder list's Change signals, so the folder list follows the drive
 * and the file list follows the folder. Folder-path failures are shown through TrappedError with
 * their number and description.
 */
#include "ListCoupling.h"

#include "recordset/Error.h"
#include "startup/TrappedError.h"
#include "widgets/DriveList.h"
#include "widgets/FileList.h"
#include "widgets/FolderList.h"

#include <QLineEdit>

ListCoupling::ListCoupling(QWidget* owner, wdg::DriveList& Drive1, wdg::FolderList& drDirs,
    wdg::FileList& flFiles, QLineEdit& txtVolume)
    : QObject(owner)
    , owner_(owner)
    , Drive1_(Drive1)
    , drDirs_(drDirs)
    , flFiles_(flFiles)
    , txtVolume_(txtVolume)
{
    connect(&Drive1_, &wdg::DriveList::Change, this, &ListCoupling::Drive1_Change);
    connect(&drDirs_, &wdg::FolderList::Change, this, &ListCoupling::drDirs_Change);
    connect(&drDirs_, &wdg::FolderList::pathFailed, this,
        [this](long number, const QString& description) {
            TrappedError::show(owner_, number, description);
        });
}

void ListCoupling::Drive1_Change()
{
    const wdg::DriveInfo drive = Drive1_.currentDriveInfo();
    try {
        // The label is set only after openDrive succeeds, so a drive that fails to open leaves the
        // previous title in txtVolume.
        drDirs_.openDrive(drive);
        txtVolume_.setText(drive.label);
    } catch (const rec::Error& error) {
        TrappedError::show(owner_, error);
    }
}

void ListCoupling::drDirs_Change()
{
    flFiles_.follow(drDirs_);
}
