/*
 * Opens the connection on the calling thread and, only if that succeeds, reads the source on a
 * std::async worker. The worker first publishes the expected row count. take rethrows the
 * opening's error once, or waits on the future, which rethrows whatever the worker threw.
 */
#include "ReadAhead.h"

#include "Error.h"
#include "RecordStore.h"

#include <utility>

namespace rec {

ReadAhead::ReadAhead(const QString& connectionText, const QString& user, const QString& password,
    const QString& source)
    : connectionText_(connectionText)
    , source_(source)
{
    Read read;
    read.connection.setCursorLocation(UseClient);
    try {
        read.connection.Open(connectionText, user, password);
    } catch (const Error&) {
        // A failed opening starts no worker, so read_ stays empty.
        failure_ = std::current_exception();
        return;
    }
    // The worker captures this only to store expectedRows_. The future from std::async waits in
    // its destructor, so the object outlives the worker.
    read_ = std::async(std::launch::async, [this, read = std::move(read), source]() mutable {
        const uint32_t expected = RecordStore::expectedRows(read.connection, source);
        expectedRows_.store(expected, std::memory_order_relaxed);
        read.rows = RecordStore::read(read.connection, source, {}, expected);
        return std::move(read);
    });
}

ReadAhead::Read ReadAhead::take()
{
    if (failure_)
        std::rethrow_exception(std::exchange(failure_, nullptr));
    return read_.get();
}

} // namespace rec
