// The Update command: checks the typed disc title, walks the disc, then registers
// the title and records the disc's matching files in one short transaction, and
// joins every row recorded since the grid last read (other programs' included)
// to the library's client copy (a failed or refused disc re-reads the library
// instead). Works on the window's controls but holds no widget of
// its own.
#pragma once

#include "DiscEntries.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QLineEdit;
class QWidget;
class LargestKeyAhead;
class RecordedRowsJoin;
class ScanProgress;
namespace rec {
class DataControl;
}
namespace wdg {
class DriveList;
class FolderList;
class FileList;
class StatusBar;
} // namespace wdg

class UpdateCommand
{
public:
    struct Controls
    {
        QWidget* owner; // owner of the message boxes
        QLineEdit& txtVolume;
        wdg::DriveList& Drive1;
        wdg::FolderList& drDirs;
        wdg::FileList& flFiles;
        wdg::StatusBar& StBar;
        rec::DataControl& adoSoftwares;
    };
    using ProgressFactory = std::function<std::unique_ptr<ScanProgress>()>;

    UpdateCommand(
        Controls controls, ProgressFactory makeProgress, std::function<void()> loadTitleList);

    void run();

    // Plain success, or the completion with the number of folders the walk could not read.
    static QString completedText(qsizetype unreadFolders = 0);
    // How many of the unread folders the end of an Update names.
    static constexpr qsizetype NamedUnreadFolders = 5;
    static QString cancelledText();
    static QString failedText();
    static QString waitingText();

private:
    bool titleAccepted(const QString& title);
    void refuseTakenTitle();
    // Walks the disc, then records it; says in the status bar how it ended.
    void catalogue(const QString& title);
    bool walk(ScanProgress& progress, DiscEntries& found, QStringList& unreadFolders);
    // Joins the rows recorded since the grid last read the library (this disc's
    // and other programs') without reading the rest again.
    void showNewRows(const RecordedRowsJoin& recorded, LargestKeyAhead& largestShown);
    void refreshLibrary();
    void setStatus(const QString& text);

    Controls controls_;
    ProgressFactory makeProgress_;
    std::function<void()> loadTitleList_;
};
