/*
 * Tests how SystemInfoLauncher finds and starts a system information program, and the order in
 * which SystemInfoLocator looks. The path setting comes first, then a program named sysinfo in the
 * folder setting, then the well-known programs on PATH in list order, skipping files that cannot
 * run. Each test runs in a temporary root with its own settings file and PATH, both restored in
 * TearDown. Fake programs are shell scripts that create a marker file named after themselves, so a
 * start is seen by polling for the marker. When nothing usable is found, or an explicit path is
 * wrong, exactly one message box is expected, answered by the scripted dialogs.
 */
#include "about/SystemInfoLauncher.h"
#include "about/SystemInfoLocator.h"
#include "about/frmAbout.h"
#include "dialogs/ScriptedDialogs.h"
#include "startup/ProgramSettings.h"
#include "startup/basGlobal.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A temporary world for the lookup: a settings file, a folder for the fixed
// program name, a PATH of our own, and fake programs that leave a marker file
// named after themselves when they run.
class SystemInfoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        for (const char* folder : { "folder", "bin", "elsewhere", "markers" })
            ASSERT_TRUE(QDir(root.path()).mkpath(QLatin1String(folder)));
        savedPath = qgetenv("PATH");
        // PATH holds only the bin folder, so programs installed on the machine cannot be found in
        // place of the fakes.
        qputenv("PATH", path("bin").toLocal8Bit());
        ProgramSettings::setFilePath(path("Mabrix.ini"));
        dlg::Dialogs::setApplicationTitle(QLatin1String(basGlobal::ApplicationTitle));
        dialogs.install();
    }

    void TearDown() override
    {
        qputenv("PATH", savedPath);
        ProgramSettings::setFilePath({});
    }

    QString path(const QString& relative) const { return QDir(root.path()).filePath(relative); }

    // A program that records its start; executable unless told otherwise.
    QString fakeProgram(const QString& relativePath, bool executable = true)
    {
        const QString file = path(relativePath);
        QFile script(file);
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        const QString marker = path(QStringLiteral("markers/") + QFileInfo(file).fileName());
        // The ": >" redirection creates the marker empty. Its name is the script's own file name,
        // so started() takes the bare program name.
        script.write(QStringLiteral("#!/bin/sh\n: > '%1'\n").arg(marker).toLocal8Bit());
        script.close();
        QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
        if (executable)
            permissions |= QFile::ExeOwner;
        // Without ExeOwner the file exists but cannot run, which the skip case and the
        // not-executable case need.
        script.setPermissions(permissions);
        return file;
    }

    void setSetting(const QString& key, const QString& value)
    {
        QSettings settings(path("Mabrix.ini"), QSettings::IniFormat);
        settings.setValue(key, value);
    }

    bool started(const QString& programName)
    {
        const QString marker = path(QStringLiteral("markers/") + programName);
        // The started process may create its marker after StartSysInfo returns, so this polls for
        // up to 10000 ms before giving false.
        return QTest::qWaitFor([&] { return QFile::exists(marker); }, 10000);
    }

    void expectUnavailableMessage()
    {
        ASSERT_EQ(dialogs.shown().size(), 1);
        const auto& box = dialogs.shown().first();
        EXPECT_EQ(box.prompt, QStringLiteral("System Information Is Unavailable At This Time"));
        EXPECT_EQ(box.caption, QStringLiteral("Mabrix"));
        // The box has only OK and no icon, and its caption is the application title set in SetUp.
        EXPECT_EQ(box.buttons, dlg::Buttons::Ok);
        EXPECT_EQ(box.icon, dlg::Icon::None);
    }

    QTemporaryDir root;
    QByteArray savedPath;
    dlg::ScriptedDialogs dialogs;
};

TEST_F(SystemInfoTest, PathSettingComesFirst)
{
    // All three sources hold a runnable program; only the one in the path setting may start, and
    // no box may appear.
    setSetting(SystemInfoLocator::pathSetting, fakeProgram("elsewhere/mytool"));
    setSetting(SystemInfoLocator::folderSetting, path("folder"));
    fakeProgram("folder/sysinfo");
    fakeProgram("bin/hardinfo");

    SystemInfoLauncher::StartSysInfo(nullptr);

    EXPECT_TRUE(started("mytool"));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(SystemInfoTest, FolderSettingIsUsedWhenNoPathIsSet)
{
    setSetting(SystemInfoLocator::folderSetting, path("folder"));
    fakeProgram("folder/sysinfo");
    fakeProgram("bin/hardinfo");

    SystemInfoLauncher::StartSysInfo(nullptr);

    EXPECT_TRUE(started("sysinfo"));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(SystemInfoTest, FolderWithoutTheProgramFallsBackToSearchPath)
{
    setSetting(SystemInfoLocator::folderSetting, path("folder"));
    fakeProgram("folder/other-program");
    fakeProgram("bin/gnome-system-monitor");

    SystemInfoLauncher::StartSysInfo(nullptr);

    EXPECT_TRUE(started("gnome-system-monitor"));
}

TEST_F(SystemInfoTest, SearchPathFollowsTheListOrder)
{
    const QStringList& known = SystemInfoLocator::wellKnownPrograms();
    ASSERT_GE(known.size(), 2);
    // The last program is made before the first, so the result cannot come from creation order.
    fakeProgram(QStringLiteral("bin/") + known.last());
    fakeProgram(QStringLiteral("bin/") + known.first());

    EXPECT_EQ(SystemInfoLocator::locate(), path(QStringLiteral("bin/") + known.first()));
}

TEST_F(SystemInfoTest, ProgramsThatCannotRunOnPathAreSkipped)
{
    // The first known program is present but cannot run, so locate must pass over it to the last.
    fakeProgram(QStringLiteral("bin/") + SystemInfoLocator::wellKnownPrograms().first(), false);
    fakeProgram(QStringLiteral("bin/") + SystemInfoLocator::wellKnownPrograms().last());

    EXPECT_EQ(SystemInfoLocator::locate(),
        path(QStringLiteral("bin/") + SystemInfoLocator::wellKnownPrograms().last()));
}

// Each case ends in the one unavailable message.
struct UnavailableCase
{
    const char* name;
    const char* pathSetting; // relative to the temporary root; empty: not set
    const char* folderSetting; // likewise
    // Whether a sysinfo script is placed in "folder"; executableSysinfo sets its run permission.
    bool sysinfoInFolder;
    bool executableSysinfo;
};

class SystemInfoUnavailableTest : public SystemInfoTest,
                                  public ::testing::WithParamInterface<UnavailableCase>
{
};

TEST_P(SystemInfoUnavailableTest, ShowsTheUnavailableMessage)
{
    const UnavailableCase& c = GetParam();
    // An empty string means the setting is left unset. Only the first character is tested, so
    // these fields must not be null pointers.
    if (*c.pathSetting)
        setSetting(SystemInfoLocator::pathSetting, path(QLatin1String(c.pathSetting)));
    if (*c.folderSetting)
        setSetting(SystemInfoLocator::folderSetting, path(QLatin1String(c.folderSetting)));
    if (c.sysinfoInFolder)
        fakeProgram("folder/sysinfo", c.executableSysinfo);
    // The OK answer is queued before the box appears, so StartSysInfo does not wait for a user.
    dialogs.pressButton(dlg::Answer::Ok);

    SystemInfoLauncher::StartSysInfo(nullptr);

    expectUnavailableMessage();
}

// Each case's name becomes the test's name, so names must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Lookups, SystemInfoUnavailableTest,
    ::testing::Values(UnavailableCase { "NothingAnywhere", "", "", false, false },
        UnavailableCase { "FolderWithoutProgram", "", "folder", false, false },
        UnavailableCase { "MissingFolder", "", "nowhere", false, false },
        UnavailableCase { "PathToMissingFile", "elsewhere/gone", "", false, false },
        UnavailableCase { "ProgramInFolderNotExecutable", "", "folder", true, false }),
    [](const auto& info) { return std::string(info.param.name); });

// A wrong explicit path is reported, not replaced by a tool found later on.
TEST_F(SystemInfoTest, WrongPathSettingDoesNotFallBack)
{
    // A tool does exist on PATH, yet the missing file named by the path setting must give the
    // message rather than start that tool.
    setSetting(SystemInfoLocator::pathSetting, path("elsewhere/gone"));
    fakeProgram("bin/hardinfo");
    dialogs.pressButton(dlg::Answer::Ok);

    SystemInfoLauncher::StartSysInfo(nullptr);

    expectUnavailableMessage();
}

TEST_F(SystemInfoTest, ButtonOfTheAboutBoxStartsItAndTheBoxStaysOpen)
{
    frmAbout about(nullptr);
    about.show();
    dialogs.pressButton(dlg::Answer::Ok);

    // Nothing runnable exists yet, so this click gives the message, and the about box must stay
    // open after it.
    about.findChild<QPushButton*>(QStringLiteral("cmdSysInfo"))->click();

    expectUnavailableMessage();
    EXPECT_TRUE(about.isVisible());

    // Clearing the record of shown boxes lets the second click be checked for showing none.
    dialogs.clear();
    // With a well-known program now on PATH, the same button starts it.
    fakeProgram("bin/kinfocenter");
    about.findChild<QPushButton*>(QStringLiteral("cmdSysInfo"))->click();
    EXPECT_TRUE(started("kinfocenter"));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

} // namespace
