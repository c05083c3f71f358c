/*
 * Connects a control's signals to this relay by hand and turns each emission into an event name
 * and a list of name=value texts for the listener. attach records each connected signal in
 * connections_, and an entry's position in that list is its slot number past QObject's own
 * methods. qt_metacall maps an invoked slot back to its entry, reads the signal's parameter names
 * and types from the control's meta-object, and formats each argument with argumentText.
 */
#include "EventRelay.h"

#include <QMetaMethod>
#include <QVariant>
#include <QWidget>

EventRelay::EventRelay(Listener listener, QObject* parent)
    : QObject(parent)
    , listener_(std::move(listener))
{ }

void EventRelay::attach(QObject* control)
{
    const QMetaObject* meta = control->metaObject();
    // Starting at QWidget's method count skips the signals declared by QWidget and its bases, so
    // only those of the control's own classes are relayed.
    for (int index = QWidget::staticMetaObject.methodCount(); index < meta->methodCount();
         ++index) {
        if (meta->method(index).methodType() != QMetaMethod::Signal)
            continue;
        // Each connection gets its own slot number past QObject's methods.
        const int slot = QObject::staticMetaObject.methodCount() + int(connections_.size());
        if (QMetaObject::connect(control, index, this, slot, Qt::DirectConnection))
            connections_.append({ control, index });
    }
    // A destroyed control's entries stay in the list with the control cleared, so later slot
    // numbers keep their places; qt_metacall then skips them.
    connect(control, &QObject::destroyed, this, [this](QObject* gone) {
        for (Connection& connection : connections_)
            if (connection.control == gone)
                connection.control = nullptr;
    });
}

int EventRelay::qt_metacall(QMetaObject::Call call, int id, void** arguments)
{
    // QObject's handler takes ids of its own methods and returns the rest shifted down to zero, so
    // id indexes connections_ directly.
    id = QObject::qt_metacall(call, id, arguments);
    if (id < 0 || call != QMetaObject::InvokeMetaMethod)
        return id;
    if (id < connections_.size() && connections_[id].control) {
        const Connection& connection = connections_[id];
        const QMetaMethod signal = connection.control->metaObject()->method(connection.signalIndex);
        QStringList values;
        for (int i = 0; i < signal.parameterCount(); ++i) {
            values.append(QString::fromLatin1(signal.parameterNames().value(i)) + QLatin1Char('=')
                + argumentText(signal.parameterTypes().value(i), arguments[i + 1]));
        }
        listener_(connection.control, QString::fromLatin1(signal.name()), values);
    }
    // Returning -1 tells the caller the call was handled.
    return -1;
}

// By-reference arguments arrive as pointers to the caller's variables.
QString EventRelay::argumentText(const QByteArray& typeName, void* value)
{
    // Reference and const are stripped so that, e.g., "const QString&" is looked up as "QString".
    QByteArray plain = typeName;
    if (plain.endsWith('&'))
        plain.chop(1);
    if (plain.startsWith("const "))
        plain.remove(0, 6);
    const QMetaType type = QMetaType::fromName(plain);
    if (!type.isValid())
        return QStringLiteral("<%1>").arg(QString::fromLatin1(typeName));
    const QVariant variant(type, value);
    if (variant.canConvert<QString>())
        return variant.toString();
    return QStringLiteral("<%1>").arg(QString::fromLatin1(plain));
}
