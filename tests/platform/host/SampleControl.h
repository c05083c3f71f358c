// A small control with every kind of published member, for driving the
// container's dispatch and event conventions.
#pragma once

#include "host/UserControl.h"

#include <QLabel>

class SampleControl : public host::UserControl
{
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(int Count READ Count WRITE setCount)
    Q_PROPERTY(QString Caption READ Caption)
    Q_PROPERTY(QString CheckCaption READ Caption WRITE setCheckCaption)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)

public:
    explicit SampleControl(QWidget* parent = nullptr)
        : UserControl(parent)
        , inner_(new QLabel(this))
    {
        markOwnWidget(inner_);
    }

    const host::MemberTable& memberTable() const override
    {
        using host::MemberAccess;
        static const host::MemberTable table {
            { "Text", MemberAccess::ReadWrite, host::DispId::Text },
            { "Count", MemberAccess::ReadWrite, 0x68030002 },
            { "Caption", MemberAccess::ReadOnly, 0x68030001 },
            { "CheckCaption", MemberAccess::WriteOnly, 0x68030000 },
            { "Enabled", MemberAccess::ReadWrite, host::DispId::Enabled },
            { "Add", MemberAccess::Method, 0x60030000 },
            { "Describe", MemberAccess::Method, 0x60030001 },
        };
        return table;
    }

    QString Text() const { return text_; }
    void setText(const QString& value) { text_ = value; }
    int Count() const { return count_; }
    void setCount(int value) { count_ = value; }
    QString Caption() const { return caption_; }
    void setCheckCaption(const QString& value) { caption_ = value; }
    bool Enabled() const { return enabledByProperty_; }
    void setEnabled(bool value)
    {
        enabledByProperty_ = value;
        ++enabledAssignments;
    }

    Q_INVOKABLE int Add(int a, int b = 1) { return a + b; }
    Q_INVOKABLE QString Describe(const QVariant& value = QVariant())
    {
        return value.isValid() ? value.toString() : QStringLiteral("missing");
    }

    short pressKey(short key)
    {
        emit KeyPress(key);
        return key;
    }
    bool validate()
    {
        bool cancel = false;
        emit Validate(cancel);
        return cancel;
    }

    QLabel* inner() const { return inner_; }
    int enabledAssignments = 0;

signals:
    void KeyPress(short& KeyAscii);
    void Validate(bool& Cancel);

private:
    QLabel* inner_;
    QString text_;
    int count_ = 0;
    QString caption_;
    bool enabledByProperty_ = true;
};
