// What a typed text field shows for each data type: which editor is visible, and the
// starting text and alignment that assigning the data type puts into the text box.
#pragma once

#include <QString>

enum class TextFieldEditor { TextBox, CheckBox, DatePicker };

struct DataTypePresentation
{
    TextFieldEditor editor = TextFieldEditor::TextBox;
    QString startingText;
    int alignment = 0; // 0 left, 1 right, as the text box takes it

    static DataTypePresentation forDataType(int dataType, const QString& currencySymbol);
    static TextFieldEditor editorFor(int dataType);
};
