// Where every control of the main window sits, in twips (left, top, width,
// height), looked up by the control's object name. The window does not follow a
// size change, so these places are final.
#pragma once

#include <QRect>
#include <QString>

class QWidget;

namespace FormLayout {

// Inner area of the window, status bar included.
inline constexpr int FormWidth = 15240;
inline constexpr int FormHeight = 10515;
inline constexpr int StatusBarHeight = 375;

struct Placement
{
    const char* name;
    int left;
    int top;
    int width; // 0: the control sizes itself to its text
    int height;
};

// The placement recorded for a control, or nothing for an unknown name.
const Placement* find(const QString& name);

// Places each named child of form (children looked up by object name) in pixels;
// a one-line label is widened to its text where the given width is too small, and
// a wrapped label pushes the wrapped labels below it down where its text needs it.
void apply(QWidget& form);

} // namespace FormLayout
