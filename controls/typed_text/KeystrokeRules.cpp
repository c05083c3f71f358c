/*
 * Judges one typed character against the field's text, length limit, data type and case setting.
 * apply checks the length first and then dispatches on the data type. The number and currency
 * rules end in the shared sign rule, and the text types go through the case rule. A refused
 * verdict carries 0, and a message only for the length limit and for digits in a text-only field.
 */
#include "KeystrokeRules.h"

#include "frame/ZorvantEnums.h"

#include <QChar>

namespace {

bool isDigit(int key)
{
    return key >= '0' && key <= '9';
}

bool isSign(int key)
{
    return key == '-' || key == '+';
}

KeystrokeVerdict refused(const QString& message = {})
{
    return { 0, message };
}

int upperCased(int key)
{
    // QChar holds one UTF-16 unit, so a code outside that range is passed back unchanged.
    if (key < 0 || key > 0xFFFF)
        return key;
    return QChar(char16_t(key)).toUpper().unicode();
}

} // namespace

QString KeystrokeRules::maximumLengthMessage(int maxLength)
{
    return QStringLiteral("Sorry, Maximum Length Allowed Exceeds Maximum Length of ")
        + QString::number(maxLength);
}

QString KeystrokeRules::onlyTextMessage()
{
    return QStringLiteral("Only Text Allowed");
}

KeystrokeVerdict KeystrokeRules::apply(int keyAscii, const KeystrokeContext& context)
{
    // The limit looks only at the text, not at the key: at the limit even Backspace is
    // refused, and a limit of 0 refuses everything.
    if (context.currentText.size() >= context.maxLength)
        return refused(maximumLengthMessage(context.maxLength));

    // Only the text-only type refuses with a message. The number and currency rules refuse
    // silently.
    switch (ZorDataType(context.dataType)) {
    case ZorDataType::TextOnly:
        if (isDigit(keyAscii))
            return refused(onlyTextMessage());
        return { applyCaseRule(keyAscii, context), {} };
    case ZorDataType::TextWithNumbers:
        return { applyCaseRule(keyAscii, context), {} };
    case ZorDataType::NumberOnly:
        return applyNumberRule(keyAscii, context);
    case ZorDataType::CurrencyOnly:
        return applyCurrencyRule(keyAscii, context);
    default: // logical, date and values outside the enumeration
        return { keyAscii, {} };
    }
}

KeystrokeVerdict KeystrokeRules::applyNumberRule(int keyAscii, const KeystrokeContext& context)
{
    const bool digitOrBackspace = isDigit(keyAscii) || keyAscii == Backspace;
    if (!digitOrBackspace && !isSign(keyAscii))
        return refused();
    // Once the text holds a "-", only digits and backspace pass, so a second sign of either kind
    // is refused. Without a "-", a sign goes on to the sign rule.
    if (context.currentText.contains(u'-') && !digitOrBackspace)
        return refused();
    return applySignRule(keyAscii, context);
}

KeystrokeVerdict KeystrokeRules::applyCurrencyRule(int keyAscii, const KeystrokeContext& context)
{
    const bool digitOrBackspace = isDigit(keyAscii) || keyAscii == Backspace;
    if (!digitOrBackspace && keyAscii != '.' && !isSign(keyAscii))
        return refused();
    // Once the text holds a ".", a second "." and any sign are refused. A "-" does not block
    // anything here. For example, "12" with "." passes, and "12.3" with "." is refused.
    if (context.currentText.contains(u'.') && !digitOrBackspace)
        return refused();
    return applySignRule(keyAscii, context);
}

KeystrokeVerdict KeystrokeRules::applySignRule(int keyAscii, const KeystrokeContext& context)
{
    // A sign passes only into an empty text. The selection is not considered, so typing "-" over a
    // fully selected "5" is still refused.
    if (!context.currentText.isEmpty() && isSign(keyAscii))
        return refused();
    return { keyAscii, {} };
}

int KeystrokeRules::applyCaseRule(int keyAscii, const KeystrokeContext& context)
{
    // Text case values other than Upper and Title leave the key as it is.
    if (ZorTextCase(context.textCase) == ZorTextCase::Upper)
        return upperCased(keyAscii);
    if (ZorTextCase(context.textCase) == ZorTextCase::Title) {
        const QString& text = context.currentText;
        // A word starts when the whole text is selected (the key will replace it), when the text
        // is empty, or when it ends in a blank. The end of the text is checked, not the cursor
        // position. For example, "ab " with "c" gives "C".
        const bool startsWord
            = context.selectionLength == text.size() || text.isEmpty() || text.endsWith(u' ');
        return startsWord ? upperCased(keyAscii) : keyAscii;
    }
    return keyAscii;
}
