// The controls the Update command works on, without a window: a drive list that
// offers one test folder as its only drive, the coupled folder and file lists, a
// status bar and a library opened straight from its file.
#pragma once

#include "../LibraryTestKit.h"
#include "FakeMountTable.h"
#include "catalogue/ListCoupling.h"
#include "catalogue/ScanProgress.h"
#include "catalogue/UpdateCommand.h"
#include "dialogs/ScriptedDialogs.h"
#include "recordset/DataControl.h"
#include "startup/LibrarySchema.h"
#include "widgets/DriveList.h"
#include "widgets/FileList.h"
#include "widgets/FolderList.h"
#include "widgets/MountedVolumes.h"
#include "widgets/StatusBar.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <functional>

namespace mabrixtest {

// What the scan reported, and a hook to act in the middle of it.
struct ScanLog
{
    QStringList visited;
    int cancelAfterFiles = -1;
    bool cancelWhileWaiting = false;
    int waits = 0; // times the walked disc waited for another program's lock
    QString waitingNotice;
    QString unreadSummary;
    QStringList unreadNamed; // the folders named at the end as not read
    std::function<void(const QString&)> onFile;
};

// Every cell of every row the recordset shows, in view order.
inline QList<QVariantList> shownRows(rec::Recordset& recordset)
{
    QList<QVariantList> rows;
    for (long row = 0; row < recordset.RecordCount(); ++row) {
        QVariantList values;
        for (int field = 0; field < recordset.FieldCount(); ++field)
            values.append(recordset.valueAt(row, field));
        rows.append(values);
    }
    return rows;
}

class RecordingProgress : public ScanProgress
{
public:
    explicit RecordingProgress(ScanLog& log)
        : log_(log)
    { }
    void fileVisited(const QString& fileName) override
    {
        log_.visited.append(fileName);
        if (log_.onFile)
            log_.onFile(fileName);
    }
    bool cancelRequested() override
    {
        return (log_.cancelAfterFiles >= 0 && log_.visited.size() >= log_.cancelAfterFiles)
            || (log_.cancelWhileWaiting && log_.waits > 0);
    }
    void waitingForLibrary(const QString& notice) override
    {
        ++log_.waits;
        log_.waitingNotice = notice;
    }
    void foldersNotRead(const QString& summary, const QStringList& firstFolders) override
    {
        log_.unreadSummary = summary;
        log_.unreadNamed = firstFolders;
    }

private:
    ScanLog& log_;
};

class CatalogueRig
{
public:
    CatalogueRig()
    {
        dialogs.install();
        tree = folder.filePath(QStringLiteral("disc"));
        QDir().mkpath(tree);
        library = makeLibrary(folder.path());
        adoSoftwares.setConnectionString(QStringLiteral("Data Source=") + library);
        adoSoftwares.setRecordSource(QLatin1String(LibrarySchema::SelectAllSoftwares));
        adoSoftwares.Refresh();
    }

    // Offers the tree as the only drive; picking it proposes the label as title.
    void insertDisc(const QString& label = QStringLiteral("MYDISC"))
    {
        Drive1.setDrives({ wdg::DriveInfo::fromRoot(tree, label) });
    }

    // The drive list follows the rig's own mount table from now on.
    void followMountTable() { Drive1.volumes().setTablePath(mounts.path()); }

    QString designation() const { return Drive1.Drive(); }

    void pressUpdate(const QString& title)
    {
        txtVolume.setText(title);
        command.run();
    }

    QTemporaryDir folder;
    zvtest::FakeMountTable mounts;
    QString tree;
    QString library;
    dlg::ScriptedDialogs dialogs;
    rec::DataControl adoSoftwares;
    QLineEdit txtVolume;
    wdg::DriveList Drive1;
    wdg::FolderList drDirs;
    wdg::FileList flFiles;
    wdg::StatusBar StBar;
    ListCoupling coupling { nullptr, Drive1, drDirs, flFiles, txtVolume };
    ScanLog log;
    int titleListLoads = 0;
    UpdateCommand command { UpdateCommand::Controls {
                                nullptr, txtVolume, Drive1, drDirs, flFiles, StBar, adoSoftwares },
        [this] { return std::make_unique<RecordingProgress>(log); }, [this] { ++titleListLoads; } };
};

} // namespace mabrixtest
