/*
 * Loads a DataControl's recordset in one of two ways. The plain Refresh opens its own connection
 * when needed. The other adopts the connection and rows of a ReadAhead in place of reading them.
 */
#include "DataControl.h"

#include "Error.h"
#include "ReadAhead.h"

namespace rec {

void DataControl::Refresh()
{
    if (connection_.State() != StateOpen) {
        connection_.setCursorLocation(UseClient);
        connection_.Open(connectionString_);
    }
    if (recordset_.State() == StateOpen)
        recordset_.Close();
    recordset_.Open(recordSource_, &connection_, cursorType_, lockType_);
}

void DataControl::Refresh(ReadAhead& ahead)
{
    if (connection_.State() == StateOpen)
        throw Error(Error::NotAllowedOpen,
            QStringLiteral("Operation is not allowed when the object is open."));
    // Both checks run before take() is called, so a refused call raises without taking the rows
    // read ahead.
    if (!canTake(ahead))
        throw Error(Error::BadArgument,
            QStringLiteral("The rows read ahead come from another connection or source."));
    ReadAhead::Read read = ahead.take();
    if (recordset_.State() == StateOpen)
        recordset_.Close();
    // The settings chosen on this control's connection stay; the session is the read's.
    read.connection.setCursorLocation(connection_.CursorLocation());
    read.connection.setIsolationLevel(connection_.IsolationLevel());
    connection_ = std::move(read.connection);
    recordset_.Open(std::move(read.rows), recordSource_, &connection_, lockType_);
}

bool DataControl::canTake(const ReadAhead& ahead) const
{
    return connection_.State() == StateClosed && connection_.Mode() == ModeUnknown
        && ahead.connectionText() == connectionString_ && ahead.source() == recordSource_;
}

} // namespace rec
