// Makes a locale the default one (what QLocale() gives) while the object lives,
// so that reading and writing dates can be tested as users elsewhere see them.
#pragma once

#include <QLocale>

class ScopedLocale
{
public:
    explicit ScopedLocale(const QString& name) { QLocale::setDefault(QLocale(name)); }
    ~ScopedLocale() { QLocale::setDefault(saved_); }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
    QLocale saved_;
};
