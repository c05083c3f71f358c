#include "DataTypePresentation.h"

namespace {

constexpr int numberOnly = 2;
constexpr int currencyOnly = 3;
constexpr int logicalOnly = 4;
constexpr int dateOnly = 5;

constexpr int alignLeft = 0;
constexpr int alignRight = 1;

} // namespace

TextFieldEditor DataTypePresentation::editorFor(int dataType)
{
    switch (dataType) {
    case logicalOnly:
        return TextFieldEditor::CheckBox;
    case dateOnly:
        return TextFieldEditor::DatePicker;
    default:
        return TextFieldEditor::TextBox;
    }
}

DataTypePresentation DataTypePresentation::forDataType(int dataType, const QString& currencySymbol)
{
    DataTypePresentation presentation;
    presentation.editor = editorFor(dataType);
    switch (dataType) {
    case currencyOnly:
        presentation.startingText = currencySymbol + QStringLiteral("0");
        presentation.alignment = alignRight;
        break;
    case numberOnly:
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
