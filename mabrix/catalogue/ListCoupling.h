// Keeps the drive, folder and file lists in step, as the scan relies on: a new
// drive moves the folder list to it and proposes its volume label as the disc
// title; a new folder makes the file list show that folder, from the listing the
// folder list has just read. Errors are trapped and shown, and what was set
// before the error stays set.
#pragma once

#include <QObject>

class QLineEdit;
class QWidget;
namespace wdg {
class DriveList;
class FolderList;
class FileList;
} // namespace wdg

class ListCoupling : public QObject
{
    Q_OBJECT
public:
    ListCoupling(QWidget* owner, wdg::DriveList& Drive1, wdg::FolderList& drDirs,
        wdg::FileList& flFiles, QLineEdit& txtVolume);

    void Drive1_Change();
    void drDirs_Change();

private:
    QWidget* owner_;
    wdg::DriveList& Drive1_;
    wdg::FolderList& drDirs_;
    wdg::FileList& flFiles_;
    QLineEdit& txtVolume_;
};
