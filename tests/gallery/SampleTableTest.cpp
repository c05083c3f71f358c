/*
 * Checks that SampleTable::ensure creates the sample database on first use and leaves an existing
 * one as the user changed it. The fixture points a DataControl at the file through SampleTable's
 * connection text and record source, then refreshes it. The tests walk the recordset and check the
 * row count, the column types, distinct names, valid dates and at least one discontinued row.
 */
#include "SampleTable.h"

#include "recordset/Connection.h"
#include "recordset/DataControl.h"
#include "recordset/Enums.h"
#include "recordset/Recordset.h"

#include <QDate>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SampleTableTest : public ::testing::Test
{
protected:
    void open(rec::DataControl& control)
    {
        control.setConnectionString(SampleTable::connectionText(path_));
        control.setRecordSource(SampleTable::recordSource());
        control.Refresh();
    }

    QTemporaryDir folder_;
    // The subfolder does not exist yet, so the first test also needs ensure to create it.
    QString path_ = folder_.filePath(QStringLiteral("sub/sample.db"));
};

TEST_F(SampleTableTest, FirstStartMakesEveryRowWithItsColumnTypes)
{
    SampleTable::ensure(path_);
    rec::DataControl control;
    open(control);
    rec::Recordset& rs = control.recordset();
    ASSERT_EQ(rs.RecordCount(), SampleTable::RowCount);

    const struct
    {
        const char* field;
        int type;
    } columns[] = {
        { "ProductName", rec::TypeVarWChar },
        { "Quantity", rec::TypeInteger },
        { "UnitPrice", rec::TypeCurrency },
        { "Added", rec::TypeDate },
        { "Discontinued", rec::TypeBoolean },
    };
    // The field name is streamed with each failure, so a wrong type names its column.
    for (const auto& column : columns)
        EXPECT_EQ(rs.Fields(QLatin1String(column.field)).Type(), column.type) << column.field;

    QSet<QString> names;
    bool someDiscontinued = false;
    for (rs.MoveFirst(); !rs.EOF(); rs.MoveNext()) {
        names.insert(rs.Fields(QStringLiteral("ProductName")).Value().toString());
        EXPECT_TRUE(rs.Fields(QStringLiteral("Added")).Value().toDate().isValid());
        someDiscontinued |= rs.Fields(QStringLiteral("Discontinued")).Value().toBool();
    }
    EXPECT_EQ(names.size(), SampleTable::RowCount);
    EXPECT_TRUE(someDiscontinued);
    // No ".partial" file may remain beside the database once ensure has finished.
    EXPECT_FALSE(QFile::exists(path_ + QStringLiteral(".partial")));
}

TEST_F(SampleTableTest, LaterStartsKeepWhatTheUserChanged)
{
    SampleTable::ensure(path_);
    {
        rec::Connection connection;
        connection.Open(SampleTable::connectionText(path_));
        // With IDs 1 to 10 left, the second ensure must keep 10 rows and not bring back
        // SampleTable::RowCount rows.
        connection.Execute(QStringLiteral("DELETE FROM Products WHERE ProductID > 10"));
    }
    SampleTable::ensure(path_);
    rec::DataControl control;
    open(control);
    EXPECT_EQ(control.recordset().RecordCount(), 10);
}

} // namespace
