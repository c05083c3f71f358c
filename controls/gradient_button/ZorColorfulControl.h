// A push button painted with a vertical two-colour gradient, carrying a caption
// and an optional picture; it raises Click on a mouse click, the space bar and
// its access keys. It can also hold host controls and then passes its Enabled
// state on to them at run time.
#pragma once

#include "GradientSurface.h"
#include "host/OleColor.h"
#include "host/UserControl.h"
#include "zorvantcontrols_export.h"

namespace host {
template <typename Control> class PropertyTable;
}

#include <QImage>
#include <QPixmap>

class CaptionLabel;
class FocusOverlay;
class QLabel;
class QMenu;
class QAction;
class QShortcut;

class ZORVANTCONTROLS_EXPORT ZorColorfulControl : public host::UserControl
{
    Q_OBJECT

public:
    static constexpr host::OleColor DefaultStartColor = 0xFF0000; // blue
    static constexpr host::OleColor DefaultStopColor = 0xFFFFFF; // white
    static constexpr int AlignLeft = 0;
    static constexpr int AlignRight = 1;
    static constexpr int AlignCenter = 2;

    explicit ZorColorfulControl(QWidget* parent = nullptr);
    ~ZorColorfulControl() override;

    host::OleColor StartColor() const { return startColor_; }
    void setStartColor(host::OleColor value);
    host::OleColor StopColor() const { return stopColor_; }
    void setStopColor(host::OleColor value);
    bool HotTracker() const { return hotTracker_; }
    void setHotTracker(bool value);
    int Alignment() const;
    void setAlignment(int value); // 0 left, 1 right, 2 centre; others raise HostError 380
    bool AutoRedraw() const { return autoRedraw_; }
    void setAutoRedraw(bool value);
    QString Caption() const;
    void setCaption(const QString& value);
    QFont Font() const;
    void setFont(const QFont& value);
    QPixmap MouseIcon() const { return mouseIcon_; }
    void setMouseIcon(const QPixmap& value);
    qint16 MousePointer() const { return mousePointer_; }
    void setMousePointer(qint16 value);
    QPixmap Picture() const { return picture_; }
    void setPicture(const QPixmap& value);
    bool Stretch() const { return stretch_; }
    void setStretch(bool value);
    QString ToolTipText() const;
    void setToolTipText(const QString& value);
    bool ImageVisible() const;
    void setImageVisible(bool value);
    bool TextVisible() const;
    void setTextVisible(bool value);
    QString AccessKeys() const { return accessKeys_; }
    void setAccessKeys(const QString& value);
    // The control's own enabled state (a disabled container greys its contents
    // on screen but leaves their own Enabled alone).
    bool Enabled() const;
    void setEnabled(bool value);

    // Shows Menu as a pop-up at X, Y (in the surface's 256 × 256 grid; the
    // pointer position when omitted). Flags 4 centres and 8 right-aligns it on
    // that point; DefaultMenu is shown as the default item.
    Q_INVOKABLE void PopupMenu(QMenu* Menu, int Flags = 0, const QVariant& X = QVariant(),
        const QVariant& Y = QVariant(), QAction* DefaultMenu = nullptr);

    void InitProperties() override;
    void ReadProperties(host::PropertyBag& bag) override;
    void WriteProperties(host::PropertyBag& bag) override;
    // The published members in slot order (the default interface).
    static const host::MemberTable& publishedMembers();
    const host::MemberTable& memberTable() const override;

    // The inner widgets, for hosts and tests that look at them.
    QLabel* captionLabel() const;
    QLabel* imageWidget() const;
    QWidget* focusOverlay() const;
    // The whole surface as it shows, gradient and button face, without the widgets on it.
    QImage surfaceImage() const { return surface_.image(); }

signals:
    void Resize();
    void Click();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Assistive tools press the button as a click does.
    friend class GradientButtonAccessible;

    static const host::PropertyTable<ZorColorfulControl>& properties();

    void PaintGradient();
    void layoutChildren();
    // False when the host deleted the control from its Click handler.
    bool clickAction();
    void accessKeyPressed();
    void rebuildAccessKeys();
    void setCaptionColor(host::OleColor value);
    void resizeImageToPicture();

    host::OleColor startColor_ = DefaultStartColor;
    host::OleColor stopColor_ = DefaultStopColor;
    bool hotTracker_ = true;
    bool autoRedraw_ = true;
    bool stretch_ = false;
    qint16 mousePointer_ = 0;
    QPixmap mouseIcon_;
    QPixmap picture_;
    QString accessKeys_;
    bool pressedInside_ = false;
    GradientSurface surface_;
    CaptionLabel* label1_;
    QLabel* image1_;
    FocusOverlay* shape1_;
    QList<QShortcut*> accessKeyShortcuts_;
};
