// Tells whether a SQLite library file changed since it was last found sound:
// its size, its modification time and the change counter SQLite keeps in the
// file's header (raised by every committed write) make its stamp. The stamp of
// the last clean check is kept in the program's state file; a file whose stamp
// still matches it is taken as sound without checking it again at start.
#pragma once

#include <QString>
#include <optional>

class LibraryStamp
{
public:
    // The file's stamp as it is now; nothing when its header cannot be read, or
    // when a journal or write-ahead log beside it holds changes the stamp does
    // not show.
    static std::optional<LibraryStamp> of(const QString& file);

    // Whether the state file holds this very stamp from the last clean check.
    bool isRecorded() const;
    // Keeps this stamp as the last clean check's (quietly not, when the
    // state file cannot be written: the library is then checked at every start).
    void record() const;

    // Drops the kept stamp: the next start checks the library again.
    static void forgetRecord();

    bool operator==(const LibraryStamp&) const = default;

private:
    LibraryStamp() = default;

    QString file_;
    qint64 size_ = 0;
    qint64 modified_ = 0; // milliseconds since the epoch, UTC
    quint32 changeCounter_ = 0;
};
