// Switches the calling thread to a UTF-8 character type while it lives, whatever
// the user's locale. The ODBC driver manager converts wide text for drivers that
// only take 8-bit text (the SQLite driver among them) in the character set in
// force when the connection handle is made; made under this, that conversion is
// UTF-8 and loses nothing, also where no LANG is set.
#pragma once

#include <locale.h>

namespace rec {

class ScopedUtf8Locale
{
public:
    ScopedUtf8Locale();
    ~ScopedUtf8Locale();
    ScopedUtf8Locale(const ScopedUtf8Locale&) = delete;
    ScopedUtf8Locale& operator=(const ScopedUtf8Locale&) = delete;

private:
    locale_t utf8_ = locale_t(0);
    locale_t previous_ = locale_t(0);
};

} // namespace rec
