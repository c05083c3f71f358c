/*
 * Renames the shared Find, Filter and Sort actions after the heading of the grid's current column,
 * then pops the menu up under the release point. The renamed texts stay on those actions
 * afterwards, wherever else they are shown.
 */
#include "GridPopupMenu.h"

#include "widgets/FlexGrid.h"

#include <QAction>
#include <QMenu>

GridPopupMenu::GridPopupMenu(wdg::FlexGrid& grid, Items items)
    : grid_(grid)
    , items_(items)
{ }

bool GridPopupMenu::onMouseReleased(Qt::MouseButton button, QPoint posInGrid)
{
    const int column = grid_.Col();
    if (button != Qt::RightButton || column == 0 || column == 1)
        return false;

    const QString heading = grid_.TextMatrix(0, column);
    items_.mnuFind.setText(QStringLiteral("Find In ") + heading);
    items_.mnuFilter.setText(QStringLiteral("Filter By ") + heading);
    items_.mnuSort.setText(QStringLiteral("Sort By ") + heading);
    // Sort becomes the menu's default action.
    items_.mnuPopup.setDefaultAction(&items_.mnuSort);
    items_.mnuPopup.popup(grid_.mapToGlobal(posInGrid));
    return true;
}
