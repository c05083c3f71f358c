#include "TextFieldBox.h"

#include "TextFieldKeys.h"

#include "host/OleColor.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace {

constexpr int backspaceCode = 8;
constexpr int enterCode = 13;

} // namespace

TextFieldBox::TextFieldBox(QWidget* parent)
    : QLineEdit(parent)
{
    // The keystroke rules own the length limit; the line edit must never cut a text.
    setMaxLength(32767);
    setBackColor(backColor_);
    setForeColor(foreColor_);
}

// The password style goes with this object, so the box lets go of it first.
TextFieldBox::~TextFieldBox()
{
    if (passwordStyle_)
        setStyle(nullptr);
}

void TextFieldBox::setAlignmentCode(int code)
{
    alignmentCode_ = code;
    switch (code) {
    case 1:
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        break;
    case 2:
        setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        break;
    default:
        setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        break;
    }
}

namespace {

// The application's style, but masking passwords with the chosen character.
class PasswordCharacterStyle : public QProxyStyle
{
public:
    explicit PasswordCharacterStyle(QChar character)
        : character_(character)
    { }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
        QStyleHintReturn* returned) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return character_.unicode();
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }

private:
    QChar character_;
};

} // namespace

void TextFieldBox::setBorderStyle(int style)
{
    borderStyle_ = style;
    applyFrame();
}

void TextFieldBox::setAppearance(int appearance)
{
    appearance_ = appearance;
    applyFrame();
}

// The 3D look is the style's own frame; the flat one is a plain line drawn on top.
void TextFieldBox::applyFrame()
{
    setFrame(borderStyle_ != 0 && appearance_ != 0);
    update();
}

void TextFieldBox::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    if (borderStyle_ == 0 || appearance_ != 0)
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TextFieldBox::replaceSelection(const QString& text)
{
    if (!text.isEmpty() || hasSelectedText())
        insert(text);
}

void TextFieldBox::setBackColor(quint32 oleColor)
{
    backColor_ = oleColor;
    QPalette colors = palette();
    colors.setColor(QPalette::Base, host::ColorValue::toQColor(oleColor));
    setPalette(colors);
}

void TextFieldBox::setForeColor(quint32 oleColor)
{
    foreColor_ = oleColor;
    QPalette colors = palette();
    colors.setColor(QPalette::Text, host::ColorValue::toQColor(oleColor));
    setPalette(colors);
}

void TextFieldBox::setPasswordChar(const QString& passwordChar)
{
    passwordChar_ = passwordChar;
    std::unique_ptr<QProxyStyle> style;
    if (!passwordChar.isEmpty())
        style = std::make_unique<PasswordCharacterStyle>(passwordChar.at(0));
    setStyle(style.get());
    passwordStyle_ = std::move(style);
    setEchoMode(passwordChar.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
}

void TextFieldBox::keyPressEvent(QKeyEvent* event)
{
    const int originalKeyCode = TextFieldKeys::keyCode(*event);
    int keyCode = originalKeyCode;
    int shift = TextFieldKeys::shiftState(*event);
    emit keyDown(keyCode, shift);
    if (keyCode == 0 && originalKeyCode != 0) {
        event->accept();
        return;
    }

    const int character = TextFieldKeys::characterCode(*event);
    if (character == 0) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    int keyAscii = character;
    emit keyPressed(keyAscii);
    if (keyAscii == character) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    typeCharacter(keyAscii);
}

void TextFieldBox::typeCharacter(int keyAscii)
{
    if (keyAscii == backspaceCode) {
        backspace();
        return;
    }
    if (keyAscii == enterCode) {
        emit returnPressed();
        return;
    }
    if (keyAscii <= 0 || keyAscii > 0xFFFF)
        return;
    const QChar character { char16_t(keyAscii) };
    if (character.isPrint())
        insert(QString(character));
}

void TextFieldBox::keyReleaseEvent(QKeyEvent* event)
{
    int keyCode = TextFieldKeys::keyCode(*event);
    int shift = TextFieldKeys::shiftState(*event);
    emit keyUp(keyCode, shift);
    QLineEdit::keyReleaseEvent(event);
}

namespace {

bool isWindowSwitch(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

bool isMovedByUser(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
        || reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason;
}

} // namespace

// The focus coming back with the window's activation, after a message box or another
// window took it, is no entry; the first activation of the window that puts the focus
// here is, as if the user had moved it.
void TextFieldBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    const bool windowSwitch = isWindowSwitch(event->reason());
    const bool returning = windowSwitch && keptAcrossWindowSwitch_;
    keptAcrossWindowSwitch_ = false;
    if (!returning)
        emit focusEntered(windowSwitch || isMovedByUser(event->reason()));
}

void TextFieldBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (isWindowSwitch(event->reason())) {
        keptAcrossWindowSwitch_ = true;
        return;
    }
    emit focusLeft();

    // The application already names the new focus widget while this one loses it.
    const QWidget* destination = QApplication::focusWidget();
    if (!destination || destination == this || !destinationCausesValidation(destination))
        return;
    bool cancel = false;
    emit validating(cancel);
    if (!cancel)
        return;
    // Taking the focus back from inside its own hand-over would confuse the exchange, so
    // it is taken back as soon as the hand-over is done.
    QPointer<TextFieldBox> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->setFocus(Qt::OtherFocusReason);
    });
}

bool TextFieldBox::destinationCausesValidation(const QWidget* destination) const
{
    if (destination->window() != window())
        return false;
    for (const QWidget* widget = destination; widget; widget = widget->parentWidget()) {
        const QVariant causes = widget->property("CausesValidation");
        if (causes.isValid())
            return causes.toBool();
        if (widget->isWindow())
            break;
    }
    return true;
}
