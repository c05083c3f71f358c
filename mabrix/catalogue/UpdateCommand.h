// The Update command: checks the typed disc title, registers the disc and records
// its matching files, all in one transaction that is committed only when the
// whole walk succeeded, then refreshes the library. Works on the window's
// controls but holds no widget of its own.
#pragma once

#include <QString>
#include <functional>
#include <memory>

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
class FlexGrid;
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
        wdg::FlexGrid* grdSoftwares; // kept still during the walk; may be null
        rec::DataControl& adoSoftwares;
    };
    using ProgressFactory = std::function<std::unique_ptr<ScanProgress>()>;

    UpdateCommand(
        Controls controls, ProgressFactory makeProgress, std::function<void()> loadTitleList);

    void run();

    static QString completedText();
    static QString cancelledText();
    static QString failedText();

private:
    bool titleAccepted(const QString& title);
    // Registers the disc and walks it; false when nothing was kept.
    void catalogue(const QString& title);
    void refreshLibrary();
    void setStatus(const QString& text);

    Controls controls_;
    ProgressFactory makeProgress_;
    std::function<void()> loadTitleList_;
};
