// A grid column's list as grids write it: items separated by "|", the list as
// stored ending with a "|" ("AND|OR|Not|"); the text "..." asks for a button in
// every cell of the column instead of a list, and an empty text for neither.
#pragma once

#include <QString>
#include <QStringList>

namespace wdg {

class GridListText
{
public:
    enum class Kind { None, DropDown, CellButton };

    GridListText() = default;
    explicit GridListText(const QString& text);

    const QString& text() const { return text_; }
    Kind kind() const { return kind_; }
    // The drop-down's items in order; empty for the other kinds.
    const QStringList& items() const { return items_; }

private:
    QString text_;
    Kind kind_ = Kind::None;
    QStringList items_;
};

} // namespace wdg
