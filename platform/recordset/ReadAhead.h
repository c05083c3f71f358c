// A data control's first Refresh started early: a connection of its own opened
// with the given text (on the calling thread, as data source lookups are not
// made for several threads at once), and the record source read over it on a
// worker thread.
// The data control takes both over later (DataControl::Refresh(ReadAhead&)) as if
// it had opened and read them itself; an error met on the way is raised then.
// Nothing else may use the connection or the rows until they are taken.
#pragma once

#include "Connection.h"
#include "RowTable.h"

#include <QString>
#include <atomic>
#include <cstdint>
#include <exception>
#include <future>

namespace rec {

class ReadAhead
{
public:
    struct Read
    {
        Connection connection;
        RowTable rows;
    };

    // Opens the connection client-side and starts the worker. Destroying the
    // object waits for the worker when nobody took its work.
    ReadAhead(const QString& connectionText, const QString& user, const QString& password,
        const QString& source);
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    const QString& connectionText() const { return connectionText_; }
    const QString& source() const { return source_; }
    // About how many rows the read brings, once the worker has asked (0 before,
    // and when the engine cannot tell).
    uint32_t expectedRows() const { return expectedRows_.load(std::memory_order_relaxed); }
    // Waits for the worker; raises what it met. Only once.
    Read take();

private:
    QString connectionText_;
    QString source_;
    std::exception_ptr failure_; // the opening's, raised by take
    std::atomic<uint32_t> expectedRows_ { 0 }; // written by the worker
    std::future<Read> read_;
};

} // namespace rec
