/*
 * Builds a fresh SQLite library file for tests: any existing file is deleted and the cdTitles and
 * Softwares tables are created. Titles and software rows are then inserted through prepared
 * statements inside one transaction. Software rows come from a callback asked for each index from
 * 0 to count - 1, so large libraries need not be held in a list; the list overload wraps that
 * callback form. A SQLite failure on opening, running SQL, preparing or inserting throws
 * std::runtime_error with the step and SQLite's message.
 */
#include "LibraryFixture.h"

#include <QFile>
#include <sqlite3.h>
#include <stdexcept>

namespace fixture {

namespace {

// AUTOINCREMENT starts at 1 on the new tables, so the n-th title gets CDTitleID n and cdtitleid
// refers to titles by their 1-based position.
const char* const schema = R"(
CREATE TABLE cdTitles (
    CDTitleID INTEGER PRIMARY KEY AUTOINCREMENT,
    Title TEXT(255)
);
CREATE TABLE Softwares (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    cdtitleid INTEGER,
    "software name" TEXT(255),
    Path TEXT(255)
);
)";

class Database
{
public:
    explicit Database(const QString& file)
    {
        // Removing the old file first keeps CREATE TABLE from meeting tables left from an earlier
        // run.
        QFile::remove(file);
        if (sqlite3_open_v2(file.toUtf8().constData(), &db_,
                SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
            != SQLITE_OK)
            fail("open");
    }
    ~Database() { sqlite3_close_v2(db_); }

    void run(const char* sql)
    {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            fail(sql);
    }

    sqlite3_stmt* prepare(const char* sql)
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK)
            fail(sql);
        return statement;
    }

    void stepAndReset(sqlite3_stmt* statement)
    {
        if (sqlite3_step(statement) != SQLITE_DONE)
            fail("insert");
        // Resetting lets the same prepared statement be bound and stepped again for the next row.
        sqlite3_reset(statement);
    }

    [[noreturn]] void fail(const char* what)
    {
        throw std::runtime_error(
            std::string("library fixture: ") + what + ": " + sqlite3_errmsg(db_));
    }

private:
    sqlite3* db_ = nullptr;
};

void bindText(sqlite3_stmt* statement, int index, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the text at once, which is needed because bytes is freed
    // when bindText returns.
    sqlite3_bind_text(statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

} // namespace

void createLibraryFile(const QString& file, const QStringList& titles, long count,
    const std::function<SoftwareRow(long)>& row)
{
    Database db(file);
    db.run(schema);
    // All inserts share one transaction instead of committing one by one.
    db.run("BEGIN");
    sqlite3_stmt* title = db.prepare("INSERT INTO cdTitles (Title) VALUES (?)");
    for (const QString& text : titles) {
        bindText(title, 1, text);
        db.stepAndReset(title);
    }
    sqlite3_finalize(title);
    sqlite3_stmt* software = db.prepare(
        R"(INSERT INTO Softwares (cdtitleid, "software name", Path) VALUES (?, ?, ?))");
    for (long i = 0; i < count; ++i) {
        const SoftwareRow values = row(i);
        sqlite3_bind_int64(software, 1, values.cdTitleId);
        bindText(software, 2, values.name);
        bindText(software, 3, values.path);
        db.stepAndReset(software);
    }
    sqlite3_finalize(software);
    // A throw before this point leaves the inserts uncommitted.
    db.run("COMMIT");
}

void createLibraryFile(
    const QString& file, const QStringList& titles, const QList<SoftwareRow>& softwares)
{
    // Passes the list's size as the count and reads each row by its index.
    createLibraryFile(
        file, titles, long(softwares.size()), [&softwares](long i) { return softwares.at(i); });
}

QString connectionTextFor(const QString& file)
{
    // The same Data Source= form that the export tests pass to Connection::Open.
    return QStringLiteral("Data Source=") + file;
}

} // namespace fixture
