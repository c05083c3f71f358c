/*
 * Turns a control's pointer code into the cursor a widget shows. apply uses the icon when the code
 * is Custom and an icon is given; otherwise it maps the code through shapeOf, and clears the
 * widget's own cursor for any code shapeOf does not know.
 */
#include "MousePointer.h"

#include <QCursor>
#include <QWidget>

namespace host {

namespace {

// Knows codes 1 to 15 only, so 0 and 99 are left to the caller. Codes 1 and 4 both give the arrow,
// and 5 and 15 both give the four-way size cursor.
bool shapeOf(qint16 code, Qt::CursorShape* shape)
{
    switch (code) {
    case 1:
        *shape = Qt::ArrowCursor;
        return true;
    case 2:
        *shape = Qt::CrossCursor;
        return true;
    case 3:
        *shape = Qt::IBeamCursor;
        return true;
    case 4:
        *shape = Qt::ArrowCursor;
        return true; // icon
    case 5:
        *shape = Qt::SizeAllCursor;
        return true; // size
    case 6:
        *shape = Qt::SizeBDiagCursor;
        return true; // size north-east to south-west
    case 7:
        *shape = Qt::SizeVerCursor;
        return true; // size north to south
    case 8:
        *shape = Qt::SizeFDiagCursor;
        return true; // size north-west to south-east
    case 9:
        *shape = Qt::SizeHorCursor;
        return true; // size west to east
    case 10:
        *shape = Qt::UpArrowCursor;
        return true;
    case 11:
        *shape = Qt::WaitCursor;
        return true; // hourglass
    case 12:
        *shape = Qt::ForbiddenCursor;
        return true; // no drop
    case 13:
        *shape = Qt::BusyCursor;
        return true; // arrow and hourglass
    case 14:
        *shape = Qt::WhatsThisCursor;
        return true; // arrow and question mark
    case 15:
        *shape = Qt::SizeAllCursor;
        return true;
    default:
        return false;
    }
}

} // namespace

void MousePointer::apply(QWidget* widget, qint16 code, const QPixmap& icon)
{
    Qt::CursorShape shape;
    // Custom with no icon reaches shapeOf, which has no case for 99, so the widget falls back to
    // its default pointer.
    if (code == Custom && !icon.isNull())
        widget->setCursor(QCursor(icon));
    else if (shapeOf(code, &shape))
        widget->setCursor(shape);
    else
        widget->unsetCursor();
}

} // namespace host
