// A small control with every kind of published member, for driving the
// container's dispatch and event conventions.
#pragma once

#include "host/PropertyTable.h"
#include "host/UserControl.h"

#include <QLabel>

class SampleControl : public host::UserControl
{
    Q_OBJECT

public:
    explicit SampleControl(QWidget* parent = nullptr)
        : UserControl(parent)
        , inner_(new QLabel(this))
    {
        // Marking the label as the control's own keeps it out of ContainedControls, as the
        // contained-controls test checks.
        markOwnWidget(inner_);
    }

    const host::MemberTable& memberTable() const override
    {
        using P = host::Property<SampleControl>;
        // Built on first call and shared by every instance. Each entry pairs a published name and
        // dispatch id with accessors. Caption is read-only and CheckCaption write-only over the
        // same field, so a test can write through one and read through the other.
        static const host::PropertyTable<SampleControl> table {
            P::readWrite("Text", host::DispId::Text, &SampleControl::Text, &SampleControl::setText),
            P::readWrite("Count", 0x68030002, &SampleControl::Count, &SampleControl::setCount),
            P::readOnly("Caption", 0x68030001, &SampleControl::Caption),
            P::writeOnly("CheckCaption", 0x68030000, &SampleControl::setCheckCaption),
            P::readWrite("Enabled", host::DispId::Enabled, &SampleControl::Enabled,
                &SampleControl::setEnabled),
            P::method("Add", 0x60030000),
            P::method("Describe", 0x60030001),
        };
        return table.members();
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
        // Counts every assignment, so a test can tell that enabling went through this published
        // setter.
        ++enabledAssignments;
    }

    // b defaults to 1, so a call with one argument gives a + 1; Add(4) is 5.
    Q_INVOKABLE int Add(int a, int b = 1) { return a + b; }
    Q_INVOKABLE QString Describe(const QVariant& value = QVariant())
    {
        // With no argument the default QVariant is invalid, so the result is missing.
        return value.isValid() ? value.toString() : QStringLiteral("missing");
    }

    // Raises KeyPress with the key by reference, then returns the key as it stands after the
    // signal.
    short pressKey(short key)
    {
        emit KeyPress(key);
        return key;
    }
    bool validate()
    {
        // Cancel starts false and is returned as the Validate handlers leave it.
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
