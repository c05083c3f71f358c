// The typed text field's published members and stored settings, one entry each.

#include "TextFieldBox.h"
#include "TextFieldDatePicker.h"
#include "ZorText.h"

#include "host/MousePointer.h"
#include "host/OleColor.h"
#include "host/OleDate.h"
#include "host/PropertyTable.h"

#include <QCheckBox>
#include <functional>

using host::constantValue;
using host::PropertyValue;

namespace {

using Picker = TextFieldDatePicker;

// Builds a colour-kind stored value. It is used both for the defaults of the colour entries and
// for the values saved from the widgets, so a colour is written and compared the same way in both
// places.
PropertyValue colour(host::OleColor value)
{
    return PropertyValue::colour(value);
}

// Builds a date-kind value for 00:00 on the given day. The MaxDate default is 31 December 9999 at
// midnight and the MinDate default is 1 January 1601 at midnight.
PropertyValue midnightOf(QDate day)
{
    return PropertyValue::date(QDateTime(day, QTime(0, 0)));
}

// Changes one attribute of the text box's font and keeps all the others. For example, setting only
// the family leaves the size, weight and flags the box already had.
void changeFont(TextFieldBox* box, const std::function<void(QFont&)>& change)
{
    // font() hands back a copy, so editing it alone would leave the box unchanged. The copy is
    // edited and then set back as a whole.
    QFont font = box->font();
    change(font);
    box->setFont(font);
}

} // namespace

// Restoring puts values straight into the fields and widgets, so that it reports no
// changes; only the picture properties go through their public setters.
const host::PropertyTable<ZorText>& ZorText::properties()
{
    using P = host::Property<ZorText>;
    using Z = ZorText;
    // Makes the entry for one of the date picker's calendar colours. It publishes get and put
    // under dispid, stores the colour under the same name, falls back to the given value when the
    // store lacks the key, and reads and writes the picker's colour for attribute directly.
    const auto calendarColor = [](const char* name, int dispid, host::OleColor (Z::*get)() const,
                                   void (Z::*put)(host::OleColor), Picker::Attribute attribute,
                                   host::OleColor fallback) {
        // readWrite publishes the getter and setter for dispatch. The chained stored call adds the
        // stored key, its default, how to save the value and how to restore it.
        return P::readWrite(name, dispid, get, put)
            .stored(
                name, constantValue(colour(fallback)),
                [attribute](const Z& f) { return colour(f.datePicker_->calendarColor(attribute)); },
                [attribute](Z& f, const PropertyValue& v) {
                    // Restoring writes to the picker and not through put, so a restore reports no
                    // change. The copied attribute picks which calendar colour is set.
                    f.datePicker_->setCalendarColor(attribute, v.toColour());
                });
    };
    // Makes the entry for one boolean font attribute, using a QFont reader and writer given as
    // member pointers. For FontBold, read is &QFont::bold, so saving stores
    // textBox_->font().bold(). Restoring true calls setBold(true) on a copy of the font and sets
    // that copy back. The default is stored as 0, which restores as false.
    const auto fontFlag
        = [](const char* name, int dispid, bool (Z::*get)() const, void (Z::*put)(bool),
              bool (QFont::*read)() const, void (QFont::*write)(bool)) {
              // The published getter and setter and the stored key share one name, so the
              // FontItalic property is saved and restored under "FontItalic".
              return P::readWrite(name, dispid, get, put)
                  .stored(
                      name, constantValue(0),
                      [read](const Z& f) { return PropertyValue((f.textBox_->font().*read)()); },
                      [write](Z& f, const PropertyValue& v) {
                          // The flag is read before the lambda is built. The lambda captures it by
                          // reference, which is valid because changeFont runs the lambda before it
                          // returns.
                          const bool flag = v.toBool();
                          changeFont(f.textBox_, [&](QFont& font) { (font.*write)(flag); });
                      });
          };

    // Built once, on the first call, and shared by every ZorText. Entries are listed in published
    // slot order. DataType is marked to be restored first so that later entries can rely on it.
    static const host::PropertyTable<ZorText> table {
        P::readWrite("Text", host::DispId::Text, &Z::Text, &Z::setText)
            .stored(
                "Text", constantValue(DefaultText),
                [](const Z& f) { return PropertyValue(f.rememberedText_); },
                [](Z& f, const PropertyValue& v) { f.rememberedText_ = v.toText(); }),
        P::readWrite("Alignment", 0x6803002B, &Z::Alignment, &Z::setAlignment)
            .stored(
                "Alignment", constantValue(0),
                [](const Z& f) { return PropertyValue(f.textBox_->alignmentCode()); },
                [](Z& f, const PropertyValue& v) {
                    // The stored value is 32-bit and the box takes a 16-bit alignment code. The
                    // value is narrowed through PropertyValue's own conversion rather than a plain
                    // cast.
                    f.textBox_->setAlignmentCode(PropertyValue(v.toInt32()).toInt16());
                }),
        P::readWrite("Appearance", 0x6803002A, &Z::Appearance, &Z::setAppearance)
            .stored(
                "Appearance", constantValue(1),
                [](const Z& f) { return PropertyValue(f.textBox_->appearance()); },
                [](Z& f, const PropertyValue& v) { f.textBox_->setAppearance(v.toInt32()); }),
        P::readWrite("AutoRedraw", 0x68030029, &Z::AutoRedraw, &Z::setAutoRedraw)
            .stored(
                "AutoRedraw", constantValue(false),
                [](const Z& f) { return PropertyValue(f.autoRedraw_); },
                [](Z& f, const PropertyValue& v) { f.autoRedraw_ = v.toBool(); }),
        P::readWrite("BackColor", host::DispId::BackColor, &Z::BackColor, &Z::setBackColor)
            .stored(
                "BackColor", constantValue(colour(host::ColorValue::WindowBackground)),
                [](const Z& f) { return colour(f.textBox_->backColor()); },
                [](Z& f, const PropertyValue& v) { f.textBox_->setBackColor(v.toColour()); }),
        P::readWrite("BackStyle", 0x68030028, &Z::BackStyle, &Z::setBackStyle)
            .stored(
                "BackStyle", constantValue(1),
                [](const Z& f) { return PropertyValue(f.backStyle_); },
                [](Z& f, const PropertyValue& v) {
                    // backStyle_ is an int, but the restored value is passed through the same
                    // 16-bit conversion as the other style codes before it is kept.
                    f.backStyle_ = PropertyValue(v.toInt32()).toInt16();
                    // The field alone does not change what is drawn. Without this call the
                    // restored style would be held in backStyle_ but not shown until it was next
                    // set.
                    f.applyBackStyle();
                }),
        calendarColor("CalendarBackColor", 0x68030027, &Z::CalendarBackColor,
            &Z::setCalendarBackColor, Picker::CalendarBackColor, 0x80000005),
        calendarColor("CalendarForeColor", 0x68030026, &Z::CalendarForeColor,
            &Z::setCalendarForeColor, Picker::CalendarForeColor, 0x80000012),
        calendarColor("CalendarTitleBackColor", 0x68030025, &Z::CalendarTitleBackColor,
            &Z::setCalendarTitleBackColor, Picker::CalendarTitleBackColor, 0x8000000F),
        calendarColor("CalendarTitleForeColor", 0x68030024, &Z::CalendarTitleForeColor,
            &Z::setCalendarTitleForeColor, Picker::CalendarTitleForeColor, 0x80000012),
        calendarColor("CalendarTrailingForeColor", 0x68030023, &Z::CalendarTrailingForeColor,
            &Z::setCalendarTrailingForeColor, Picker::CalendarTrailingForeColor, 0x80000011),
        P::method("CanPropertyChange", 0x60030034),
        // Read as Caption, written as CheckCaption; stored under "Caption".
        P::readOnly("Caption", 0x68030022, &Z::Caption)
            .stored(
                "Caption", constantValue("Check1"),
                [](const Z& f) { return PropertyValue(f.checkBox_->text()); },
                [](Z& f, const PropertyValue& v) { f.checkBox_->setText(v.toText()); }),
        P::writeOnly("CheckCaption", 0x68030021, &Z::setCheckCaption),
        P::readWrite("CausesValidation", 0x68030020, &Z::CausesValidation, &Z::setCausesValidation)
            .stored(
                "CausesValidation", constantValue(true),
                [](const Z& f) { return PropertyValue(f.textBox_->causesValidation()); },
                [](Z& f, const PropertyValue& v) { f.textBox_->setCausesValidation(v.toBool()); }),
        P::readWrite("CheckBox", 0x6803001F, &Z::CheckBox, &Z::setCheckBox)
            .stored(
                "CheckBox", constantValue(false),
                [](const Z& f) { return PropertyValue(f.datePicker_->checkBox()); },
                [](Z& f, const PropertyValue& v) { f.datePicker_->setCheckBox(v.toBool()); }),
        P::readWrite("CustomFormat", 0x6803001E, &Z::CustomFormat, &Z::setCustomFormat)
            .stored(
                "CustomFormat", constantValue("dd/MM/yyyy"),
                [](const Z& f) { return PropertyValue(f.datePicker_->customFormat()); },
                [](Z& f, const PropertyValue& v) { f.datePicker_->setCustomFormat(v.toText()); }),
        P::readWrite("DisabledPicture", 0x6803001D, &Z::DisabledPicture, &Z::setDisabledPicture)
            .stored(
                "DisabledPicture", constantValue(PropertyValue::noPicture()),
                [](const Z& f) { return PropertyValue(f.disabledPicture_); },
                [](Z& f, const PropertyValue& v) { f.setDisabledPicture(v.toPicture()); }),
        P::readWrite("Enabled", host::DispId::Enabled, &Z::Enabled, &Z::setEnabled)
            .stored(
                "Enabled", constantValue(true),
                [](const Z& f) { return PropertyValue(f.Enabled()); },
                [](Z& f, const PropertyValue& v) { f.QWidget::setEnabled(v.toBool()); }),
        P::readWrite("FillColor", host::DispId::FillColor, &Z::FillColor, &Z::setFillColor)
            .stored(
                "FillColor", constantValue(colour(0)),
                [](const Z& f) { return colour(f.fillColor_); },
                [](Z& f, const PropertyValue& v) { f.fillColor_ = v.toColour(); }),
        P::readWrite("FillStyle", 0x6803001C, &Z::FillStyle, &Z::setFillStyle)
            .stored(
                "FillStyle", constantValue(qint16(1)),
                [](const Z& f) { return PropertyValue(f.fillStyle_); },
                [](Z& f, const PropertyValue& v) { f.fillStyle_ = v.toInt16(); }),
        P::readWrite("Font", 0x6803001B, &Z::Font, &Z::setFont)
            .stored(
                "Font", [](const Z& f) { return PropertyValue(f.AmbientFont()); },
                [](const Z& f) { return PropertyValue(f.textBox_->font()); },
                [](Z& f, const PropertyValue& v) { f.textBox_->setFont(v.toFont()); }),
        fontFlag(
            "FontBold", 0x6803001A, &Z::FontBold, &Z::setFontBold, &QFont::bold, &QFont::setBold),
        fontFlag("FontItalic", 0x68030019, &Z::FontItalic, &Z::setFontItalic, &QFont::italic,
            &QFont::setItalic),
        // An empty name and a size of 0 reach the box only from a store that lacks the
        // key; the box then keeps what the font entry gave it.
        P::readWrite("FontName", 0x68030018, &Z::FontName, &Z::setFontName)
            .stored(
                "FontName", constantValue(""),
                [](const Z& f) { return PropertyValue(f.textBox_->font().family()); },
                [](Z& f, const PropertyValue& v) {
                    // A non-empty restored name replaces only the family. The size, weight and
                    // other flags stay as the box already had them, for example from the Font
                    // entry.
                    const QString name = v.toText();
                    // An empty name would replace the family with nothing, so it is skipped and
                    // the current family stays.
                    if (!name.isEmpty())
                        changeFont(f.textBox_, [&](QFont& font) { font.setFamily(name); });
                }),
        P::readWrite("FontSize", 0x68030017, &Z::FontSize, &Z::setFontSize)
            .stored(
                "FontSize", constantValue(0),
                [](const Z& f) { return PropertyValue(float(f.textBox_->font().pointSizeF())); },
                [](Z& f, const PropertyValue& v) {
                    // The stored size is read as a single-precision float. For example, 12.5 sets
                    // a 12.5-point font, while the default 0 leaves the size as it is.
                    const float size = v.toSingle();
                    // Negative sizes are skipped along with 0. Qt does not apply a point size of 0
                    // or less, so only real sizes reach setPointSizeF.
                    if (size > 0)
                        changeFont(f.textBox_, [&](QFont& font) { font.setPointSizeF(size); });
                }),
        fontFlag("FontStrikethru", 0x68030016, &Z::FontStrikethru, &Z::setFontStrikethru,
            &QFont::strikeOut, &QFont::setStrikeOut),
        P::readWrite("FontTransparent", 0x68030015, &Z::FontTransparent, &Z::setFontTransparent)
            .stored(
                "FontTransparent", constantValue(true),
                [](const Z& f) { return PropertyValue(f.fontTransparent_); },
                [](Z& f, const PropertyValue& v) { f.fontTransparent_ = v.toBool(); }),
        fontFlag("FontUnderline", 0x68030014, &Z::FontUnderline, &Z::setFontUnderline,
            &QFont::underline, &QFont::setUnderline),
        P::readWrite("ForeColor", 0x68030013, &Z::ForeColor, &Z::setForeColor)
            .stored(
                "ForeColor", constantValue(colour(host::ColorValue::WindowText)),
                [](const Z& f) { return colour(f.textBox_->foreColor()); },
                [](Z& f, const PropertyValue& v) { f.textBox_->setForeColor(v.toColour()); }),
        P::readWrite("Format", 0x68030012, &Z::Format, &Z::setFormat)
            .stored(
                "Format", constantValue(int(Picker::Custom)),
                [](const Z& f) { return PropertyValue(f.datePicker_->formatCode()); },
                [](Z& f, const PropertyValue& v) { f.datePicker_->setFormatCode(v.toInt32()); }),
        P::readWrite("MaxDate", 0x68030011, &Z::MaxDate, &Z::setMaxDate)
            .stored(
                "MaxDate", constantValue(midnightOf(QDate(9999, 12, 31))),
                [](const Z& f) { return PropertyValue::date(f.datePicker_->maximumDateTime()); },
                [](Z& f, const PropertyValue& v) {
                    // The date-kind stored value comes back through toDateTime and goes straight
                    // to the picker, so restoring the upper limit reports no change.
                    f.datePicker_->setMaximumDateTime(v.toDateTime());
                }),
        P::readWrite("MaxLength", 0x68030010, &Z::MaxLength, &Z::setMaxLength)
            .stored(
                "MaxLength", constantValue(0),
                [](const Z& f) { return PropertyValue(f.textBox_->lengthLimit()); },
                [](Z& f, const PropertyValue& v) { f.textBox_->setLengthLimit(v.toInt32()); }),
        P::readWrite("MinDate", 0x6803000F, &Z::MinDate, &Z::setMinDate)
            .stored(
                "MinDate", constantValue(midnightOf(QDate(1601, 1, 1))),
                [](const Z& f) { return PropertyValue::date(f.datePicker_->minimumDateTime()); },
                [](Z& f, const PropertyValue& v) {
                    // Goes straight to the picker like MaxDate. Its default of 1 January 1601 at
                    // midnight is the lower bound used when the store lacks the key.
                    f.datePicker_->setMinimumDateTime(v.toDateTime());
                }),
        P::readWrite("MouseIcon", 0x6803000E, &Z::MouseIcon, &Z::setMouseIcon)
            .stored(
                "MouseIcon", constantValue(PropertyValue::noPicture()),
                [](const Z& f) { return PropertyValue(f.mouseIcon_); },
                [](Z& f, const PropertyValue& v) { f.setMouseIcon(v.toPicture()); }),
        P::readWrite("MousePointer", 0x6803000D, &Z::MousePointer, &Z::setMousePointer)
            .stored(
                "MousePointer", constantValue(qint16(0)),
                [](const Z& f) { return PropertyValue(f.mousePointer_); },
                [](Z& f, const PropertyValue& v) {
                    // The pointer code is kept in the field first, because it is also what the
                    // MousePointer getter returns.
                    f.mousePointer_ = v.toInt16();
                    // Applies the pointer with whatever icon mouseIcon_ holds at this moment. A
                    // custom icon therefore takes effect only if MouseIcon was restored before
                    // this entry.
                    host::MousePointer::apply(&f, f.mousePointer_, f.mouseIcon_);
                }),
        P::readWrite("PasswordChar", 0x6803000C, &Z::PasswordChar, &Z::setPasswordChar)
            .stored(
                "PasswordChar", constantValue(""),
                [](const Z& f) { return PropertyValue(f.textBox_->passwordChar()); },
                [](Z& f, const PropertyValue& v) { f.textBox_->setPasswordChar(v.toText()); }),
        P::method("PopupMenu", 0x6003003F),
        P::method("TextRefresh", 0x60030040),
        P::readOnly("ScrollBars", 0x6803000B, &Z::ScrollBars),
        P::readWrite("SelLength", 0x6803000A, &Z::SelLength, &Z::setSelLength)
            .stored(
                "SelLength", constantValue(0),
                [](const Z& f) { return PropertyValue(f.SelLength()); },
                [](Z& f, const PropertyValue& v) {
                    // Keeps the current selection start and sets the length from it. For example,
                    // with SelStart 3 and a stored length of 4, characters 3 to 6 end up selected.
                    f.textBox_->setSelection(f.SelStart(), v.toInt32());
                }),
        P::readWrite("SelStart", 0x68030009, &Z::SelStart, &Z::setSelStart)
            .stored(
                "SelStart", constantValue(0),
                [](const Z& f) { return PropertyValue(f.SelStart()); },
                [](Z& f, const PropertyValue& v) { f.textBox_->setCursorPosition(v.toInt32()); }),
        P::readWrite("SelText", 0x68030008, &Z::SelText, &Z::setSelText)
            .stored(
                "SelText", constantValue(""), [](const Z& f) { return PropertyValue(f.SelText()); },
                [](Z& f, const PropertyValue& v) { f.textBox_->replaceSelection(v.toText()); }),
        P::method("TextHeight", 0x60030041),
        P::method("TextWidth", 0x60030042),
        P::readWrite("ToolTipText", 0x68030007, &Z::ToolTipText, &Z::setToolTipText)
            .stored(
                "ToolTipText", constantValue(""),
                [](const Z& f) { return PropertyValue(f.textBox_->toolTip()); },
                [](Z& f, const PropertyValue& v) { f.textBox_->setToolTip(v.toText()); }),
        P::readWrite("UpDown", 0x68030006, &Z::UpDown, &Z::setUpDown)
            .stored(
                "UpDown", constantValue(false),
                [](const Z& f) { return PropertyValue(f.datePicker_->upDown()); },
                [](Z& f, const PropertyValue& v) { f.datePicker_->setUpDown(v.toBool()); }),
        P::readWrite("Value", 0x68030005, &Z::Value, &Z::setValue)
            .stored(
                "Value", constantValue(PropertyValue::date(0.0)),
                [](const Z& f) { return PropertyValue::date(f.datePicker_->dateTime()); },
                [](Z& f, const PropertyValue& v) { f.datePicker_->setDateTime(v.toDateTime()); }),
        P::readWrite("DataType", 0x68030004, &Z::DataType, &Z::setDataType)
            .stored(
                "DataType", constantValue(int(DefaultDataType)),
                [](const Z& f) { return PropertyValue(f.dataType_); },
                [](Z& f, const PropertyValue& v) { f.dataType_ = v.toInt32(); })
            .setFirst(),
        // The visible editor follows the data type once the data type and case are restored.
        P::readWrite("TextCase", 0x68030003, &Z::TextCase, &Z::setTextCase)
            .stored(
                "TextCase", constantValue(int(DefaultTextCase)),
                [](const Z& f) { return PropertyValue(f.textCase_); },
                [](Z& f, const PropertyValue& v) {
                    // The case is stored without any conversion of the current text.
                    f.textCase_ = v.toInt32();
                    // Chooses which editor is visible from the data type. DataType is restored
                    // first, so this sees the restored type and not the default. The editor shown
                    // therefore matches the stored data type once restoring ends.
                    f.ShowDataTypeEditor();
                }),
        P::readWrite("FocusColor", 0x68030002, &Z::FocusColor, &Z::setFocusColor)
            .stored(
                "FocusColor", constantValue(colour(DefaultFocusColor)),
                [](const Z& f) { return colour(f.focusColor_); },
                [](Z& f, const PropertyValue& v) { f.focusColor_ = v.toColour(); }),
        P::readWrite("CurrencySymbol", 0x68030001, &Z::CurrencySymbol, &Z::setCurrencySymbol)
            .stored(
                "CurrencySymbol", constantValue(DefaultCurrencySymbol),
                [](const Z& f) { return PropertyValue(f.currencySymbol_); },
                [](Z& f, const PropertyValue& v) { f.currencySymbol_ = v.toText(); }),
        P::readWrite("BorderStyle", 0x68030000, &Z::BorderStyle, &Z::setBorderStyle)
            .stored(
                "BorderStyle", constantValue(qint16(1)),
                [](const Z& f) { return PropertyValue(qint16(f.textBox_->borderStyle())); },
                [](Z& f, const PropertyValue& v) { f.textBox_->setBorderStyle(v.toInt16()); }),
    };
    // Each call hands back the same static table, so references to it and to its members stay
    // valid for the life of the program.
    return table;
}

// The member list comes from the same table as the stored settings, so the names and dispatch
// identifiers published to hosts always agree with the entries used for storing. It is static, so
// a host can read it without an instance.
const host::MemberTable& ZorText::publishedMembers()
{
    return properties().members();
}

// The per-instance hook that the host calls for dispatch. Every ZorText answers with the one
// shared table.
const host::MemberTable& ZorText::memberTable() const
{
    return publishedMembers();
}
