// The gallery's page for the record navigator: a navigator over the sample products
// table (or any connection string and record source the user types), with typed text
// fields and a check box placed inside it and bound to the current record, so that
// add, edit, save, cancel, delete, find and the moves can be tried by hand. It drives
// the navigator through its published members and events only, as any host would.
#pragma once

#include <QStringList>
#include <QWidget>

class ControlLibrary;
class EventRelay;
class QLabel;
class QLineEdit;

namespace host {
class UserControl;
}

class NavigatorPage : public QWidget
{
    Q_OBJECT
public:
    // The sample table is made at samplePath when it does not exist yet.
    NavigatorPage(ControlLibrary& library, const QString& samplePath, QWidget* parent = nullptr);

    host::UserControl* navigator() const { return navigator_; }
    // Opens the record source the two boxes name and binds the fields it has;
    // false, with the reason in the page's message line, when it cannot be opened.
    bool openRecordSource();
    // The fields that could not be bound to the open record source.
    const QStringList& unboundFields() const { return unbound_; }
    QWidget* field(const QString& fieldName) const;

signals:
    void eventRaised(const QString& line);

private:
    struct BoundField
    {
        const char* field;
        const char* label;
        QWidget* widget;
        const char* property;
    };

    void placeFields(ControlLibrary& library);
    void showProblem(const QString& message);

    host::UserControl* navigator_ = nullptr;
    EventRelay* relay_;
    QLineEdit* connection_;
    QLineEdit* source_;
    QLabel* message_;
    QList<BoundField> fields_;
    QStringList unbound_;
};
