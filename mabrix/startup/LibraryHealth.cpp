#include "LibraryHealth.h"

#include "LibraryStamp.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace {

// A journal that is not empty holds a change to roll back before anything can
// be read.
bool hasJournal(const QString& file)
{
    const QFileInfo journal(file + QStringLiteral("-journal"));
    return journal.isFile() && journal.size() > 0;
}

LibraryHealth::State stateOf(sqlite3* db, const QString& file, QString* detail)
{
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr);
    QStringList problems;
    if (rc == SQLITE_OK) {
        // A row may hold many problems, one per line, under a line naming the
        // database.
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            const QString text = QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
            for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                const QString problem = line.trimmed();
                if (problem != QLatin1String("ok") && !problem.startsWith(QLatin1String("***")))
                    problems << problem;
            }
        }
    }
    if (rc != SQLITE_DONE)
        problems << QString::fromUtf8(sqlite3_errmsg(db));
    const int primary = sqlite3_extended_errcode(db) & 0xff;
    sqlite3_finalize(statement);
    if (problems.isEmpty())
        return LibraryHealth::State::Sound;
    constexpr qsizetype NamedProblems = 3;
    *detail = problems.mid(0, NamedProblems).join(QStringLiteral("; "));
    if (problems.size() > NamedProblems)
        *detail += QStringLiteral("; %1 more").arg(problems.size() - NamedProblems);
    if (rc != SQLITE_DONE && primary == SQLITE_NOTADB)
        return LibraryHealth::State::Unreadable;
    if (rc != SQLITE_DONE && primary != SQLITE_CORRUPT && hasJournal(file))
        return LibraryHealth::State::StuckJournal;
    return LibraryHealth::State::Damaged;
}

} // namespace

bool LibraryHealth::isKnownSound(const QString& file)
{
    const std::optional<LibraryStamp> stamp = LibraryStamp::of(file);
    return stamp && stamp->isRecorded();
}

LibraryHealth LibraryHealth::examine(const QString& file, const std::atomic<bool>* stop)
{
    // A file unchanged since it was last found sound is not read through again.
    const std::optional<LibraryStamp> stamp = LibraryStamp::of(file);
    if (stamp && stamp->isRecorded())
        return { State::Sound, {} };

    sqlite3* db = nullptr;
    QString detail;
    State state = State::Unreadable;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr)
        == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        // The check reads each page about once: a small cache does as well as
        // the usual 2 MB, and keeps the check's memory small beside the rows shown.
        sqlite3_exec(db, "PRAGMA cache_size = -128", nullptr, nullptr, nullptr);
        if (stop) {
            sqlite3_progress_handler(
                db, 1000,
                [](void* flag) {
                    return static_cast<const std::atomic<bool>*>(flag)->load() ? 1 : 0;
                },
                const_cast<std::atomic<bool>*>(stop));
        }
        state = stateOf(db, file, &detail);
    }
    sqlite3_close_v2(db);

    switch (state) {
    case State::Sound:
        // Only a file that stood still while it was checked counts as checked.
        if (stamp && LibraryStamp::of(file) == stamp)
            stamp->record();
        return { state, {} };
    case State::Unreadable:
        return { state, {} };
    case State::StuckJournal: {
        const QString journal = file + QStringLiteral("-journal");
        return { state,
            QStringLiteral("The Software Library \"%1\" was left in the middle of a change, "
                           "and the change cannot be rolled back: its journal \"%2\" remains "
                           "and the folder \"%3\" cannot be written. Make the folder writable "
                           "(or open the library once where it is), then start the program "
                           "again.\r\n(%4)")
                .arg(file, journal, QFileInfo(file).absolutePath(), detail) };
    }
    case State::Damaged:
        break;
    }
    const QString damage
        = QStringLiteral("The Software Library \"%1\" is damaged (%2)").arg(file, detail);
    return { state,
        damage
            + QStringLiteral(". It is opened read-only, so that nothing more is lost: the rows "
                             "shown may be incomplete. Restore the library from a copy, or "
                             "export what is shown."),
        damage };
}
