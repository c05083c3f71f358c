/*
 * kindOf sorts the numeric field type codes into five editor kinds plus Other with a plain switch.
 * configure then applies that kind's data type, text case, currency symbol, starting text and
 * maximum length to the box in place.
 */
#include "FindFieldEditor.h"

#include "typed_text/ZorText.h"

#include <QDate>
#include <QLocale>

namespace FindFieldEditor {

namespace {
// Maximum length, in characters, of the number and currency boxes. Date and yes/no boxes keep
// whatever length they had before.
constexpr int NumberLength = 15;
const QString Rupees = QStringLiteral("Rs.");
} // namespace

// Any type code not listed falls to Other, for which configure changes nothing.
Kind kindOf(int fieldType)
{
    switch (fieldType) {
    case 2:
    case 3:
    case 4:
    case 9:
    case 10:
    case 12:
    case 13:
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
    case 72:
    case 128:
    case 131:
    case 132:
    case 136:
    case 138:
    case 139:
    case 204:
    case 205:
        return Kind::Number;
    case 5:
    case 6:
    case 14:
        return Kind::Currency;
    case 7:
    case 133:
    case 134:
    case 135:
        return Kind::Date;
    case 8:
    case 129:
    case 130:
    case 200:
    case 201:
    case 202:
    case 203:
        return Kind::Text;
    case 11:
        return Kind::Logical;
    default:
        return Kind::Other;
    }
}

void configure(ZorText& box, const QString& fieldName, int fieldType, long definedSize)
{
    switch (kindOf(fieldType)) {
    case Kind::Number:
        box.setDataType(int(ZorDataType::NumberOnly));
        // Number and text boxes clear any symbol that an earlier currency or date choice left,
        // since the same box is configured again whenever the field changes.
        box.setCurrencySymbol(QString());
        box.setText(QStringLiteral("0"));
        box.setMaxLength(NumberLength);
        break;
    case Kind::Currency:
        box.setDataType(int(ZorDataType::CurrencyOnly));
        box.setTextCase(int(ZorTextCase::Upper));
        box.setCurrencySymbol(Rupees);
        box.setText(QStringLiteral("0"));
        box.setMaxLength(NumberLength);
        break;
    case Kind::Date:
        box.setDataType(int(ZorDataType::DateOnly));
        box.setTextCase(int(ZorTextCase::Upper));
        box.setCurrencySymbol(Rupees);
        // The date box starts at today's date in the system locale's short format.
        box.setText(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
        break;
    case Kind::Text:
        box.setDataType(int(ZorDataType::TextWithNumbers));
        box.setTextCase(int(ZorTextCase::Upper));
        box.setCurrencySymbol(QString());
        box.setText(QString());
        // A text box's length follows the field's defined size, narrowed from long to int.
        box.setMaxLength(int(definedSize));
        break;
    case Kind::Logical:
        // A yes/no box shows the trimmed field name as its check caption and starts at 0.
        box.setCheckCaption(fieldName.trimmed());
        box.setDataType(int(ZorDataType::LogicalOnly));
        box.setTextCase(int(ZorTextCase::Upper));
        box.setCurrencySymbol(QString());
        box.setText(QStringLiteral("0"));
        break;
    case Kind::Other:
        break;
    }
}

} // namespace FindFieldEditor
