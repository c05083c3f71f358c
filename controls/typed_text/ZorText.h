// A data-entry field typed as text, text with numbers, number, currency, logical or date:
// a text box, a check box and a date picker stacked on one surface, of which the data
// type shows one. The text box gets a focus colour, whole-text selection on entry, case
// conversion and per-type keystroke filtering.
#pragma once

#include "ZorTextEvents.h"

#include "host/OleColor.h"

#include <QDateTime>
#include <QFont>
#include <QPixmap>
#include <optional>

class QAction;
class QCheckBox;
class QMenu;
class TextFieldBox;
class TextFieldDatePicker;

class ZorText : public ZorTextEvents
{
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(int Alignment READ Alignment WRITE setAlignment)
    Q_PROPERTY(int Appearance READ Appearance WRITE setAppearance)
    Q_PROPERTY(bool AutoRedraw READ AutoRedraw WRITE setAutoRedraw)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(int BackStyle READ BackStyle WRITE setBackStyle)
    Q_PROPERTY(quint32 CalendarBackColor READ CalendarBackColor WRITE setCalendarBackColor)
    Q_PROPERTY(quint32 CalendarForeColor READ CalendarForeColor WRITE setCalendarForeColor)
    Q_PROPERTY(
        quint32 CalendarTitleBackColor READ CalendarTitleBackColor WRITE setCalendarTitleBackColor)
    Q_PROPERTY(
        quint32 CalendarTitleForeColor READ CalendarTitleForeColor WRITE setCalendarTitleForeColor)
    Q_PROPERTY(quint32 CalendarTrailingForeColor READ CalendarTrailingForeColor WRITE
            setCalendarTrailingForeColor)
    Q_PROPERTY(QString Caption READ Caption)
    // Write only to hosts (the member table has no read slot for it).
    Q_PROPERTY(QString CheckCaption READ Caption WRITE setCheckCaption)
    Q_PROPERTY(bool CausesValidation READ CausesValidation WRITE setCausesValidation)
    Q_PROPERTY(bool CheckBox READ CheckBox WRITE setCheckBox)
    Q_PROPERTY(QString CustomFormat READ CustomFormat WRITE setCustomFormat)
    Q_PROPERTY(QPixmap DisabledPicture READ DisabledPicture WRITE setDisabledPicture)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
    Q_PROPERTY(quint32 FillColor READ FillColor WRITE setFillColor)
    Q_PROPERTY(qint16 FillStyle READ FillStyle WRITE setFillStyle)
    Q_PROPERTY(QFont Font READ Font WRITE setFont)
    Q_PROPERTY(bool FontBold READ FontBold WRITE setFontBold)
    Q_PROPERTY(bool FontItalic READ FontItalic WRITE setFontItalic)
    Q_PROPERTY(QString FontName READ FontName WRITE setFontName)
    Q_PROPERTY(float FontSize READ FontSize WRITE setFontSize)
    Q_PROPERTY(bool FontStrikethru READ FontStrikethru WRITE setFontStrikethru)
    Q_PROPERTY(bool FontTransparent READ FontTransparent WRITE setFontTransparent)
    Q_PROPERTY(bool FontUnderline READ FontUnderline WRITE setFontUnderline)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(int Format READ Format WRITE setFormat)
    Q_PROPERTY(QDateTime MaxDate READ MaxDate WRITE setMaxDate)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE setMaxLength)
    Q_PROPERTY(QDateTime MinDate READ MinDate WRITE setMinDate)
    Q_PROPERTY(QPixmap MouseIcon READ MouseIcon WRITE setMouseIcon)
    Q_PROPERTY(qint16 MousePointer READ MousePointer WRITE setMousePointer)
    Q_PROPERTY(QString PasswordChar READ PasswordChar WRITE setPasswordChar)
    Q_PROPERTY(qint16 ScrollBars READ ScrollBars)
    Q_PROPERTY(int SelLength READ SelLength WRITE setSelLength)
    Q_PROPERTY(int SelStart READ SelStart WRITE setSelStart)
    Q_PROPERTY(QString SelText READ SelText WRITE setSelText)
    Q_PROPERTY(QString ToolTipText READ ToolTipText WRITE setToolTipText)
    Q_PROPERTY(bool UpDown READ UpDown WRITE setUpDown)
    Q_PROPERTY(qint16 Value READ Value WRITE setValue)
    Q_PROPERTY(int DataType READ DataType WRITE setDataType)
    Q_PROPERTY(int TextCase READ TextCase WRITE setTextCase)
    Q_PROPERTY(quint32 FocusColor READ FocusColor WRITE setFocusColor)
    Q_PROPERTY(QString CurrencySymbol READ CurrencySymbol WRITE setCurrencySymbol)
    Q_PROPERTY(qint16 BorderStyle READ BorderStyle WRITE setBorderStyle)

public:
    static constexpr host::OleColor DefaultFocusColor = 0x00C0E0FF;

    explicit ZorText(QWidget* parent = nullptr);
    ~ZorText() override;

    QString Text() const { return m_rememberedText; }
    void setText(const QString& value);
    int Alignment() const;
    void setAlignment(int value);
    int Appearance() const;
    void setAppearance(int value);
    bool AutoRedraw() const { return m_autoRedraw; }
    void setAutoRedraw(bool value);
    host::OleColor BackColor() const;
    void setBackColor(host::OleColor value);
    int BackStyle() const { return m_backStyle; }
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
    QPixmap DisabledPicture() const { return m_disabledPicture; }
    void setDisabledPicture(const QPixmap& value);
    // The surface's own enabled state.
    bool Enabled() const;
    void setEnabled(bool value);
    host::OleColor FillColor() const { return m_fillColor; }
    void setFillColor(host::OleColor value);
    qint16 FillStyle() const { return m_fillStyle; }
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
    bool FontTransparent() const { return m_fontTransparent; }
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
    QPixmap MouseIcon() const { return m_mouseIcon; }
    void setMouseIcon(const QPixmap& value);
    qint16 MousePointer() const { return m_mousePointer; }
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
    int DataType() const { return m_dataType; }
    void setDataType(int value);
    int TextCase() const { return m_textCase; }
    void setTextCase(int value);
    host::OleColor FocusColor() const { return m_focusColor; }
    void setFocusColor(host::OleColor value);
    QString CurrencySymbol() const { return m_currencySymbol; }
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
    const host::MemberTable& memberTable() const override;

    // The inner widgets, for hosts and tests that look at them.
    TextFieldBox* textBox() const { return m_textBox; }
    QCheckBox* checkBox() const { return m_checkBox; }
    TextFieldDatePicker* datePicker() const { return m_datePicker; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    friend class ZorTextStore;

    void ShowDataTypeEditor();
    void changeTextBoxFont(const std::function<void(QFont&)>& change);
    void applyBackStyle();

    void onTextBoxChanged(const QString& text);
    void onTextBoxEntered();
    void onTextBoxLeft();
    void onKeyDown(int& keyCode, int& shift);
    void onKeyPressed(int& keyAscii);
    void onKeyUp(int& keyCode, int& shift);
    void onValidating(bool& cancel);
    void onDatePickerChanged();
    void onCheckBoxClicked();
    void onDatePickerMouse(bool down, int button, int shift, double x, double y);

    TextFieldBox* m_textBox;
    QCheckBox* m_checkBox;
    TextFieldDatePicker* m_datePicker;

    QString m_rememberedText;
    int m_dataType;
    int m_textCase;
    host::OleColor m_focusColor;
    QString m_currencySymbol;
    std::optional<host::OleColor> m_colorOnEntry;

    bool m_autoRedraw = false;
    int m_backStyle = 1;
    host::OleColor m_fillColor = 0;
    qint16 m_fillStyle = 1;
    bool m_fontTransparent = true;
    QPixmap m_disabledPicture;
    QPixmap m_mouseIcon;
    qint16 m_mousePointer = 0;
};
