// A small real library opened the way the main window opens it, with its grid,
// scripted boxes and the library commands on top: what the commands' tests drive.
#pragma once

#include "../LibraryTestKit.h"
#include "browser/LibraryCommands.h"
#include "dialogs/ScriptedDialogs.h"
#include "recordset/DataControl.h"
#include "startup/basGlobal.h"
#include "widgets/FlexGrid.h"

#include <QHeaderView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace browsertest {

// One Softwares row of the sample library, in key order (SoftwareID 1, 2, ...).
struct SampleRow
{
    int disc;
    const char* name;
    const char* path;
};

// Names that differ only in a character the user may type as a pattern
// character sit side by side, so that a wildcard read as such finds the wrong one.
inline const QList<SampleRow> sampleRows {
    { 1, "Setup", "/cd/a" }, // 1
    { 1, "Notepad", "/cd/tools" }, // 2
    { 1, "SETUPX", "/cd/b" }, // 3
    { 2, "Paint", "/cd/setup" }, // 4
    { 2, "it's", "/cd/q" }, // 5
    { 2, "50%off", "/cd/p" }, // 6
    { 2, "50xoff", "/cd/p" }, // 7
    { 2, "a*b", "/cd/r" }, // 8
    { 2, "axxb", "/cd/r" }, // 9
    { 2, "my_app", "/cd/s" }, // 10
    { 2, "myXapp", "/cd/s" }, // 11
    { 2, "[x]", "/cd/t" }, // 12
    { 2, "x", "/cd/t" }, // 13
};

// Creates the sample library (titles "Disc One" and "Disc Two") in folder.
inline QString makeSampleLibrary(const QString& folder)
{
    const QString library = mabrixtest::makeLibrary(folder);
    mabrixtest::execute(library,
        QStringLiteral("INSERT INTO cdTitles (Title) VALUES ('Disc One'), "
                       "('Disc Two')"));
    for (const SampleRow& row : sampleRows)
        mabrixtest::execute(library,
            QStringLiteral("INSERT INTO Softwares (cdtitleid, \"software "
                           "name\", Path) VALUES (%1, '%2', '%3')")
                .arg(row.disc)
                .arg(
                    QString::fromUtf8(row.name).replace(u'\'', "''"), QString::fromUtf8(row.path)));
    return library;
}

class BrowserRig
{
public:
    BrowserRig()
    {
        dlg::Dialogs::setApplicationTitle(QLatin1String(basGlobal::ApplicationTitle));
        dialogs.install();
    }

    // Opens the library; extra statements run on the file first.
    void open(const QStringList& preparation = {})
    {
        for (const QString& statement : preparation)
            mabrixtest::execute(library, statement);
        data.setConnectionString(QStringLiteral("Data Source=") + library);
        data.setRecordSource(QStringLiteral("Select * from Softwares"));
        data.Refresh();
        grid.setRecordset(&data.recordset());
        loadTitleList();
        grid.resize(600, 400);
    }

    void loadTitleList()
    {
        ++titleListLoads;
        grid.setColumnList(
            1, { { 1, QStringLiteral("Disc One") }, { 2, QStringLiteral("Disc Two") } });
    }

    rec::Recordset& rows() { return data.recordset(); }

    int column(const QString& name) { return rows().fieldIndex(name); }

    // Makes a cell current as a click would: data row (0-based) and column name.
    void clickCell(int dataRow, const QString& columnName)
    {
        grid.setCurrentIndex(grid.model()->index(dataRow, column(columnName)));
    }

    // Keeps the current row and moves to another column.
    void moveToColumn(const QString& columnName)
    {
        grid.setCurrentIndex(grid.model()->index(grid.currentIndex().row(), column(columnName)));
    }

    // Name of the current row, or "<EOF>" / "<BOF>".
    QString currentName()
    {
        if (rows().EOF())
            return QStringLiteral("<EOF>");
        if (rows().BOF())
            return QStringLiteral("<BOF>");
        return rows().Fields(QStringLiteral("software name")).Value().toString();
    }

    // Names of every visible row in view order.
    QStringList visibleNames()
    {
        QStringList names;
        const int nameColumn = column(QStringLiteral("software name"));
        for (long row = 0; row < rows().RecordCount(); ++row)
            names << rows().valueAt(row, nameColumn).toString();
        return names;
    }

    QTemporaryDir folder;
    QString library = makeSampleLibrary(folder.path());
    dlg::ScriptedDialogs dialogs;
    rec::DataControl data;
    wdg::FlexGrid grid;
    int titleListLoads = 0;
    LibraryCommands commands { &grid, grid, data, [this] { loadTitleList(); } };
};

} // namespace browsertest
