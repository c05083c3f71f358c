/*
 * Implements ZorText, one control holding a text box, a check box and a date picker over the same
 * contents rectangle, of which the data type chooses the one shown and given focus. Most
 * properties forward to the inner widget that holds them, then emit PropertyChanged with the
 * property's name; a few are only stored here. Signals of the inner widgets come back as host
 * events, with key and mouse values narrowed to shorts and mouse positions in twips. Key handlers
 * get the values by reference, and what the host's handler leaves in them is copied back; a key
 * press then also passes through KeystrokeRules, whose message goes to TextFieldMessages.
 */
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

// Exists only for its construction at static initialisation; nothing in this file refers to it
// again.
const zor::ControlRegistrar<ZorText> zorTextRegistrar;

// Host events carry 16-bit codes; characters above 0x7FFF travel as negative numbers.
short toShort(int code)
{
    // Keeps the low 16 bits: 8364 stays 8364, while 0x8000 becomes -32768.
    return short(quint16(code));
}

int fromShort(short code)
{
    // Reverses toShort through quint16, so -32768 reads back as 32768 and a negative short never
    // comes back as a negative int.
    return int(quint16(code));
}

short mouseButtons(Qt::MouseButtons buttons)
{
    // Takes the set of buttons held, not a single button, so a move with left and right held gives
    // 1 | 2 = 3.
    return short((buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0)
        | (buttons & Qt::MiddleButton ? 4 : 0));
}

short shiftState(Qt::KeyboardModifiers modifiers)
{
    return short((modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0)
        | (modifiers & Qt::AltModifier ? 4 : 0));
}

} // namespace

// The inner widgets are made in the initialiser list with this as their parent, so Qt deletes them
// with the control.
ZorText::ZorText(QWidget* parent)
    : ZorTextEvents(parent)
    , textBox_(new TextFieldBox(this))
    , checkBox_(new QCheckBox(QStringLiteral("Check1"), this))
    , datePicker_(new TextFieldDatePicker(this))
    , rememberedText_(DefaultText)
    , dataType_(int(DefaultDataType))
    , textCase_(int(DefaultTextCase))
    , focusColor_(DefaultFocusColor)
    , currencySymbol_(DefaultCurrencySymbol)
{
    textBox_->setObjectName(QStringLiteral("Text1"));
    checkBox_->setObjectName(QStringLiteral("Check1"));
    datePicker_->setObjectName(QStringLiteral("DTPicker1"));
    for (QWidget* inner : { static_cast<QWidget*>(textBox_), static_cast<QWidget*>(checkBox_),
             static_cast<QWidget*>(datePicker_) }) {
        markOwnWidget(inner);
    }
    // A first proxy only; ShowDataTypeEditor at the end of the constructor replaces it with the
    // editor the data type picks.
    setFocusProxy(textBox_);
    setMouseTracking(true);
    // The default size is 1455 by 285 twips, turned into pixels at this widget's resolution.
    resize(Twips::toPixels(1455, this), Twips::toPixels(285, this));

    // textChanged also fires for text set from code, so setText and setDataType raise Change too
    // whenever the box's text actually changes.
    connect(textBox_, &QLineEdit::textChanged, this, &ZorText::onTextBoxChanged);
    connect(textBox_, &TextFieldBox::focusEntered, this, &ZorText::onTextBoxEntered);
    connect(textBox_, &TextFieldBox::focusLeft, this, &ZorText::onTextBoxLeft);
    connect(textBox_, &TextFieldBox::keyDown, this, &ZorText::onKeyDown);
    connect(textBox_, &TextFieldBox::keyPressed, this, &ZorText::onKeyPressed);
    connect(textBox_, &TextFieldBox::keyUp, this, &ZorText::onKeyUp);
    connect(textBox_, &TextFieldBox::validating, this, &ZorText::onValidating);
    connect(checkBox_, &QCheckBox::clicked, this, &ZorText::onCheckBoxClicked);
    connect(datePicker_, &QDateTimeEdit::dateTimeChanged, this, &ZorText::onDatePickerChanged);
    // Setting or clearing the date with the picker's check box reports like a change of the date
    // itself.
    connect(datePicker_, &TextFieldDatePicker::dateSetChanged, this, &ZorText::onDatePickerChanged);
    connect(datePicker_, &TextFieldDatePicker::clicked, this, [this] { emit Click(); });
    connect(datePicker_, &TextFieldDatePicker::dropDown, this, [this] { emit DropDown(); });
    connect(datePicker_, &TextFieldDatePicker::closeUp, this, [this] { emit CloseUp(); });
    connect(datePicker_, &TextFieldDatePicker::mouseDown, this,
        [this](int button, int shift, double x, double y) {
            onDatePickerMouse(true, button, shift, x, y);
        });
    connect(datePicker_, &TextFieldDatePicker::mouseUp, this,
        [this](int button, int shift, double x, double y) {
            onDatePickerMouse(false, button, shift, x, y);
        });
    // Runs last so the editor of the starting data type is the one visible and focused.
    ShowDataTypeEditor();
}

ZorText::~ZorText() = default;

// --- lifecycle ---------------------------------------------------------------------

void ZorText::InitProperties()
{
    // The base class resets first, then this control's own fields return to their defaults, so a
    // reused control starts like a new one.
    ZorTextEvents::InitProperties();
    rememberedText_ = DefaultText;
    dataType_ = int(DefaultDataType);
    textCase_ = int(DefaultTextCase);
    focusColor_ = DefaultFocusColor;
    currencySymbol_ = DefaultCurrencySymbol;
    // The remembered text ends up as the ambient display name.
    rememberedText_ = AmbientDisplayName();
    // Only the face: size and style stay as the text box was designed.
    QFont font = textBox_->font();
    font.setFamily(AmbientFont().family());
    textBox_->setFont(font);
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
    // Hides all three and then shows only the editor DataTypePresentation::editorFor picks for
    // dataType_, which also becomes the focus proxy.
    textBox_->hide();
    checkBox_->hide();
    datePicker_->hide();
    QWidget* shown = editorWidget(DataTypePresentation::editorFor(dataType_));
    shown->show();
    setFocusProxy(shown);
}

QWidget* ZorText::editorWidget(TextFieldEditor editor) const
{
    switch (editor) {
    case TextFieldEditor::CheckBox:
        return checkBox_;
    case TextFieldEditor::DatePicker:
        return datePicker_;
    case TextFieldEditor::TextBox:
        break;
    }
    // TextBox and any value outside the switch both give the text box.
    return textBox_;
}

void ZorText::resizeEvent(QResizeEvent* event)
{
    ZorTextEvents::resizeEvent(event);
    // All three editors share the contents rectangle, so the hidden ones already have the right
    // geometry when a data type change shows them.
    const QRect inner = contentsRect();
    textBox_->setGeometry(inner);
    datePicker_->setGeometry(inner);
    checkBox_->setGeometry(inner);
}

// --- own state -----------------------------------------------------------------------

void ZorText::setText(const QString& value)
{
    // The text box reports its change first, so a Change handler already reads the new
    // text; the remembered text is then set even when the box had that text already.
    textBox_->setText(value);
    rememberedText_ = value;
    emit PropertyChanged(QStringLiteral("Text"));
}

void ZorText::setDataType(int value)
{
    dataType_ = value;
    const DataTypePresentation presentation
        = DataTypePresentation::forDataType(value, currencySymbol_);
    // If the starting text differs from the current text, this raises Change through
    // onTextBoxChanged.
    textBox_->setText(presentation.startingText);
    textBox_->setAlignmentCode(presentation.alignment);
    textBox_->setVisible(presentation.editor == TextFieldEditor::TextBox);
    datePicker_->setVisible(presentation.editor == TextFieldEditor::DatePicker);
    checkBox_->setVisible(presentation.editor == TextFieldEditor::CheckBox);
    // Keeps focus going to whichever editor is now visible.
    setFocusProxy(editorWidget(presentation.editor));
    emit PropertyChanged(QStringLiteral("DataType"));
}

void ZorText::setTextCase(int value)
{
    textCase_ = value;
    // Only stored; KeystrokeRules receives it with each key press.
    emit PropertyChanged(QStringLiteral("TextCase"));
}

void ZorText::setFocusColor(host::OleColor value)
{
    // Only stored; it paints the text box the next time it receives focus.
    focusColor_ = value;
    emit PropertyChanged(QStringLiteral("FocusColor"));
}

void ZorText::setCurrencySymbol(const QString& value)
{
    currencySymbol_ = value;
    emit PropertyChanged(QStringLiteral("CurrencySymbol"));
}

// --- text box --------------------------------------------------------------------------

int ZorText::Alignment() const
{
    return textBox_->alignmentCode();
}

void ZorText::setAlignment(int value)
{
    // Narrowed to 16 bits, so values outside -32768 to 32767 wrap.
    textBox_->setAlignmentCode(qint16(value));
    emit PropertyChanged(QStringLiteral("Alignment"));
}

int ZorText::Appearance() const
{
    return textBox_->appearance();
}

void ZorText::setAppearance(int value)
{
    textBox_->setAppearance(value);
    emit PropertyChanged(QStringLiteral("Appearance"));
}

host::OleColor ZorText::BackColor() const
{
    return textBox_->backColor();
}

void ZorText::setBackColor(host::OleColor value)
{
    textBox_->setBackColor(value);
    emit PropertyChanged(QStringLiteral("BackColor"));
}

qint16 ZorText::BorderStyle() const
{
    return qint16(textBox_->borderStyle());
}

void ZorText::setBorderStyle(qint16 value)
{
    textBox_->setBorderStyle(value);
    emit PropertyChanged(QStringLiteral("BorderStyle"));
}

bool ZorText::CausesValidation() const
{
    return textBox_->causesValidation();
}

void ZorText::setCausesValidation(bool value)
{
    textBox_->setCausesValidation(value);
    emit PropertyChanged(QStringLiteral("CausesValidation"));
}

void ZorText::setPurpose(const QString& name)
{
    // The check box is named by its own caption.
    for (QWidget* widget : { static_cast<QWidget*>(this), static_cast<QWidget*>(textBox_),
             static_cast<QWidget*>(datePicker_) })
        widget->setAccessibleName(name);
}

QFont ZorText::Font() const
{
    return textBox_->font();
}

void ZorText::setFont(const QFont& value)
{
    textBox_->setFont(value);
    emit PropertyChanged(QStringLiteral("Font"));
}

void ZorText::changeTextBoxFont(const std::function<void(QFont&)>& change)
{
    // The font is copied, changed and set back as a whole, since changing the copy alone leaves
    // the box unchanged.
    QFont font = textBox_->font();
    change(font);
    textBox_->setFont(font);
}

bool ZorText::FontBold() const
{
    return textBox_->font().bold();
}

void ZorText::setFontBold(bool value)
{
    changeTextBoxFont([value](QFont& font) { font.setBold(value); });
    emit PropertyChanged(QStringLiteral("FontBold"));
}

bool ZorText::FontItalic() const
{
    return textBox_->font().italic();
}

void ZorText::setFontItalic(bool value)
{
    changeTextBoxFont([value](QFont& font) { font.setItalic(value); });
    emit PropertyChanged(QStringLiteral("FontItalic"));
}

QString ZorText::FontName() const
{
    return textBox_->font().family();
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
    // QFont gives -1 when its size was set in pixels rather than points, and that -1 is returned
    // as it is.
    return float(textBox_->font().pointSizeF());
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
    return textBox_->font().strikeOut();
}

void ZorText::setFontStrikethru(bool value)
{
    changeTextBoxFont([value](QFont& font) { font.setStrikeOut(value); });
    emit PropertyChanged(QStringLiteral("FontStrikethru"));
}

bool ZorText::FontUnderline() const
{
    return textBox_->font().underline();
}

void ZorText::setFontUnderline(bool value)
{
    changeTextBoxFont([value](QFont& font) { font.setUnderline(value); });
    emit PropertyChanged(QStringLiteral("FontUnderline"));
}

host::OleColor ZorText::ForeColor() const
{
    return textBox_->foreColor();
}

void ZorText::setForeColor(host::OleColor value)
{
    textBox_->setForeColor(value);
    emit PropertyChanged(QStringLiteral("ForeColor"));
}

int ZorText::MaxLength() const
{
    return textBox_->lengthLimit();
}

void ZorText::setMaxLength(int value)
{
    textBox_->setLengthLimit(value);
    emit PropertyChanged(QStringLiteral("MaxLength"));
}

QString ZorText::PasswordChar() const
{
    return textBox_->passwordChar();
}

void ZorText::setPasswordChar(const QString& value)
{
    textBox_->setPasswordChar(value);
    emit PropertyChanged(QStringLiteral("PasswordChar"));
}

int ZorText::SelLength() const
{
    return textBox_->selectionLength();
}

void ZorText::setSelLength(int value)
{
    // The selection starts at SelStart: with the cursor at 3 and no selection, a length of 4
    // selects characters 3 to 6.
    textBox_->setSelection(SelStart(), value);
    emit PropertyChanged(QStringLiteral("SelLength"));
}

int ZorText::SelStart() const
{
    // The start of the selection if there is one, otherwise the cursor position.
    return textBox_->hasSelectedText() ? textBox_->selectionStart() : textBox_->cursorPosition();
}

void ZorText::setSelStart(int value)
{
    // Moving the cursor this way also clears any selection.
    textBox_->setCursorPosition(value);
    emit PropertyChanged(QStringLiteral("SelStart"));
}

QString ZorText::SelText() const
{
    return textBox_->selectedText();
}

void ZorText::setSelText(const QString& value)
{
    textBox_->replaceSelection(value);
    emit PropertyChanged(QStringLiteral("SelText"));
}

QString ZorText::ToolTipText() const
{
    return textBox_->toolTip();
}

void ZorText::setToolTipText(const QString& value)
{
    textBox_->setToolTip(value);
    emit PropertyChanged(QStringLiteral("ToolTipText"));
}

// --- date picker -----------------------------------------------------------------------

host::OleColor ZorText::CalendarBackColor() const
{
    return datePicker_->calendarColor(TextFieldDatePicker::CalendarBackColor);
}

void ZorText::setCalendarBackColor(host::OleColor value)
{
    // The picker stores the colour and repaints its calendar with it at once.
    datePicker_->setCalendarColor(TextFieldDatePicker::CalendarBackColor, value);
    emit PropertyChanged(QStringLiteral("CalendarBackColor"));
}

host::OleColor ZorText::CalendarForeColor() const
{
    return datePicker_->calendarColor(TextFieldDatePicker::CalendarForeColor);
}

void ZorText::setCalendarForeColor(host::OleColor value)
{
    datePicker_->setCalendarColor(TextFieldDatePicker::CalendarForeColor, value);
    emit PropertyChanged(QStringLiteral("CalendarForeColor"));
}

host::OleColor ZorText::CalendarTitleBackColor() const
{
    return datePicker_->calendarColor(TextFieldDatePicker::CalendarTitleBackColor);
}

void ZorText::setCalendarTitleBackColor(host::OleColor value)
{
    datePicker_->setCalendarColor(TextFieldDatePicker::CalendarTitleBackColor, value);
    emit PropertyChanged(QStringLiteral("CalendarTitleBackColor"));
}

host::OleColor ZorText::CalendarTitleForeColor() const
{
    return datePicker_->calendarColor(TextFieldDatePicker::CalendarTitleForeColor);
}

void ZorText::setCalendarTitleForeColor(host::OleColor value)
{
    datePicker_->setCalendarColor(TextFieldDatePicker::CalendarTitleForeColor, value);
    emit PropertyChanged(QStringLiteral("CalendarTitleForeColor"));
}

host::OleColor ZorText::CalendarTrailingForeColor() const
{
    return datePicker_->calendarColor(TextFieldDatePicker::CalendarTrailingForeColor);
}

void ZorText::setCalendarTrailingForeColor(host::OleColor value)
{
    datePicker_->setCalendarColor(TextFieldDatePicker::CalendarTrailingForeColor, value);
    emit PropertyChanged(QStringLiteral("CalendarTrailingForeColor"));
}

bool ZorText::CheckBox() const
{
    return datePicker_->checkBox();
}

void ZorText::setCheckBox(bool value)
{
    datePicker_->setCheckBox(value);
    emit PropertyChanged(QStringLiteral("CheckBox"));
}

QString ZorText::CustomFormat() const
{
    return datePicker_->customFormat();
}

void ZorText::setCustomFormat(const QString& value)
{
    datePicker_->setCustomFormat(value);
    emit PropertyChanged(QStringLiteral("CustomFormat"));
}

int ZorText::Format() const
{
    return datePicker_->formatCode();
}

void ZorText::setFormat(int value)
{
    datePicker_->setFormatCode(value);
    emit PropertyChanged(QStringLiteral("Format"));
}

QDateTime ZorText::MaxDate() const
{
    return datePicker_->maximumDateTime();
}

void ZorText::setMaxDate(const QDateTime& value)
{
    // If the new maximum lies before the minimum, QDateTimeEdit moves the minimum down to it, and
    // the current date is clamped into the new range.
    datePicker_->setMaximumDateTime(value);
    emit PropertyChanged(QStringLiteral("MaxDate"));
}

QDateTime ZorText::MinDate() const
{
    return datePicker_->minimumDateTime();
}

void ZorText::setMinDate(const QDateTime& value)
{
    datePicker_->setMinimumDateTime(value);
    emit PropertyChanged(QStringLiteral("MinDate"));
}

bool ZorText::UpDown() const
{
    return datePicker_->upDown();
}

void ZorText::setUpDown(bool value)
{
    datePicker_->setUpDown(value);
    emit PropertyChanged(QStringLiteral("UpDown"));
}

// --- check box -------------------------------------------------------------------------

QString ZorText::Caption() const
{
    return checkBox_->text();
}

void ZorText::setCheckCaption(const QString& value)
{
    checkBox_->setText(value);
    emit PropertyChanged(QStringLiteral("Caption"));
}

void ZorText::setDisabledPicture(const QPixmap& value)
{
    disabledPicture_ = value;
    emit PropertyChanged(QStringLiteral("DisabledPicture"));
}

qint16 ZorText::Value() const
{
    // Checked reads 1, greyed 2, unchecked 0.
    switch (checkBox_->checkState()) {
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
    checkBox_->setTristate(value == 2);
    // Any value other than 1 or 2 unchecks the box, so Value then reads 0.
    checkBox_->setCheckState(value == 1 ? Qt::Checked
            : value == 2                ? Qt::PartiallyChecked
                                        : Qt::Unchecked);
    emit PropertyChanged(QStringLiteral("Value"));
}

// --- surface ---------------------------------------------------------------------------

void ZorText::setAutoRedraw(bool value)
{
    autoRedraw_ = value;
    emit PropertyChanged(QStringLiteral("AutoRedraw"));
}

void ZorText::setBackStyle(int value)
{
    backStyle_ = qint16(value);
    applyBackStyle();
    emit PropertyChanged(QStringLiteral("BackStyle"));
}

void ZorText::applyBackStyle()
{
    // BackStyle 0 leaves the background unfilled; any other value fills it from the palette.
    setAutoFillBackground(backStyle_ != 0);
}

bool ZorText::Enabled() const
{
    // Reads only this widget's own disabled flag, so a control inside a disabled parent still
    // reports true.
    return !testAttribute(Qt::WA_ForceDisabled);
}

void ZorText::setEnabled(bool value)
{
    // QWidget::setEnabled also enables or disables the inner widgets along with the control.
    QWidget::setEnabled(value);
    emit PropertyChanged(QStringLiteral("Enabled"));
}

void ZorText::setFillColor(host::OleColor value)
{
    fillColor_ = value;
    emit PropertyChanged(QStringLiteral("FillColor"));
}

void ZorText::setFillStyle(qint16 value)
{
    fillStyle_ = value;
    emit PropertyChanged(QStringLiteral("FillStyle"));
}

void ZorText::setFontTransparent(bool value)
{
    fontTransparent_ = value;
    emit PropertyChanged(QStringLiteral("FontTransparent"));
}

void ZorText::setMouseIcon(const QPixmap& value)
{
    mouseIcon_ = value;
    // Pointer and icon are always applied together, so changing either one re-applies both.
    host::MousePointer::apply(this, mousePointer_, mouseIcon_);
    emit PropertyChanged(QStringLiteral("MouseIcon"));
}

void ZorText::setMousePointer(qint16 value)
{
    mousePointer_ = value;
    host::MousePointer::apply(this, mousePointer_, mouseIcon_);
    emit PropertyChanged(QStringLiteral("MousePointer"));
}

// --- methods ---------------------------------------------------------------------------

bool ZorText::CanPropertyChange(const QString&) const
{
    // Returns false for every property name.
    return false;
}

void ZorText::PopupMenu(
    QMenu* Menu, int Flags, const QVariant& X, const QVariant& Y, QAction* DefaultMenu)
{
    if (!Menu)
        return;
    // Starts at the cursor; X and Y, given in twips, replace each axis independently.
    QPoint at = mapFromGlobal(QCursor::pos());
    if (X.isValid())
        at.setX(Twips::toPixels(X.toDouble(), this));
    if (Y.isValid())
        at.setY(Twips::toPixels(Y.toDouble(), this));
    const int width = Menu->sizeHint().width();
    // Flag 4 centres the menu on the point and flag 8 puts its right edge there; 4 wins if both
    // are set, so a 120 px wide menu with flag 4 opens 60 px to the left.
    if (Flags & 4)
        at.rx() -= width / 2;
    else if (Flags & 8)
        at.rx() -= width;
    if (DefaultMenu)
        Menu->setDefaultAction(DefaultMenu);
    // exec blocks until the menu closes.
    Menu->exec(mapToGlobal(at));
}

void ZorText::TextRefresh()
{
    textBox_->update();
}

float ZorText::TextHeight(const QString& str) const
{
    // Measures with the control's own font, not the text box's; "a\nb" counts two lines and an
    // empty string one, and the result is in twips.
    const QFontMetricsF metrics(QWidget::font());
    const int lines = std::max<qsizetype>(1, str.count(u'\n') + 1);
    return float(metrics.height() * lines * Twips::perPixel(this));
}

float ZorText::TextWidth(const QString& str) const
{
    const QFontMetricsF metrics(QWidget::font());
    qreal widest = 0;
    // The result is the width of the widest line.
    for (const QString& line : str.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return float(widest * Twips::perPixel(this));
}

// --- notifications of the inner widgets ----------------------------------------------

void ZorText::onTextBoxChanged(const QString& text)
{
    // The remembered text follows every edit of the box, whether it came from the user or from
    // code.
    rememberedText_ = text;
    emit PropertyChanged(QStringLiteral("Text"));
    emit Change();
}

void ZorText::onTextBoxEntered(bool byUser)
{
    // Remembers the back colour before painting the focus colour, so leaving focus can restore it.
    colorOnEntry_ = textBox_->backColor();
    textBox_->setBackColor(focusColor_);
    // Select-all happens only when the user moved focus here, not when code did.
    if (byUser)
        textBox_->setSelection(0, int(textBox_->text().size()));
}

void ZorText::onTextBoxLeft()
{
    // Nothing is restored if focus never entered first.
    if (colorOnEntry_)
        textBox_->setBackColor(*colorOnEntry_);
}

void ZorText::onKeyDown(int& keyCode, int& shift)
{
    // Whatever the host's handler leaves in code and state is copied back, so setting KeyCode to 0
    // there hands 0 back to the text box.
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
    // The host's KeyPress handler runs first and may change the code; the rules then judge that
    // changed code.
    short code = toShort(keyAscii);
    emit KeyPress(code);
    // A snapshot of the box before the key is applied.
    const KeystrokeContext context { textBox_->text(), textBox_->selectionLength(),
        textBox_->lengthLimit(), dataType_, textCase_ };
    const KeystrokeVerdict verdict = KeystrokeRules::apply(fromShort(code), context);
    // The message is shown modally before the handler returns.
    if (!verdict.message.isEmpty())
        TextFieldMessages::current().show(this, verdict.message);
    // The text box carries on with the code the rules returned in place of the one it sent.
    keyAscii = verdict.keyAscii;
}

void ZorText::onValidating(bool& cancel)
{
    // cancel travels by reference, so a Validate handler can set it and the text box reads the
    // result.
    emit Validate(cancel);
}

// Raises Change before PropertyChanged, the reverse of the order onTextBoxChanged uses.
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
    // The picker has already scaled the coordinates to twips; here they are only narrowed to the
    // event's types.
    short buttonCode = short(button);
    short state = short(shift);
    float pointerX = float(x);
    float pointerY = float(y);
    if (down)
        emit MouseDown(buttonCode, state, pointerX, pointerY);
    else
        emit MouseUp(buttonCode, state, pointerX, pointerY);
}

// Moves over an inner widget arrive here when the widget does not track the mouse
// itself; only the surface that no inner widget covers raises MouseMove.
void ZorText::mouseMoveEvent(QMouseEvent* event)
{
    // childAt finds only visible children, so the area under the hidden editors counts as surface.
    if (childAt(event->position().toPoint()))
        return;
    // Uses the buttons held during the move, unlike press and release, which report a single
    // button.
    short button = mouseButtons(event->buttons());
    short state = shiftState(event->modifiers());
    const double scale = Twips::perPixel(this);
    float x = float(event->position().x() * scale);
    float y = float(event->position().y() * scale);
    emit MouseMove(button, state, x, y);
}
