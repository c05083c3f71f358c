/*
 * Checks that a SQLite table declared with a mix of type names reads the same whether opened
 * directly or through ODBC. Both paths must give the same field types and sizes, filters and sorts
 * that compare numbers, dates and booleans by value, and written values that read back alike. The
 * parameterised fixture creates the file afresh for each test and opens it on the chosen path with
 * a static, client-side recordset; ids() lists the first column of the rows the recordset
 * currently shows. One test compares every cell across both paths, and another checks that
 * PostgreSQL's own type names map to the same codes.
 */
#include "OdbcSandbox.h"
#include "PostgresServer.h"
#include "QtPrinters.h"
#include "recordset/Connection.h"
#include "recordset/Enums.h"
#include "recordset/Recordset.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace rec;

namespace {

// One SQLite file read two ways: opened directly, and through unixODBC and the
// SQLite driver, which reports the types it does not know as text.
enum class Path { Direct, Odbc };

// Names each instance Direct or Odbc in the test list.
std::string pathName(const ::testing::TestParamInfo<Path>& info)
{
    return info.param == Path::Direct ? "Direct" : "Odbc";
}

// Prices chosen so that text order (100 < 20 < 9.5) differs from number order.
const char* const goodsTable
    = "CREATE TABLE Goods (id INTEGER PRIMARY KEY, Name VARCHAR(20), Price CURRENCY, "
      "Cost MONEY, Rate DECIMAL(10,2), InStock YESNO, Checked LOGICAL, Units LONG, "
      "Added DATE, Notes MEMO)";
// Row 3's date carries a time of day, 10:30, which a filter below compares with noon of the same
// day; its note is NULL.
const char* const goodsRows
    = "INSERT INTO Goods VALUES "
      "(1, 'hundred', 100, 80.5, 1.25, 1, 0, 7, '2003-12-25', 'a'), "
      "(2, 'twenty', 20, 15, 0.5, 0, 1, 12, '2001-02-03', 'b'), "
      "(3, 'nine fifty', 9.5, 9, 2, 1, 1, 120, '2001-03-02 10:30:00', NULL)";

// Creates the file with the Goods table, through the direct path.
void createGoodsFile(const QString& file)
{
    // Opening for writing creates the file empty, or empties an old one, before the connection
    // opens it; the temporary QFile closes at once.
    QFile(file).open(QIODevice::WriteOnly);
    Connection setup;
    setup.Open(QStringLiteral("Data Source=") + file);
    setup.Execute(QString::fromLatin1(goodsTable));
    setup.Execute(QString::fromLatin1(goodsRows));
}

class ColumnTypesTest : public ::testing::TestWithParam<Path>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sandbox.isValid()) << sandbox.error().toStdString();
        file = sandbox.filePath(QStringLiteral("goods.db"));
        createGoodsFile(file);
        connection.setCursorLocation(UseClient);
        connection.Open(connectionText(GetParam()));
        recordset.Open(QStringLiteral("Goods"), &connection, OpenStatic, LockOptimistic);
    }

    QString connectionText(Path path) const
    {
        // The direct path names the file as Data Source; the ODBC path names the sandbox's SQLite
        // driver in braces and the file as Database.
        return path == Path::Direct
            ? QStringLiteral("Data Source=") + file
            : QStringLiteral("Driver={%1};Database=%2")
                  .arg(QLatin1String(zvtest::OdbcSandbox::sqliteDriver), file);
    }

    QList<qlonglong> ids()
    {
        QList<qlonglong> result;
        // The filter and sort checks expect RecordCount and valueAt to follow the current filter
        // and sort.
        for (long i = 0; i < recordset.RecordCount(); ++i)
            result.append(recordset.valueAt(i, 0).toLongLong());
        return result;
    }

    zvtest::OdbcSandbox sandbox;
    QString file;
    Connection connection;
    Recordset recordset;
};

TEST_P(ColumnTypesTest, DeclaredTypesGiveTheSameFieldTypes)
{
    // CURRENCY and MONEY both map to currency of size 8, and DECIMAL(10,2) to numeric of size 19
    // rather than its declared 10. YESNO and LOGICAL map to boolean of size 2, LONG to a 4-byte
    // integer and MEMO to long text. The ODBC path must agree although its driver reports these
    // names as text.
    const QList<std::tuple<const char*, int, long>> expected {
        { "id", TypeInteger, 4 },
        { "Name", TypeVarWChar, 20 },
        { "Price", TypeCurrency, 8 },
        { "Cost", TypeCurrency, 8 },
        { "Rate", TypeNumeric, 19 },
        { "InStock", TypeBoolean, 2 },
        { "Checked", TypeBoolean, 2 },
        { "Units", TypeInteger, 4 },
        { "Added", TypeDate, 8 },
        { "Notes", TypeLongVarWChar, 1073741823 },
    };
    ASSERT_EQ(recordset.FieldCount(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const auto& [name, type, size] = expected[i];
        SCOPED_TRACE(name);
        EXPECT_EQ(recordset.Fields(i).Name(), QString::fromLatin1(name));
        EXPECT_EQ(recordset.Fields(i).Type(), type);
        EXPECT_EQ(recordset.Fields(i).DefinedSize(), size);
    }
}

TEST_P(ColumnTypesTest, NumbersDatesAndBooleansCompareAndSortByValue)
{
    // Compared as text, Price > 10 would hold for all three rows, since 9.5 sorts after 10 as
    // text; by value only 100 and 20 qualify. A boolean matches -1 when true and the text False
    // when false. Date literals may carry a time, so 10:30 on 2001-03-02 falls before noon that
    // day.
    const QList<std::pair<const char*, QList<qlonglong>>> filters {
        { "[Price] > 10", { 1, 2 } },
        { "[Price] < 100", { 2, 3 } },
        { "[Cost] >= 15", { 1, 2 } },
        { "[Rate] > 1", { 1, 3 } },
        { "[Units] > 100", { 3 } },
        { "[InStock] = -1", { 1, 3 } },
        { "[Checked] = 'False'", { 1 } },
        { "[Added] > #1/1/2002#", { 1 } },
        { "[Added] < #2001-03-02 12:00:00#", { 2, 3 } },
    };
    for (const auto& [text, expected] : filters) {
        SCOPED_TRACE(text);
        recordset.setFilter(QString::fromLatin1(text));
        EXPECT_EQ(ids(), expected);
    }
    // Cleared so the sorts see all three rows.
    recordset.setFilter(QString());
    // Units DESC by value gives 120, 12, 7, that is ids 3, 2, 1, where text order would give 7,
    // 120, 12; Rate ascending is 0.5, 1.25, 2, ids 2, 1, 3.
    const QList<std::pair<const char*, QList<qlonglong>>> sorts {
        { "Price", { 3, 2, 1 } },
        { "Units DESC", { 3, 2, 1 } },
        { "Added", { 2, 3, 1 } },
        { "Rate, id", { 2, 1, 3 } },
    };
    for (const auto& [text, expected] : sorts) {
        SCOPED_TRACE(text);
        recordset.setSort(QString::fromLatin1(text));
        EXPECT_EQ(ids(), expected);
    }
}

TEST_P(ColumnTypesTest, ValuesWrittenReadBackAlike)
{
    // Price receives text and must come back as the number 250.75; the date must come back as a
    // date-time at midnight.
    recordset.Fields(QStringLiteral("Price")).setValue(QStringLiteral("250.75"));
    recordset.Fields(QStringLiteral("InStock")).setValue(false);
    recordset.Fields(QStringLiteral("Added")).setValue(QDate(2024, 2, 29));
    recordset.Update();
    // Requery reads the rows again from the file, so the checks see what was stored.
    recordset.Requery();
    EXPECT_EQ(recordset.Fields(QStringLiteral("Price")).Value(), QVariant(250.75));
    EXPECT_EQ(recordset.Fields(QStringLiteral("InStock")).Value(), QVariant(false));
    EXPECT_EQ(recordset.Fields(QStringLiteral("Added")).Value().toDateTime(),
        QDate(2024, 2, 29).startOfDay());
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ColumnTypesTest, ::testing::Values(Path::Direct, Path::Odbc), pathName);

// Both recordsets open with default options, and every cell of every row must compare equal across
// the two paths.
TEST(ColumnTypesOnBothPathsTest, EveryCellHasTheSameValue)
{
    zvtest::OdbcSandbox sandbox;
    ASSERT_TRUE(sandbox.isValid()) << sandbox.error().toStdString();
    const QString file = sandbox.filePath(QStringLiteral("goods.db"));
    createGoodsFile(file);
    Connection direct;
    direct.Open(QStringLiteral("Data Source=") + file);
    Connection odbc;
    odbc.Open(QStringLiteral("Driver={%1};Database=%2")
                  .arg(QLatin1String(zvtest::OdbcSandbox::sqliteDriver), file));
    Recordset left;
    Recordset right;
    left.Open(QStringLiteral("Goods"), &direct);
    right.Open(QStringLiteral("Goods"), &odbc);
    ASSERT_EQ(left.RecordCount(), right.RecordCount());
    ASSERT_EQ(left.FieldCount(), right.FieldCount());
    for (long row = 0; row < left.RecordCount(); ++row) {
        for (int field = 0; field < left.FieldCount(); ++field) {
            SCOPED_TRACE(
                left.Fields(field).Name().toStdString() + " of row " + std::to_string(row + 1));
            EXPECT_EQ(left.valueAt(row, field), right.valueAt(row, field));
        }
    }
}

// PostgreSQL knows its types; their names map to the same codes.
TEST(ColumnTypesOnPostgresTest, TypeNamesMapAsDeclaredTypesDo)
{
    zvtest::OdbcSandbox sandbox;
    ASSERT_TRUE(sandbox.isValid()) << sandbox.error().toStdString();
    // The sandbox must be valid before the shared server is used.
    const auto& server = zvtest::PostgresServer::shared();
    Connection connection;
    connection.Open(server.connectionText(), server.user(), server.password());
    connection.Execute(QStringLiteral("DROP TABLE IF EXISTS pgkinds"));
    connection.Execute(QStringLiteral(
        "CREATE TABLE pgkinds (a SMALLINT, b INTEGER, c BIGINT, d REAL, e DOUBLE PRECISION, "
        "f NUMERIC(10,2), g MONEY, h BOOLEAN, i DATE, j TIMESTAMP, k VARCHAR(20), l TEXT)"));
    connection.Execute(QStringLiteral(
        "INSERT INTO pgkinds VALUES (1, 2, 3, 1.5, 2.5, 12.25, 19.99, TRUE, '2003-12-25', "
        "'2003-12-25 10:30:00', 'Grüße €', 'long')"));
    Recordset recordset;
    recordset.Open(QStringLiteral("pgkinds"), &connection);
    // DATE and TIMESTAMP both give the date type, with a bare date reading as midnight; VARCHAR
    // and TEXT both give variable-length text here.
    const QList<std::pair<int, QVariant>> expected {
        { TypeSmallInt, 1 },
        { TypeInteger, 2 },
        { TypeBigInt, 3 },
        { TypeSingle, 1.5 },
        { TypeDouble, 2.5 },
        { TypeNumeric, 12.25 },
        { TypeCurrency, 19.99 },
        { TypeBoolean, true },
        { TypeDate, QDate(2003, 12, 25).startOfDay() },
        { TypeDate, QDateTime(QDate(2003, 12, 25), QTime(10, 30)) },
        { TypeVarWChar, QStringLiteral("Grüße €") },
        { TypeVarWChar, QStringLiteral("long") },
    };
    ASSERT_EQ(recordset.FieldCount(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(recordset.Fields(i).Name().toStdString());
        EXPECT_EQ(recordset.Fields(i).Type(), expected[i].first);
        const QVariant value = recordset.Fields(i).Value();
        // Expected values held as double, such as 19.99, are compared with a tolerance; the rest
        // compare by text, so 1 matches whether it comes back as a short or an integer.
        if (expected[i].second.typeId() == QMetaType::Double)
            EXPECT_DOUBLE_EQ(value.toDouble(), expected[i].second.toDouble());
        else
            EXPECT_EQ(value.toString(), expected[i].second.toString());
    }
}

} // namespace
