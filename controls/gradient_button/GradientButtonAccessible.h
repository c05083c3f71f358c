// What assistive tools see of a gradient button: a push button that presses like a
// click, named by its caption (the mnemonic's ampersand left out) or, with the caption
// hidden, by its picture's tool tip; or, for a surface that takes no focus and serves as
// a background, a pane holding the controls placed on it. The caption strip, picture
// and focus overlay are its looks, not children.
#pragma once

#include <QAccessibleWidget>

class ZorColorfulControl;

class GradientButtonAccessible : public QAccessibleWidget
{
public:
    explicit GradientButtonAccessible(ZorColorfulControl* control);

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    ZorColorfulControl* control() const;
    QList<QWidget*> children() const;
};
