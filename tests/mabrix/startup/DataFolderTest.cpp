// Where the library and settings live: the program folder when it holds a
// library it can write, else the user's data folder, prepared on first start.
#include "startup/DataFolder.h"
#include "../LibraryTestKit.h"
#include "startup/LibraryLocation.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Builds an environment holding only HOME and, when dataHome is not null, XDG_DATA_HOME; a null
// QString leaves the variable unset while an empty one sets it to the empty string, and the cases
// below tell these two apart.
QProcessEnvironment environment(const QString& home, const QString& dataHome)
{
    QProcessEnvironment env;
    env.insert(QStringLiteral("HOME"), home);
    if (!dataHome.isNull())
        env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    return env;
}

TEST(DataFolder, ChoosesTheProgramFolderOnlyWhenItHoldsTheLibrary)
{
    QTemporaryDir root;
    const QString withLibrary = root.filePath(QStringLiteral("build"));
    const QString installed = root.filePath(QStringLiteral("bin"));
    QDir().mkpath(installed);
    QDir().mkpath(withLibrary);
    mabrixtest::makeLibrary(withLibrary);
    // A folder holding something else by that name is no library folder either.
    const QString folderNamedLikeIt = root.filePath(QStringLiteral("odd"));
    // The library's own path is made as a directory, so something exists where the library file
    // should be but it is no file; the last case expects the user folder for it.
    QDir().mkpath(LibraryLocation::DatabasePath(folderNamedLikeIt));

    // Each row gives the program folder, the XDG_DATA_HOME value and the folder choose must
    // return; an empty or relative XDG_DATA_HOME is passed over for HOME/.local/share, as the XDG
    // base directory rules treat only absolute paths as valid.
    const struct
    {
        const char* what;
        QString programFolder;
        QString dataHome; // null: unset
        QString expected;
    } cases[] = {
        { "build folder", withLibrary, QStringLiteral("/xdg"), withLibrary },
        { "installed, XDG_DATA_HOME set", installed, QStringLiteral("/xdg/data"),
            QStringLiteral("/xdg/data/Mabrix") },
        { "installed, XDG_DATA_HOME unset", installed, QString(),
            QStringLiteral("/home/ada/.local/share/Mabrix") },
        { "installed, XDG_DATA_HOME empty", installed, QStringLiteral(""),
            QStringLiteral("/home/ada/.local/share/Mabrix") },
        { "installed, XDG_DATA_HOME relative", installed, QStringLiteral("data"),
            QStringLiteral("/home/ada/.local/share/Mabrix") },
        { "a folder where the library file should be", folderNamedLikeIt, QString(),
            QStringLiteral("/home/ada/.local/share/Mabrix") },
    };
    // HOME is the same for every case, so only the program folder and XDG_DATA_HOME decide the
    // result; the streamed text names the case that fails.
    for (const auto& c : cases) {
        EXPECT_EQ(DataFolder::choose(
                      c.programFolder, environment(QStringLiteral("/home/ada"), c.dataHome)),
            c.expected)
            << c.what;
    }
}

TEST(DataFolder, AProgramFolderThatCannotBeWrittenIsLeftForTheUserFolder)
{
    // An effective user id of 0 ignores permission bits, so the folder would stay writable and the
    // expectation would not hold.
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser may write any folder";
    QTemporaryDir root;
    mabrixtest::makeLibrary(root.path());
    // The owner keeps read and execute, so the library in the folder can still be seen, but loses
    // write.
    ASSERT_TRUE(QFile::setPermissions(root.path(), QFile::ReadOwner | QFile::ExeOwner));
    const QString chosen
        = DataFolder::choose(root.path(), environment(QStringLiteral("/home/ada"), {}));
    // Write permission is given back before the expectation so the temporary folder can be removed
    // when it goes out of scope.
    QFile::setPermissions(root.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(chosen, QStringLiteral("/home/ada/.local/share/Mabrix"));
}

TEST(DataFolder, FirstStartMakesTheFolderWithAnEmptyLibraryAndTheDefaultSettings)
{
    QTemporaryDir home;
    // With XDG_DATA_HOME unset the folder lies under the temporary home, so everything prepare
    // makes stays inside it.
    const QString folder = DataFolder::userFolder(environment(home.path(), QString()));
    QString reason;
    // On failure prepare fills reason, which is printed with the assertion.
    ASSERT_TRUE(DataFolder::prepare(folder, &reason)) << qPrintable(reason);

    const QString library = LibraryLocation::DatabasePath(folder);
    EXPECT_TRUE(mabrixtest::titleRows(library).isEmpty());
    EXPECT_TRUE(mabrixtest::softwareRows(library).isEmpty());
    const QString settings = DataFolder::settingsPath(folder);
    EXPECT_EQ(QSettings(settings, QSettings::IniFormat)
                  .value(QLatin1String(LibraryLocation::PasswordSetting))
                  .toString(),
        QStringLiteral("mopelu"));
    // It holds the password: its owner's alone.
    const QFile::Permissions permissions = QFile::permissions(settings);
    // The settings file must be readable and writable by its owner, and neither readable nor
    // writable by the group or others.
    EXPECT_TRUE(permissions.testFlags(QFile::ReadOwner | QFile::WriteOwner));
    EXPECT_FALSE(permissions
        & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther));
    // Exactly these two files, listed in name order, must be in the folder: nothing else is left
    // behind.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files),
        (QStringList { QStringLiteral("Mabrix.ini"), QStringLiteral("Software Library.mdb") }));

    // A later start finds both and changes neither.
    mabrixtest::execute(library, QStringLiteral("INSERT INTO cdTitles (Title) VALUES ('KEPT')"));
    // The library gains a row and the password a new value, so a second prepare that rebuilt
    // either would be caught.
    QSettings(settings, QSettings::IniFormat)
        .setValue(QLatin1String(LibraryLocation::PasswordSetting), QStringLiteral("changed"));
    ASSERT_TRUE(DataFolder::prepare(folder, &reason)) << qPrintable(reason);
    EXPECT_EQ(mabrixtest::titleRows(library).size(), 1);
    EXPECT_EQ(QSettings(settings, QSettings::IniFormat)
                  .value(QLatin1String(LibraryLocation::PasswordSetting))
                  .toString(),
        QStringLiteral("changed"));
}

TEST(DataFolder, AFolderThatCannotBeMadeIsReportedWithItsName)
{
    QTemporaryDir home;
    // A plain file stands where a parent folder is needed, so the folder beneath it cannot be
    // made.
    QFile blocker(home.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString folder = home.filePath(QStringLiteral("file/Mabrix"));
    QString reason;
    EXPECT_FALSE(DataFolder::prepare(folder, &reason));
    // The reason must carry the full path of the folder that could not be made.
    EXPECT_TRUE(reason.contains(folder)) << qPrintable(reason);
}

} // namespace
