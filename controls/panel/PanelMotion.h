// Where a panel's title bar sits for each title position, and the one-twip-per-step
// collapse and expansion that keep the title bar in its place on the host form.
#pragma once

#include <QPointF>
#include <QSizeF>
#include <algorithm>
#include <optional>

class PanelPlacement;

struct PanelFullSize
{
    // The largest side a panel grows back to. Expanding runs one twip per step, so a
    // full size read from a damaged store is kept within this.
    static constexpr int MaximumTwips = 32767;

    int width = 0;
    int height = 0;

    bool isRecorded() const { return width != 0 || height != 0; }
    static int bounded(int twips) { return std::clamp(twips, 0, MaximumTwips); }
};

struct PanelTitleSize
{
    int width = 600;
    int height = 315;
};

class PanelMotion
{
public:
    // Top-left of the title bar inside the panel; none for a position outside the six.
    static std::optional<QPointF> titlePosition(
        int panelPosition, QSizeF inner, PanelTitleSize title);

    // Shrinks the panel to its title bar and returns the full size it had.
    static PanelFullSize collapse(
        PanelPlacement& placement, int panelPosition, PanelTitleSize title);
    // Grows the panel from its title bar back to the given full size.
    static void expand(
        PanelPlacement& placement, int panelPosition, PanelFullSize full, PanelTitleSize title);

private:
    static bool isKnownPosition(int panelPosition);
    static bool isBottom(int panelPosition);
    static bool isLeft(int panelPosition);
    static bool isCentre(int panelPosition);
    // How far a centre or right panel moves sideways so that its title bar keeps its place
    // while the panel's width changes between the given width and the title's.
    static int sideShift(int panelPosition, int outerWidth, int titleWidth);
};
