/*
 * Checks that a new library holds cdTitles and Softwares with their columns in a set order, that
 * creating one over an existing file fails and leaves the file's bytes as they were, and that the
 * title statements bind the title as a parameter and return the new key. The ProgramSettings tests
 * point the settings at a temporary INI file, check values and fallbacks, and check that a pipe, a
 * link to a device or an oversized file is not read but reported by name. Each test that sets a
 * settings path sets it back to empty at its end, which restores the default path.
 */
#include "startup/LibrarySchema.h"
#include "../LibraryTestKit.h"
#include "recordset/Connection.h"
#include "recordset/Driver.h"
#include "startup/ProgramSettings.h"

#include <QFile>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

QStringList columnsOf(const QString& library, const QString& table)
{
    QStringList names;
    for (const QVariantList& column :
        mabrixtest::rows(library, QStringLiteral("PRAGMA table_info(%1)").arg(table)))
        names.append(column[1].toString());
    return names;
}

TEST(LibrarySchema, EmptyLibraryHasBothTablesInTheirColumnOrder)
{
    QTemporaryDir folder;
    const QString library = mabrixtest::makeLibrary(folder.path());

    EXPECT_EQ(
        columnsOf(library, QStringLiteral("cdTitles")), (QStringList { "CDTitleID", "Title" }));
    EXPECT_EQ(columnsOf(library, QStringLiteral("Softwares")),
        (QStringList { "SoftwareID", "cdtitleid", "software name", "Path" }));
    EXPECT_TRUE(mabrixtest::titleRows(library).isEmpty());
    // No file ending in .partial is left beside the finished library.
    EXPECT_FALSE(QFile::exists(library + QStringLiteral(".partial")));
}

TEST(LibrarySchema, AnExistingFileIsNeverTouched)
{
    QTemporaryDir folder;
    const QString library = folder.filePath(QStringLiteral("Software Library.mdb"));
    {
        QFile file(library);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("somebody's data");
    }
    QString reason;
    // An existing file, whatever it holds, makes creation fail with a reason, and its contents
    // must come back byte for byte.
    EXPECT_FALSE(LibrarySchema::createEmptyLibrary(library, &reason));
    EXPECT_FALSE(reason.isEmpty());
    QFile file(library);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("somebody's data"));
}

TEST(LibrarySchema, TitleStatementsTakeTheTitleAsAParameterAndReturnTheNewKey)
{
    QTemporaryDir folder;
    const QString library = mabrixtest::makeLibrary(folder.path());
    rec::Connection connection;
    connection.Open(QStringLiteral("Data Source=") + library);
    auto inserted = connection.driver().query(
        QLatin1String(LibrarySchema::InsertTitle), { QStringLiteral("it's mine") });
    ASSERT_TRUE(inserted->next());
    // The key's column is compared in lower case, so only its spelling counts, not its case.
    EXPECT_EQ(inserted->column(0).name.toLower(), QStringLiteral("newid"));
    const qint64 key = inserted->integer(0);
    // The insert's result is released before the next query runs on the same connection.
    inserted.reset();
    auto found = connection.driver().query(
        QLatin1String(LibrarySchema::SelectTitle), { QStringLiteral("it's mine") });
    ASSERT_TRUE(found->next());
    EXPECT_EQ(found->integer(0), key);
}

TEST(ProgramSettings, ReadsTheChosenFileAndFallsBackWhenAKeyIsMissing)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Mabrix.ini"));
    {
        QSettings settings(path, QSettings::IniFormat);
        settings.setValue(QStringLiteral("Library/Password"), QStringLiteral("secret"));
    }
    ProgramSettings::setFilePath(path);
    EXPECT_EQ(ProgramSettings::value(QStringLiteral("Library/Password")).toString(),
        QStringLiteral("secret"));
    // A key absent from the file yields the fallback passed in, here 7.
    EXPECT_EQ(ProgramSettings::value(QStringLiteral("SystemInformation/Path"), 7).toInt(), 7);
    ProgramSettings::setFilePath({});
    // An empty path brings back the default file, which is named Mabrix.ini.
    EXPECT_EQ(ProgramSettings::filePath(), ProgramSettings::defaultFilePath());
    EXPECT_TRUE(ProgramSettings::defaultFilePath().endsWith(QStringLiteral("/Mabrix.ini")));
}

// A settings file that is a pipe or a link to an endless device would hold the
// settings reader for good: it is not read, the start is told why, naming the
// file, and every value takes its fallback as for a missing file.
TEST(ProgramSettings, AFileThatIsNoPlainFileIsNotReadAndIsNamed)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Mabrix.ini"));
    const QByteArray native = QFile::encodeName(path);
    const struct
    {
        const char* what;
        std::function<bool()> make;
        QString why;
    } cases[] = {
        { "pipe", [&] { return mkfifo(native.constData(), 0600) == 0; },
            QStringLiteral("it is not a regular file") },
        { "link to /dev/zero", [&] { return QFile::link(QStringLiteral("/dev/zero"), path); },
            QStringLiteral("it is not a regular file") },
        { "huge file",
            [&] {
                QFile file(path);
                // 64 MiB is well above the 1048576-byte limit named in the expected message.
                return file.open(QIODevice::WriteOnly) && file.resize(64 * 1024 * 1024);
            },
            QStringLiteral("it is larger than 1048576 bytes") },
    };
    ProgramSettings::setFilePath(path);
    // The guard resets the settings path even when an assertion leaves the test early.
    const auto restore = qScopeGuard([] { ProgramSettings::setFilePath({}); });
    for (const auto& kind : cases) {
        SCOPED_TRACE(kind.what);
        // The previous case's file is removed first, since mkfifo and link both fail when the path
        // already exists.
        QFile::remove(path);
        ASSERT_TRUE(kind.make());
        EXPECT_EQ(ProgramSettings::fileProblem(),
            QStringLiteral("The file %1 cannot be read: %2.").arg(path, kind.why));
        // The unread file counts as missing, so the fallback 7 comes back.
        EXPECT_EQ(ProgramSettings::value(QStringLiteral("Library/DataSource"), 7).toInt(), 7);
    }
    QFile::remove(path);
    // Once nothing is at the path, no problem is reported.
    EXPECT_TRUE(ProgramSettings::fileProblem().isEmpty()) << "a missing file is no problem";
}

} // namespace
