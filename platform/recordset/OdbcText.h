// Text handed to unixODBC's wide functions: a QString's UTF-16 is already the
// layout SQLWCHAR expects.
#pragma once

#include <QString>
#include <sql.h>

namespace rec {

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "unixODBC must use UTF-16 wide text");

// Points into text, which must outlive the call. Drivers take it as non-const
// but only read it.
inline SQLWCHAR* odbcWide(const QString& text)
{
    return reinterpret_cast<SQLWCHAR*>(const_cast<ushort*>(text.utf16()));
}

inline QString fromOdbcWide(const SQLWCHAR* text, qsizetype length)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(text), length);
}

} // namespace rec
