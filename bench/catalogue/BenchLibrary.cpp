/*
 * Builds the library files that the cataloguing benchmarks catalogue into, and the outside timings
 * and connection texts they are compared through. A large library is generated once, with random
 * names and folders spread over 500 disc titles. It is written under a partial name and renamed
 * only when complete, then copied and flushed to disk for each run. Empty libraries come from the
 * program's own schema. dump reads Softwares back as tab-separated text for byte comparison, while
 * updatedbTime and odbcConnectionText probe for optional outside tools and give nothing when they
 * are absent.
 */
#include "BenchLibrary.h"

#include "BenchTree.h"
#include "RandomNames.h"
#include "recordset/Connection.h"
#include "recordset/Driver.h"
#include "startup/LibrarySchema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <fcntl.h>
#include <random>
#include <sqlite3.h>
#include <stdexcept>
#include <unistd.h>

namespace BenchLibrary {

namespace {

// Fills a new library file (the program's own schema) in one transaction.
void makeLarge(const QString& file, long rows)
{
    // The schema is laid down first, so the raw inserts below fill the same tables the program
    // uses; the reason text is carried into the exception.
    QString reason;
    if (!LibrarySchema::createEmptyLibrary(file, &reason))
        throw std::runtime_error("cannot create the library: " + reason.toStdString());
    sqlite3* db = nullptr;
    // sqlite3_open can hand back a handle even when it fails, so the handle is closed before
    // throwing.
    if (sqlite3_open(file.toUtf8().constData(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + file.toStdString());
    }
    // Runs a statement that returns no rows and turns any error into an exception carrying
    // SQLite's message.
    auto run = [db](const char* sql) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    };
    // A fixed seed gives every build of the same row count the same names and folders, so dumps
    // compare alike between runs.
    std::mt19937 random(20240301);
    // 4000 folder paths are converted to UTF-8 once and shared by all rows; each row picks one at
    // random.
    QList<QByteArray> folders;
    for (const QString& folder : bench::randomFolders(random, 4000))
        folders.append(folder.toUtf8());
    constexpr int Discs = 500;
    // Rows come in runs per disc: 1,000,000 rows gives 2,000 consecutive rows per disc, and below
    // 500 rows the quotient of 0 is held at 1.
    const long rowsPerDisc = std::max(1L, rows / Discs);
    std::uniform_int_distribution<int> folderOf(0, int(folders.size()) - 1);
    // A single transaction around every insert, committed once at the end.
    run("BEGIN");
    sqlite3_stmt* title = nullptr;
    sqlite3_stmt* software = nullptr;
    // Both statements are prepared once, then bound again for each row and reset after each step
    // so they can run again.
    sqlite3_prepare_v2(db, "INSERT INTO cdTitles (Title) VALUES (?)", -1, &title, nullptr);
    sqlite3_prepare_v2(db,
        "INSERT INTO Softwares (cdtitleid, \"software name\", Path) VALUES (?, ?, ?)", -1,
        &software, nullptr);
    // The Softwares rows below bind cdtitleid values 1 to 500, one for each title inserted here in
    // turn.
    for (int disc = 1; disc <= Discs; ++disc) {
        const QByteArray text = QStringLiteral("Disc %1").arg(disc).toUtf8();
        sqlite3_bind_text(title, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        sqlite3_step(title);
        sqlite3_reset(title);
    }
    for (long row = 0; row < rows; ++row) {
        const QByteArray name = bench::randomWord(random, 4, 12).toUtf8();
        const QByteArray& folder = folders.at(folderOf(random));
        // With 1,000,100 rows, rowsPerDisc is 2,000 and row 1,000,000 gives 500; the min clamps
        // that to 499, so the value is 500, the last disc.
        sqlite3_bind_int64(software, 1, 1 + std::min<long>(row / rowsPerDisc, Discs - 1));
        // The name is a per-row local, so SQLITE_TRANSIENT makes SQLite copy it; the folder bytes
        // live in folders until the commit, so SQLITE_STATIC skips the copy.
        sqlite3_bind_text(software, 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(software, 3, folder.constData(), int(folder.size()), SQLITE_STATIC);
        if (sqlite3_step(software) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(db));
        sqlite3_reset(software);
    }
    sqlite3_finalize(title);
    sqlite3_finalize(software);
    run("COMMIT");
    sqlite3_close(db);
}

} // namespace

QString createEmpty(const QString& folder)
{
    const QString library = folder + QStringLiteral("/Software Library.mdb");
    QString reason;
    if (!LibrarySchema::createEmptyLibrary(library, &reason))
        throw std::runtime_error("cannot create the library: " + reason.toStdString());
    return library;
}

QString copyOfLarge(long rows, const QString& folder)
{
    // Kept per row count, so each size is generated only the first time it is asked for.
    const QString kept = BenchTree::dataFolder() + QStringLiteral("/library-%1.db").arg(rows);
    if (!QFileInfo::exists(kept)) {
        QDir().mkpath(BenchTree::dataFolder());
        // A run stopped midway leaves only the .partial file, which the exists check above does
        // not take as a finished library.
        const QString partial = kept + QStringLiteral(".partial");
        makeLarge(partial, rows);
        if (!QFile::rename(partial, kept))
            throw std::runtime_error("cannot keep " + kept.toStdString());
    }
    const QString copy = folder + QStringLiteral("/Software Library.mdb");
    // QFile::copy does not overwrite an existing file, so any earlier copy is removed first.
    QFile::remove(copy);
    if (!QFile::copy(kept, copy))
        throw std::runtime_error("cannot copy " + kept.toStdString());
    // A library a user opens is on the disc already: the copy is written out now,
    // not by the first commit into it, which would then wait for all of it.
    const int written = ::open(QFile::encodeName(copy).constData(), O_RDONLY | O_CLOEXEC);
    if (written < 0 || ::fsync(written) != 0) {
        if (written >= 0)
            ::close(written);
        throw std::runtime_error("cannot write out " + copy.toStdString());
    }
    ::close(written);
    return copy;
}

// Ordering by key keeps the output independent of the scan order the query happens to use.
void dump(rec::Connection& library, const QString& file)
{
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + file.toStdString());
    auto rows = library.driver().query(
        QStringLiteral("SELECT SoftwareID, cdtitleid, \"software name\", Path FROM Softwares "
                       "ORDER BY SoftwareID"),
        {});
    QByteArray line;
    while (rows->next()) {
        line.clear();
        // Four columns per line; a NULL is written as \N, so it stays distinct from empty text.
        for (int column = 0; column < 4; ++column) {
            if (column > 0)
                line += '\t';
            line += rows->isNull(column) ? QByteArray("\\N") : rows->text(column).toByteArray();
        }
        line += '\n';
        out.write(line);
    }
}

std::optional<bench::RunTime> updatedbTime(const QString& tree)
{
    const QString updatedb = QStandardPaths::findExecutable(QStringLiteral("updatedb"));
    if (updatedb.isEmpty())
        return std::nullopt;
    QTemporaryDir folder;
    // The clock starts before the process is launched, so process start-up is counted in the time.
    const bench::RunClock clock;
    QProcess indexer;
    indexer.start(updatedb,
        { QStringLiteral("-l"), QStringLiteral("0"), QStringLiteral("-U"), tree,
            QStringLiteral("-o"), folder.filePath(QStringLiteral("tree.db")) });
    // waitForFinished(-1) waits without a limit; a crash or a nonzero exit yields no time at all.
    if (!indexer.waitForFinished(-1) || indexer.exitStatus() != QProcess::NormalExit
        || indexer.exitCode() != 0)
        return std::nullopt;
    return clock.elapsed();
}

// The first candidate driver path that exists is used; the result is empty when none does.
QString odbcConnectionText(const QString& library)
{
    for (const char* candidate : { "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so",
             "/usr/lib/aarch64-linux-gnu/odbc/libsqlite3odbc.so",
             "/usr/lib/odbc/libsqlite3odbc.so" }) {
        if (QFile::exists(QLatin1String(candidate)))
            return QStringLiteral("Driver=%1;Database=%2").arg(QLatin1String(candidate), library);
    }
    return {};
}

} // namespace BenchLibrary
