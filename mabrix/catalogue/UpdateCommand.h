// The Update command: checks the typed disc title, walks the disc, then registers
// the title and records the disc's matching files in one short transaction, and
// joins the rows written to the library's client copy (a failed or refused disc
// re-reads the library instead). Works on the window's controls but holds no widget of
// its own.
#pragma once

#include "DiscEntries.h"

#include <QString>
#include <functional>
#include <memory>

class DiscRecorder;
class QLineEdit;
class QWidget;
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

    static QString completedText();
    static QString cancelledText();
    static QString failedText();
    static QString waitingText();

private:
    bool titleAccepted(const QString& title);
    void refuseTakenTitle();
    // Walks the disc, then records it; says in the status bar how it ended.
    void catalogue(const QString& title);
    bool walk(ScanProgress& progress, DiscEntries& found);
    // Shows the disc just recorded without reading the library again.
    void showRecorded(const DiscRecorder& recorder, const DiscEntries& found);
    void refreshLibrary();
    void setStatus(const QString& text);

    Controls controls_;
    ProgressFactory makeProgress_;
    std::function<void()> loadTitleList_;
};
