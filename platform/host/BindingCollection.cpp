/*
 * Keeps a list of control-property-field bindings in step with a recordset. Moves and row resets
 * of the source reach showCurrentRecord through connections made in setDataSource; it pushes each
 * field's value into its control and remembers what the control then holds. writeFields compares
 * each control against that remembered value and writes only the differences back. The writing_
 * flag shared by both stops a field write from triggering a redisplay that would overwrite
 * controls still to be read.
 */
#include "BindingCollection.h"

#include "BoundProperty.h"
#include "HostError.h"
#include "recordset/ColumnData.h"
#include "recordset/Recordset.h"

#include <QDate>
#include <QDateTime>

namespace host {

namespace {

// The field's value in the kind the control's property holds now. Dates become text
// in the one form that reads back the same whatever the locale.
QVariant forControl(const QVariant& value, const QVariant& current)
{
    const QMetaType target = current.metaType();
    // A property with no valid type, such as one the control does not have, gets the field's value
    // unchanged.
    if (!target.isValid())
        return value;
    // A null field becomes the property type's default value, such as an empty string or false,
    // rather than an invalid variant.
    if (value.isNull())
        return QVariant(target);
    if (target.id() == QMetaType::QString) {
        if (value.metaType().id() == QMetaType::QDate)
            return value.toDate().toString(Qt::ISODate);
        if (value.metaType().id() == QMetaType::QDateTime) {
            const QDateTime moment = value.toDateTime();
            // A date-time at exactly midnight is shown as its date alone in yyyy-MM-dd form, with
            // no time part.
            return moment.time() == QTime(0, 0) ? moment.date().toString(Qt::ISODate)
                                                : moment.toString(Qt::ISODate);
        }
    }
    QVariant converted = value;
    // If conversion fails, the original value is passed on unconverted.
    return converted.convert(target) ? converted : value;
}

} // namespace

BindingCollection::BindingCollection(QObject* parent)
    : QObject(parent)
{ }

BindingCollection::~BindingCollection() = default;

void BindingCollection::checkField(const QString& fieldName) const
{
    // With no source, or one that is not open, any field name is accepted here; setDataSource
    // checks the names when an open source arrives.
    if (source_ && source_->State() == rec::StateOpen && source_->fieldIndex(fieldName) < 0)
        throw rec::Error(rec::Error::ItemNotFound,
            QStringLiteral("The recordset has no field '%1' to bind to.").arg(fieldName));
}

void BindingCollection::Add(QObject* control, const QString& propertyName, const QString& fieldName)
{
    if (!control)
        throw HostError(HostError::InvalidProcedureCall, QStringLiteral("No control to bind."));
    if (!BoundProperty::exists(*control, propertyName))
        throw HostError(HostError::MemberNotSupported,
            QStringLiteral("The control '%1' has no property '%2' to bind.")
                .arg(control->objectName(), propertyName));
    checkField(fieldName);
    bindings_.append({ control, propertyName, fieldName, {} });
    show(bindings_.last());
}

void BindingCollection::Clear()
{
    bindings_.clear();
}

void BindingCollection::setDataSource(rec::Recordset* recordset)
{
    if (recordset == source_)
        return;
    // All fields are checked before the old connections are dropped, so a refused recordset leaves
    // the previous source and its signals in place.
    if (recordset && recordset->State() == rec::StateOpen) {
        for (const Binding& binding : bindings_)
            if (recordset->fieldIndex(binding.field) < 0)
                throw rec::Error(rec::Error::ItemNotFound,
                    QStringLiteral("The recordset has no field '%1' to bind to.")
                        .arg(binding.field));
    }
    for (const QMetaObject::Connection& connection : sourceConnections_)
        disconnect(connection);
    sourceConnections_.clear();
    source_ = recordset;
    if (recordset) {
        const auto refresh = [this] { showCurrentRecord(); };
        sourceConnections_ = {
            connect(recordset, &rec::Recordset::moveComplete, this, refresh),
            connect(recordset, &rec::Recordset::recordChangeComplete, this,
                [this](int reason, int, int) {
                    // The first change of a record is the user's typing being written.
                    if (reason != rec::RsnFirstChange)
                        showCurrentRecord();
                }),
            connect(recordset, &rec::Recordset::rowsReset, this, refresh),
        };
    }
    // Runs even for nullptr, so the controls fall back to their type's default values when the
    // source is removed.
    showCurrentRecord();
}

bool BindingCollection::hasCurrentRecord() const
{
    // A deleted row stays current until the next move, but has no values to show.
    return source_ && source_->State() == rec::StateOpen && source_->currentViewRow() >= 0;
}

void BindingCollection::show(Binding& binding)
{
    if (!binding.control)
        return;
    QObject& control = *binding.control;
    QVariant value;
    if (hasCurrentRecord() && source_->fieldIndex(binding.field) >= 0)
        value = source_->Fields(binding.field).Value();
    BoundProperty::write(control, binding.property,
        forControl(value, BoundProperty::read(control, binding.property)));
    // Read back after writing, so the stored value is what the control actually holds, and
    // writeFields compares against that rather than against the value it was given.
    binding.shown = BoundProperty::read(control, binding.property);
}

void BindingCollection::showCurrentRecord()
{
    if (writing_)
        return;
    for (Binding& binding : bindings_)
        show(binding);
}

void BindingCollection::writeFields()
{
    if (!hasCurrentRecord())
        return;
    writing_ = true;
    try {
        for (Binding& binding : bindings_) {
            if (!binding.control)
                continue;
            const QVariant now = BoundProperty::read(*binding.control, binding.property);
            if (now == binding.shown)
                continue;
            rec::Field field = source_->Fields(binding.field);
            // Blank or whitespace-only text bound to a non-text field is written as null.
            const bool blank = now.metaType().id() == QMetaType::QString
                && now.toString().trimmed().isEmpty() && !rec::isTextType(field.Type());
            field.setValue(blank ? QVariant() : now);
            binding.shown = now;
        }
    } catch (...) {
        // Clears the flag before rethrowing so that later moves still refresh the controls.
        writing_ = false;
        throw;
    }
    writing_ = false;
}

} // namespace host
