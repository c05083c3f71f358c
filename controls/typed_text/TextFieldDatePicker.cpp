/*
 * Wraps a QDateTimeEdit with a calendar popup, keeps a field's picker settings, and re-applies
 * them to the widget whenever one changes. The format code or custom format chooses the display
 * format, and five stored colours become the calendar's palette and weekday formats. An event
 * filter on the inner line edit and on the calendar's popup window turns presses, releases,
 * showing and hiding into mouse, click, dropDown and closeUp signals, with positions in twips.
 * dropDownAnnounced_ lets dropDown fire once per opening, whether a press on the arrow or the
 * popup's Show comes first, and Hide clears it. An optional check box, made when first shown, sits
 * over the left of the line edit.
 */
#include "TextFieldDatePicker.h"

#include "host/OleColor.h"
#include "host/OleDate.h"
#include "host/Twips.h"
#include "resize_frame/TwipPlacement.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTextCharFormat>
#include <algorithm>

namespace {

// Maps the single button of a press or release to the host's code: left 1, right 2, middle 4; any
// other button, NoButton included, gives 0.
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

// Packs Shift, Ctrl and Alt into the bits 1, 2 and 4, so Ctrl+Alt gives 2 | 4 = 6; Meta and the
// keypad modifier are left out.
int shiftCode(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0)
        | (modifiers & Qt::AltModifier ? 4 : 0);
}

} // namespace

TextFieldDatePicker::TextFieldDatePicker(QWidget* parent)
    : QDateTimeEdit(parent)
{
    // The popup has to be on before watchCalendar calls calendarWidget(), which yields a calendar
    // only while the popup is on and the display format has date sections.
    setCalendarPopup(true);
    setMinimumDateTime(QDateTime(QDate(1601, 1, 1), QTime(0, 0)));
    setMaximumDateTime(QDateTime(QDate(9999, 12, 31), QTime(0, 0)));
    // The starting value must lie inside the range set just above, or QDateTimeEdit clamps it to
    // the nearer bound.
    setDateTime(QDateTime(host::OleDate::epoch(), QTime(0, 0)));
    // Applies the default custom format "dd/MM/yyyy" before watchCalendar, so the format has date
    // sections when the calendar is first asked for.
    applyDisplayFormat();
    // Presses and releases inside the text area go to the line edit rather than to this widget's
    // handlers, so they are caught by the filter.
    lineEdit()->installEventFilter(this);
    watchCalendar();
    // Gives the new calendar the five default colours held in calendarColors_.
    applyCalendarColors();
}

quint32 TextFieldDatePicker::calendarColor(Attribute attribute) const
{
    // The attribute must be one of the five enumerators: they start at 1, so CalendarBackColor
    // reads slot 0 and CalendarTrailingForeColor (5) reads slot 4.
    return calendarColors_[attribute - CalendarBackColor];
}

void TextFieldDatePicker::setCalendarColor(Attribute attribute, quint32 oleColor)
{
    calendarColors_[attribute - CalendarBackColor] = oleColor;
    // Rebuilds the whole palette and weekday formats from all five stored colours, not just the
    // one changed.
    applyCalendarColors();
}

void TextFieldDatePicker::setCheckBox(bool shown)
{
    // Stored before any early return, because isDateSet and the text margin both read it.
    checkBox_ = shown;
    // The box is made once and kept; later calls only show or hide it.
    if (shown && !dateCheck_) {
        dateCheck_ = new QCheckBox(this);
        dateCheck_->setObjectName(QStringLiteral("dateSet"));
        // Starts checked so that showing the box does not unset the date.
        dateCheck_->setChecked(true);
        dateCheck_->setFocusPolicy(Qt::NoFocus);
        // While unchecked the line edit is disabled; dateSetChanged is forwarded by ZorText as a
        // Change of the field.
        connect(dateCheck_, &QCheckBox::toggled, this, [this](bool set) {
            lineEdit()->setEnabled(set);
            emit dateSetChanged();
        });
    }
    // Hiding a box that was never made needs nothing more.
    if (!dateCheck_)
        return;
    dateCheck_->setVisible(shown);
    // isDateSet is true whenever the box is hidden, so hiding it re-enables the line edit even if
    // it was left unchecked.
    lineEdit()->setEnabled(isDateSet());
    placeDateCheck();
}

bool TextFieldDatePicker::isDateSet() const
{
    // Unset only when the box is wanted, exists and is unchecked; every other case reads as set.
    return !checkBox_ || !dateCheck_ || dateCheck_->isChecked();
}

void TextFieldDatePicker::placeDateCheck()
{
    if (!dateCheck_)
        return;
    const int width = dateCheck_->sizeHint().width();
    // The box's hint width is reserved as a left text margin only while it is shown, so the date
    // text starts after the box; hidden, the margin goes back to 0.
    lineEdit()->setTextMargins(checkBox_ ? width : 0, 0, 0, 0);
    const QRect editArea = lineEdit()->geometry();
    // Lays the box over that margin at the line edit's top-left, never less than one pixel high.
    dateCheck_->setGeometry(editArea.left(), editArea.top(), width, std::max(editArea.height(), 1));
}

void TextFieldDatePicker::resizeEvent(QResizeEvent* event)
{
    QDateTimeEdit::resizeEvent(event);
    // Runs after the base class has laid out the line edit, whose new geometry the box follows.
    placeDateCheck();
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
    // Only "tt" is translated; every other letter passes through as a Qt format letter, so "hh:mm
    // tt" becomes "hh:mm AP".
    format.replace(QStringLiteral("tt"), QStringLiteral("AP"));
    return format;
}

void TextFieldDatePicker::applyDisplayFormat()
{
    // A default QLocale, so the long, short and time formats follow the application's default
    // locale at the time of the call.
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
    // Custom and any code outside 0 to 2 both show the custom format.
    default:
        setDisplayFormat(qtFormat(customFormat_));
        break;
    }
}

// The calendar draws its days in Base and Text, the days of the months before and after
// in the disabled Text, and its title bar in the highlight colours; the weekday formats
// would otherwise colour the weekend over the palette.
void TextFieldDatePicker::applyCalendarColors()
{
    const auto colour = [this](Attribute attribute) {
        // Converts a stored colour through host::ColorValue::toQColor at each application, so the
        // stored value stays in its host form.
        return host::ColorValue::toQColor(calendarColor(attribute));
    };
    QPalette palette = calendar_->palette();
    palette.setColor(QPalette::Base, colour(CalendarBackColor));
    palette.setColor(QPalette::Text, colour(CalendarForeColor));
    palette.setColor(QPalette::Highlight, colour(CalendarTitleBackColor));
    palette.setColor(QPalette::HighlightedText, colour(CalendarTitleForeColor));
    palette.setColor(QPalette::Disabled, QPalette::Text, colour(CalendarTrailingForeColor));
    calendar_->setPalette(palette);
    QTextCharFormat days;
    days.setForeground(colour(CalendarForeColor));
    days.setBackground(colour(CalendarBackColor));
    // Qt::Monday is 1 and Qt::Sunday 7, so the loop sets the same fore and back colours for all
    // seven days.
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day)
        calendar_->setWeekdayTextFormat(Qt::DayOfWeek(day), days);
}

void TextFieldDatePicker::watchCalendar()
{
    calendar_ = calendarWidget();
    // Show and Hide arrive at the popup's top-level window, not at the calendar inside it, so the
    // filter is installed there.
    watchedPopup_ = calendar_->window();
    watchedPopup_->installEventFilter(this);
}

bool TextFieldDatePicker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == watchedPopup_) {
        // When a press on the arrow already announced this opening, announceDropDown returns
        // without a second dropDown.
        if (event->type() == QEvent::Show) {
            announceDropDown(); // opened from the keyboard: as it opens
        } else if (event->type() == QEvent::Hide) {
            // Clearing the flag lets the next opening announce again; closeUp is sent on every
            // hide.
            dropDownAnnounced_ = false;
            emit closeUp();
        }
    } else if (watched == lineEdit()) {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease) {
            const auto& mouse = static_cast<const QMouseEvent&>(*event);
            // Line edit positions are mapped into this widget's coordinates so they match
            // positions from presses on the picker's own area.
            reportMouse(type, mouse, lineEdit()->mapTo(this, mouse.position()));
        }
    }
    // No event is consumed here; each one still goes on to the base filter.
    return QDateTimeEdit::eventFilter(watched, event);
}

void TextFieldDatePicker::announceDropDown()
{
    // One dropDown per opening, whichever of the press and the popup's Show comes first.
    if (dropDownAnnounced_)
        return;
    dropDownAnnounced_ = true;
    emit dropDown();
}

bool TextFieldDatePicker::isOnDropDownButton(QPointF position) const
{
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    // Asks the current style to hit-test the point as on an editable combo box and checks whether
    // it lands on the arrow sub-control.
    return style()->hitTestComplexControl(QStyle::CC_ComboBox, &option, position.toPoint(), this)
        == QStyle::SC_ComboBoxArrow;
}

// A press on the drop-down button announces the calendar before the date edit opens it,
// so that the host can still change it.
void TextFieldDatePicker::mousePressEvent(QMouseEvent* event)
{
    // Only a left press on the arrow of an enabled picker in popup mode counts; up-down mode never
    // announces from a press.
    if (calendarPopup() && isEnabled() && event->button() == Qt::LeftButton
        && isOnDropDownButton(event->position())) {
        announceDropDown();
    }
    // The base class opens the popup after dropDown has gone out; the press is reported after the
    // base class has handled it.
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
    // Positions are scaled from pixels to twips: if there are 15 twips per pixel, a press at x =
    // 10 px is reported as 150.
    const double scale = Twips::perPixel(this);
    const double x = position.x() * scale;
    const double y = position.y() * scale;
    if (type == QEvent::MouseButtonPress) {
        emit mouseDown(button, shift, x, y);
    } else {
        emit mouseUp(button, shift, x, y);
        // Every release, whatever its button, also raises clicked right after mouseUp.
        emit clicked();
    }
}
