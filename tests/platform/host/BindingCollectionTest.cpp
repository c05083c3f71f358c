/*
 * Tests binding widgets to the fields of an open recordset. A BindingCollection gets a recordset
 * as its data source and triples of control, property name and field name. It keeps each control's
 * property showing the current row as the recordset moves, sorts, filters or adds a record, and
 * writeFields copies the values the user changed back into the row. A field that does not exist
 * raises rec::Error, and a property that does not exist raises host::HostError. The fixture builds
 * a three-row table in a temporary file and binds four controls in SetUp.
 */
#include "QtPrinters.h"
#include "SampleControl.h"

#include "host/BindingCollection.h"
#include "host/DataMemberList.h"
#include "host/HostError.h"
#include "recordset/Connection.h"
#include "recordset/Error.h"
#include "recordset/Recordset.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A table whose rows differ in every column, read in key order: Cedar, Alder, Birch.
class Bindings : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        const QString file = folder.filePath(QStringLiteral("bind.db"));
        {
            QFile empty(file);
            ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
        }
        // Open is given an existing file that was created empty just above.
        connection.Open(QStringLiteral("Data Source=") + file);
        connection.Execute(QStringLiteral("CREATE TABLE Trees (ID INTEGER PRIMARY KEY, Name "
                                          "VARCHAR(20), Height INTEGER, Planted DATE, Evergreen "
                                          "BOOLEAN)"));
        connection.Execute(QStringLiteral("INSERT INTO Trees VALUES (1, 'Cedar', 30, '2001-04-05', "
                                          "1), (2, 'Alder', 12, '1999-10-11', 0), (3, 'Birch', "
                                          "20, NULL, 0)"));
        recordset.Open(QStringLiteral("Trees"), &connection, rec::OpenStatic, rec::LockOptimistic);
        bindings.setDataSource(&recordset);
        bindings.Add(&name, QStringLiteral("text"), QStringLiteral("Name"));
        bindings.Add(&height, QStringLiteral("text"), QStringLiteral("Height"));
        // The property is spelt "Text" here while the others are lower case, and SetUp does not
        // fail, so this Add accepts the name as given.
        bindings.Add(&planted, QStringLiteral("Text"), QStringLiteral("Planted"));
        bindings.Add(&evergreen, QStringLiteral("checked"), QStringLiteral("Evergreen"));
    }

    // Reads the name through a second recordset, so the check sees the table rather than the bound
    // recordset's current row.
    QString storedName(int id)
    {
        rec::Recordset check;
        check.Open(QStringLiteral("SELECT Name FROM Trees WHERE ID = %1").arg(id), &connection);
        return check.valueAt(0, 0).toString();
    }

    QTemporaryDir folder;
    rec::Connection connection;
    rec::Recordset recordset;
    host::BindingCollection bindings;
    QLineEdit name;
    QLineEdit height;
    SampleControl planted; // bound through its published Text member
    QCheckBox evergreen;
};

} // namespace

TEST_F(Bindings, ControlsFollowEveryMoveFilterSortAndNewRecord)
{
    // One row of the script: a change made to the recordset, then what each control must show
    // after it.
    struct Step
    {
        const char* name;
        std::function<void()> change;
        QString shownName, shownHeight, shownDate;
        bool shownEvergreen;
    };
    // The steps run in sequence and build on each other. After sorting by Name the current row
    // stays Birch, MoveFirst then reaches Alder, the filter keeps only Cedar (30 > 25), AddNew
    // blanks every control and CancelUpdate returns to Cedar.
    const QList<Step> steps {
        { "bound", [] {}, "Cedar", "30", "2001-04-05", true },
        { "move", [this] { recordset.MoveNext(); }, "Alder", "12", "1999-10-11", false },
        { "a null date", [this] { recordset.MoveLast(); }, "Birch", "20", "", false },
        { "sort", [this] { recordset.setSort(QStringLiteral("[Name]")); }, "Birch", "20", "",
            false },
        { "first after sorting", [this] { recordset.MoveFirst(); }, "Alder", "12", "1999-10-11",
            false },
        { "filter", [this] { recordset.setFilter(QStringLiteral("[Height] > 25")); }, "Cedar", "30",
            "2001-04-05", true },
        { "new record", [this] { recordset.AddNew(); }, "", "", "", false },
        { "new record cancelled", [this] { recordset.CancelUpdate(); }, "Cedar", "30", "2001-04-05",
            true },
    };
    for (const Step& step : steps) {
        // Tags every failure with the name of the step that caused it.
        SCOPED_TRACE(step.name);
        step.change();
        EXPECT_EQ(name.text(), step.shownName);
        EXPECT_EQ(height.text(), step.shownHeight);
        EXPECT_EQ(planted.Text(), step.shownDate);
        EXPECT_EQ(evergreen.isChecked(), step.shownEvergreen);
    }
}

TEST_F(Bindings, WhatTheUserChangedIsWrittenBeforeTheUpdate)
{
    recordset.MoveNext();
    name.setText(QStringLiteral("Aspen"));
    // The empty text is stored as null, not as zero, as the Height check below shows.
    height.setText(QString()); // a blank number is no value
    evergreen.setChecked(true);
    // Writing changed values starts an edit on the row, and Update then stores it.
    bindings.writeFields();
    EXPECT_EQ(recordset.EditMode(), rec::EditInProgress);
    recordset.Update();
    EXPECT_EQ(storedName(2), "Aspen");
    EXPECT_TRUE(recordset.Fields(QStringLiteral("Height")).Value().isNull());
    EXPECT_EQ(recordset.Fields(QStringLiteral("Evergreen")).Value(), true);
    // Planted was not changed through its control and keeps its stored date.
    EXPECT_EQ(recordset.Fields(QStringLiteral("Planted")).Value().toDate(), QDate(1999, 10, 11));

    // Nothing changed: nothing is written, so no edit starts.
    bindings.writeFields();
    EXPECT_EQ(recordset.EditMode(), rec::EditNone);
}

TEST_F(Bindings, AValueOfTheWrongKindGoesToTheCaller)
{
    // Text that is not a number cannot go into the integer Height field, so writeFields throws.
    height.setText(QStringLiteral("tall"));
    EXPECT_THROW(bindings.writeFields(), rec::Error);
}

TEST_F(Bindings, AMissingFieldOrPropertyIsRefusedWhenBinding)
{
    QLineEdit other;
    try {
        // A missing field is refused with ItemNotFound, and the error text names the field.
        bindings.Add(&other, QStringLiteral("text"), QStringLiteral("Colour"));
        FAIL() << "bound to a missing field";
    } catch (const rec::Error& error) {
        EXPECT_EQ(error.number(), rec::Error::ItemNotFound);
        EXPECT_TRUE(error.description().contains("Colour"));
    }
    // A missing property throws host::HostError instead, and neither failed Add is counted, so the
    // four bindings from SetUp remain.
    EXPECT_THROW(
        bindings.Add(&other, QStringLiteral("colour"), QStringLiteral("Name")), host::HostError);
    EXPECT_EQ(bindings.Count(), 4);

    rec::Recordset narrow;
    narrow.Open(QStringLiteral("SELECT ID, Name FROM Trees"), &connection);
    // The narrow source lacks Height, Planted and Evergreen, which are still bound, so it is
    // refused.
    EXPECT_THROW(bindings.setDataSource(&narrow), rec::Error);
    EXPECT_EQ(bindings.DataSource(), &recordset) << "the old source is kept";

    // Once Clear has emptied the collection, nothing depends on those fields and the narrow source
    // is accepted.
    bindings.Clear();
    EXPECT_EQ(bindings.Count(), 0);
    bindings.setDataSource(&narrow);
    EXPECT_EQ(bindings.DataSource(), &narrow);
}

TEST_F(Bindings, WithoutASourceControlsShowNothing)
{
    // With no source, the controls are blanked and writeFields does not throw.
    bindings.setDataSource(nullptr);
    EXPECT_EQ(name.text(), "");
    EXPECT_FALSE(evergreen.isChecked());
    EXPECT_NO_THROW(bindings.writeFields());
}

// The member list offers the whole recordset under the name " " and nothing else, because a plain
// table adds no chapter members. Asking for a field name as a member throws rec::Error.
TEST(DataMemberListTest, OffersTheWholeRecordsetAndNoChapters)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("m.db"));
    {
        QFile empty(file);
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    }
    rec::Connection connection;
    connection.Open(QStringLiteral("Data Source=") + file);
    connection.Execute(QStringLiteral("CREATE TABLE T (A INTEGER, B TEXT)"));
    rec::Recordset recordset;
    recordset.Open(QStringLiteral("T"), &connection);
    host::DataMemberList members;
    members.Add(QString::fromLatin1(host::DataMemberList::WholeRecordset));
    members.addChapterMembers(recordset);
    EXPECT_EQ(members.names(), QStringList({ " " }));
    EXPECT_EQ(host::DataMemberList::member(&recordset, QStringLiteral(" ")), &recordset);
    EXPECT_THROW(host::DataMemberList::member(&recordset, QStringLiteral("A")), rec::Error);
}
