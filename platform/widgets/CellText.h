// How a stored value reads in a grid cell. The grid shows and exports the same text,
// so both go through here.
#pragma once

#include <QString>
#include <QVariant>

namespace wdg {
class ColumnValueList;
}

namespace wdg::CellText {

QString format(const QVariant& value);
// The text of a cell in a column that may have a value list (null when none).
QString shown(const QVariant& value, const ColumnValueList* list);

} // namespace wdg::CellText
