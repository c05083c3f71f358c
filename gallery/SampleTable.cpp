/*
 * Makes and describes the sample SQLite products file. connectionText and recordSource give the
 * texts the data controls open. ensure builds the file once through the record layer's Connection:
 * it creates the Products table and inserts RowCount rows from sampleRow. Each row depends only on
 * its index, so every newly made file holds the same data. The file is built under a side name and
 * renamed into place only after the commit, and defaultPath puts it in the application's local
 * data folder.
 */
#include "SampleTable.h"

#include "recordset/Connection.h"
#include "recordset/Error.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <iterator>

namespace SampleTable {

namespace {

// Chosen by index in sampleRow; their sizes set the cycles of 7 categories, 20 words and 15
// things.
const char* const Categories[]
    = { "Beverages", "Condiments", "Confections", "Dairy", "Grains", "Produce", "Seafood" };
const char* const Words[] = { "Amber", "Bright", "Crisp", "Dark", "Early", "Fine", "Golden",
    "Hearty", "Island", "Jade", "Kettle", "Lemon", "Mild", "Northern", "Old", "Pure", "Quiet",
    "Royal", "Spiced", "Tender" };
const char* const Things[] = { "Ale", "Butter", "Chutney", "Dates", "Fudge", "Granola", "Honey",
    "Kippers", "Lentils", "Mustard", "Noodles", "Oats", "Pesto", "Relish", "Syrup" };

// ProductName is UNIQUE, so sampleRow must never repeat a name or the insert fails.
const QString CreateStatement = QStringLiteral("CREATE TABLE Products ("
                                               "ProductID INTEGER PRIMARY KEY AUTOINCREMENT, "
                                               "ProductName VARCHAR(40) NOT NULL UNIQUE, "
                                               "Category VARCHAR(20), "
                                               "Quantity INTEGER, "
                                               "UnitPrice CURRENCY, "
                                               "Added DATE, "
                                               "Discontinued BOOLEAN NOT NULL DEFAULT 0)");

const QString InsertStatement = QStringLiteral(
    "INSERT INTO Products (ProductName, Category, Quantity, UnitPrice, Added, Discontinued) "
    "VALUES (?, ?, ?, ?, ?, ?)");

// Row i of the sample: every value follows from i, so each start makes the same
// table and the names are all different (20 x 15 pairs, numbered past that).
QVariantList sampleRow(int i)
{
    // Example: i = 25 gives Words[5] and Things[1], "Fine Butter". i = 305 gives Words[5], then
    // Things[(305 / 20) % 15 = 0], "Ale", then " 2" from 305 / 300 + 1, so the name is "Fine Ale
    // 2".
    constexpr int words = std::size(Words);
    constexpr int things = std::size(Things);
    QString name = QStringLiteral("%1 %2").arg(
        QLatin1String(Words[i % words]), QLatin1String(Things[(i / words) % things]));
    if (i >= words * things)
        name += QStringLiteral(" %1").arg(i / (words * things) + 1);
    // (i * 5) % 7 runs through all seven categories, because 5 and 7 share no factor.
    const QString category = QLatin1String(Categories[(i * 5) % std::size(Categories)]);
    const int quantity = (i * 37) % 120;
    // Prices range from 0.99 to 90.98; i = 1 gives (731 + 99) / 100 = 8.30.
    const double price = ((i * 731) % 9000 + 99) / 100.0;
    // The offset is (i * 11) % 2000, so no row is more than 1999 days past the base date.
    const QDate added = QDate(2019, 1, 1).addDays((i * 11) % 2000);
    // True for i = 4, 13, 22 and so on, one row in nine.
    const bool discontinued = i % 9 == 4;
    return { name, category, quantity, price, added, discontinued };
}

} // namespace

QString recordSource()
{
    return QStringLiteral("SELECT * FROM %1").arg(QLatin1String(TableName));
}

QString connectionText(const QString& path)
{
    return QStringLiteral("Provider=SQLite;Data Source=%1").arg(path);
}

void ensure(const QString& path)
{
    // Any existing file counts as done, whatever it holds.
    if (QFileInfo::exists(path))
        return;
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Made under a temporary name and renamed at the end, so that a failed start
    // never leaves a half-filled sample that later starts would keep.
    const QString partial = path + QStringLiteral(".partial");
    // A side file left by an earlier failed run is discarded first.
    QFile::remove(partial);
    // The record layer opens only files that exist; SQLite takes an empty file
    // for an empty database.
    QFile empty(partial);
    if (!empty.open(QIODevice::WriteOnly))
        throw rec::Error(rec::Error::ProviderError,
            QStringLiteral("Cannot create %1: %2").arg(partial, empty.errorString()));
    empty.close();
    try {
        rec::Connection connection;
        connection.Open(connectionText(partial));
        connection.Execute(CreateStatement);
        // All inserts run in one transaction. An error before CommitTrans reaches the catch, which
        // deletes the side file.
        connection.BeginTrans();
        for (int i = 0; i < RowCount; ++i)
            connection.Execute(InsertStatement, sampleRow(i));
        connection.CommitTrans();
        connection.Close();
    } catch (const rec::Error&) {
        // Only rec::Error is caught here; other exceptions leave the side file for the next run's
        // remove to clear.
        QFile::remove(partial);
        throw;
    }
    // QFile::rename does not replace an existing file, so a file that appeared at path in the
    // meantime also ends here.
    if (!QFile::rename(partial, path)) {
        QFile::remove(partial);
        throw rec::Error(
            rec::Error::ProviderError, QStringLiteral("Cannot rename %1 to %2").arg(partial, path));
    }
}

QString defaultPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
        .filePath(QStringLiteral("sample.db"));
}

} // namespace SampleTable
