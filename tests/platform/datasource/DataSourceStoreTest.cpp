/*
 * Exercises ds::DataSourceStore against a real unixODBC set up by zvtest::OdbcSandbox, which gives
 * each test its own user and system odbc.ini files. Tests seed those files with raw text, then
 * call registerDataSource, removeDataSource and readValue, and check both the values read back and
 * the exact bytes left in the user file. After a refused or failed call, lastError is read for its
 * message. Refusals are checked to leave the file untouched.
 */
#include "datasource/DataSourceStore.h"
#include "OdbcSandbox.h"
#include "QtPrinters.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <odbcinst.h>

using ds::DataSourceStore;

namespace {

class DataSourceStoreTest : public ::testing::Test
{
protected:
    // An invalid sandbox stops the test here, reporting the sandbox's own error, so no test body
    // runs against the machine's real ODBC files.
    void SetUp() override { ASSERT_TRUE(sandbox.isValid()) << sandbox.error().toStdString(); }

    // Appends, so seeded text goes after whatever the sandbox or earlier steps already wrote. A
    // failing ASSERT here returns only from this helper, not from the calling test.
    void appendToFile(const QString& path, const QByteArray& text)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(text);
    }

    // Gives an empty array when the file cannot be opened, so a missing file compares like an
    // empty one.
    QByteArray userFileText()
    {
        QFile file(sandbox.userDataSourceFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Google Test builds a new fixture for each test, so each test gets a fresh sandbox and fresh
    // files.
    zvtest::OdbcSandbox sandbox;
};

TEST_F(DataSourceStoreTest, MissingSourceOrKeyReadsEmpty)
{
    appendToFile(sandbox.userDataSourceFile(), "[Without Path]\nDriver=SQLite3\nUID=Admin\n");

    // An unknown source and a known source lacking the key both read as an empty QString; the UID
    // line shows the hand-written section itself is found.
    EXPECT_EQ(DataSourceStore::readValue("Nowhere", "DBQ"), QString());
    EXPECT_EQ(DataSourceStore::readValue("Without Path", "DBQ"), QString());
    EXPECT_EQ(DataSourceStore::readValue("Without Path", "UID"), "Admin");
}

TEST_F(DataSourceStoreTest, RegisteredAttributesReadBackInTheUserFile)
{
    const QList<QPair<QString, QString>> attributes {
        { "DBQ", "/opt/mabrix/Software Library.mdb" },
        { "Database", "/opt/mabrix/Software Library.mdb" },
        { "UID", "Admin" },
        { "Description", "Bibliothèque des disques" },
    };
    // Stops the test on refusal so the reads below do not pile up misleading failures; lastError
    // is streamed as the reason.
    ASSERT_TRUE(DataSourceStore::registerDataSource("Software Library", "SQLite3", attributes))
        << DataSourceStore::lastError().toStdString();

    // The driver argument is stored as the section's Driver entry. The loop then checks that each
    // attribute, including the accented Description, reads back unchanged.
    EXPECT_EQ(DataSourceStore::readValue("Software Library", "Driver"), "SQLite3");
    for (const auto& [key, value] : attributes)
        EXPECT_EQ(DataSourceStore::readValue("Software Library", key), value) << key.toStdString();
    // Written in the sandbox's file, not in some other per-user file.
    EXPECT_TRUE(userFileText().contains("[Software Library]"));
}

TEST_F(DataSourceStoreTest, PasswordIsWrittenOnlyWhenPassed)
{
    ASSERT_TRUE(DataSourceStore::registerDataSource(
        "No Secret", "SQLite3", { { "DBQ", "/tmp/a.db" }, { "UID", "Admin" } }));
    ASSERT_TRUE(DataSourceStore::registerDataSource(
        "With Secret", "SQLite3", { { "DBQ", "/tmp/b.db" }, { "PWD", "s3cr;et" } }));

    // A PWD entry exists only if the attribute list holds one, and a value containing ';' reads
    // back whole.
    EXPECT_EQ(DataSourceStore::readValue("No Secret", "PWD"), QString());
    EXPECT_EQ(DataSourceStore::readValue("With Secret", "PWD"), "s3cr;et");
}

TEST_F(DataSourceStoreTest, RegisteringAgainRewritesTheSource)
{
    ASSERT_TRUE(DataSourceStore::registerDataSource(
        "Library", "SQLite3", { { "DBQ", "/old/place.db" }, { "UID", "Admin" } }));
    ASSERT_TRUE(DataSourceStore::registerDataSource(
        "Library", "PostgreSQL Unicode", { { "DBQ", "/new/place.db" } }));

    // Registering again replaces the whole section. The new DBQ and driver win, the UID from the
    // first call is gone, and the header appears once.
    EXPECT_EQ(DataSourceStore::readValue("Library", "DBQ"), "/new/place.db");
    EXPECT_EQ(DataSourceStore::readValue("Library", "Driver"), "PostgreSQL Unicode");
    EXPECT_EQ(DataSourceStore::readValue("Library", "UID"), QString());
    EXPECT_EQ(userFileText().count("[Library]"), 1);
}

TEST_F(DataSourceStoreTest, RemoveLeavesOtherSourcesAlone)
{
    ASSERT_TRUE(DataSourceStore::registerDataSource("First", "SQLite3", { { "DBQ", "/a.db" } }));
    ASSERT_TRUE(DataSourceStore::registerDataSource("Second", "SQLite3", { { "DBQ", "/b.db" } }));
    // Confirms First was readable before removal, so the empty read below shows the removal took
    // effect rather than a failed registration.
    ASSERT_EQ(DataSourceStore::readValue("First", "DBQ"), "/a.db");

    ASSERT_TRUE(DataSourceStore::removeDataSource("First"))
        << DataSourceStore::lastError().toStdString();

    EXPECT_EQ(DataSourceStore::readValue("First", "DBQ"), QString());
    EXPECT_EQ(DataSourceStore::readValue("Second", "DBQ"), "/b.db");
}

// Headers are found as unixODBC reads them, and what is left is a file it
// still accepts: the indented line after the first source is part of that
// source to unixODBC, and left first in the file it would make unixODBC reject
// the whole file.
TEST_F(DataSourceStoreTest, RemovalReadsHeadersAsUnixOdbcDoesAndLeavesAFileItAccepts)
{
    // The header "[ Spaced ]" is matched by its trimmed name. The indented "[Indented]" line and
    // its DBQ count as part of Spaced and go with it, leaving only Kept.
    appendToFile(sandbox.userDataSourceFile(),
        "[ Spaced ]\nDriver=SQLite3\nDBQ=/a.db\n  [Indented]\nDBQ=/i.db\n"
        "[Kept]\nDriver=SQLite3\nDBQ=/k.db\n");
    ASSERT_EQ(DataSourceStore::readValue("Spaced", "DBQ"), "/a.db");

    ASSERT_TRUE(DataSourceStore::removeDataSource("Spaced"))
        << DataSourceStore::lastError().toStdString();

    EXPECT_EQ(userFileText(), "[Kept]\nDriver=SQLite3\nDBQ=/k.db\n");
    EXPECT_EQ(DataSourceStore::readValue("Spaced", "DBQ"), QString());
    EXPECT_EQ(DataSourceStore::readValue("Kept", "DBQ"), "/k.db");
}

TEST_F(DataSourceStoreTest, EachUserFileIsReadAfresh)
{
    // A value is read once from the first sandbox's file; constructing another sandbox then
    // switches the user file in force, and the same name must read as empty from it.
    ASSERT_TRUE(DataSourceStore::registerDataSource("Library", "SQLite3", { { "DBQ", "/a.db" } }));
    ASSERT_EQ(DataSourceStore::readValue("Library", "DBQ"), "/a.db");

    // Another account's file, as a second sandbox or a change of ODBCINI gives.
    zvtest::OdbcSandbox other;
    ASSERT_TRUE(other.isValid());
    EXPECT_EQ(DataSourceStore::readValue("Library", "DBQ"), QString());
}

TEST_F(DataSourceStoreTest, SystemWideSourceOfTheSameNameIsNotSeen)
{
    appendToFile(sandbox.systemDataSourceFile(), "[Shared]\nDriver=SQLite3\nDBQ=/srv/shared.db\n");
    // unixODBC itself does find it among the system-wide sources.
    char systemValue[256] = {};
    // Switching unixODBC to system-only mode proves the entry is visible there.
    SQLSetConfigMode(ODBC_SYSTEM_DSN);
    SQLGetPrivateProfileString("Shared", "DBQ", "", systemValue, sizeof systemValue, "odbc.ini");
    // Restores the default mode, since the setting lasts for the rest of the process and would
    // change later calls.
    SQLSetConfigMode(ODBC_BOTH_DSN);
    ASSERT_STREQ(systemValue, "/srv/shared.db");

    // readValue looks only at the user's sources, so the system entry stays unseen.
    EXPECT_EQ(DataSourceStore::readValue("Shared", "DBQ"), QString());
}

TEST_F(DataSourceStoreTest, ValueTheFileCannotHoldIsRefused)
{
    // "/library/" plus 900 'x' plus ".db" is 912 characters and is accepted. The 3000-'x' value
    // below is 3012 characters and is refused.
    const QString fits = "/library/" + QString(900, QLatin1Char('x')) + ".db";
    EXPECT_TRUE(DataSourceStore::registerDataSource("Deep", "SQLite3", { { "DBQ", fits } }));
    EXPECT_EQ(DataSourceStore::readValue("Deep", "DBQ"), fits);

    const QString refused[] = { "/library/" + QString(3000, QLatin1Char('x')) + ".db",
        "/library/with a trailing blank " };
    for (const QString& value : refused) {
        // UID comes before DBQ in the list, so an empty UID afterwards shows the refusal leaves no
        // part of the section written.
        EXPECT_FALSE(DataSourceStore::registerDataSource(
            "Refused", "SQLite3", { { "UID", "Admin" }, { "DBQ", value } }));
        EXPECT_TRUE(DataSourceStore::lastError().contains("DBQ"));
        // Nothing of it stays registered.
        EXPECT_EQ(DataSourceStore::readValue("Refused", "UID"), QString());
    }
}

TEST_F(DataSourceStoreTest, RefusedRegistrationSaysWhy)
{
    const struct
    {
        const char* name;
        const char* driver;
    } refused[] = { { "", "SQLite3" }, { "Bad[Name]", "SQLite3" }, { "Driverless", "" } };
    for (const auto& attempt : refused) {
        SCOPED_TRACE(attempt.name);
        EXPECT_FALSE(DataSourceStore::registerDataSource(
            attempt.name, attempt.driver, { { "DBQ", "/x.db" } }));
        EXPECT_FALSE(DataSourceStore::lastError().isEmpty());
    }
    EXPECT_EQ(DataSourceStore::readValue("Bad[Name]", "DBQ"), QString());
}

// The user's own sources may hold what unixODBC's writer would damage: lines
// longer than its buffer, NULs, CR LF breaks, comments. Registering and removing
// ours leaves every byte of them, and replaces the file rather than rewriting it
// in place, keeping its permissions.
TEST_F(DataSourceStoreTest, OtherSourcesStayByteForByte)
{
    // Mixes CR LF breaks, a 2500-byte Description, a NUL, a comment line and no final break. The
    // explicit length 8 keeps the NUL and the 'b' after it.
    const QByteArray others = "; my sources\r\n[Reports]\r\nDriver=PostgreSQL Unicode\r\n"
        + QByteArray("Description=") + QByteArray(2500, 'r') + "\n" + QByteArray("Odd=a\0b\n", 8)
        + "\n[Archive]\nDriver=SQLite3\nDatabase=/srv/a.db";
    const QString path = sandbox.userDataSourceFile();
    appendToFile(path, others);
    // Owner-only read and write, checked below to survive the file being replaced.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    const QList<QPair<QString, QString>> attributes { { "DBQ", "/opt/Software Library.mdb" } };

    ASSERT_TRUE(DataSourceStore::registerDataSource("Software Library", "SQLite3", attributes))
        << DataSourceStore::lastError().toStdString();
    // A break is inserted before our section because the existing text ends without one.
    EXPECT_EQ(userFileText(),
        others + "\n[Software Library]\nDriver=SQLite3\nDBQ=/opt/Software Library.mdb\n");
    EXPECT_EQ(DataSourceStore::readValue("Archive", "Database"), "/srv/a.db");
    // For a file the test's own account owns, Qt reports the User flags alongside the Owner ones,
    // so this is the same owner-only mode kept.
    EXPECT_EQ(QFile::permissions(path),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);

    ASSERT_TRUE(DataSourceStore::registerDataSource("Software Library", "SQLite3", attributes));
    ASSERT_TRUE(DataSourceStore::removeDataSource("Software Library"));
    // Removal leaves the added break but drops everything of ours.
    EXPECT_EQ(userFileText(), others + "\n");
    // Only .odbc.ini remains in home (hidden files included), so replacing the file leaves no
    // temporary or backup file behind.
    EXPECT_EQ(QDir(sandbox.filePath("home")).entryList(QDir::Files | QDir::Hidden),
        QStringList { ".odbc.ini" });
}

// A line break in a value would start entries or sources of its own.
TEST_F(DataSourceStoreTest, ValuesThatWouldAddLinesAreRefused)
{
    appendToFile(sandbox.userDataSourceFile(), "[Other]\nDriver=SQLite3\n");
    const QByteArray before = userFileText();
    // Covers LF, CR and NUL in a value; the NUL is appended as a QChar because a string literal
    // would end there.
    for (const QString& value : { QString("/a.db\n[Evil]\nDriver=/tmp/evil.so"),
             QString("/a.db\rUID=root"), QString("/a.db") + QChar(0) + "x" }) {
        EXPECT_FALSE(DataSourceStore::registerDataSource(
            "Software Library", "SQLite3", { { "DBQ", value } }));
        EXPECT_TRUE(DataSourceStore::lastError().contains("DBQ"));
    }
    // A line break in a key is refused too. After all four refusals the file holds the same bytes
    // as before.
    EXPECT_FALSE(DataSourceStore::registerDataSource(
        "Software Library", "SQLite3", { { "DBQ\nEvil", "/a.db" } }));
    EXPECT_EQ(userFileText(), before);
}

} // namespace
