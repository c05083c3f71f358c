// Turns a failed ODBC call into the layer's Error, with the driver's own
// diagnostic messages as the description.
#pragma once

#include "Error.h"

#include <sql.h>

namespace rec {

inline bool odbcSucceeded(SQLRETURN rc)
{
    return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO;
}

// The diagnostic records of a handle, one message a line; the action text when
// the driver left none.
QString odbcDiagnostics(SQLSMALLINT handleType, SQLHANDLE handle, const QString& action);

// The SQLSTATE of the first diagnostic record, empty when there is none.
QString odbcSqlState(SQLSMALLINT handleType, SQLHANDLE handle);

[[noreturn]] void throwOdbcError(SQLSMALLINT handleType, SQLHANDLE handle, const QString& action);

} // namespace rec
