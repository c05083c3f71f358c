#include "ReadAhead.h"

#include "RecordStore.h"

namespace rec {

ReadAhead::ReadAhead(const QString& connectionText, const QString& user, const QString& password,
    const QString& source)
    : connectionText_(connectionText)
    , source_(source)
{
    read_ = std::async(std::launch::async, [=] {
        Read read;
        read.connection.setCursorLocation(UseClient);
        read.connection.Open(connectionText, user, password);
        read.rows = RecordStore::read(read.connection, source, {});
        return read;
    });
}

ReadAhead::Read ReadAhead::take()
{
    return read_.get();
}

} // namespace rec
