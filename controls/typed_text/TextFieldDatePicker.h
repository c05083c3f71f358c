// The date picker of a typed text field: a date edit with a drop-down calendar that keeps
// the picker settings a field stores (calendar colours, format code, custom format, range)
// and reports its drop-down, close-up, clicks and mouse buttons.
#pragma once

#include <QDateTime>
#include <QDateTimeEdit>
#include <QEvent>

class QCalendarWidget;
class QCheckBox;

class TextFieldDatePicker : public QDateTimeEdit
{
    Q_OBJECT

public:
    // The picker's format codes; Custom shows customFormat().
    enum FormatCode { LongDate = 0, ShortDate = 1, Time = 2, Custom = 3 };
    // Picker attributes addressed by number, as the field forwards them.
    enum Attribute {
        CalendarBackColor = 1,
        CalendarForeColor = 2,
        CalendarTitleBackColor = 3,
        CalendarTitleForeColor = 4,
        CalendarTrailingForeColor = 5,
    };

    explicit TextFieldDatePicker(QWidget* parent = nullptr);

    quint32 calendarColor(Attribute attribute) const;
    void setCalendarColor(Attribute attribute, quint32 oleColor);

    // A check box before the date lets the user leave the date unset.
    bool checkBox() const { return checkBox_; }
    void setCheckBox(bool shown);
    // False while the check box is shown and cleared; the date then reads as unset.
    bool isDateSet() const;
    QString customFormat() const { return customFormat_; }
    void setCustomFormat(const QString& format);
    int formatCode() const { return formatCode_; }
    void setFormatCode(int code);
    bool upDown() const { return !calendarPopup(); }
    void setUpDown(bool upDown) { setCalendarPopup(!upDown); }

    // The Qt display format of a picker custom format ("tt" is the AM/PM marker).
    static QString qtFormat(const QString& customFormat);

signals:
    // Before the calendar opens from a press on the drop-down button; as it opens when
    // the keyboard opens it.
    void dropDown();
    void closeUp();
    void clicked();
    void mouseDown(int button, int shift, double x, double y);
    void mouseUp(int button, int shift, double x, double y);
    // The user set or cleared the date with the check box.
    void dateSetChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyDisplayFormat();
    void watchCalendar();
    void reportMouse(QEvent::Type type, const QMouseEvent& event, QPointF position);
    void applyCalendarColors();
    void announceDropDown();
    void placeDateCheck();
    bool isOnDropDownButton(QPointF position) const;

    quint32 calendarColors_[5] = { 0x80000005, 0x80000012, 0x8000000F, 0x80000012, 0x80000011 };
    bool checkBox_ = false;
    QCheckBox* dateCheck_ = nullptr; // made when first shown
    QString customFormat_ = QStringLiteral("dd/MM/yyyy");
    int formatCode_ = Custom;
    // Made while the picker still has a date format, so that it exists whatever the
    // format and style become later.
    QCalendarWidget* calendar_ = nullptr;
    QObject* watchedPopup_ = nullptr;
    // DropDown was raised for the calendar now opening or open.
    bool dropDownAnnounced_ = false;
};
