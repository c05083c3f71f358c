/*
 * Places the title bar for six positions (0 to 5) and drives a PanelPlacement through collapsing
 * and expanding. Height changes run one twip per step, and each step relays the title. Width
 * changes move centre and right panels sideways, so the title bar keeps its place on the form.
 * collapse returns the size it started from, which expand needs later.
 */
#include "PanelMotion.h"

#include "PanelPlacement.h"

#include <cmath>

namespace {

enum Position { TopLeft, TopCenter, TopRight, BottomLeft, BottomCenter, BottomRight };

} // namespace

bool PanelMotion::isKnownPosition(int panelPosition)
{
    // Values below 0 or above 5 are unknown, and every function here leaves such panels alone.
    return panelPosition >= TopLeft && panelPosition <= BottomRight;
}

bool PanelMotion::isBottom(int panelPosition)
{
    return panelPosition >= BottomLeft && panelPosition <= BottomRight;
}

bool PanelMotion::isLeft(int panelPosition)
{
    return panelPosition == TopLeft || panelPosition == BottomLeft;
}

bool PanelMotion::isCentre(int panelPosition)
{
    return panelPosition == TopCenter || panelPosition == BottomCenter;
}

int PanelMotion::sideShift(int panelPosition, int outerWidth, int titleWidth)
{
    const int spare = outerWidth - titleWidth;
    // With an outer width of 3000 and a title width of 600, spare is 2400: a right panel shifts
    // 2400 and a centre panel shifts 1200. Under the default rounding mode, an odd spare of 2401
    // also gives 1200.
    return isCentre(panelPosition) ? int(std::nearbyint(spare / 2.0)) : spare;
}

std::optional<QPointF> PanelMotion::titlePosition(
    int panelPosition, QSizeF inner, PanelTitleSize title)
{
    if (!isKnownPosition(panelPosition))
        return std::nullopt;
    qreal left = 0;
    if (isCentre(panelPosition))
        left = (inner.width() - title.width) / 2.0;
    else if (!isLeft(panelPosition))
        left = inner.width() - title.width;
    const qreal top = isBottom(panelPosition) ? inner.height() - title.height : 0;
    return QPointF(left, top);
}

PanelFullSize PanelMotion::collapse(
    PanelPlacement& placement, int panelPosition, PanelTitleSize title)
{
    const PanelFullSize full { placement.outerWidth(), placement.outerHeight() };
    if (!isKnownPosition(panelPosition))
        return full;

    // A bottom title bar keeps its bottom edge: each step lowers the panel by one twip.
    for (int height = full.height; height >= title.height; --height) {
        placement.setOuterHeight(height);
        if (isBottom(panelPosition))
            placement.moveTo(placement.position() + QPoint(0, 1));
        placement.layoutTitle();
    }

    // A left panel keeps its left edge, so only its width shrinks.
    if (isLeft(panelPosition)) {
        placement.setOuterWidth(title.width);
        return full;
    }
    // The shift comes from the width before it shrinks to the title's width.
    const int shift = sideShift(panelPosition, placement.outerWidth(), title.width);
    placement.moveTo(placement.position() + QPoint(shift, 0));
    placement.setOuterWidth(title.width);
    placement.layoutTitle();
    return full;
}

void PanelMotion::expand(
    PanelPlacement& placement, int panelPosition, PanelFullSize full, PanelTitleSize title)
{
    placement.setOuterWidth(full.width);
    if (!isKnownPosition(panelPosition))
        return;

    if (isLeft(panelPosition)) {
        placement.setOuterWidth(full.width);
    } else {
        // The title bar is hidden while the panel moves and widens, so it never shows at an
        // in-between place.
        placement.setTitleVisible(false);
        // The width is already full here, so the shift matches the one collapse used for that
        // width.
        const int shift = sideShift(panelPosition, placement.outerWidth(), title.width);
        placement.moveTo(placement.position() - QPoint(shift, 0));
        placement.setOuterWidth(full.width);
        placement.layoutTitle();
        placement.setTitleVisible(true);
    }

    // A bottom panel moves up one twip for each step it grows, so its bottom edge stays put.
    for (int height = title.height; height <= full.height; ++height) {
        placement.setOuterHeight(height);
        if (isBottom(panelPosition))
            placement.moveTo(placement.position() - QPoint(0, 1));
        placement.layoutTitle();
    }
}
