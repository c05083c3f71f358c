/*
 * Drives a ZorText's inner text box with simulated keys and checks what text results and which
 * prompts the installed RecordingMessages collects. One table crosses the data type, text case,
 * starting text, caret placement and length limit. Further tests check Enter and Ctrl+V against
 * each data type, and the KeyPress, KeyDown and KeyUp events through which a host reads a key,
 * rewrites it or cancels it before the typing rules run. The last test checks which key codes
 * punctuation and keypad keys report.
 */
#include "RecordingMessages.h"

#include "typed_text/TextFieldBox.h"
#include "typed_text/ZorText.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>

namespace {

// The exact prompt for a refused key at the default limit of 100; the limit's number is part of
// the text.
const QString maxLength100
    = QStringLiteral("Sorry, Maximum Length Allowed Exceeds Maximum Length of 100");
const QString onlyText = QStringLiteral("Only Text Allowed");

// Where the caret or selection sits before typing. Typing over a selection replaces it, which some
// rules treat differently from inserting.
enum class Start { CaretAtEnd, CaretAtStart, AllSelected };

// One row: a field in a given state, a sequence of typed keys, and what it shows after.
struct KeystrokeCase
{
    const char* name;
    // The type numbers follow the case names: 0 text only, 1 text with numbers, 2 number, 3
    // currency, 4 logical, 5 date, and 9 a type with no rules. For textCase, 1 gives upper case
    // and 2 gives title case.
    int dataType;
    int textCase;
    QString startText;
    Start start;
    QString typed; // plain characters; "\b" is Backspace
    QString expectedText;
    // One entry per prompt, in order. AtTheLimitEvenBackspaceIsRefused expects two because the
    // Backspace and the digit are each refused.
    QStringList expectedMessages;
    // The limit binds typing only. In LongerAssignedTextStaysWhole, "abcdef" is assigned past a
    // limit of 3 and kept, while the typed "g" is refused. With a limit of 0, every key is
    // refused.
    int maxLength = 100;
};

class KeystrokeRules : public testing::TestWithParam<KeystrokeCase>
{
protected:
    // Built with the fixture, so it is installed before the field exists. Each prompt lands in its
    // list instead of a message box.
    RecordingMessages messages;
};

// Sends one key click per character. Anything other than "\b" goes through toLatin1, so only
// Latin-1 characters can be typed this way.
void typeInto(TextFieldBox* box, const QString& keys)
{
    for (const QChar key : keys) {
        if (key == u'\b')
            QTest::keyClick(box, Qt::Key_Backspace);
        else
            QTest::keyClick(box, key.toLatin1());
    }
}

} // namespace

TEST_P(KeystrokeRules, TypedKeysGiveTheExpectedTextAndMessages)
{
    const KeystrokeCase& c = GetParam();
    ZorText field;
    field.setDataType(c.dataType);
    field.setTextCase(c.textCase);
    field.setMaxLength(c.maxLength);
    field.setText(c.startText);
    TextFieldBox* box = field.textBox();
    // CaretAtEnd needs no step, because setText leaves the caret at the end of the box.
    if (c.start == Start::CaretAtStart)
        box->setCursorPosition(0);
    else if (c.start == Start::AllSelected)
        box->selectAll();

    typeInto(box, c.typed);

    // The box and the field's Text must agree after typing.
    EXPECT_EQ(box->text(), c.expectedText);
    EXPECT_EQ(field.Text(), c.expectedText);
    EXPECT_EQ(messages.prompts, c.expectedMessages);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    ByDataType, KeystrokeRules,
    testing::Values(
        KeystrokeCase { "TextOnlyTakesLetters", 0, 0, "", Start::CaretAtEnd, "ab c", "ab c", {} },
        KeystrokeCase { "TextOnlyRefusesDigitsWithMessage", 0, 0, "", Start::CaretAtEnd, "a1", "a", { onlyText } },
        KeystrokeCase { "TextOnlyUpperCase", 0, 1, "", Start::CaretAtEnd, "ab1", "AB", { onlyText } },
        KeystrokeCase { "TextWithNumbersTakesEverything", 1, 0, "", Start::CaretAtEnd, "a1.-+", "a1.-+", {} },
        KeystrokeCase { "TitleCaseCapitalisesWords", 1, 2, "", Start::CaretAtEnd, "john smith", "John Smith", {} },
        KeystrokeCase { "TitleCaseAfterFullStopStaysLower", 1, 2, "Mr.", Start::CaretAtEnd, "x", "Mr.x", {} },
        KeystrokeCase { "TitleCaseInsideAWordStaysLower", 1, 2, "Abc", Start::CaretAtStart, "x", "xAbc", {} },
        KeystrokeCase { "TitleCaseOverSelectedText", 1, 2, "old", Start::AllSelected, "n", "N", {} },
        KeystrokeCase { "NumberSignThenDigit", 2, 0, "", Start::CaretAtEnd, "-5", "-5", {} },
        KeystrokeCase { "NumberSecondSignRefused", 2, 0, "", Start::CaretAtEnd, "-5-+", "-5", {} },
        KeystrokeCase { "NumberPlusOnlyFirst", 2, 0, "", Start::CaretAtEnd, "+1+", "+1", {} },
        KeystrokeCase { "NumberSignRefusedEvenAtTheStart", 2, 0, "12", Start::CaretAtStart, "-", "12", {} },
        KeystrokeCase { "NumberRefusesPointAndLetters", 2, 0, "", Start::CaretAtEnd, "1.a2", "12", {} },
        KeystrokeCase { "NumberBackspaceAllowed", 2, 0, "123", Start::CaretAtEnd, "\b", "12", {} },
        KeystrokeCase { "NumberSelectedZeroRefusesSign", 2, 0, "0", Start::AllSelected, "-", "0", {} },
        KeystrokeCase { "NumberSelectedZeroReplacedByDigit", 2, 0, "0", Start::AllSelected, "7", "7", {} },
        KeystrokeCase { "CurrencyOnePoint", 3, 0, "", Start::CaretAtEnd, "12.5.", "12.5", {} },
        KeystrokeCase { "CurrencySignOnlyFirst", 3, 0, "", Start::CaretAtEnd, "-1-", "-1", {} },
        KeystrokeCase { "CurrencyRefusesLetters", 3, 0, "", Start::CaretAtEnd, "1x", "1", {} },
        KeystrokeCase { "CurrencySymbolPointBlocksPoint", 3, 0, "Rs.0", Start::CaretAtEnd, ".", "Rs.0", {} },
        KeystrokeCase { "CurrencyDigitReplacesSelection", 3, 0, "Rs.0", Start::AllSelected, "4", "4", {} },
        KeystrokeCase { "LogicalPassesEverything", 4, 1, "", Start::CaretAtEnd, "a1.", "a1.", {} },
        KeystrokeCase { "DatePassesEverything", 5, 1, "", Start::CaretAtEnd, "a1.", "a1.", {} },
        KeystrokeCase { "UnknownTypePassesEverything", 9, 1, "", Start::CaretAtEnd, "a1-", "a1-", {} },
        KeystrokeCase { "BelowTheLimitTakesALetter", 1, 0, QString(99, u'x'), Start::CaretAtEnd, "y", QString(99, u'x') + u'y', {} },
        KeystrokeCase { "AtTheLimitEvenBackspaceIsRefused", 2, 0, QString(100, u'1'), Start::CaretAtEnd, "\b1", QString(100, u'1'), { maxLength100, maxLength100 } },
        KeystrokeCase { "LongerAssignedTextStaysWhole", 1, 0, "abcdef", Start::CaretAtEnd, "g", "abcdef", { "Sorry, Maximum Length Allowed Exceeds Maximum Length of 3" }, 3 },
        KeystrokeCase { "ZeroLimitRefusesEveryKey", 0, 0, "", Start::CaretAtEnd, "a", "", { "Sorry, Maximum Length Allowed Exceeds Maximum Length of 0" }, 0 }),
    [](const testing::TestParamInfo<KeystrokeCase>& info) { return info.param.name; });
// clang-format on

namespace {

// reachesTheBox says whether Enter and the pasted text get through to the inner QLineEdit for that
// data type.
struct EnterCase
{
    int dataType;
    bool reachesTheBox;
};

class EnterAndControlKeys : public testing::TestWithParam<EnterCase>
{
};

} // namespace

// The host always sees the keys, 13 for Enter and 22 for Ctrl+V. Number and currency fields then
// swallow both, so returnPressed never fires and nothing is pasted.
TEST_P(EnterAndControlKeys, NumbersRefuseThemButTheHostSeesThem)
{
    const EnterCase& c = GetParam();
    ZorText field;
    field.setDataType(c.dataType);
    field.setText(QString());
    QList<short> seen;
    QObject::connect(&field, &ZorText::KeyPress, [&](short& key) { seen.append(key); });
    QSignalSpy returned(field.textBox(), &QLineEdit::returnPressed);

    QTest::keyClick(field.textBox(), Qt::Key_Return);
    // "9x" mixes a digit and a letter. The text-only type 0 still receives it whole, so a paste
    // skips the per-key rules that refuse a typed digit.
    QApplication::clipboard()->setText(QStringLiteral("9x"));
    QTest::keyClick(field.textBox(), Qt::Key_V, Qt::ControlModifier);

    EXPECT_EQ(seen, (QList<short> { 13, 22 }));
    EXPECT_EQ(returned.count(), c.reachesTheBox ? 1 : 0);
    EXPECT_EQ(field.textBox()->text(), c.reachesTheBox ? QStringLiteral("9x") : QString());
}

INSTANTIATE_TEST_SUITE_P(TextAndNumberTypes, EnterAndControlKeys,
    testing::Values(EnterCase { 0, true }, EnterCase { 1, true }, EnterCase { 2, false },
        EnterCase { 3, false }));

// The handler gets the key by reference. Changing 'a' to 'b' replaces it, and setting 'z' to 0
// drops it, so typing "azc" leaves "bc".
TEST(KeyPressHandler, TheHostCanChangeOrCancelTheKeyBeforeTheRules)
{
    RecordingMessages messages;
    ZorText field;
    field.setText(QString());
    QObject::connect(&field, &ZorText::KeyPress, [](short& key) {
        if (key == 'a')
            key = 'b';
        else if (key == 'z')
            key = 0;
    });
    QTest::keyClicks(field.textBox(), QStringLiteral("azc"));
    EXPECT_EQ(field.Text(), QStringLiteral("bc"));

    // A cancelled key still meets the length rule.
    field.setMaxLength(2);
    QTest::keyClick(field.textBox(), 'z');
    // Only one prompt appears, because the earlier keys were typed while the text was shorter than
    // the limit.
    EXPECT_EQ(messages.prompts,
        QStringList { "Sorry, Maximum Length Allowed Exceeds Maximum Length of 2" });
}

TEST(KeyDownHandler, KeyCodesReachTheHostAndZeroCancelsTheKey)
{
    ZorText field;
    field.setText(QStringLiteral("abc"));
    QList<QPair<short, short>> downs;
    QList<short> ups;
    QObject::connect(&field, &ZorText::KeyDown, [&](short& code, short& shift) {
        downs.append({ code, shift });
        // Zeroing the code cancels the arrow key, so the caret stays at 3, the end of "abc".
        if (code == 37) // left arrow
            code = 0;
    });
    QObject::connect(&field, &ZorText::KeyUp, [&](short& code, short&) { ups.append(code); });

    QTest::keyClick(field.textBox(), Qt::Key_Left);
    EXPECT_EQ(field.textBox()->cursorPosition(), 3);
    QTest::keyClick(field.textBox(), Qt::Key_A, Qt::ShiftModifier);
    // The shift key itself goes down before the letter and up after it.
    EXPECT_EQ(downs, (QList<QPair<short, short>> { { 37, 0 }, { 16, 1 }, { 65, 1 } }));
    // KeyUp comes in release order: the letter before the Shift key that was pressed first.
    EXPECT_EQ(ups, (QList<short> { 37, 65, 16 }));
    EXPECT_EQ(field.Text(), QStringLiteral("abca"));
}

// The same Qt key can give different codes depending on its modifier. Minus gives 109 on the
// keypad and 189 on the main keys, and Asterisk gives 106 on the keypad but '8' with Shift.
TEST(KeyDownHandler, PunctuationAndKeypadKeysCarryThePlatformKeyCodes)
{
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int code;
    } cases[] = {
        { Qt::Key_0, Qt::KeypadModifier, 96 },
        { Qt::Key_9, Qt::KeypadModifier, 105 },
        { Qt::Key_Asterisk, Qt::KeypadModifier, 106 },
        { Qt::Key_Plus, Qt::KeypadModifier, 107 },
        { Qt::Key_Minus, Qt::KeypadModifier, 109 },
        { Qt::Key_Period, Qt::KeypadModifier, 110 },
        { Qt::Key_Slash, Qt::KeypadModifier, 111 },
        { Qt::Key_Enter, Qt::KeypadModifier, 13 },
        { Qt::Key_5, Qt::NoModifier, '5' },
        { Qt::Key_Semicolon, Qt::NoModifier, 186 },
        { Qt::Key_Plus, Qt::ShiftModifier, 187 },
        { Qt::Key_Comma, Qt::NoModifier, 188 },
        { Qt::Key_Minus, Qt::NoModifier, 189 },
        { Qt::Key_Period, Qt::NoModifier, 190 },
        { Qt::Key_Question, Qt::ShiftModifier, 191 },
        { Qt::Key_QuoteLeft, Qt::NoModifier, 192 },
        { Qt::Key_BracketLeft, Qt::NoModifier, 219 },
        { Qt::Key_Backslash, Qt::NoModifier, 220 },
        { Qt::Key_BraceRight, Qt::ShiftModifier, 221 },
        { Qt::Key_Apostrophe, Qt::NoModifier, 222 },
        { Qt::Key_Asterisk, Qt::ShiftModifier, '8' },
    };
    ZorText field;
    short received = -1;
    QObject::connect(&field, &ZorText::KeyDown, [&](short& code, short&) { received = code; });
    for (const auto& c : cases) {
        // Only a press is sent. received keeps the latest KeyDown code, and its starting value of
        // -1 makes a missing first event show up.
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers);
        QApplication::sendEvent(field.textBox(), &press);
        EXPECT_EQ(received, c.code) << QKeySequence(c.key).toString().toStdString();
    }
}
