// Reads a connection text of key=value pairs separated by ';'. Keys compare
// without regard to case; a value may be wrapped in {braces} to carry ';' or '='.
#pragma once

#include <QList>
#include <QString>

namespace rec {

class ConnectionText
{
public:
    explicit ConnectionText(const QString& text);

    bool has(const QString& key) const;
    // The value of the first pair with that key, braces removed; empty if absent.
    QString value(const QString& key) const;

private:
    struct Pair
    {
        QString key;
        QString value;
    };
    QList<Pair> pairs_;
};

} // namespace rec
