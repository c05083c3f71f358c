#include "TextFieldDatePicker.h"

#include "host/OleColor.h"
#include "host/OleDate.h"
#include "host/Twips.h"
#include "resize_frame/TwipPlacement.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QMouseEvent>

namespace {

int buttonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

int shiftCode(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0)
        | (modifiers & Qt::AltModifier ? 4 : 0);
}

} // namespace

TextFieldDatePicker::TextFieldDatePicker(QWidget* parent)
    : QDateTimeEdit(parent)
{
    setCalendarPopup(true);
    setMinimumDateTime(QDateTime(QDate(1601, 1, 1), QTime(0, 0)));
    setMaximumDateTime(QDateTime(QDate(9999, 12, 31), QTime(0, 0)));
    setDateTime(QDateTime(host::OleDate::epoch(), QTime(0, 0)));
    applyDisplayFormat();
    lineEdit()->installEventFilter(this);
    watchCalendar();
}

quint32 TextFieldDatePicker::calendarColor(Attribute attribute) const
{
    return calendarColors_[attribute - CalendarBackColor];
}

void TextFieldDatePicker::setCalendarColor(Attribute attribute, quint32 oleColor)
{
    calendarColors_[attribute - CalendarBackColor] = oleColor;
    applyCalendarColors();
}

void TextFieldDatePicker::setCustomFormat(const QString& format)
{
    customFormat_ = format;
    applyDisplayFormat();
}

void TextFieldDatePicker::setFormatCode(int code)
{
    formatCode_ = code;
    applyDisplayFormat();
}

QString TextFieldDatePicker::qtFormat(const QString& customFormat)
{
    QString format = customFormat;
    format.replace(QStringLiteral("tt"), QStringLiteral("AP"));
    return format;
}

void TextFieldDatePicker::applyDisplayFormat()
{
    const QLocale locale;
    switch (formatCode_) {
    case LongDate:
        setDisplayFormat(locale.dateFormat(QLocale::LongFormat));
        break;
    case ShortDate:
        setDisplayFormat(locale.dateFormat(QLocale::ShortFormat));
        break;
    case Time:
        setDisplayFormat(locale.timeFormat(QLocale::LongFormat));
        break;
    default:
        setDisplayFormat(qtFormat(customFormat_));
        break;
    }
}

void TextFieldDatePicker::applyCalendarColors()
{
    QCalendarWidget* calendar = calendar_;
    QPalette palette = calendar->palette();
    palette.setColor(QPalette::Base, host::ColorValue::toQColor(calendarColor(CalendarBackColor)));
    palette.setColor(QPalette::Text, host::ColorValue::toQColor(calendarColor(CalendarForeColor)));
    palette.setColor(
        QPalette::AlternateBase, host::ColorValue::toQColor(calendarColor(CalendarTitleBackColor)));
    palette.setColor(
        QPalette::WindowText, host::ColorValue::toQColor(calendarColor(CalendarTitleForeColor)));
    palette.setColor(QPalette::PlaceholderText,
        host::ColorValue::toQColor(calendarColor(CalendarTrailingForeColor)));
    calendar->setPalette(palette);
}

void TextFieldDatePicker::watchCalendar()
{
    calendar_ = calendarWidget();
    watchedPopup_ = calendar_->window();
    watchedPopup_->installEventFilter(this);
}

bool TextFieldDatePicker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == watchedPopup_) {
        if (event->type() == QEvent::Show)
            emit dropDown();
        else if (event->type() == QEvent::Hide)
            emit closeUp();
    } else if (watched == lineEdit()) {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease) {
            const auto& mouse = static_cast<const QMouseEvent&>(*event);
            reportMouse(type, mouse, lineEdit()->mapTo(this, mouse.position()));
        }
    }
    return QDateTimeEdit::eventFilter(watched, event);
}

void TextFieldDatePicker::mousePressEvent(QMouseEvent* event)
{
    QDateTimeEdit::mousePressEvent(event);
    reportMouse(QEvent::MouseButtonPress, *event, event->position());
}

void TextFieldDatePicker::mouseReleaseEvent(QMouseEvent* event)
{
    QDateTimeEdit::mouseReleaseEvent(event);
    reportMouse(QEvent::MouseButtonRelease, *event, event->position());
}

void TextFieldDatePicker::reportMouse(QEvent::Type type, const QMouseEvent& event, QPointF position)
{
    const int button = buttonCode(event.button());
    const int shift = shiftCode(event.modifiers());
    const double scale = Twips::perPixel(this);
    const double x = position.x() * scale;
    const double y = position.y() * scale;
    if (type == QEvent::MouseButtonPress) {
        emit mouseDown(button, shift, x, y);
    } else {
        emit mouseUp(button, shift, x, y);
        emit clicked();
    }
}
