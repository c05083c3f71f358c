// The window's part in an Update, without the window: drive, folder and file
// lists, the status bar, the library's data control and a grid showing it with
// the title column filled as the window fills it. Message boxes are scripted: a
// box ends the run with its text instead of waiting for somebody to answer it.
#pragma once

#include "RunTimes.h"
#include "catalogue/ListCoupling.h"
#include "catalogue/UpdateCommand.h"
#include "dialogs/ScriptedDialogs.h"
#include "recordset/DataControl.h"
#include "widgets/DriveList.h"
#include "widgets/FileList.h"
#include "widgets/FlexGrid.h"
#include "widgets/FolderList.h"
#include "widgets/StatusBar.h"

#include <QLineEdit>

class UpdateRun
{
public:
    // Opens the library (credentials for a server) and shows it in the grid.
    UpdateRun(
        const QString& connectionText, const QString& user = {}, const QString& password = {});

    // Presses Update with the tree as the disc; the time until the grid has
    // painted the outcome. Throws std::runtime_error when the disc was not
    // recorded, saying why.
    bench::RunTime catalogue(const QString& tree, const QString& title);

    long rows() { return adoSoftwares_.recordset().RecordCount(); }

    // Writes the rows the grid shows, in its order, as BenchLibrary::dump writes
    // the library's: the two files are alike when the grid holds what a re-read gives.
    void dumpShown(const QString& file);

private:
    // The titles at opening; after an Update, those registered since, added
    // to the ones shown, as the window does.
    void loadTitleList();
    void loadNewTitles();

    dlg::ScriptedDialogs dialogs_;
    rec::DataControl adoSoftwares_;
    QLineEdit txtVolume_;
    wdg::DriveList Drive1_;
    wdg::FolderList drDirs_;
    wdg::FileList flFiles_;
    wdg::StatusBar StBar_;
    wdg::FlexGrid grid_;
    ListCoupling coupling_ { nullptr, Drive1_, drDirs_, flFiles_, txtVolume_ };
    UpdateCommand command_;
};
