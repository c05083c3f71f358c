// A data-entry field typed as text, text with numbers, number, currency, logical or date:
// a text box, a check box and a date picker stacked on one surface, of which the data
// type shows one. The text box gets a focus colour, whole-text selection on entry, case
// conversion and per-type keystroke filtering.
#pragma once

#include "ZorTextEvents.h"
#include "zorvantcontrols_export.h"

#include "frame/ZorvantEnums.h"
#include "host/OleColor.h"

#include <QDateTime>
#include <QFont>
#include <QPixmap>
#include <optional>

enum class TextFieldEditor;

namespace host {
template <typename Control> class PropertyTable;
}

class QAction;
class QCheckBox;
class QMenu;
class TextFieldBox;
class TextFieldDatePicker;

class ZORVANTCONTROLS_EXPORT ZorText : public ZorTextEvents
{
    Q_OBJECT

public:
    static constexpr host::OleColor DefaultFocusColor = 0x00C0E0FF;
    static constexpr const char* DefaultText = "Zorvant TextBox";
    static constexpr ZorDataType DefaultDataType = ZorDataType::TextWithNumbers;
    static constexpr ZorTextCase DefaultTextCase = ZorTextCase::Normal;
    static constexpr const char* DefaultCurrencySymbol = "Rs.";

    explicit ZorText(QWidget* parent = nullptr);
    ~ZorText() override;

    QString Text() const { return rememberedText_; }
    void setText(const QString& value);
    int Alignment() const;
    void setAlignment(int value);
    int Appearance() const;
    void setAppearance(int value);
    bool AutoRedraw() const { return autoRedraw_; }
    void setAutoRedraw(bool value);
    host::OleColor BackColor() const;
    void setBackColor(host::OleColor value);
    int BackStyle() const { return backStyle_; }
    void setBackStyle(int value);
    host::OleColor CalendarBackColor() const;
    void setCalendarBackColor(host::OleColor value);
    host::OleColor CalendarForeColor() const;
    void setCalendarForeColor(host::OleColor value);
    host::OleColor CalendarTitleBackColor() const;
    void setCalendarTitleBackColor(host::OleColor value);
    host::OleColor CalendarTitleForeColor() const;
    void setCalendarTitleForeColor(host::OleColor value);
    host::OleColor CalendarTrailingForeColor() const;
    void setCalendarTrailingForeColor(host::OleColor value);
    QString Caption() const;
    void setCheckCaption(const QString& value);
    bool CausesValidation() const;
    void setCausesValidation(bool value);
    bool CheckBox() const;
    void setCheckBox(bool value);
    QString CustomFormat() const;
    void setCustomFormat(const QString& value);
    QPixmap DisabledPicture() const { return disabledPicture_; }
    void setDisabledPicture(const QPixmap& value);
    // The surface's own enabled state.
    bool Enabled() const;
    void setEnabled(bool value);
    host::OleColor FillColor() const { return fillColor_; }
    void setFillColor(host::OleColor value);
    qint16 FillStyle() const { return fillStyle_; }
    void setFillStyle(qint16 value);
    QFont Font() const;
    void setFont(const QFont& value);
    bool FontBold() const;
    void setFontBold(bool value);
    bool FontItalic() const;
    void setFontItalic(bool value);
    QString FontName() const;
    void setFontName(const QString& value);
    float FontSize() const;
    void setFontSize(float value);
    bool FontStrikethru() const;
    void setFontStrikethru(bool value);
    bool FontTransparent() const { return fontTransparent_; }
    void setFontTransparent(bool value);
    bool FontUnderline() const;
    void setFontUnderline(bool value);
    host::OleColor ForeColor() const;
    void setForeColor(host::OleColor value);
    int Format() const;
    void setFormat(int value);
    QDateTime MaxDate() const;
    void setMaxDate(const QDateTime& value);
    int MaxLength() const;
    void setMaxLength(int value);
    QDateTime MinDate() const;
    void setMinDate(const QDateTime& value);
    QPixmap MouseIcon() const { return mouseIcon_; }
    void setMouseIcon(const QPixmap& value);
    qint16 MousePointer() const { return mousePointer_; }
    void setMousePointer(qint16 value);
    QString PasswordChar() const;
    void setPasswordChar(const QString& value);
    qint16 ScrollBars() const { return 0; }
    int SelLength() const;
    void setSelLength(int value);
    int SelStart() const;
    void setSelStart(int value);
    QString SelText() const;
    void setSelText(const QString& value);
    QString ToolTipText() const;
    void setToolTipText(const QString& value);
    bool UpDown() const;
    void setUpDown(bool value);
    // The check box state: 0 cleared, 1 checked, 2 greyed.
    qint16 Value() const;
    void setValue(qint16 value);
    int DataType() const { return dataType_; }
    void setDataType(int value);
    int TextCase() const { return textCase_; }
    void setTextCase(int value);
    host::OleColor FocusColor() const { return focusColor_; }
    void setFocusColor(host::OleColor value);
    QString CurrencySymbol() const { return currencySymbol_; }
    void setCurrencySymbol(const QString& value);
    qint16 BorderStyle() const;
    void setBorderStyle(qint16 value);

    Q_INVOKABLE bool CanPropertyChange(const QString& PropertyName) const;
    // Shows Menu at X, Y (twips on the surface; the pointer position when omitted).
    // Flags 4 centres and 8 right-aligns it on that point; DefaultMenu is shown as the
    // default item.
    Q_INVOKABLE void PopupMenu(QMenu* Menu, int Flags = 0, const QVariant& X = QVariant(),
        const QVariant& Y = QVariant(), QAction* DefaultMenu = nullptr);
    Q_INVOKABLE void TextRefresh();
    // Height and width of the string in twips, in the surface's own font.
    Q_INVOKABLE float TextHeight(const QString& str) const;
    Q_INVOKABLE float TextWidth(const QString& str) const;

    void InitProperties() override;
    void ReadProperties(host::PropertyBag& bag) override;
    void WriteProperties(host::PropertyBag& bag) override;
    // The published members in slot order (the default interface).
    static const host::MemberTable& publishedMembers();
    const host::MemberTable& memberTable() const override;

    // The inner widgets, for hosts and tests that look at them.
    TextFieldBox* textBox() const { return textBox_; }
    QCheckBox* checkBox() const { return checkBox_; }
    TextFieldDatePicker* datePicker() const { return datePicker_; }
    // The name assistive tools give the field and its text box and date picker: what
    // the field is for on its form, for example "Record number".
    void setPurpose(const QString& name);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    static const host::PropertyTable<ZorText>& properties();

    void ShowDataTypeEditor();
    // The widget that edits the value for an editor kind; focus given to the field
    // goes to the one shown, so that Tab stops there whatever the data type.
    QWidget* editorWidget(TextFieldEditor editor) const;
    void changeTextBoxFont(const std::function<void(QFont&)>& change);
    void applyBackStyle();

    void onTextBoxChanged(const QString& text);
    void onTextBoxEntered(bool byUser);
    void onTextBoxLeft();
    void onKeyDown(int& keyCode, int& shift);
    void onKeyPressed(int& keyAscii);
    void onKeyUp(int& keyCode, int& shift);
    void onValidating(bool& cancel);
    void onDatePickerChanged();
    void onCheckBoxClicked();
    void onDatePickerMouse(bool down, int button, int shift, double x, double y);

    TextFieldBox* textBox_;
    QCheckBox* checkBox_;
    TextFieldDatePicker* datePicker_;

    QString rememberedText_;
    int dataType_;
    int textCase_;
    host::OleColor focusColor_;
    QString currencySymbol_;
    std::optional<host::OleColor> colorOnEntry_;

    bool autoRedraw_ = false;
    int backStyle_ = 1;
    host::OleColor fillColor_ = 0;
    qint16 fillStyle_ = 1;
    bool fontTransparent_ = true;
    QPixmap disabledPicture_;
    QPixmap mouseIcon_;
    qint16 mousePointer_ = 0;
};
