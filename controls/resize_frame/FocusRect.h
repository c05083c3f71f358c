// A dotted frame with nine grab handles that the user drags to move and resize it on its
// container; it reports every drag step and, at release, the rectangle inside its handles.
#pragma once

#include "FrameDrag.h"
#include "TwipPlacement.h"
#include "zorvantcontrols_export.h"

#include "host/UserControl.h"

#include <array>

class FrameShape;

class ZORVANTCONTROLS_EXPORT FocusRect : public host::UserControl
{
    Q_OBJECT

public:
    static constexpr int designedWidth = 8640;
    static constexpr int designedHeight = 6840;

    explicit FocusRect(QWidget* parent = nullptr);

    // A zorHandleClicked value; others raise HostError 380.
    int MouseOverHandle() const;
    void setMouseOverHandle(int handle);
    Q_INVOKABLE void SetSize(qint16 Width, qint16 Height);
    qint16 HandleWidthHeight() const;

    // Place and size in the container, in twips.
    QRect twipGeometry() const { return placement_.twips(); }
    void setTwipGeometry(const QRect& twips);

    // The published members in slot order (the default interface).
    static const host::MemberTable& publishedMembers();
    const host::MemberTable& memberTable() const override;

signals:
    void ResizeCompleted(qint16 Left, qint16 Top, qint16 InnerWidth, qint16 InnerHeight);
    void Draging();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutShapes();
    void showPointerOf(zorHandleClicked handle);
    QPoint pointerTwips(const QMouseEvent& event) const;
    QRect pixelsOf(const QRectF& twips) const;

    FrameDrag drag_;
    TwipPlacement placement_;
    FrameShape* border_ = nullptr;
    std::array<FrameShape*, FrameHandles::handleCount> handles_ {};
};
