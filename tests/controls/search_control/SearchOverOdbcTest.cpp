// The same searches over the sample rows in SQLite directly and in PostgreSQL
// through ODBC: the group filter and the group find reach the same rows.
#include "SearchRig.h"

#include "OdbcSandbox.h"
#include "PostgresServer.h"
#include "recordset/Connection.h"

namespace {

struct EngineSearch
{
    const char* name;
    QList<QStringList> rows;
};

class SearchOverPostgres : public SearchRig, public testing::WithParamInterface<EngineSearch>
{
protected:
    // The rig's rows copied into a table on the private server.
    QString postgresConnectionText()
    {
        const zvtest::PostgresServer& server = zvtest::PostgresServer::shared();
        QString statements
            = "DROP TABLE IF EXISTS Products;\n"
              "CREATE TABLE Products (id INTEGER PRIMARY KEY, Title VARCHAR(40), "
              "Qty INTEGER, Price NUMERIC(10,2), Added DATE, \"Note]s\" VARCHAR(20));\n";
        for (const ProductRow& row : rows)
            statements += QString("INSERT INTO Products VALUES (%1, '%2', %3, %4, '%5', '%6');\n")
                              .arg(row.id)
                              .arg(QString(row.title).replace("'", "''"))
                              .arg(row.qty)
                              .arg(row.price)
                              .arg(row.added, row.note);
        statements += QString("GRANT SELECT ON Products TO %1;\n").arg(server.user());
        server.runAsSuperuser(statements);
        return server.connectionText()
            + QString(";UID=%1;PWD={%2}").arg(server.user(), server.password());
    }

    // Titles shown after the group filter, and the title the group find reaches.
    std::pair<QStringList, QString> search()
    {
        control.setSQLString("SELECT * FROM Products ORDER BY id");
        open();
        for (int row = 0; row < GetParam().rows.size(); ++row)
            setCriteriaRow(row + 1, GetParam().rows[row]);
        click("btnGroupFilter");
        const QStringList filtered = shownTitles();
        click("btnGroupFind");
        return { filtered, records().EOF() ? QString() : currentTitle() };
    }

    zvtest::OdbcSandbox sandbox;
};

TEST_P(SearchOverPostgres, GroupFilterAndFindMatchSqlite)
{
    ASSERT_TRUE(sandbox.isValid()) << sandbox.error().toStdString();
    const auto onSqlite = search();
    control.setConnectionString(postgresConnectionText());
    const auto onPostgres = search();
    EXPECT_TRUE(records().ActiveConnection()->ConnectionString().contains("PostgreSQL"));
    EXPECT_FALSE(onSqlite.first.isEmpty());
    EXPECT_EQ(onPostgres.first, onSqlite.first);
    EXPECT_EQ(onPostgres.second, onSqlite.second);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Rows, SearchOverPostgres,
    testing::Values(EngineSearch { "AndOfTwo",
                        { { "Title", "LIKE", "ga*", "AND" }, { "Qty", ">", "10", "" } } },
        EngineSearch { "OrThenAnd",
            { { "Title", "=", "games", "OR" }, { "Title", "=", "Tools", "AND" },
                { "Price", ">", "50", "" } } },
        EngineSearch { "QuoteAndBracket",
            { { "Title", "=", "Music's", "OR" }, { "Note]s", "LIKE", "fi*", "" } } }),
    [](const testing::TestParamInfo<EngineSearch>& info) { return std::string(info.param.name); });

} // namespace
