#include "GridListText.h"

namespace wdg {

namespace {
const QString CellButtonText = QStringLiteral("...");
const QChar Separator = u'|';
} // namespace

GridListText::GridListText(const QString& text)
    : text_(text)
{
    if (text.isEmpty())
        return;
    if (text == CellButtonText) {
        kind_ = Kind::CellButton;
        return;
    }
    kind_ = Kind::DropDown;
    items_ = text.split(Separator);
    // The closing separator ends the last item; it does not start an empty one.
    if (text.endsWith(Separator))
        items_.removeLast();
}

} // namespace wdg
