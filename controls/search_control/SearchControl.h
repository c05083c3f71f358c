// Searches a recordset: one criterion typed on the "Indivisual Search" tab, or
// rows of criteria joined by AND and OR on the "Group Search" tab, applied as a
// filter or a find; the matching records show in a results grid with its own
// navigation bar and position box. The recordset is opened by the control from
// its stored connection and query texts, or handed over by the host.
//
// Record-access errors of the host's own calls reach the host as rec::Error;
// those that arise while the user works the control go to the child object
// "recordErrors" (RecordErrorOutlet), whose raised(long, QString) signal a host
// connects to.
#pragma once

#include "SearchExpressions.h"
#include "host/UserControl.h"
#include "zorvantcontrols_export.h"

#include <QDate>
#include <QPointer>
#include <memory>

namespace host {
template <typename Control> class PropertyTable;
}
namespace rec {
class Connection;
class Error;
class Recordset;
} // namespace rec
namespace wdg {
class FlexGrid;
class TextGrid;
} // namespace wdg

class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QComboBox;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class RecordErrorOutlet;

class ZORVANTCONTROLS_EXPORT SearchControl : public host::UserControl
{
    Q_OBJECT

public:
    explicit SearchControl(QWidget* parent = nullptr);
    ~SearchControl() override;

    // Key filters on a 16-bit character code; a swallowed key comes back as 0.
    // DecimalValue lets every key through; NumberValue lets through digits and
    // backspace, and "-" and "+" while the value box is empty; stringValue lets
    // through backspace and the letters A to Z and a to z.
    Q_INVOKABLE void DecimalValue(qint16 KeyCode);
    Q_INVOKABLE QVariant NumberValue(qint16& KeyCode);
    Q_INVOKABLE QVariant stringValue(qint16& KeyCode);

    QString ConnectionString() const { return connectionString_; }
    void setConnectionString(const QString& value);
    QString SQLString() const { return sqlString_; }
    void setSQLString(const QString& value);
    // The recordset the control works on, shared with the host: never null (an
    // empty closed one until one is opened or handed over). Assigning runs
    // InitializeValues. The control's own recordset and its connection are held
    // through std::shared_ptr, so a host that keeps the recordset (shared_from_this)
    // keeps both alive after the control lets go of them. A recordset the host
    // hands over is shared the same way when a std::shared_ptr holds it, else only
    // referred to, and the control forgets it when it goes away.
    rec::Recordset* Recordset();
    void setRecordset(rec::Recordset* value);
    bool Enabled() const;
    void setEnabled(bool value);

    // Opens the query SQLString over ConnectionString (neither may be blank) and
    // binds it; reports nothing through its result, which is always false.
    Q_INVOKABLE bool OpenRecordset();
    // Binds the results grid to the recordset and fills the criteria lists.
    Q_INVOKABLE QVariant InitializeValues();
    // Lets go of the connection and the recordset, closing neither: each closes
    // when its last holder lets go. Fresh ones appear at next use.
    Q_INVOKABLE void CloseSearchControlConnection();
    // Closes the connection and the recordset, which must both be open.
    Q_INVOKABLE void CloseRecordset();

    void InitProperties() override;
    void ReadProperties(host::PropertyBag& bag) override;
    void WriteProperties(host::PropertyBag& bag) override;
    static const host::MemberTable& publishedMembers();
    const host::MemberTable& memberTable() const override;

    RecordErrorOutlet* recordErrors() const { return errors_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static const host::PropertyTable<SearchControl>& properties();

    void createWidgets();
    void createIndividualPage(QWidget* page, int pageTop);
    void createGroupPage(QWidget* page, int pageTop);
    void createNavigationBar();
    void nameForAssistiveTools();
    void connectWidgets();

    rec::Connection& searchConnection();
    rec::Recordset& searchRecordset();
    // Runs a handler of the user's input; a record-access error goes to the outlet.
    template <typename Action> void guarded(Action&& action);

    int fieldType(const QString& name);
    QString selectedField() const;
    void fillCriteriaLists();
    void resetCriteriaGrid();
    void giveValueEditorFocus();

    void onFieldListLeft();
    void onValueFocused();
    void onValueKey(qint16& key);
    void onValueChanged(const QString& text);
    void onDateValidated();
    void onFilterChosen();
    void onFindChosen();
    void onCriteriaButton(int row, int column);
    void onCriteriaCellChanged();
    void onGroupFilter();
    void onGroupFind();
    void onClearFilter();
    // Removes the filter and empties both pages' criteria, as a switch of page does.
    void resetCriteria();
    void onPositionLeft();
    void onSortToggled(bool down);
    void showPosition();
    void onRowsReread();
    // The criteria rows as their cells hold them; false (after the message) when
    // a row is incomplete.
    bool completeCriteriaRows(QList<SearchExpressions::CriteriaRow>& rows) const;

    std::shared_ptr<rec::Connection> connection_;
    // The control's share of recordset_: null when the host handed over one that
    // no std::shared_ptr holds.
    std::shared_ptr<rec::Recordset> heldRecordset_;
    QPointer<rec::Recordset> recordset_;
    QString connectionString_;
    QString sqlString_;
    QString criterionText_;
    SearchExpressions::ValueClass fieldTypeClass_ = SearchExpressions::ValueClass::Unset;
    QDate validatedDate_; // the picker's date when its editing last finished
    QString fieldListText_;
    QString groupExpression_;

    RecordErrorOutlet* errors_;
    QTabWidget* tabs_ = nullptr;
    QListWidget* fieldList_ = nullptr;
    QComboBox* operatorList_ = nullptr;
    QLineEdit* valueBox_ = nullptr;
    QDateEdit* datePicker_ = nullptr;
    QRadioButton* filterOption_ = nullptr;
    QRadioButton* findOption_ = nullptr;
    wdg::TextGrid* criteriaGrid_ = nullptr;
    QPushButton* groupFilterButton_ = nullptr;
    QPushButton* groupFindButton_ = nullptr;
    QToolButton* firstButton_ = nullptr;
    QToolButton* previousButton_ = nullptr;
    QLineEdit* positionBox_ = nullptr;
    QLabel* countLabel_ = nullptr;
    QToolButton* nextButton_ = nullptr;
    QToolButton* lastButton_ = nullptr;
    QPushButton* sortButton_ = nullptr;
    QPushButton* clearButton_ = nullptr;
    wdg::FlexGrid* resultsGrid_ = nullptr;
};
