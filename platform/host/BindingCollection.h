// Binds properties of a host's controls to fields of a recordset: after every move,
// filter, sort, new record or cancelled change each bound control shows the current
// record's value, and writeFields() puts what the user changed back into the fields
// before the record is saved. A control's property is read and written through its
// published members when it is a UserControl (ZorText.Text), else as a Qt property
// (QCheckBox "checked", QLineEdit "text").
#pragma once

#include "HostExport.h"
#include "recordset/Recordset.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariant>

namespace host {

class ZORVANT_HOST_EXPORT BindingCollection : public QObject
{
    Q_OBJECT
public:
    explicit BindingCollection(QObject* parent = nullptr);
    ~BindingCollection() override;

    // Binds control's property to the field; the control shows the current value at
    // once. A field the data source does not have raises rec::Error ItemNotFound, and
    // a property the control does not have HostError 438, both naming the culprit.
    Q_INVOKABLE void Add(QObject* control, const QString& propertyName, const QString& fieldName);
    // Removes every binding.
    Q_INVOKABLE void Clear();
    Q_INVOKABLE int Count() const { return int(bindings_.size()); }

    rec::Recordset* DataSource() const { return source_; }
    // Follows the given recordset from now on (nullptr: none). Every binding's field
    // must exist in it (rec::Error ItemNotFound otherwise, and the source is not
    // taken); the bound controls then show its current record.
    void setDataSource(rec::Recordset* recordset);

    // Writes into the current record every bound value that the user changed since
    // the control last showed the field; errors of the record-access layer (a value
    // of the wrong kind) go to the caller.
    void writeFields();
    // Shows the current record's values in every bound control.
    void showCurrentRecord();

private:
    struct Binding
    {
        QPointer<QObject> control;
        QString property;
        QString field;
        QVariant shown; // what the control was given last, to tell a user's change
    };

    void checkField(const QString& fieldName) const;
    bool hasCurrentRecord() const;
    void show(Binding& binding);

    QList<Binding> bindings_;
    QPointer<rec::Recordset> source_;
    QList<QMetaObject::Connection> sourceConnections_;
    bool writing_ = false; // writeFields is putting values into the record
};

} // namespace host
