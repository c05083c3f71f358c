/*
 * Saves and restores a typed text field's settings through one static table in which each entry
 * has a key, a default, a reader of the live value and a writer that applies a stored value.
 * Restore and save both walk the table in the same order, and that order matters: later entries
 * build on earlier ones, such as the font flags after the font. Each default is computed from the
 * field at the moment it is needed. The data type editor is shown once, right after the text case
 * entry has been applied.
 */
#include "ZorTextStore.h"

#include "TextFieldBox.h"
#include "TextFieldDatePicker.h"
#include "ZorText.h"

#include "host/MousePointer.h"
#include "host/OleColor.h"
#include "host/OleDate.h"

#include <QCheckBox>
#include <functional>

using host::PropertyValue;

// One stored setting. The default is a function of the field, so an entry such as Font can take
// its default from the field's ambient font rather than from a constant.
struct ZorTextStore::Setting
{
    // Name in the property bag, turned into a QString with fromLatin1, so it must be plain Latin-1
    // text.
    const char* key;
    // Evaluated on every restore and save call, against the field's state at that moment.
    std::function<PropertyValue(const ZorText&)> defaultValue;
    // Reads the value that save writes, from wherever the setting lives.
    std::function<PropertyValue(const ZorText&)> current;
    // Applies a value read from the bag, or the default when the bag lacks the key.
    std::function<void(ZorText&, const PropertyValue&)> restore;
    // The visible editor follows the data type once the data type and case are restored.
    bool showEditorAfter = false;
};

namespace {

using Picker = TextFieldDatePicker;

// The lambda holds its own copy of value and ignores the field it is given.
std::function<PropertyValue(const ZorText&)> constant(const PropertyValue& value)
{
    return [value](const ZorText&) { return value; };
}

PropertyValue colour(host::OleColor value)
{
    return PropertyValue::colour(value);
}

// The time is 00:00, so the MaxDate default is 9999-12-31 at midnight.
PropertyValue midnightOf(QDate day)
{
    return PropertyValue::date(QDateTime(day, QTime(0, 0)));
}

// Read, modify and write back, because the box's font is taken by value: changing one attribute
// keeps the family, size and other flags the box already has.
void changeFont(TextFieldBox* box, const std::function<void(QFont&)>& change)
{
    QFont font = box->font();
    change(font);
    box->setFont(font);
}

} // namespace

// Restoring puts values straight into the fields and widgets, so that it reports no
// changes; only the picture properties go through their public setters.
const QList<ZorTextStore::Setting>& ZorTextStore::settings()
{
    // Builds an entry for one calendar colour of the date picker; the fallback is a fixed default
    // that does not depend on the field.
    const auto calendarColor
        = [](const char* key, Picker::Attribute attribute, host::OleColor fallback) {
              return Setting { key, constant(colour(fallback)),
                  [attribute](const ZorText& f) {
                      return colour(f.m_datePicker->calendarColor(attribute));
                  },
                  [attribute](ZorText& f, const PropertyValue& v) {
                      f.m_datePicker->setCalendarColor(attribute, v.toColour());
                  } };
          };
    // Builds an entry for one boolean font attribute from a QFont getter and setter; writing
    // changes only that attribute and leaves the rest of the font alone.
    const auto fontFlag
        = [](const char* key, bool (QFont::*read)() const, void (QFont::*write)(bool)) {
              return Setting { key, constant(PropertyValue(0)),
                  [read](const ZorText& f) { return PropertyValue((f.m_textBox->font().*read)()); },
                  [write](ZorText& f, const PropertyValue& v) {
                      const bool flag = v.toBool();
                      changeFont(f.m_textBox, [&](QFont& font) { (font.*write)(flag); });
                  } };
          };

    // Built once, on the first call, and shared by restore and save. Font comes before FontBold,
    // FontName, FontSize and the other font entries, so they apply on top of it; MouseIcon comes
    // before MousePointer; MaxDate and MinDate come before Value; DataType and TextCase come near
    // the end.
    static const QList<Setting> all {
        { "Text", constant(PropertyValue(DefaultText)),
            [](const ZorText& f) { return PropertyValue(f.m_rememberedText); },
            [](ZorText& f, const PropertyValue& v) { f.m_rememberedText = v.toText(); } },
        { "Alignment", constant(PropertyValue(0)),
            [](const ZorText& f) { return PropertyValue(f.m_textBox->alignmentCode()); },
            [](ZorText& f, const PropertyValue& v) {
                // Read as a 32-bit number, then narrowed to 16 bits by toInt16 before it reaches
                // the box.
                f.m_textBox->setAlignmentCode(PropertyValue(v.toInt32()).toInt16());
            } },
        { "Appearance", constant(PropertyValue(1)),
            [](const ZorText& f) { return PropertyValue(f.m_textBox->appearance()); },
            [](ZorText& f, const PropertyValue& v) { f.m_textBox->setAppearance(v.toInt32()); } },
        { "AutoRedraw", constant(PropertyValue(false)),
            [](const ZorText& f) { return PropertyValue(f.m_autoRedraw); },
            [](ZorText& f, const PropertyValue& v) { f.m_autoRedraw = v.toBool(); } },
        { "BackColor", constant(colour(host::ColorValue::WindowBackground)),
            [](const ZorText& f) { return colour(f.m_textBox->backColor()); },
            [](ZorText& f, const PropertyValue& v) { f.m_textBox->setBackColor(v.toColour()); } },
        { "BackStyle", constant(PropertyValue(1)),
            [](const ZorText& f) { return PropertyValue(f.m_backStyle); },
            [](ZorText& f, const PropertyValue& v) {
                f.m_backStyle = PropertyValue(v.toInt32()).toInt16();
                // Storing m_backStyle alone changes nothing on screen; applyBackStyle carries the
                // style into the widgets.
                f.applyBackStyle();
            } },
        calendarColor("CalendarBackColor", Picker::CalendarBackColor, 0x80000005),
        calendarColor("CalendarForeColor", Picker::CalendarForeColor, 0x80000012),
        calendarColor("CalendarTitleBackColor", Picker::CalendarTitleBackColor, 0x8000000F),
        calendarColor("CalendarTitleForeColor", Picker::CalendarTitleForeColor, 0x80000012),
        calendarColor("CalendarTrailingForeColor", Picker::CalendarTrailingForeColor, 0x80000011),
        { "Caption", constant(PropertyValue("Check1")),
            [](const ZorText& f) { return PropertyValue(f.m_checkBox->text()); },
            [](ZorText& f, const PropertyValue& v) { f.m_checkBox->setText(v.toText()); } },
        { "CausesValidation", constant(PropertyValue(true)),
            [](const ZorText& f) { return PropertyValue(f.m_textBox->causesValidation()); },
            [](ZorText& f, const PropertyValue& v) {
                f.m_textBox->setCausesValidation(v.toBool());
            } },
        { "CheckBox", constant(PropertyValue(false)),
            [](const ZorText& f) { return PropertyValue(f.m_datePicker->checkBox()); },
            [](ZorText& f, const PropertyValue& v) { f.m_datePicker->setCheckBox(v.toBool()); } },
        { "CustomFormat", constant(PropertyValue("dd/MM/yyyy")),
            [](const ZorText& f) { return PropertyValue(f.m_datePicker->customFormat()); },
            [](ZorText& f, const PropertyValue& v) {
                f.m_datePicker->setCustomFormat(v.toText());
            } },
        { "DisabledPicture", constant(PropertyValue::noPicture()),
            [](const ZorText& f) { return PropertyValue(f.m_disabledPicture); },
            [](ZorText& f, const PropertyValue& v) { f.setDisabledPicture(v.toPicture()); } },
        { "Enabled", constant(PropertyValue(true)),
            [](const ZorText& f) { return PropertyValue(f.Enabled()); },
            [](ZorText& f, const PropertyValue& v) { f.QWidget::setEnabled(v.toBool()); } },
        { "FillColor", constant(colour(0)), [](const ZorText& f) { return colour(f.m_fillColor); },
            [](ZorText& f, const PropertyValue& v) { f.m_fillColor = v.toColour(); } },
        { "FillStyle", constant(PropertyValue(qint16(1))),
            [](const ZorText& f) { return PropertyValue(f.m_fillStyle); },
            [](ZorText& f, const PropertyValue& v) { f.m_fillStyle = v.toInt16(); } },
        { "Font", [](const ZorText& f) { return PropertyValue(f.AmbientFont()); },
            [](const ZorText& f) { return PropertyValue(f.m_textBox->font()); },
            [](ZorText& f, const PropertyValue& v) { f.m_textBox->setFont(v.toFont()); } },
        fontFlag("FontBold", &QFont::bold, &QFont::setBold),
        fontFlag("FontItalic", &QFont::italic, &QFont::setItalic),
        // An empty name and a size of 0 reach the box only from a store that lacks the
        // key; the box then keeps what the font entry gave it.
        { "FontName", constant(PropertyValue("")),
            [](const ZorText& f) { return PropertyValue(f.m_textBox->font().family()); },
            [](ZorText& f, const PropertyValue& v) {
                const QString name = v.toText();
                if (!name.isEmpty())
                    changeFont(f.m_textBox, [&](QFont& font) { font.setFamily(name); });
            } },
        { "FontSize", constant(PropertyValue(0)),
            [](const ZorText& f) { return PropertyValue(float(f.m_textBox->font().pointSizeF())); },
            [](ZorText& f, const PropertyValue& v) {
                const float size = v.toSingle();
                // Any size not above zero, negative ones as well as the default 0, is skipped, so
                // the size from the Font entry stays.
                if (size > 0)
                    changeFont(f.m_textBox, [&](QFont& font) { font.setPointSizeF(size); });
            } },
        fontFlag("FontStrikethru", &QFont::strikeOut, &QFont::setStrikeOut),
        { "FontTransparent", constant(PropertyValue(true)),
            [](const ZorText& f) { return PropertyValue(f.m_fontTransparent); },
            [](ZorText& f, const PropertyValue& v) { f.m_fontTransparent = v.toBool(); } },
        fontFlag("FontUnderline", &QFont::underline, &QFont::setUnderline),
        { "ForeColor", constant(colour(host::ColorValue::WindowText)),
            [](const ZorText& f) { return colour(f.m_textBox->foreColor()); },
            [](ZorText& f, const PropertyValue& v) { f.m_textBox->setForeColor(v.toColour()); } },
        { "Format", constant(PropertyValue(int(Picker::Custom))),
            [](const ZorText& f) { return PropertyValue(f.m_datePicker->formatCode()); },
            [](ZorText& f, const PropertyValue& v) {
                f.m_datePicker->setFormatCode(v.toInt32());
            } },
        { "MaxDate", constant(midnightOf(QDate(9999, 12, 31))),
            [](const ZorText& f) { return PropertyValue::date(f.m_datePicker->maximumDateTime()); },
            [](ZorText& f, const PropertyValue& v) {
                // MaxDate is restored before MinDate, and both are restored before Value.
                f.m_datePicker->setMaximumDateTime(v.toDateTime());
            } },
        { "MaxLength", constant(PropertyValue(0)),
            [](const ZorText& f) { return PropertyValue(f.m_textBox->lengthLimit()); },
            [](ZorText& f, const PropertyValue& v) { f.m_textBox->setLengthLimit(v.toInt32()); } },
        { "MinDate", constant(midnightOf(QDate(1601, 1, 1))),
            [](const ZorText& f) { return PropertyValue::date(f.m_datePicker->minimumDateTime()); },
            [](ZorText& f, const PropertyValue& v) {
                f.m_datePicker->setMinimumDateTime(v.toDateTime());
            } },
        { "MouseIcon", constant(PropertyValue::noPicture()),
            [](const ZorText& f) { return PropertyValue(f.m_mouseIcon); },
            [](ZorText& f, const PropertyValue& v) { f.setMouseIcon(v.toPicture()); } },
        { "MousePointer", constant(PropertyValue(qint16(0))),
            [](const ZorText& f) { return PropertyValue(f.m_mousePointer); },
            [](ZorText& f, const PropertyValue& v) {
                f.m_mousePointer = v.toInt16();
                // Applied with the icon restored by the MouseIcon entry just before, so a custom
                // pointer can find its picture.
                host::MousePointer::apply(&f, f.m_mousePointer, f.m_mouseIcon);
            } },
        { "PasswordChar", constant(PropertyValue("")),
            [](const ZorText& f) { return PropertyValue(f.m_textBox->passwordChar()); },
            [](ZorText& f, const PropertyValue& v) { f.m_textBox->setPasswordChar(v.toText()); } },
        { "SelLength", constant(PropertyValue(0)),
            [](const ZorText& f) { return PropertyValue(f.SelLength()); },
            [](ZorText& f, const PropertyValue& v) {
                // The selection starts at whatever SelStart() reports at this point, which is
                // before the SelStart entry below is restored.
                f.m_textBox->setSelection(f.SelStart(), v.toInt32());
            } },
        { "SelStart", constant(PropertyValue(0)),
            [](const ZorText& f) { return PropertyValue(f.SelStart()); },
            [](ZorText& f, const PropertyValue& v) {
                // Moves the cursor to the stored SelStart, after the SelLength entry has already
                // been applied.
                f.m_textBox->setCursorPosition(v.toInt32());
            } },
        { "SelText", constant(PropertyValue("")),
            [](const ZorText& f) { return PropertyValue(f.SelText()); },
            [](ZorText& f, const PropertyValue& v) { f.m_textBox->replaceSelection(v.toText()); } },
        { "ToolTipText", constant(PropertyValue("")),
            [](const ZorText& f) { return PropertyValue(f.m_textBox->toolTip()); },
            [](ZorText& f, const PropertyValue& v) { f.m_textBox->setToolTip(v.toText()); } },
        { "UpDown", constant(PropertyValue(false)),
            [](const ZorText& f) { return PropertyValue(f.m_datePicker->upDown()); },
            [](ZorText& f, const PropertyValue& v) { f.m_datePicker->setUpDown(v.toBool()); } },
        { "Value", constant(PropertyValue::date(0.0)),
            [](const ZorText& f) { return PropertyValue::date(f.m_datePicker->dateTime()); },
            [](ZorText& f, const PropertyValue& v) {
                // Comes after MinDate and MaxDate, so the picker already holds the restored range
                // when it gets the date.
                f.m_datePicker->setDateTime(v.toDateTime());
            } },
        { "DataType", constant(PropertyValue(DefaultDataType)),
            [](const ZorText& f) { return PropertyValue(f.m_dataType); },
            [](ZorText& f, const PropertyValue& v) { f.m_dataType = v.toInt32(); } },
        { "TextCase", constant(PropertyValue(DefaultTextCase)),
            [](const ZorText& f) { return PropertyValue(f.m_textCase); },
            [](ZorText& f, const PropertyValue& v) { f.m_textCase = v.toInt32(); }, true },
        { "FocusColor", constant(colour(ZorText::DefaultFocusColor)),
            [](const ZorText& f) { return colour(f.m_focusColor); },
            [](ZorText& f, const PropertyValue& v) { f.m_focusColor = v.toColour(); } },
        { "CurrencySymbol", constant(PropertyValue(DefaultCurrencySymbol)),
            [](const ZorText& f) { return PropertyValue(f.m_currencySymbol); },
            [](ZorText& f, const PropertyValue& v) { f.m_currencySymbol = v.toText(); } },
        { "BorderStyle", constant(PropertyValue(qint16(1))),
            [](const ZorText& f) { return PropertyValue(qint16(f.m_textBox->borderStyle())); },
            [](ZorText& f, const PropertyValue& v) { f.m_textBox->setBorderStyle(v.toInt16()); } },
    };
    return all;
}

// Applies every entry in table order. The default for a missing key is computed against the field
// as earlier entries have left it. Any exception from the bag or from a conversion leaves this
// loop at once.
void ZorTextStore::restore(ZorText& field, host::PropertyBag& bag)
{
    for (const Setting& setting : settings()) {
        const QString key = QString::fromLatin1(setting.key);
        setting.restore(field, bag.ReadProperty(key, setting.defaultValue(field)));
        // Only TextCase sets this flag, so the editor is shown once, with DataType already
        // restored.
        if (setting.showEditorAfter)
            field.ShowDataTypeEditor();
    }
}

void ZorTextStore::save(const ZorText& field, host::PropertyBag& bag)
{
    for (const Setting& setting : settings()) {
        // Each setting hands the bag both its live value and its default; what the bag does with
        // the two is up to PropertyBag.
        bag.WriteProperty(
            QString::fromLatin1(setting.key), setting.current(field), setting.defaultValue(field));
    }
}
