// The panel's place on the host form as collapsing and expanding move it: outer size and
// position in twips, and its title bar. ZorPanel implements it on its own surface; tests
// implement it with a recorder.
#pragma once

#include <QPoint>

class PanelPlacement
{
public:
    virtual ~PanelPlacement() = default;

    virtual int outerWidth() const = 0;
    virtual int outerHeight() const = 0;
    virtual QPoint position() const = 0;

    virtual void setOuterWidth(int twips) = 0;
    virtual void setOuterHeight(int twips) = 0;
    virtual void moveTo(QPoint twips) = 0;
    virtual void layoutTitle() = 0;
    virtual void setTitleVisible(bool visible) = 0;
};
