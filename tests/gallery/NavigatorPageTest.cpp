/*
 * Drives a NavigatorPage over a sample database in a temporary folder. The fixture builds and
 * shows the page, reads field text through host controls, and reads the table back through a
 * connection of its own, so a saved edit is checked in the file and not only on the page. One test
 * steps to the next record, edits it and saves it; the other swaps the record source and checks
 * which fields stay unbound and how a bad source is reported.
 */
#include "NavigatorPage.h"
#include "LoadedControls.h"
#include "QtPrinters.h"
#include "SampleTable.h"
#include "host/UserControl.h"
#include "recordset/Connection.h"
#include "recordset/Recordset.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class NavigatorPageTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // ASSERT stops SetUp when the controls failed to load, so no page is built without them,
        // and the failure shows their error text.
        ASSERT_TRUE(loadedControls().isLoaded()) << loadedControls().errorString().toStdString();
        ASSERT_TRUE(folder.isValid());
        samplePath = folder.filePath("sample.db");
        // The database lies inside folder, so each test starts from a fresh file.
        page = std::make_unique<NavigatorPage>(loadedControls(), samplePath);
        page->show();
    }

    QString text(const char* field) const
    {
        return textField(field).getProperty("Text").toString();
    }
    host::UserControl& textField(const char* field) const
    {
        // The pointer is dereferenced, so the named field must exist on the page.
        return *static_cast<host::UserControl*>(page->field(QString::fromLatin1(field)));
    }
    host::UserControl& navigator() const { return *page->navigator(); }

    QString storedName(int id)
    {
        // A separate connection reads what reached the file, not what the page's recordset holds.
        rec::Connection connection;
        connection.Open(SampleTable::connectionText(samplePath));
        rec::Recordset row;
        row.Open(QStringLiteral("SELECT ProductName FROM Products WHERE ProductID = %1").arg(id),
            &connection);
        return row.valueAt(0, 0).toString();
    }

    QTemporaryDir folder;
    QString samplePath;
    std::unique_ptr<NavigatorPage> page;
};

} // namespace

TEST_F(NavigatorPageTest, ShowsTheSampleAndSavesAnEditToTheTable)
{
    ASSERT_NE(page->navigator(), nullptr);
    EXPECT_TRUE(page->unboundFields().isEmpty());
    EXPECT_EQ(page->field("ProductName")->metaObject()->className(), QByteArray("ZorText"));
    const QString first = text("ProductName");
    EXPECT_FALSE(first.isEmpty());
    // The Added field is expected to show exactly ten characters; the text is printed on failure.
    EXPECT_EQ(text("Added").size(), 10) << text("Added").toStdString();

    QTest::mouseClick(navigator().findChild<QWidget*>("cmdNext"), Qt::LeftButton);
    const QString second = text("ProductName");
    // storedName(2) below assumes the record reached by Next is ProductID 2.
    EXPECT_NE(second, first);
    QTest::mouseClick(navigator().findChild<QWidget*>("cmdEdit"), Qt::LeftButton);
    EXPECT_TRUE(page->field("ProductName")->isEnabled());
    textField("ProductName").putProperty("Text", QStringLiteral("Gallery Tea"));
    // Save is invoked by name rather than by a click, and afterwards the field must be disabled
    // again.
    navigator().invoke("Save");
    EXPECT_EQ(storedName(2), "Gallery Tea");
    EXPECT_FALSE(page->field("ProductName")->isEnabled());
}

TEST_F(NavigatorPageTest, AnotherRecordSourceBindsTheFieldsItHas)
{
    page->findChild<QLineEdit*>("txtRecordSelector")
        ->setText("SELECT ProductID, ProductName FROM Products");
    EXPECT_TRUE(page->openRecordSource());
    // With only two columns in the new source, the other five fields are reported unbound, in this
    // order.
    EXPECT_EQ(page->unboundFields(),
        QStringList({ "Category", "Quantity", "UnitPrice", "Added", "Discontinued" }));

    page->findChild<QLineEdit*>("txtRecordSelector")->setText("NoSuchTable");
    // A name that is not a table fails to open, and the message label says so.
    EXPECT_FALSE(page->openRecordSource());
    EXPECT_TRUE(page->findChild<QLabel*>("lblMessage")->text().contains("cannot be opened"));
}
