#include "DataControl.h"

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

} // namespace rec
