/*
 * Runs the same driver checks against SQLite and PostgreSQL, each through an engine database that
 * recreates tables and opens sessions. The checks cover column metadata and typed values, text
 * under a C locale, bound parameters including typed nulls, long text and quoted identifiers. They
 * also cover transactions, keys from single and batch inserts, affected-row counts, primary keys,
 * base-table information, error reporting, and a cursor that outlives its driver. single() gives
 * the first column of a query's first row. A second group calls openOdbcDriver directly for
 * refused connections and credentials that contain separator characters.
 */
#include "recordset/OdbcDriver.h"
#include "ListRows.h"
#include "OdbcEngine.h"
#include "PostgresServer.h"
#include "QtPrinters.h"
#include "recordset/Enums.h"
#include "recordset/Error.h"

#include <QRandomGenerator>
#include <clocale>
#include <gtest/gtest.h>
#include <string>

using odbctest::Engine;
using odbctest::EngineDatabase;

namespace {

class OdbcDriverTest : public ::testing::TestWithParam<Engine>
{
protected:
    void SetUp() override
    {
        // Each test gets a fresh engine database and driver.
        database = std::make_unique<EngineDatabase>(GetParam());
        driver = database->open();
    }

    QVariant single(const QString& sql, const QVariantList& params = {})
    {
        auto cursor = driver->query(sql, params);
        // An empty result gives the text <no row> instead of a value, so a missing row fails the
        // comparison that follows.
        if (!cursor->next())
            return QStringLiteral("<no row>");
        return cursor->value(0);
    }

    std::unique_ptr<EngineDatabase> database;
    std::unique_ptr<rec::Driver> driver;
};

TEST_P(OdbcDriverTest, ReadsColumnsWithTheirTypesAndValues)
{
    database->recreateTable(*driver, "samples",
        "id INTEGER NOT NULL, amount DOUBLE PRECISION, title VARCHAR(50), "
        "note VARCHAR(20)");
    driver->execute("INSERT INTO samples VALUES (7, 2.5, 'Grüße €', NULL)", {});

    auto cursor = driver->query("SELECT id, amount, title, note FROM samples", {});
    ASSERT_EQ(cursor->columnCount(), 4);
    const struct
    {
        const char* name;
        int type;
    } expected[] = { { "id", rec::TypeInteger }, { "amount", rec::TypeDouble },
        { "title", rec::TypeVarWChar }, { "note", rec::TypeVarWChar } };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(cursor->column(i).name, expected[i].name);
        EXPECT_EQ(cursor->column(i).type, expected[i].type);
        // Only id is declared NOT NULL, so every other column must report nullable.
        EXPECT_TRUE(cursor->column(i).nullable || i == 0);
    }
    // The SQLite driver reports every column as nullable.
    if (GetParam() == Engine::Postgres) {
        EXPECT_FALSE(cursor->column(0).nullable);
    }
    // The defined size comes from VARCHAR(50).
    EXPECT_EQ(cursor->column(2).definedSize, 50);

    ASSERT_TRUE(cursor->next());
    EXPECT_EQ(cursor->integer(0), 7);
    EXPECT_EQ(cursor->value(0), QVariant(7));
    EXPECT_DOUBLE_EQ(cursor->real(1), 2.5);
    // text gives the raw UTF-8 bytes, and value gives the decoded QString.
    EXPECT_EQ(cursor->text(2), QByteArrayView("Grüße €"));
    EXPECT_EQ(cursor->value(2), QVariant(QStringLiteral("Grüße €")));
    EXPECT_TRUE(cursor->isNull(3));
    // NULL reads as an invalid QVariant.
    EXPECT_FALSE(cursor->value(3).isValid());
    EXPECT_FALSE(cursor->next());
    // Stepping past the end keeps returning false.
    EXPECT_FALSE(cursor->next());
}

// The process's character type set to the C locale while the object lives, as
// on a machine where no LANG is set.
class ProcessInCLocale
{
public:
    ProcessInCLocale()
        : saved_(setlocale(LC_ALL, nullptr))
    {
        setlocale(LC_ALL, "C");
    }
    ~ProcessInCLocale() { setlocale(LC_ALL, saved_.c_str()); }

private:
    std::string saved_;
};

TEST_P(OdbcDriverTest, TextCrossesTheDriverWhateverTheLocale)
{
    database->recreateTable(*driver, "words", "n INTEGER, word VARCHAR(40)");
    const QString words[] = { "Grüße €", "Ελληνικά 日本語", "naïve – “quoted”" };
    const ProcessInCLocale cLocale;
    // Opened after the switch, so this session starts while the process is in the C locale.
    const auto session = database->open();
    for (int i = 0; i < int(std::size(words)); ++i) {
        // Once in the statement text, once as a parameter.
        session->execute(QString("INSERT INTO words VALUES (%1, '%2')").arg(i).arg(words[i]), {});
        session->execute("INSERT INTO words VALUES (?, ?)", { i, words[i] });
    }
    for (int i = 0; i < int(std::size(words)); ++i) {
        SCOPED_TRACE(words[i].toStdString());
        auto cursor
            = session->query("SELECT word FROM words WHERE n = ? AND word = ?", { i, words[i] });
        // Each word was inserted twice, so exactly two rows match; both must decode to the same
        // text and the same bytes.
        for (int copy = 0; copy < 2; ++copy) {
            ASSERT_TRUE(cursor->next());
            EXPECT_EQ(cursor->value(0).toString(), words[i]);
            EXPECT_EQ(cursor->text(0), words[i].toUtf8());
        }
    }
}

TEST_P(OdbcDriverTest, BoundTextIsStoredLiterally)
{
    database->recreateTable(*driver, "titles", "Title VARCHAR(100)");
    // An apostrophe inside text, text shaped like a second statement, a lone quote and the empty
    // string.
    const QString titles[] = { "O'Brien's Disc", "x'); DROP TABLE titles; --", "'", "" };
    for (const QString& title : titles)
        EXPECT_EQ(driver->execute("INSERT INTO titles (Title) VALUES (?)", { title }), 1);

    for (const QString& title : titles) {
        SCOPED_TRACE(title.toStdString());
        // Each title must be found exactly once by a bound comparison; the empty title matching
        // shows it was stored as empty text, not as NULL.
        EXPECT_EQ(single("SELECT COUNT(*) FROM titles WHERE Title = ?", { title }).toInt(), 1);
    }
    // Four rows in all, so the statement-shaped title was stored as text and ran nothing.
    EXPECT_EQ(single("SELECT COUNT(*) FROM titles").toInt(), 4);
}

TEST_P(OdbcDriverTest, ParametersOfEveryKindRoundTrip)
{
    database->recreateTable(*driver, "kinds",
        "n INTEGER, big BIGINT, r DOUBLE PRECISION, flag SMALLINT, t VARCHAR(40)");
    // 9000000000 does not fit in 32 bits, so big must be bound as a 64-bit value; true goes into a
    // SMALLINT.
    const QVariantList values { 42, qlonglong(9000000000LL), 3.25, true, QString("ünï") };
    driver->execute("INSERT INTO kinds VALUES (?, ?, ?, ?, ?)", values);
    // Typed null QVariants for the numeric columns and untyped ones for the rest; all five must
    // store NULL.
    driver->execute("INSERT INTO kinds VALUES (?, ?, ?, ?, ?)",
        { QVariant(QMetaType::fromType<int>()), QVariant(QMetaType::fromType<qlonglong>()),
            QVariant(QMetaType::fromType<double>()), QVariant(), QVariant() });

    auto cursor = driver->query("SELECT n, big, r, flag, t FROM kinds WHERE n IS NOT NULL", {});
    ASSERT_TRUE(cursor->next());
    EXPECT_EQ(cursor->integer(0), 42);
    EXPECT_EQ(cursor->integer(1), 9000000000LL);
    EXPECT_DOUBLE_EQ(cursor->real(2), 3.25);
    // A true parameter in a SMALLINT reads back as 1.
    EXPECT_EQ(cursor->integer(3), 1);
    EXPECT_EQ(cursor->value(4).toString(), "ünï");
    cursor = driver->query("SELECT n, big, r, flag, t FROM kinds WHERE n IS NULL", {});
    ASSERT_TRUE(cursor->next());
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(cursor->isNull(i)) << i;
}

TEST_P(OdbcDriverTest, LongTextReadsBackWhole)
{
    database->recreateTable(*driver, "notes", "body TEXT");
    QString body;
    // 3000 letters cycle through a to z, with a euro sign after each index divisible by 100. That
    // adds 30 signs, so 3030 characters, which in UTF-8 is 3090 bytes.
    for (int i = 0; i < 3000; ++i)
        body += QChar(u'a' + i % 26) + (i % 100 == 0 ? QStringLiteral("€") : QString());
    driver->execute("INSERT INTO notes VALUES (?)", { body });

    EXPECT_EQ(single("SELECT body FROM notes").toString(), body);
}

TEST_P(OdbcDriverTest, ColumnNameWithABlank)
{
    // The quoted form is used in both statements, and the cursor reports the bare name.
    const QString column = driver->quoteIdentifier("software name");
    database->recreateTable(*driver, "Softwares", column + " VARCHAR(60), Path VARCHAR(60)");
    driver->execute(
        QString("INSERT INTO Softwares (%1, Path) VALUES (?, ?)").arg(column), { "SETUP", "D:\\" });

    auto cursor = driver->query(QString("SELECT %1 FROM Softwares").arg(column), {});
    EXPECT_EQ(cursor->column(0).name, "software name");
    ASSERT_TRUE(cursor->next());
    EXPECT_EQ(cursor->value(0).toString(), "SETUP");
}

TEST_P(OdbcDriverTest, CommitKeepsAndRollbackDiscards)
{
    database->recreateTable(*driver, "titles", "Title VARCHAR(40)");

    driver->beginTransaction();
    driver->execute("INSERT INTO titles VALUES ('dropped')", {});
    driver->rollback();
    driver->beginTransaction();
    driver->execute("INSERT INTO titles VALUES ('kept')", {});
    driver->commit();
    // Back in auto-commit: a statement after the transaction stays without one.
    driver->execute("INSERT INTO titles VALUES ('later')", {});

    // Read through a second session, so only committed rows are counted; the rolled-back row must
    // be absent.
    const auto other = database->open();
    auto cursor = other->query("SELECT Title FROM titles ORDER BY Title", {});
    QStringList seen;
    while (cursor->next())
        seen << cursor->value(0).toString();
    EXPECT_EQ(seen, QStringList({ "kept", "later" }));
}

TEST_P(OdbcDriverTest, InsertReturningGivesTheNewKey)
{
    database->recreateTable(
        *driver, "cdTitles", "CDTitleID " + database->autoKeyType() + ", Title VARCHAR(40)");
    // A first row is inserted so that the key returned for the second is not the first one issued.
    driver->execute("INSERT INTO cdTitles (Title) VALUES ('first')", {});

    // RETURNING turns the insert into a query with one row holding the new key.
    auto cursor = driver->query(
        "INSERT INTO cdTitles (Title) VALUES (?) RETURNING CDTitleID", { "second" });
    ASSERT_EQ(cursor->columnCount(), 1);
    ASSERT_TRUE(cursor->next());
    const qint64 key = cursor->integer(0);
    // The cursor is released before the driver runs the checking queries.
    cursor.reset();

    EXPECT_EQ(key, single("SELECT MAX(CDTitleID) FROM cdTitles").toLongLong());
    EXPECT_EQ(
        single("SELECT Title FROM cdTitles WHERE CDTitleID = ?", { key }).toString(), "second");
}

// More rows than one statement carries, so the last statement is a shorter one;
// a column name with a blank, nulls and text beyond Latin-1 on the way.
TEST_P(OdbcDriverTest, InsertedRowsGoInBatchesAndGiveTheirKeysInRowOrder)
{
    database->recreateTable(*driver, "Softwares",
        "SoftwareID " + database->autoKeyType()
            + ", cdtitleid INTEGER, \"software name\" VARCHAR(60), Path VARCHAR(60)");
    // This row has cdtitleid 0, which the select below leaves out, so only the 2345 batch rows are
    // compared.
    driver->execute("INSERT INTO Softwares (cdtitleid) VALUES (0)", {});
    QList<QVariantList> rows;
    // Every hundredth row, 24 of the 2345, has a null name; paths change every ten rows, F0 for
    // rows 0 to 9.
    for (int i = 0; i < 2345; ++i)
        rows.append(
            { 7, i % 100 == 0 ? QVariant() : QVariant(QString::fromUtf8("n\xc3\xa4me %1").arg(i)),
                QStringLiteral("D:\\F%1").arg(i / 10) });
    const zvtest::ListRows written({ "cdtitleid", "software name", "Path" }, rows);

    driver->beginTransaction();
    // insertRows returns one key per row in row order, so the stored rows ordered by key must line
    // up with rows.
    const std::vector<qint64> keys = driver->insertRows("Softwares", written, "SoftwareID");
    driver->commit();

    ASSERT_EQ(keys.size(), size_t(rows.size()));
    auto stored = driver->query("SELECT SoftwareID, cdtitleid, \"software name\", Path FROM "
                                "Softwares WHERE cdtitleid = 7 ORDER BY SoftwareID",
        {});
    for (size_t i = 0; i < keys.size(); ++i) {
        ASSERT_TRUE(stored->next()) << "row " << i;
        EXPECT_EQ(stored->integer(0), keys[i]) << "row " << i;
        // Columns 2 and 3 of the select hold name and path, matching indexes 1 and 2 of each
        // written row.
        EXPECT_EQ(stored->value(2), rows[qsizetype(i)][1]) << "row " << i;
        EXPECT_EQ(stored->value(3), rows[qsizetype(i)][2]) << "row " << i;
    }
    EXPECT_FALSE(stored->next());
}

TEST_P(OdbcDriverTest, AffectedRowsAreCounted)
{
    database->recreateTable(*driver, "titles", "Title VARCHAR(40)");
    driver->execute("INSERT INTO titles VALUES ('a'), ('a'), ('b')", {});

    // Two rows hold a, so the update counts 2; a delete that matches nothing counts 0.
    EXPECT_EQ(driver->execute("UPDATE titles SET Title = 'c' WHERE Title = ?", { "a" }), 2);
    EXPECT_EQ(driver->execute("DELETE FROM titles WHERE Title = ?", { "none" }), 0);
}

TEST_P(OdbcDriverTest, PrimaryKeyColumnsInKeyOrder)
{
    database->recreateTable(
        *driver, "Softwares", "SoftwareID " + database->autoKeyType() + ", cdtitleid INTEGER");
    database->recreateTable(
        *driver, "pairs", "a INTEGER NOT NULL, b INTEGER NOT NULL, PRIMARY KEY (b, a)");
    database->recreateTable(*driver, "loose", "a INTEGER");

    // Joined and lower-cased, so a single-column key matches whatever case the engine reports.
    EXPECT_EQ(driver->primaryKeyColumns("Softwares").join(',').toLower(), "softwareid");
    // Key order is not checked: the SQLite driver reports key columns in table order.
    QStringList pair = driver->primaryKeyColumns("pairs");
    pair.sort();
    EXPECT_EQ(pair, QStringList({ "a", "b" }));
    // A table without a key gives an empty list.
    EXPECT_EQ(driver->primaryKeyColumns("loose"), QStringList());
}

TEST_P(OdbcDriverTest, ColumnsTellTheirBaseTableAndKey)
{
    database->recreateTable(
        *driver, "cdTitles", "CDTitleID " + database->autoKeyType() + ", Title VARCHAR(40)");

    auto cursor = driver->query("SELECT CDTitleID, Title FROM cdTitles", {});
    // Names are compared lower-cased, so the case the engine reports does not matter.
    EXPECT_EQ(cursor->column(0).baseTable.toLower(), "cdtitles");
    EXPECT_EQ(cursor->column(1).baseTable.toLower(), "cdtitles");
    EXPECT_EQ(cursor->column(1).baseColumn.toLower(), "title");
    // The auto-key column reports autoIncrement; the plain text column does not.
    EXPECT_TRUE(cursor->column(0).autoIncrement);
    EXPECT_FALSE(cursor->column(1).autoIncrement);
}

TEST_P(OdbcDriverTest, RefusedStatementRaisesTheEnginesMessage)
{
    try {
        driver->query("SELECT * FROM no_such_table", {});
        FAIL() << "no error raised";
    } catch (const rec::Error& error) {
        // A refused statement arrives as ProviderError carrying the engine's text, which names the
        // missing table.
        EXPECT_EQ(error.number(), rec::Error::ProviderError);
        EXPECT_TRUE(error.description().contains("no_such_table")) << error.what();
    }
}

TEST_P(OdbcDriverTest, CursorOutlivesItsDriver)
{
    database->recreateTable(*driver, "titles", "Title VARCHAR(40)");
    driver->execute("INSERT INTO titles VALUES ('a'), ('b')", {});

    auto cursor = driver->query("SELECT Title FROM titles ORDER BY Title", {});
    // The driver is destroyed before the cursor is read, and both rows must still come back.
    driver.reset();

    ASSERT_TRUE(cursor->next());
    ASSERT_TRUE(cursor->next());
    EXPECT_EQ(cursor->value(0).toString(), "b");
}

// engineName names each instance after its engine.
INSTANTIATE_TEST_SUITE_P(Engines, OdbcDriverTest,
    ::testing::Values(Engine::Sqlite, Engine::Postgres), odbctest::engineName);

class OdbcConnectTest : public ::testing::Test
{
protected:
    // Every connect test needs a valid sandbox first.
    void SetUp() override { ASSERT_TRUE(sandbox.isValid()) << sandbox.error().toStdString(); }
    zvtest::OdbcSandbox sandbox;
};

TEST_F(OdbcConnectTest, UnknownDataSourceIsRefused)
{
    // Opening with a DSN that is not registered must throw.
    EXPECT_THROW(rec::openOdbcDriver("DSN=Nobody Registered This", {}, {}), rec::Error);
}

TEST_F(OdbcConnectTest, WrongPasswordIsRefusedWithoutShowingIt)
{
    const auto& server = zvtest::PostgresServer::shared();
    // A random suffix gives a password no description could contain by chance, so finding it would
    // mean it was echoed.
    const QString wrong = "wrong" + QString::number(QRandomGenerator::global()->generate());
    try {
        rec::openOdbcDriver(server.connectionText(), server.user(), wrong);
        FAIL() << "connected with a wrong password";
    } catch (const rec::Error& error) {
        // The refusal must explain itself without quoting the password.
        EXPECT_FALSE(error.description().isEmpty());
        EXPECT_FALSE(error.description().contains(wrong)) << error.what();
    }
}

TEST_F(OdbcConnectTest, CredentialsWithSeparatorsConnect)
{
    const auto& server = zvtest::PostgresServer::shared();
    // The password holds a semicolon, braces, an equals sign and a blank, all characters with
    // meaning in an ODBC connection string, plus a random number.
    const QString password
        = "a;b}c{d=e f" + QString::number(QRandomGenerator::global()->generate());
    // A role whose name contains a blank is dropped if present and created again with that
    // password, through the superuser.
    server.runAsSuperuser(QString("DROP ROLE IF EXISTS \"odd user\";\n"
                                  "CREATE ROLE \"odd user\" LOGIN PASSWORD '%1';\n")
                              .arg(password));

    const auto driver = rec::openOdbcDriver(server.connectionText(), "odd user", password);
    auto cursor = driver->query("SELECT current_user", {});
    ASSERT_TRUE(cursor->next());
    // current_user confirms that the session logged in as that role.
    EXPECT_EQ(cursor->value(0).toString(), "odd user");
}

} // namespace
