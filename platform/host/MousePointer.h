// Pointer codes of a control surface (0 default ... 15 size all, 99 custom icon)
// turned into Qt cursors.
#pragma once

#include <QPixmap>

class QWidget;

namespace host {

class MousePointer
{
public:
    static constexpr qint16 Default = 0;
    static constexpr qint16 Custom = 99;

    // Sets the pointer shown over the widget; Custom uses the icon (the default
    // pointer when there is none), unknown codes give the default pointer.
    static void apply(QWidget* widget, qint16 code, const QPixmap& icon);
};

} // namespace host
