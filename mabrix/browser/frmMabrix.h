// The program's working window: drive, folder and file lists on the left, the
// disc title and command buttons on the right, the library grid below. It wires
// its controls to the Update command, the list coupling and the grid commands.
#pragma once

#include "recordset/DataControl.h"

#include <QMainWindow>
#include <memory>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class GridPopupMenu;
class LibraryCheck;
class LibraryCommands;
class ListCoupling;
class StatusHints;
class UpdateCommand;
namespace wdg {
class DriveList;
class FileList;
class FlexGrid;
class FolderList;
class StatusBar;
} // namespace wdg

class frmMabrix : public QMainWindow
{
    Q_OBJECT
public:
    // Loads the window: opens the library and fills the grid.
    explicit frmMabrix(QWidget* parent = nullptr);
    ~frmMabrix() override;

    rec::DataControl& adoSoftwares() { return adoSoftwares_; }
    LibraryCommands& commands() { return *commands_; }

    void LoadTitleList();
    // Adds the titles registered since the grid's title list was read.
    void LoadNewTitles();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void wireHandlers();
    void Form_Load();
    void Form_Unload();
    void checkLibrary(const QString& file);
    void cmdUPdate_Click();
    void mnuAbout_Click();
    void showLibraryUnavailable(const QString& reason);

    rec::DataControl adoSoftwares_;
    // Declared after the library's connection, which it may reopen.
    std::unique_ptr<LibraryCheck> check_;

    QWidget* form_ = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;
    wdg::DriveList* Drive1 = nullptr;
    wdg::FolderList* drDirs = nullptr;
    wdg::FileList* flFiles = nullptr;
    QFrame* Shape1 = nullptr;
    QFrame* Shape2 = nullptr;
    QLineEdit* txtVolume = nullptr;
    QPushButton* cmdUPdate = nullptr;
    QPushButton* cmdsearch = nullptr;
    QPushButton* cmdExportCSV = nullptr;
    QPushButton* cmdExportText = nullptr;
    wdg::FlexGrid* grdSoftwares = nullptr;
    wdg::StatusBar* StBar = nullptr;

    QMenu* mnuFile = nullptr;
    QAction* mnuExit = nullptr;
    QMenu* mnuPopup = nullptr;
    QAction* mnuFind = nullptr;
    QAction* mnuFilter = nullptr;
    QAction* mnuSort = nullptr;
    QAction* mnuClearFilter = nullptr;
    QAction* mnuFindNext = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuHelpIndex = nullptr;
    QAction* mnuAbout = nullptr;

    ListCoupling* coupling_ = nullptr;
    StatusHints* hints_ = nullptr;
    std::unique_ptr<LibraryCommands> commands_;
    std::unique_ptr<GridPopupMenu> popupMenu_;
    std::unique_ptr<UpdateCommand> update_;
    bool updating_ = false;
};
