// A search control over a small products table in a temporary SQLite file. The
// rows are chosen so that a wrong reading picks the wrong row: only the first row
// holds "Games" and a Qty of 5, two other titles also start with "Ga", one title
// holds a quote, and the odd column name holds a closing bracket.
#pragma once

#include "../typed_text/RecordingMessages.h"
#include "host/Twips.h"
#include "recordset/Connection.h"
#include "recordset/Recordset.h"
#include "search_control/RecordErrorOutlet.h"
#include "search_control/SearchControl.h"
#include "widgets/FlexGrid.h"
#include "widgets/TextGrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

struct ProductRow
{
    int id;
    QString title;
    int qty;
    double price;
    QString added; // ISO date
    QString note;
};

class SearchRig : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QFile database(folder.filePath("products.db")); // an empty file is an empty database
        ASSERT_TRUE(database.open(QIODevice::WriteOnly));
        database.close();
        rec::Connection setup;
        setup.Open(connectionText());
        setup.Execute("CREATE TABLE Products (id INTEGER PRIMARY KEY, Title TEXT, Qty INTEGER, "
                      "Price CURRENCY, Added DATE, \"Note]s\" TEXT)");
        for (const ProductRow& row : rows)
            setup.Execute("INSERT INTO Products VALUES (?, ?, ?, ?, ?, ?)",
                { row.id, row.title, row.qty, row.price, row.added, row.note });
        setup.Close();
        control.setConnectionString(connectionText());
        control.setSQLString("SELECT * FROM Products");
        QObject::connect(control.recordErrors(), &RecordErrorOutlet::raised,
            [this](long number, const QString& description) {
                errors.append(QString::number(number) + ' ' + description);
            });
        control.show();
        control.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&control));
    }

    QString connectionText() const { return "Data Source=" + folder.filePath("products.db"); }

    void open() { EXPECT_FALSE(control.OpenRecordset()); }

    template <typename W> W* widget(const char* name) const
    {
        W* found = control.findChild<W*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QTabWidget* tabs() const { return widget<QTabWidget>("SSTab1"); }
    QListWidget* fieldList() const { return widget<QListWidget>("cmbField"); }
    QComboBox* operators() const { return widget<QComboBox>("cmbOperator"); }
    QLineEdit* valueBox() const { return widget<QLineEdit>("txtValue"); }
    QDateEdit* datePicker() const { return widget<QDateEdit>("dtDate"); }
    wdg::TextGrid* criteria() const { return widget<wdg::TextGrid>("grdSearch"); }
    wdg::FlexGrid* results() const { return widget<wdg::FlexGrid>("grdRecords"); }
    QLineEdit* positionBox() const { return widget<QLineEdit>("txtCurrentPosition"); }
    QString countText() const { return widget<QLabel>("Label1")->text(); }
    rec::Recordset& records() { return *control.Recordset(); }

    void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    void click(const char* buttonName) { click(widget<QAbstractButton>(buttonName)); }

    void clickTab(int index)
    {
        QTabBar* bar = tabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }

    // On the individual tab: clicks the field in the list, picks the operator and
    // clicks the value box, which leaves the list (a date field then hides the box).
    void chooseField(const QString& field, const QString& op)
    {
        QListWidget* list = fieldList();
        const QList<QListWidgetItem*> items = list->findItems(field, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << field.toStdString();
        QTest::mouseClick(
            list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items[0]).center());
        operators()->setCurrentText(op);
        QWidget* editor = valueBox()->isVisibleTo(list->parentWidget())
            ? static_cast<QWidget*>(valueBox())
            : static_cast<QWidget*>(datePicker());
        QTest::mouseClick(editor, Qt::LeftButton);
    }

    void setCriteriaRow(int row, const QStringList& cells)
    {
        if (criteria()->Rows() <= row)
            criteria()->setRows(row + 1);
        for (int column = 0; column < cells.size(); ++column)
            criteria()->setTextMatrix(row, column + 1, cells[column]);
    }

    // The titles the results grid shows, top to bottom.
    QStringList shownTitles() const
    {
        int column = 0;
        while (column < results()->Cols()
            && results()->ColumnName(column).compare("Title", Qt::CaseInsensitive))
            ++column;
        QStringList titles;
        for (int row = 1; row < results()->Rows(); ++row)
            titles << results()->TextMatrix(row, column);
        return titles;
    }

    QString currentTitle() { return records().Fields("Title").Value().toString(); }

    const QList<ProductRow> rows { { 1, "Games", 5, 10.5, "2024-01-15", "first" },
        { 2, "Garden", 12, 3.25, "2023-06-01", "second" },
        { 3, "Tools", -3, 99.0, "2022-03-09", "third" },
        { 4, "Gadgets", 40, 7.0, "2021-11-30", "fourth" },
        { 5, "Music's", 7, 12.0, "2020-02-29", "fifth" } };
    QTemporaryDir folder;
    RecordingMessages messages;
    QStringList errors;
    SearchControl control;
};
