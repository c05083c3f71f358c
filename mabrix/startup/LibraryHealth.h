// Looks at a SQLite library file before the program opens it: SQLite's own
// quick check finds a file that is damaged (cut short, partly overwritten),
// and a journal left by an interrupted write that cannot be rolled back is
// told apart from other input/output errors. Each finding comes with the
// message the user sees. A file that has not changed since its last clean
// check (LibraryStamp) is sound without reading it through again.
#pragma once

#include <QString>
#include <atomic>

class LibraryHealth
{
public:
    enum class State {
        Sound,
        Damaged, // readable in part: opened read-only
        StuckJournal, // an unfinished change that cannot be undone here: not opened
        Unreadable, // not a library file at all: opening it says why
    };

    // Whether the file is unchanged since its last clean check: sound without
    // reading it through.
    static bool isKnownSound(const QString& file);
    // A check stopped early (stop set while it reads) finds nothing to rely on:
    // its result is for dropping.
    static LibraryHealth examine(const QString& file, const std::atomic<bool>* stop = nullptr);

    State state() const { return state_; }
    // What the user is told (empty when sound or unreadable).
    const QString& message() const { return message_; }
    // For a damaged library, the file and what is wrong with it, in one clause:
    // what names the cause when even its rows cannot be read.
    const QString& damage() const { return damage_; }

private:
    LibraryHealth(State state, const QString& message, const QString& damage = {})
        : state_(state)
        , message_(message)
        , damage_(damage)
    { }

    State state_;
    QString message_;
    QString damage_;
};
