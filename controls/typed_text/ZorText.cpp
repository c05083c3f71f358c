#include "ZorText.h"

#include "DataTypePresentation.h"
#include "KeystrokeRules.h"
#include "TextFieldBox.h"
#include "TextFieldDatePicker.h"
#include "TextFieldMessages.h"
#include "host/PropertyTable.h"

#include "frame/ControlRegistrar.h"
#include "host/MousePointer.h"
#include "host/Twips.h"
#include "resize_frame/TwipPlacement.h"

#include <QCheckBox>
#include <QCursor>
#include <QFontMetricsF>
#include <QMenu>
#include <QMouseEvent>

namespace {

const zor::ControlRegistrar<ZorText> registrar;

// Host events carry 16-bit codes; characters above 0x7FFF travel as negative numbers.
short toShort(int code)
{
    return short(quint16(code));
}

int fromShort(short code)
{
    return int(quint16(code));
}

short mouseButtons(Qt::MouseButtons buttons)
{
    return short((buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0)
        | (buttons & Qt::MiddleButton ? 4 : 0));
}

short shiftState(Qt::KeyboardModifiers modifiers)
{
    return short((modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0)
        | (modifiers & Qt::AltModifier ? 4 : 0));
}

} // namespace

ZorText::ZorText(QWidget* parent)
    : ZorTextEvents(parent)
    , m_textBox(new TextFieldBox(this))
    , m_checkBox(new QCheckBox(QStringLiteral("Check1"), this))
    , m_datePicker(new TextFieldDatePicker(this))
    , m_rememberedText(DefaultText)
    , m_dataType(int(DefaultDataType))
    , m_textCase(int(DefaultTextCase))
    , m_focusColor(DefaultFocusColor)
    , m_currencySymbol(DefaultCurrencySymbol)
{
    m_textBox->setObjectName(QStringLiteral("Text1"));
    m_checkBox->setObjectName(QStringLiteral("Check1"));
    m_datePicker->setObjectName(QStringLiteral("DTPicker1"));
    for (QWidget* inner : { static_cast<QWidget*>(m_textBox), static_cast<QWidget*>(m_checkBox),
             static_cast<QWidget*>(m_datePicker) }) {
        markOwnWidget(inner);
    }
    setFocusProxy(m_textBox);
    setMouseTracking(true);
    resize(Twips::toPixels(1455, this), Twips::toPixels(285, this));

    connect(m_textBox, &QLineEdit::textChanged, this, &ZorText::onTextBoxChanged);
    connect(m_textBox, &TextFieldBox::focusEntered, this, &ZorText::onTextBoxEntered);
    connect(m_textBox, &TextFieldBox::focusLeft, this, &ZorText::onTextBoxLeft);
    connect(m_textBox, &TextFieldBox::keyDown, this, &ZorText::onKeyDown);
    connect(m_textBox, &TextFieldBox::keyPressed, this, &ZorText::onKeyPressed);
    connect(m_textBox, &TextFieldBox::keyUp, this, &ZorText::onKeyUp);
    connect(m_textBox, &TextFieldBox::validating, this, &ZorText::onValidating);
    connect(m_checkBox, &QCheckBox::clicked, this, &ZorText::onCheckBoxClicked);
    connect(m_datePicker, &QDateTimeEdit::dateTimeChanged, this, &ZorText::onDatePickerChanged);
    connect(m_datePicker, &TextFieldDatePicker::clicked, this, [this] { emit Click(); });
    connect(m_datePicker, &TextFieldDatePicker::dropDown, this, [this] { emit DropDown(); });
    connect(m_datePicker, &TextFieldDatePicker::closeUp, this, [this] { emit CloseUp(); });
    connect(m_datePicker, &TextFieldDatePicker::mouseDown, this,
        [this](int button, int shift, double x, double y) {
            onDatePickerMouse(true, button, shift, x, y);
        });
    connect(m_datePicker, &TextFieldDatePicker::mouseUp, this,
        [this](int button, int shift, double x, double y) {
            onDatePickerMouse(false, button, shift, x, y);
        });
    ShowDataTypeEditor();
}

ZorText::~ZorText() = default;

// --- lifecycle ---------------------------------------------------------------------

void ZorText::InitProperties()
{
    ZorTextEvents::InitProperties();
    m_rememberedText = DefaultText;
    m_dataType = int(DefaultDataType);
    m_textCase = int(DefaultTextCase);
    m_focusColor = DefaultFocusColor;
    m_currencySymbol = DefaultCurrencySymbol;
    m_rememberedText = AmbientDisplayName();
    // Only the face: size and style stay as the text box was designed.
    QFont font = m_textBox->font();
    font.setFamily(AmbientFont().family());
    m_textBox->setFont(font);
    ShowDataTypeEditor();
}

void ZorText::ReadProperties(host::PropertyBag& bag)
{
    ZorTextEvents::ReadProperties(bag);
    properties().restore(*this, bag);
}

void ZorText::WriteProperties(host::PropertyBag& bag)
{
    ZorTextEvents::WriteProperties(bag);
    properties().save(*this, bag);
}

void ZorText::ShowDataTypeEditor()
{
    m_textBox->hide();
    m_checkBox->hide();
    m_datePicker->hide();
    switch (DataTypePresentation::editorFor(m_dataType)) {
    case TextFieldEditor::CheckBox:
        m_checkBox->show();
        break;
    case TextFieldEditor::DatePicker:
        m_datePicker->show();
        break;
    case TextFieldEditor::TextBox:
        m_textBox->show();
        break;
    }
}

void ZorText::resizeEvent(QResizeEvent* event)
{
    ZorTextEvents::resizeEvent(event);
    const QRect inner = contentsRect();
    m_textBox->setGeometry(inner);
    m_datePicker->setGeometry(inner);
    m_checkBox->setGeometry(inner);
}

// --- own state -----------------------------------------------------------------------

void ZorText::setText(const QString& value)
{
    // The text box reports its change first, so a Change handler already reads the new
    // text; the remembered text is then set even when the box had that text already.
    m_textBox->setText(value);
    m_rememberedText = value;
    emit PropertyChanged(QStringLiteral("Text"));
}

void ZorText::setDataType(int value)
{
    m_dataType = value;
    const DataTypePresentation presentation
        = DataTypePresentation::forDataType(value, m_currencySymbol);
    m_textBox->setText(presentation.startingText);
    m_textBox->setAlignmentCode(presentation.alignment);
    m_textBox->setVisible(presentation.editor == TextFieldEditor::TextBox);
    m_datePicker->setVisible(presentation.editor == TextFieldEditor::DatePicker);
    m_checkBox->setVisible(presentation.editor == TextFieldEditor::CheckBox);
    emit PropertyChanged(QStringLiteral("DataType"));
}

void ZorText::setTextCase(int value)
{
    m_textCase = value;
    emit PropertyChanged(QStringLiteral("TextCase"));
}

void ZorText::setFocusColor(host::OleColor value)
{
    m_focusColor = value;
    emit PropertyChanged(QStringLiteral("FocusColor"));
}

void ZorText::setCurrencySymbol(const QString& value)
{
    m_currencySymbol = value;
    emit PropertyChanged(QStringLiteral("CurrencySymbol"));
}

// --- text box --------------------------------------------------------------------------

int ZorText::Alignment() const
{
    return m_textBox->alignmentCode();
}

void ZorText::setAlignment(int value)
{
    m_textBox->setAlignmentCode(qint16(value));
    emit PropertyChanged(QStringLiteral("Alignment"));
}

int ZorText::Appearance() const
{
    return m_textBox->appearance();
}

void ZorText::setAppearance(int value)
{
    m_textBox->setAppearance(value);
    emit PropertyChanged(QStringLiteral("Appearance"));
}

host::OleColor ZorText::BackColor() const
{
    return m_textBox->backColor();
}

void ZorText::setBackColor(host::OleColor value)
{
    m_textBox->setBackColor(value);
    emit PropertyChanged(QStringLiteral("BackColor"));
}

qint16 ZorText::BorderStyle() const
{
    return qint16(m_textBox->borderStyle());
}

void ZorText::setBorderStyle(qint16 value)
{
    m_textBox->setBorderStyle(value);
    emit PropertyChanged(QStringLiteral("BorderStyle"));
}

bool ZorText::CausesValidation() const
{
    return m_textBox->causesValidation();
}

void ZorText::setCausesValidation(bool value)
{
    m_textBox->setCausesValidation(value);
    emit PropertyChanged(QStringLiteral("CausesValidation"));
}

QFont ZorText::Font() const
{
    return m_textBox->font();
}

void ZorText::setFont(const QFont& value)
{
    m_textBox->setFont(value);
    emit PropertyChanged(QStringLiteral("Font"));
}

void ZorText::changeTextBoxFont(const std::function<void(QFont&)>& change)
{
    QFont font = m_textBox->font();
    change(font);
    m_textBox->setFont(font);
}

bool ZorText::FontBold() const
{
    return m_textBox->font().bold();
}

void ZorText::setFontBold(bool value)
{
    changeTextBoxFont([value](QFont& font) { font.setBold(value); });
    emit PropertyChanged(QStringLiteral("FontBold"));
}

bool ZorText::FontItalic() const
{
    return m_textBox->font().italic();
}

void ZorText::setFontItalic(bool value)
{
    changeTextBoxFont([value](QFont& font) { font.setItalic(value); });
    emit PropertyChanged(QStringLiteral("FontItalic"));
}

QString ZorText::FontName() const
{
    return m_textBox->font().family();
}

void ZorText::setFontName(const QString& value)
{
    // An empty name (a store without the key) keeps the face the box has.
    if (!value.isEmpty())
        changeTextBoxFont([&value](QFont& font) { font.setFamily(value); });
    emit PropertyChanged(QStringLiteral("FontName"));
}

float ZorText::FontSize() const
{
    return float(m_textBox->font().pointSizeF());
}

void ZorText::setFontSize(float value)
{
    // A size of 0 or less (a store without the key) keeps the size the box has.
    if (value > 0)
        changeTextBoxFont([value](QFont& font) { font.setPointSizeF(value); });
    emit PropertyChanged(QStringLiteral("FontSize"));
}

bool ZorText::FontStrikethru() const
{
    return m_textBox->font().strikeOut();
}

void ZorText::setFontStrikethru(bool value)
{
    changeTextBoxFont([value](QFont& font) { font.setStrikeOut(value); });
    emit PropertyChanged(QStringLiteral("FontStrikethru"));
}

bool ZorText::FontUnderline() const
{
    return m_textBox->font().underline();
}

void ZorText::setFontUnderline(bool value)
{
    changeTextBoxFont([value](QFont& font) { font.setUnderline(value); });
    emit PropertyChanged(QStringLiteral("FontUnderline"));
}

host::OleColor ZorText::ForeColor() const
{
    return m_textBox->foreColor();
}

void ZorText::setForeColor(host::OleColor value)
{
    m_textBox->setForeColor(value);
    emit PropertyChanged(QStringLiteral("ForeColor"));
}

int ZorText::MaxLength() const
{
    return m_textBox->lengthLimit();
}

void ZorText::setMaxLength(int value)
{
    m_textBox->setLengthLimit(value);
    emit PropertyChanged(QStringLiteral("MaxLength"));
}

QString ZorText::PasswordChar() const
{
    return m_textBox->passwordChar();
}

void ZorText::setPasswordChar(const QString& value)
{
    m_textBox->setPasswordChar(value);
    emit PropertyChanged(QStringLiteral("PasswordChar"));
}

int ZorText::SelLength() const
{
    return m_textBox->selectionLength();
}

void ZorText::setSelLength(int value)
{
    m_textBox->setSelection(SelStart(), value);
    emit PropertyChanged(QStringLiteral("SelLength"));
}

int ZorText::SelStart() const
{
    return m_textBox->hasSelectedText() ? m_textBox->selectionStart() : m_textBox->cursorPosition();
}

void ZorText::setSelStart(int value)
{
    m_textBox->setCursorPosition(value);
    emit PropertyChanged(QStringLiteral("SelStart"));
}

QString ZorText::SelText() const
{
    return m_textBox->selectedText();
}

void ZorText::setSelText(const QString& value)
{
    m_textBox->replaceSelection(value);
    emit PropertyChanged(QStringLiteral("SelText"));
}

QString ZorText::ToolTipText() const
{
    return m_textBox->toolTip();
}

void ZorText::setToolTipText(const QString& value)
{
    m_textBox->setToolTip(value);
    emit PropertyChanged(QStringLiteral("ToolTipText"));
}

// --- date picker -----------------------------------------------------------------------

host::OleColor ZorText::CalendarBackColor() const
{
    return m_datePicker->calendarColor(TextFieldDatePicker::CalendarBackColor);
}

void ZorText::setCalendarBackColor(host::OleColor value)
{
    m_datePicker->setCalendarColor(TextFieldDatePicker::CalendarBackColor, value);
    emit PropertyChanged(QStringLiteral("CalendarBackColor"));
}

host::OleColor ZorText::CalendarForeColor() const
{
    return m_datePicker->calendarColor(TextFieldDatePicker::CalendarForeColor);
}

void ZorText::setCalendarForeColor(host::OleColor value)
{
    m_datePicker->setCalendarColor(TextFieldDatePicker::CalendarForeColor, value);
    emit PropertyChanged(QStringLiteral("CalendarForeColor"));
}

host::OleColor ZorText::CalendarTitleBackColor() const
{
    return m_datePicker->calendarColor(TextFieldDatePicker::CalendarTitleBackColor);
}

void ZorText::setCalendarTitleBackColor(host::OleColor value)
{
    m_datePicker->setCalendarColor(TextFieldDatePicker::CalendarTitleBackColor, value);
    emit PropertyChanged(QStringLiteral("CalendarTitleBackColor"));
}

host::OleColor ZorText::CalendarTitleForeColor() const
{
    return m_datePicker->calendarColor(TextFieldDatePicker::CalendarTitleForeColor);
}

void ZorText::setCalendarTitleForeColor(host::OleColor value)
{
    m_datePicker->setCalendarColor(TextFieldDatePicker::CalendarTitleForeColor, value);
    emit PropertyChanged(QStringLiteral("CalendarTitleForeColor"));
}

host::OleColor ZorText::CalendarTrailingForeColor() const
{
    return m_datePicker->calendarColor(TextFieldDatePicker::CalendarTrailingForeColor);
}

void ZorText::setCalendarTrailingForeColor(host::OleColor value)
{
    m_datePicker->setCalendarColor(TextFieldDatePicker::CalendarTrailingForeColor, value);
    emit PropertyChanged(QStringLiteral("CalendarTrailingForeColor"));
}

bool ZorText::CheckBox() const
{
    return m_datePicker->checkBox();
}

void ZorText::setCheckBox(bool value)
{
    m_datePicker->setCheckBox(value);
    emit PropertyChanged(QStringLiteral("CheckBox"));
}

QString ZorText::CustomFormat() const
{
    return m_datePicker->customFormat();
}

void ZorText::setCustomFormat(const QString& value)
{
    m_datePicker->setCustomFormat(value);
    emit PropertyChanged(QStringLiteral("CustomFormat"));
}

int ZorText::Format() const
{
    return m_datePicker->formatCode();
}

void ZorText::setFormat(int value)
{
    m_datePicker->setFormatCode(value);
    emit PropertyChanged(QStringLiteral("Format"));
}

QDateTime ZorText::MaxDate() const
{
    return m_datePicker->maximumDateTime();
}

void ZorText::setMaxDate(const QDateTime& value)
{
    m_datePicker->setMaximumDateTime(value);
    emit PropertyChanged(QStringLiteral("MaxDate"));
}

QDateTime ZorText::MinDate() const
{
    return m_datePicker->minimumDateTime();
}

void ZorText::setMinDate(const QDateTime& value)
{
    m_datePicker->setMinimumDateTime(value);
    emit PropertyChanged(QStringLiteral("MinDate"));
}

bool ZorText::UpDown() const
{
    return m_datePicker->upDown();
}

void ZorText::setUpDown(bool value)
{
    m_datePicker->setUpDown(value);
    emit PropertyChanged(QStringLiteral("UpDown"));
}

// --- check box -------------------------------------------------------------------------

QString ZorText::Caption() const
{
    return m_checkBox->text();
}

void ZorText::setCheckCaption(const QString& value)
{
    m_checkBox->setText(value);
    emit PropertyChanged(QStringLiteral("Caption"));
}

void ZorText::setDisabledPicture(const QPixmap& value)
{
    m_disabledPicture = value;
    emit PropertyChanged(QStringLiteral("DisabledPicture"));
}

qint16 ZorText::Value() const
{
    switch (m_checkBox->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

void ZorText::setValue(qint16 value)
{
    // Greyed is a state the program sets; a click by the user toggles between the other two.
    m_checkBox->setTristate(value == 2);
    m_checkBox->setCheckState(value == 1 ? Qt::Checked
            : value == 2                 ? Qt::PartiallyChecked
                                         : Qt::Unchecked);
    emit PropertyChanged(QStringLiteral("Value"));
}

// --- surface ---------------------------------------------------------------------------

void ZorText::setAutoRedraw(bool value)
{
    m_autoRedraw = value;
    emit PropertyChanged(QStringLiteral("AutoRedraw"));
}

void ZorText::setBackStyle(int value)
{
    m_backStyle = qint16(value);
    applyBackStyle();
    emit PropertyChanged(QStringLiteral("BackStyle"));
}

void ZorText::applyBackStyle()
{
    setAutoFillBackground(m_backStyle != 0);
}

bool ZorText::Enabled() const
{
    return !testAttribute(Qt::WA_ForceDisabled);
}

void ZorText::setEnabled(bool value)
{
    QWidget::setEnabled(value);
    emit PropertyChanged(QStringLiteral("Enabled"));
}

void ZorText::setFillColor(host::OleColor value)
{
    m_fillColor = value;
    emit PropertyChanged(QStringLiteral("FillColor"));
}

void ZorText::setFillStyle(qint16 value)
{
    m_fillStyle = value;
    emit PropertyChanged(QStringLiteral("FillStyle"));
}

void ZorText::setFontTransparent(bool value)
{
    m_fontTransparent = value;
    emit PropertyChanged(QStringLiteral("FontTransparent"));
}

void ZorText::setMouseIcon(const QPixmap& value)
{
    m_mouseIcon = value;
    host::MousePointer::apply(this, m_mousePointer, m_mouseIcon);
    emit PropertyChanged(QStringLiteral("MouseIcon"));
}

void ZorText::setMousePointer(qint16 value)
{
    m_mousePointer = value;
    host::MousePointer::apply(this, m_mousePointer, m_mouseIcon);
    emit PropertyChanged(QStringLiteral("MousePointer"));
}

// --- methods ---------------------------------------------------------------------------

bool ZorText::CanPropertyChange(const QString&) const
{
    return false;
}

void ZorText::PopupMenu(
    QMenu* Menu, int Flags, const QVariant& X, const QVariant& Y, QAction* DefaultMenu)
{
    if (!Menu)
        return;
    QPoint at = mapFromGlobal(QCursor::pos());
    if (X.isValid())
        at.setX(Twips::toPixels(X.toDouble(), this));
    if (Y.isValid())
        at.setY(Twips::toPixels(Y.toDouble(), this));
    const int width = Menu->sizeHint().width();
    if (Flags & 4)
        at.rx() -= width / 2;
    else if (Flags & 8)
        at.rx() -= width;
    if (DefaultMenu)
        Menu->setDefaultAction(DefaultMenu);
    Menu->exec(mapToGlobal(at));
}

void ZorText::TextRefresh()
{
    m_textBox->update();
}

float ZorText::TextHeight(const QString& str) const
{
    const QFontMetricsF metrics(QWidget::font());
    const int lines = std::max<qsizetype>(1, str.count(u'\n') + 1);
    return float(metrics.height() * lines * Twips::perPixel(this));
}

float ZorText::TextWidth(const QString& str) const
{
    const QFontMetricsF metrics(QWidget::font());
    qreal widest = 0;
    for (const QString& line : str.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return float(widest * Twips::perPixel(this));
}

// --- notifications of the inner widgets ----------------------------------------------

void ZorText::onTextBoxChanged(const QString& text)
{
    m_rememberedText = text;
    emit PropertyChanged(QStringLiteral("Text"));
    emit Change();
}

void ZorText::onTextBoxEntered()
{
    m_colorOnEntry = m_textBox->backColor();
    m_textBox->setBackColor(m_focusColor);
    m_textBox->setSelection(0, int(m_textBox->text().size()));
}

void ZorText::onTextBoxLeft()
{
    if (m_colorOnEntry)
        m_textBox->setBackColor(*m_colorOnEntry);
}

void ZorText::onKeyDown(int& keyCode, int& shift)
{
    short code = toShort(keyCode);
    short state = short(shift);
    emit KeyDown(code, state);
    keyCode = fromShort(code);
    shift = state;
}

void ZorText::onKeyUp(int& keyCode, int& shift)
{
    short code = toShort(keyCode);
    short state = short(shift);
    emit KeyUp(code, state);
    keyCode = fromShort(code);
    shift = state;
}

void ZorText::onKeyPressed(int& keyAscii)
{
    short code = toShort(keyAscii);
    emit KeyPress(code);
    const KeystrokeContext context { m_textBox->text(), m_textBox->selectionLength(),
        m_textBox->lengthLimit(), m_dataType, m_textCase };
    const KeystrokeVerdict verdict = KeystrokeRules::apply(fromShort(code), context);
    if (!verdict.message.isEmpty())
        TextFieldMessages::current().show(this, verdict.message);
    keyAscii = verdict.keyAscii;
}

void ZorText::onValidating(bool& cancel)
{
    emit Validate(cancel);
}

void ZorText::onDatePickerChanged()
{
    emit Change();
    emit PropertyChanged(QStringLiteral("Text"));
}

void ZorText::onCheckBoxClicked()
{
    emit Click();
    emit PropertyChanged(QStringLiteral("Text"));
}

void ZorText::onDatePickerMouse(bool down, int button, int shift, double x, double y)
{
    short buttonCode = short(button);
    short state = short(shift);
    float pointerX = float(x);
    float pointerY = float(y);
    if (down)
        emit MouseDown(buttonCode, state, pointerX, pointerY);
    else
        emit MouseUp(buttonCode, state, pointerX, pointerY);
}

void ZorText::mouseMoveEvent(QMouseEvent* event)
{
    short button = mouseButtons(event->buttons());
    short state = shiftState(event->modifiers());
    const double scale = Twips::perPixel(this);
    float x = float(event->position().x() * scale);
    float y = float(event->position().y() * scale);
    emit MouseMove(button, state, x, y);
}
