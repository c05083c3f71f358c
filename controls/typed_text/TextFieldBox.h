// The text box of a typed text field: a line edit that reports key down, key press and
// key up with codes the host may change or cancel, its focus entry and exit, and a
// cancellable validation when the focus leaves for a control that causes validation.
#pragma once

#include <QLineEdit>
#include <QProxyStyle>
#include <memory>

class TextFieldBox : public QLineEdit
{
    Q_OBJECT
    // Read by other fields' text boxes when the focus moves here.
    Q_PROPERTY(bool CausesValidation READ causesValidation WRITE setCausesValidation)

public:
    explicit TextFieldBox(QWidget* parent = nullptr);
    ~TextFieldBox() override;

    // The length the keystroke rules allow; unlike the line edit's own limit it never
    // cuts an assigned text.
    int lengthLimit() const { return lengthLimit_; }
    void setLengthLimit(int limit) { lengthLimit_ = limit; }

    int alignmentCode() const { return alignmentCode_; }
    void setAlignmentCode(int code);
    // 0 flat (a plain line round the box), 1 sunken 3D; with border style 0, no frame.
    int appearance() const { return appearance_; }
    void setAppearance(int appearance);
    int borderStyle() const { return borderStyle_; }
    void setBorderStyle(int style);
    bool causesValidation() const { return causesValidation_; }
    void setCausesValidation(bool causes) { causesValidation_ = causes; }
    // Puts text in place of the selection; with nothing selected and no text it leaves
    // the box, and its change report, alone.
    void replaceSelection(const QString& text);

    quint32 backColor() const { return backColor_; }
    void setBackColor(quint32 oleColor);
    quint32 foreColor() const { return foreColor_; }
    void setForeColor(quint32 oleColor);
    // Shown for every character of the text, when not empty.
    QString passwordChar() const { return passwordChar_; }
    void setPasswordChar(const QString& passwordChar);

signals:
    void keyDown(int& keyCode, int& shift);
    // A character key, before it reaches the text; a code left at 0 refuses it.
    void keyPressed(int& keyAscii);
    void keyUp(int& keyCode, int& shift);
    // The focus came from another control of the form, or with the window's first
    // activation; byUser when the user moved it (Tab, Backtab, mouse, shortcut, that
    // activation) rather than the program. The window losing and regaining the
    // activation (a message box, another window) neither leaves nor enters the box.
    void focusEntered(bool byUser);
    void focusLeft();
    // The focus is leaving for a control of the same form that causes validation;
    // cancel keeps it here.
    void validating(bool& cancel);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void typeCharacter(int keyAscii);
    void applyFrame();
    bool destinationCausesValidation(const QWidget* destination) const;

    int lengthLimit_ = 100;
    int alignmentCode_ = 0;
    int appearance_ = 1;
    int borderStyle_ = 1;
    bool causesValidation_ = true;
    // The box had the focus when its window lost the activation.
    bool keptAcrossWindowSwitch_ = false;
    quint32 backColor_ = 0x80000005; // the window background
    quint32 foreColor_ = 0x80000008; // the window text
    QString passwordChar_;
    // The style that shows passwordChar_; replaced whenever the character changes.
    std::unique_ptr<QProxyStyle> passwordStyle_;
};
