// A titled container that collapses to its title bar and expands back to its full size,
// animated one twip per step, with the title bar at one of six places that it keeps on
// the host form. At design time a resize frame places its background shape.
#pragma once

#include "PanelMotion.h"
#include "PanelPlacement.h"
#include "zorvantcontrols_export.h"

#include "frame/ZorvantEnums.h"
#include "host/OleColor.h"
#include "host/UserControl.h"
#include "resize_frame/TwipPlacement.h"

#include <functional>

namespace host {
template <typename Control> class PropertyTable;
}

class FocusRect;
class PanelBackground;
class ZorColorfulControl;

class ZORVANTCONTROLS_EXPORT ZorPanel : public host::UserControl, private PanelPlacement
{
    Q_OBJECT

public:
    static constexpr int designedWidth = 5010;
    static constexpr int designedHeight = 4515;
    static constexpr host::OleColor DefaultBackColor = 0xC0E0FF;
    static constexpr host::OleColor DefaultBackGroundColor = 0xFF0000;

    explicit ZorPanel(QWidget* parent = nullptr);
    ~ZorPanel() override;

    int PanelPosition() const { return panelPosition_; }
    void setPanelPosition(int value);
    int TitleHieght() const { return title_.height; }
    void setTitleHieght(int value);
    int TitleWidth() const { return title_.width; }
    void setTitleWidth(int value);
    QString Caption() const;
    void setCaption(const QString& value);
    // 0 expanded, 1 collapsed; assigning runs the animated change.
    int State() const { return int(state_); }
    void setState(int value);
    bool Enabled() const;
    void setEnabled(bool value);
    qint16 BorderStyle() const { return qint16(borderStyle_); }
    void setBorderStyle(qint16 value);
    host::OleColor BackColor() const { return backColor_; }
    void setBackColor(host::OleColor value);
    qint16 BackStyle() const { return backStyle_; }
    void setBackStyle(qint16 value);
    qint16 BackGroundLeft() const;
    void setBackGroundLeft(qint16 value);
    qint16 BackGroundTop() const;
    void setBackGroundTop(qint16 value);
    qint16 BackGroundWidth() const;
    void setBackGroundWidth(qint16 value);
    qint16 BackGroundHeight() const;
    void setBackGroundHeight(qint16 value);
    host::OleColor BackGroundColor() const;
    void setBackGroundColor(host::OleColor value);
    qint16 BackGroundShape() const;
    void setBackGroundShape(qint16 value);

    // Shows or hides every control the host placed inside the panel.
    Q_INVOKABLE void DisplayContainedControls(bool Value);

    // The full size recorded by the last collapse (0 × 0 before any).
    PanelFullSize recordedFullSize() const { return fullSize_; }
    // Place on the host form and outer size, in twips.
    QRect twipGeometry() const { return placement_.twips(); }
    void setTwipGeometry(const QRect& twips);

    void InitProperties() override;
    void ReadProperties(host::PropertyBag& bag) override;
    void WriteProperties(host::PropertyBag& bag) override;
    // The published members in slot order (the default interface).
    static const host::MemberTable& publishedMembers();
    const host::MemberTable& memberTable() const override;

    ZorColorfulControl* titleBar() const { return titleBar_; }
    FocusRect* designFrame() const { return designFrame_; }
    PanelBackground* background() const { return background_; }

signals:
    void Click();
    void BeforStateChanged(int OldState, int NewState);
    void AfterStateChanged(int OldState, int NewState);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Where collapsing and expanding move the panel.
    int outerWidth() const override;
    int outerHeight() const override;
    QPoint position() const override;
    void setOuterWidth(int twips) override;
    void setOuterHeight(int twips) override;
    void moveTo(QPoint twips) override;
    void layoutTitle() override;
    void setTitleVisible(bool visible) override;

    static const host::PropertyTable<ZorPanel>& properties();

    void CollapsePanel();
    void ExpandPanel();
    void FitFocusFrame();
    void onTitleClicked();
    void onFrameResized(qint16 left, qint16 top, qint16 innerWidth, qint16 innerHeight);
    void setBackGroundEdge(const std::function<void(QRectF&)>& change, const char* key);
    void applySurfaceLook();
    double borderTwips() const;

    TwipPlacement placement_;
    FocusRect* designFrame_;
    ZorColorfulControl* titleBar_;
    PanelBackground* background_;

    // A ZorPosition; a value outside the six is kept and leaves the title bar where it is.
    int panelPosition_ = int(ZorPosition::TopLeft);
    StateEnum state_ = StateEnum::StateMaximized;
    PanelFullSize fullSize_;
    PanelTitleSize title_;
    ZorBorderStyle borderStyle_ = ZorBorderStyle::none;
    host::OleColor backColor_ = DefaultBackColor;
    qint16 backStyle_ = 1;
};
