// Listens to every event a control raises (its signals, PropertyChanged
// included) and reports each with its name and argument values, so that a host
// can log events it knows nothing about in advance.
#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

class EventRelay : public QObject
{
public:
    using Listener
        = std::function<void(QObject* control, const QString& event, const QStringList& arguments)>;

    explicit EventRelay(Listener listener, QObject* parent = nullptr);

    // Connects every signal the control's classes declare below QWidget.
    void attach(QObject* control);

    int qt_metacall(QMetaObject::Call call, int id, void** arguments) override;

private:
    struct Connection
    {
        QObject* control;
        int signalIndex;
    };

    static QString argumentText(const QByteArray& typeName, void* value);

    Listener listener_;
    QList<Connection> connections_;
};
