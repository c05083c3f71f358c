// The command line, and the library address it or the settings name.
#include "startup/StartOptions.h"
#include "../LibraryTestKit.h"
#include "startup/LibraryAddress.h"
#include "startup/LibraryLocation.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Action = StartOptions::Action;

TEST(StartOptions, AnswersRefusesOrNamesTheLibrary)
{
    QTemporaryDir folder;
    const QString library = mabrixtest::makeLibrary(folder.path());
    const struct
    {
        QStringList arguments;
        Action action;
        const char* textHas; // in the answer or refusal
        QString connectionText; // empty: the configured library
    } cases[] = {
        { {}, Action::Start, "", {} },
        { { "--help" }, Action::Answer, "--data-source <name>", {} },
        { { "-h" }, Action::Answer, "Shows the version and ends.", {} },
        { { "--version" }, Action::Answer, "Mabrix 1.0.0\n", {} },
        { { "--library", library }, Action::Start, "", "Data Source=" + library },
        { { "--data-source", "Team Library" }, Action::Start, "", "DSN=Team Library" },
        { { "--data-source", "Driver={PostgreSQL Unicode};Server=db;Database=discs" },
            Action::Start, "", "Driver={PostgreSQL Unicode};Server=db;Database=discs" },
        { { "--library", folder.filePath("none.mdb") }, Action::Refuse, "No library file at", {} },
        { { "--library", library, "--data-source", "x" }, Action::Refuse, "not both", {} },
        { { "stray" }, Action::Refuse, "Unexpected argument: stray", {} },
        // Qt's own options go on to QApplication, with or without their value attached.
        { { "-platform", "xcb", "--style=fusion", "-reverse" }, Action::Start, "", {} },
        { { "--library", library, "-style", "fusion" }, Action::Start, "",
            "Data Source=" + library },
        // Anything else unknown, or an option without its value, is told at once.
        { { "--bogus" }, Action::Refuse, "Unknown option 'bogus'", {} },
        { { "-x" }, Action::Refuse, "Unknown option 'x'", {} },
        { { "--library" }, Action::Refuse, "Missing value after '--library'", {} },
        { { "-platformx" }, Action::Refuse, "Unknown option", {} },
        { { "-platform" }, Action::Refuse, "Missing value after '-platform'", {} },
    };
    for (const auto& c : cases) {
        const QString what = c.arguments.join(u' ');
        const StartOptions options
            = StartOptions::parse(QStringList { QStringLiteral("Mabrix") } + c.arguments);
        EXPECT_EQ(options.action(), c.action) << qPrintable(what);
        EXPECT_TRUE(options.text().contains(QLatin1String(c.textHas))) << qPrintable(what);
        EXPECT_EQ(
            options.library() ? options.library()->connectionText() : QString(), c.connectionText)
            << qPrintable(what);
    }
}

TEST(StartOptions, ALibraryFileIsNamedByItsWholePathAndASemicolonIsBraced)
{
    QTemporaryDir folder;
    const QString odd = folder.filePath(QStringLiteral("a;b"));
    QDir().mkpath(odd);
    const QString library = mabrixtest::makeLibrary(odd);
    const QString before = QDir::currentPath();
    QDir::setCurrent(odd);
    const LibraryAddress address = LibraryAddress::ofFile(QStringLiteral("Software Library.mdb"));
    QDir::setCurrent(before);
    EXPECT_EQ(address.connectionText(), QStringLiteral("Data Source={%1}").arg(library));
    EXPECT_EQ(address.sqliteFile(), library);
    EXPECT_FALSE(address.isLocalDefault());
}

TEST(LibraryAddress, TheSettingNamesTheLibraryAndTheStartOptionOverridesIt)
{
    mabrixtest::SettingsFile settings;
    EXPECT_TRUE(LibraryAddress::current().isLocalDefault());
    EXPECT_EQ(LibraryAddress::current().connectionText(), QStringLiteral("DSN=Software Library"));

    QSettings(ProgramSettings::filePath(), QSettings::IniFormat)
        .setValue(QLatin1String(LibraryLocation::DataSourceSetting),
            QStringLiteral("Driver={PostgreSQL Unicode};Server=db;Port=5432;Database=discs"));
    EXPECT_EQ(LibraryAddress::current().connectionText(),
        QStringLiteral("Driver={PostgreSQL Unicode};Server=db;Port=5432;Database=discs"));
    EXPECT_TRUE(LibraryAddress::current().sqliteFile().isEmpty());

    LibraryAddress::setCurrent(LibraryAddress::ofDataSource(QStringLiteral("Other")));
    EXPECT_EQ(LibraryAddress::current().connectionText(), QStringLiteral("DSN=Other"));
    LibraryAddress::clearCurrent();
    EXPECT_FALSE(LibraryAddress::current().isLocalDefault());
}

// The settings file as a user edits it: a connection text in double quotes
// keeps its semicolons.
TEST(LibraryAddress, AConnectionTextInTheSettingsFileKeepsItsSemicolons)
{
    mabrixtest::SettingsFile settings;
    QFile file(ProgramSettings::filePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[Library]\nDataSource=\"Driver={PostgreSQL Unicode};Server=db;Database=discs\"\n");
    file.close();
    EXPECT_EQ(LibraryAddress::current().connectionText(),
        QStringLiteral("Driver={PostgreSQL Unicode};Server=db;Database=discs"));
}

TEST(LibraryAddress, TheLoginComesFromTheSettingsWithAdminByDefault)
{
    mabrixtest::SettingsFile settings;
    EXPECT_EQ(LibraryLocation::User(), QStringLiteral("Admin"));
    QSettings(ProgramSettings::filePath(), QSettings::IniFormat)
        .setValue(QLatin1String(LibraryLocation::UserSetting), QStringLiteral("cataloguer"));
    EXPECT_EQ(LibraryLocation::User(), QStringLiteral("cataloguer"));
    EXPECT_EQ(LibraryLocation::Password(), QStringLiteral("mopelu"));
}

} // namespace
