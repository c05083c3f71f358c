// A main window over a private library: one ODBC sandbox for the whole test
// program registers "Software Library" over a fixed file, which each test makes
// afresh (unixODBC keeps what it read from odbc.ini for some seconds, so the
// registration itself must not change between tests).
#pragma once

#include "../LibraryTestKit.h"
#include "FakeMountTable.h"
#include "OdbcSandbox.h"
#include "browser/frmMabrix.h"
#include "dialogs/ScriptedDialogs.h"
#include "startup/basGlobal.h"
#include "widgets/MountedVolumes.h"

#include <QFile>
#include <memory>

namespace mabrixtest {

inline zvtest::OdbcSandbox& sharedSandbox()
{
    static zvtest::OdbcSandbox sandbox;
    static const bool registered = [] {
        const QString library = sandbox.filePath(QStringLiteral("Software Library.mdb"));
        sandbox.addSqliteDataSource(QStringLiteral("Software Library"), library);
        QFile file(sandbox.userDataSourceFile());
        if (file.open(QIODevice::Append))
            file.write(("DBQ=" + library + "\n").toUtf8());
        return true;
    }();
    Q_UNUSED(registered);
    return sandbox;
}

class WindowRig
{
public:
    WindowRig()
    {
        // The window's drive list reads the rig's mount table, not the machine's.
        wdg::MountedVolumes::setTableForNewInstances(mounts.path());
        EXPECT_TRUE(sharedSandbox().isValid()) << qPrintable(sharedSandbox().error());
        library = sharedSandbox().filePath(QStringLiteral("Software Library.mdb"));
        QFile::remove(library);
        makeLibrary(sharedSandbox().folder());
        dialogs.install();
        dlg::Dialogs::setApplicationTitle(QLatin1String(basGlobal::ApplicationTitle));
        tree = folder.filePath(QStringLiteral("disc"));
        QDir().mkpath(tree);
    }
    ~WindowRig()
    {
        window.reset();
        wdg::MountedVolumes::setTableForNewInstances({});
        QFile::remove(library);
    }

    // Discs 1 "Vol-1" (two files) and 2 "Vol-2" (one file).
    void addSampleRows()
    {
        execute(library,
            QStringLiteral("INSERT INTO cdTitles (Title) VALUES ('Vol-1'), ('Vol-2');"
                           "INSERT INTO Softwares (cdtitleid, \"software name\", Path) VALUES "
                           "(1, 'SETUP', '/media/a [Vol-1]'), (1, 'README', '/media/a/DOC'), "
                           "(2, 'GAME', '/media/b [Vol-2]')"));
    }

    frmMabrix& open()
    {
        window = std::make_unique<frmMabrix>();
        return *window;
    }

    template <typename Widget> Widget* child(const char* name) const
    {
        auto* widget = window->findChild<Widget*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    QTemporaryDir folder;
    zvtest::FakeMountTable mounts;
    QString tree;
    QString library;
    SettingsFile settings;
    dlg::ScriptedDialogs dialogs;
    std::unique_ptr<frmMabrix> window;
};

} // namespace mabrixtest
