// The grid's right-click menu: offered only for the right button and only when
// the grid's current column (not the one under the pointer) is neither the row
// key (0) nor the disc title (1); its first three items then name that column.
#pragma once

#include <QPoint>
#include <Qt>

class QAction;
class QMenu;
namespace wdg {
class FlexGrid;
}

class GridPopupMenu
{
public:
    struct Items
    {
        QMenu& mnuPopup;
        QAction& mnuFind;
        QAction& mnuFilter;
        QAction& mnuSort;
    };

    GridPopupMenu(wdg::FlexGrid& grid, Items items);

    // posInGrid is in the grid's own coordinates. True when the menu popped up.
    bool onMouseReleased(Qt::MouseButton button, QPoint posInGrid);

private:
    wdg::FlexGrid& grid_;
    Items items_;
};
