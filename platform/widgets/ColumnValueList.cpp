/*
 * Finds list entries by value through a hash of lookup keys built once from the entries. Each
 * value is reduced to a tagged string, so numbers of any type meet on their double spelling and
 * stay apart from texts. textFor and indexOf share that one lookup.
 */
#include "ColumnValueList.h"

namespace wdg {

ColumnValueList::ColumnValueList(const KeyTextList& entries)
    : entries_(entries)
{
    for (int i = 0; i < entries_.size(); ++i) {
        const QString key = lookupKey(entries_.at(i).first);
        // Only the first entry with a given key is indexed, so a later duplicate is never found.
        if (!indexByKey_.contains(key))
            indexByKey_.insert(key, i);
    }
}

QString ColumnValueList::lookupKey(const QVariant& value)
{
    if (value.isNull())
        return {};
    // Numbers of any kind meet on one spelling; 'n' marks them apart from texts.
    if (isNumber(value))
        return u'n' + QString::number(value.toDouble(), 'g', 17);
    return u's' + value.toString();
}

bool ColumnValueList::isNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

int ColumnValueList::indexOf(const QVariant& value) const
{
    return indexByKey_.value(lookupKey(value), -1);
}

std::optional<QString> ColumnValueList::textFor(const QVariant& value) const
{
    const int index = indexOf(value);
    if (index < 0)
        return std::nullopt;
    return entries_.at(index).second;
}

} // namespace wdg
