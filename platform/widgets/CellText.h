// How a stored value reads in a grid cell. The grid shows and exports the same text,
// so both go through here.
#pragma once

#include <QString>
#include <QVariant>

namespace wdg::CellText {

QString format(const QVariant& value);

} // namespace wdg::CellText
