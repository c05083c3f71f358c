// A per-column list of (stored value, shown text) pairs: a cell whose value equals
// a key shows that key's text. Keys compare by value, so an integer key matches a
// stored 64-bit integer or a whole double of the same number.
#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <optional>

namespace wdg {

using KeyTextList = QList<QPair<QVariant, QString>>;

class ColumnValueList
{
public:
    ColumnValueList() = default;
    explicit ColumnValueList(const KeyTextList& entries);

    const KeyTextList& entries() const { return entries_; }
    std::optional<QString> textFor(const QVariant& value) const;
    int indexOf(const QVariant& value) const; // -1 when no key matches

    // Keys of every numeric kind meet: 7, 7L and 7.0 look up the same entry.
    static bool isNumber(const QVariant& value);

private:
    static QString lookupKey(const QVariant& value);

    KeyTextList entries_;
    QHash<QString, int> indexByKey_; // first entry wins when keys repeat
};

} // namespace wdg
