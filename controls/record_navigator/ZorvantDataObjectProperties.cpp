// The navigator's published members in slot order and its stored settings. Saving
// follows the table; restoring takes the background colour first and then the rest
// in table order, each straight into its field, and opens the record source last.
#include "ZorvantDataObject.h"

#include "gradient_button/ZorColorfulControl.h"
#include "host/BindingCollection.h"
#include "host/PropertyTable.h"
#include "typed_text/ZorText.h"

// Builds the table once, on the first call, and every instance shares it. Each readWrite entry
// ties a published name and dispatch id to a getter and setter. Each method entry publishes only a
// name and id. The published slot order is the order of the entries, not the order of their ids.
const host::PropertyTable<ZorvantDataObject>& ZorvantDataObject::properties()
{
    using host::constantValue;
    using host::PropertyValue;
    using P = host::Property<ZorvantDataObject>;
    using Z = ZorvantDataObject;
    // Makes a stored-only entry that reads and writes the data member straight through the member
    // pointer. Restoring therefore skips the setters: no PropertyChanged is emitted, no button is
    // enabled and no record source is opened per field.
    const auto stored = [](const char* key, const PropertyValue& defaultValue, auto field) {
        return P::storedOnly().stored(
            key, constantValue(defaultValue),
            [field](const Z& z) { return PropertyValue(z.*field); },
            [field](Z& z, const PropertyValue& v) {
                using Field = std::remove_cvref_t<decltype(z.*field)>;
                // The conversion is chosen from the field's type at compile time. allowAddNew_
                // (bool) takes toBool, buttonPosition_ (int) takes toInt32, and any other field,
                // such as connectionString_, takes toText.
                if constexpr (std::is_same_v<Field, bool>)
                    z.*field = v.toBool();
                else if constexpr (std::is_same_v<Field, int>)
                    z.*field = v.toInt32();
                else
                    z.*field = v.toText();
            });
    };
    // Always written: no value equals an empty default.
    const auto alwaysWritten = constantValue(PropertyValue());
    // The members in slot order, then the stored settings in saving order.
    static const host::PropertyTable<ZorvantDataObject> table {
        P::readWrite<QString>(
            "CurrentRecordStatus", 0x40030000, [](const Z& z) { return z.CurrentRecordStatus; },
            [](Z& z, QString v) { z.CurrentRecordStatus = v; }),
        P::readWrite<QVariant>(
            "CurrentRecordNumber", 0x40030001, [](const Z& z) { return z.CurrentRecordNumber; },
            [](Z& z, QVariant v) { z.CurrentRecordNumber = v; }),
        P::readWrite<QString>(
            "RecordSetStatus", 0x40030002, [](const Z& z) { return z.RecordSetStatus; },
            [](Z& z, QString v) { z.RecordSetStatus = v; }),
        P::method("EnableControls", 0x60030000),
        P::readWrite("Recordset", 0x68030000, &Z::Recordset, &Z::setRecordset),
        P::readWrite<QObject*>(
            "Bindings", 0x68030001,
            [](const Z& z) -> QObject* { return const_cast<Z&>(z).Bindings(); },
            [](Z& z, QObject* v) { z.setBindings(qobject_cast<host::BindingCollection*>(v)); }),
        P::method("Refresh", 0x60030001),
        P::readWrite("AllowAddNew", 0x68030002, &Z::AllowAddNew, &Z::setAllowAddNew),
        P::readWrite("AllowEdit", 0x68030003, &Z::AllowEdit, &Z::setAllowEdit),
        P::readWrite("AllowDelete", 0x68030004, &Z::AllowDelete, &Z::setAllowDelete),
        P::readWrite("ConnectionString", 0x68030005, &Z::ConnectionString, &Z::setConnectionString),
        P::readWrite("CommandType", 0x68030006, &Z::CommandType, &Z::setCommandType),
        P::readWrite("RecordSelector", 0x68030007, &Z::RecordSelector, &Z::setRecordSelector),
        P::readWrite("BackColor", host::DispId::BackColor, &Z::BackColor, &Z::setBackColor),
        P::readWrite("ButtonPosition", 0x68030008, &Z::ButtonPosition, &Z::setButtonPosition),
        P::readWrite("SearchFont", 0x68030009, &Z::SearchFont, &Z::setSearchFont),
        P::readWrite("Enabled", host::DispId::Enabled, &Z::Enabled, &Z::setEnabled),
        P::method("Save", 0x60030002),
        P::method("Cancel", 0x60030003),
        P::method("Edit", 0x60030004),
        P::method("Delete", 0x60030005),
        P::method("MoveNext", 0x60030006),
        P::method("MovePrevious", 0x60030007),
        P::method("MoveFirst", 0x60030008),
        P::method("MoveLast", 0x60030009),
        P::method("CloseRecordset", 0x6003000A),
        P::method("Find", 0x6003000B),
        P::readOnly("RecordStatus", 0x6803000A, &Z::RecordStatus),
        P::method("EnableContainedControls", 0x6003000C),

        stored("ConnectionString", "", &Z::connectionString_).savedAgainst(alwaysWritten),
        stored("CommandType", DefaultCommandType, &Z::commandType_).savedAgainst(alwaysWritten),
        stored("SqlQuery", "", &Z::recordSelector_).savedAgainst(alwaysWritten),
        // Restoring the flags leaves the buttons alone; the bind sets them.
        stored("AllowAddNew", true, &Z::allowAddNew_),
        stored("AllowEdit", true, &Z::allowEdit_),
        stored("AllowDelete", true, &Z::allowDelete_),
        stored("ButtonPosition", int(ButtonPositionEnum::Top), &Z::buttonPosition_),
        P::storedOnly()
            .stored(
                "BackColor", constantValue(PropertyValue::colour(DefaultBackColor)),
                [](const Z& z) { return PropertyValue::colour(z.backColor_); },
                [](Z& z, const PropertyValue& v) {
                    // Writing the field alone would not repaint, so the colour is applied here.
                    // This entry is restored before all the others.
                    z.backColor_ = v.toColour();
                    z.applyBackColor();
                })
            .restored(P::Restored::First),
    };
    return table;
}

const host::MemberTable& ZorvantDataObject::publishedMembers()
{
    // The members come from the same static table as saving and restoring, so slot order follows
    // the entries above.
    return properties().members();
}

const host::MemberTable& ZorvantDataObject::memberTable() const
{
    return publishedMembers();
}

// These are the defaults for a new control, set straight into the fields as in restoring. Back
// colour comes from the ambient colour here, not from DefaultBackColor. The command buttons are
// not enabled here, and no record source is opened.
void ZorvantDataObject::InitProperties()
{
    buttonPosition_ = int(ButtonPositionEnum::Top);
    backColor_ = AmbientBackColor();
    applyBackColor();
    allowAddNew_ = allowEdit_ = allowDelete_ = true;
    connectionString_.clear();
    commandType_ = DefaultCommandType;
    recordSelector_.clear();
}

void ZorvantDataObject::ReadProperties(host::PropertyBag& bag)
{
    // Restoring writes fields directly, so the connection string, command type and query are all
    // in place before the single open that follows.
    properties().restore(*this, bag);
    OpenRecordSource();
}

void ZorvantDataObject::WriteProperties(host::PropertyBag& bag)
{
    // Saving follows the table order. The connection string, command type and query are written
    // even when they hold their defaults.
    properties().save(*this, bag);
}

// --- own state ---------------------------------------------------------------------------

void ZorvantDataObject::setAllowAddNew(bool value)
{
    allowAddNew_ = value;
    // The add button follows the flag at once, whereas restoring sets only the field.
    cmdAdd_->setEnabled(value);
    emit PropertyChanged(QStringLiteral("AllowAddNew"));
}

void ZorvantDataObject::setAllowEdit(bool value)
{
    allowEdit_ = value;
    cmdEdit_->setEnabled(value);
    emit PropertyChanged(QStringLiteral("AllowEdit"));
}

void ZorvantDataObject::setAllowDelete(bool value)
{
    allowDelete_ = value;
    cmdDelete_->setEnabled(value);
    emit PropertyChanged(QStringLiteral("AllowDelete"));
}

void ZorvantDataObject::setConnectionString(const QString& value)
{
    connectionString_ = value;
    emit PropertyChanged(QStringLiteral("ConnectionString"));
    // A new connection string reopens the source at once. setCommandType does not, so a new
    // command type takes effect at the next open.
    OpenRecordSource();
}

void ZorvantDataObject::setCommandType(int value)
{
    commandType_ = value;
    emit PropertyChanged(QStringLiteral("CommandType"));
}

void ZorvantDataObject::setRecordSelector(const QString& value)
{
    recordSelector_ = value;
    emit PropertyChanged(QStringLiteral("RecordSelector"));
    // As with the connection string, a new query reopens the record source straight away.
    OpenRecordSource();
}

void ZorvantDataObject::setBackColor(host::OleColor value)
{
    backColor_ = value;
    applyBackColor();
    emit PropertyChanged(QStringLiteral("BackColor"));
}

void ZorvantDataObject::applyBackColor()
{
    QPalette surface = palette();
    surface.setColor(QPalette::Window, host::ColorValue::toQColor(backColor_));
    setPalette(surface);
    // Without auto-fill, Qt does not paint a widget's background from the palette's Window colour,
    // so the colour would not show.
    setAutoFillBackground(true);
}

void ZorvantDataObject::setButtonPosition(int value)
{
    buttonPosition_ = value;
    emit PropertyChanged(QStringLiteral("ButtonPosition"));
}

QFont ZorvantDataObject::SearchFont() const
{
    // The search font has no field of its own; it lives in the find box. It has no stored entry,
    // so it is neither saved nor restored.
    return txtFind_->Font();
}

void ZorvantDataObject::setSearchFont(const QFont& value)
{
    txtFind_->setFont(value);
    emit PropertyChanged(QStringLiteral("SearchFont"));
}
