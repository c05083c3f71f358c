/*
 * Maps a data type code to the editor a typed text field shows, and to the starting text and
 * alignment of its text box. forDataType takes the editor from editorFor and then chooses the text
 * and alignment.
 */
#include "DataTypePresentation.h"

#include "frame/ZorvantEnums.h"

namespace {

constexpr int alignLeft = 0;
constexpr int alignRight = 1;

} // namespace

TextFieldEditor DataTypePresentation::editorFor(int dataType)
{
    // Codes outside the enumeration fall to the default case and get the text box.
    switch (ZorDataType(dataType)) {
    case ZorDataType::LogicalOnly:
        return TextFieldEditor::CheckBox;
    case ZorDataType::DateOnly:
        return TextFieldEditor::DatePicker;
    default:
        return TextFieldEditor::TextBox;
    }
}

DataTypePresentation DataTypePresentation::forDataType(int dataType, const QString& currencySymbol)
{
    DataTypePresentation presentation;
    presentation.editor = editorFor(dataType);
    // Currency and number types start as a right-aligned zero, with the currency symbol in front
    // of it: a symbol "$" gives "$0". Every other type starts left-aligned.
    switch (ZorDataType(dataType)) {
    case ZorDataType::CurrencyOnly:
        presentation.startingText = currencySymbol + QStringLiteral("0");
        presentation.alignment = alignRight;
        break;
    case ZorDataType::NumberOnly:
        presentation.startingText = QStringLiteral("0");
        presentation.alignment = alignRight;
        break;
    default:
        presentation.startingText = QStringLiteral("ZorvantText");
        presentation.alignment = alignLeft;
        break;
    }
    return presentation;
}
