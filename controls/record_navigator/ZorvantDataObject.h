// A record navigator over one recordset: a bar of gradient buttons for add/save,
// edit/cancel, delete, the four moves, print and close requests, a record-position
// box, a status line that reports every notification of the recordset, and a find
// box. Every button raises a Before event the host may cancel and an After event.
// The host places its bound input controls inside the navigator, which locks them
// while browsing and unlocks them while a record is added or edited; a binding
// collection shows the current record in them and writes their values back on save.
#pragma once

#include "zorvantcontrols_export.h"

#include "frame/ZorvantEnums.h"
#include "host/DataMemberList.h"
#include "host/OleColor.h"
#include "host/UserControl.h"
#include "recordset/Error.h"
#include "recordset/Recordset.h"

#include <QPointer>
#include <memory>
#include <optional>

namespace host {
template <typename Control> class PropertyTable;
class BindingCollection;
} // namespace host
namespace rec {
class Connection;
}

class QComboBox;
class QLabel;
class StatusLine;
class ZorColorfulControl;
class ZorText;

class ZORVANTCONTROLS_EXPORT ZorvantDataObject : public host::UserControl
{
    Q_OBJECT

public:
    static constexpr host::OleColor DefaultBackColor = 0x80000004;
    static constexpr int DefaultCommandType = 1;
    // The bar's place and size in twips on a newly placed navigator.
    static constexpr QRect DesignedBar { 60, 60, 10605, 540 };

    explicit ZorvantDataObject(QWidget* parent = nullptr);
    ~ZorvantDataObject() override;

    // Public variables the navigator itself never reads or writes.
    QString CurrentRecordStatus;
    QVariant CurrentRecordNumber;
    QString RecordSetStatus;

    rec::Recordset* Recordset() const { return current_; }
    void setRecordset(rec::Recordset* recordset);
    host::BindingCollection* Bindings();
    void setBindings(host::BindingCollection* bindings);
    bool AllowAddNew() const { return allowAddNew_; }
    void setAllowAddNew(bool value);
    bool AllowEdit() const { return allowEdit_; }
    void setAllowEdit(bool value);
    bool AllowDelete() const { return allowDelete_; }
    void setAllowDelete(bool value);
    QString ConnectionString() const { return connectionString_; }
    void setConnectionString(const QString& value);
    int CommandType() const { return commandType_; }
    void setCommandType(int value);
    QString RecordSelector() const { return recordSelector_; }
    void setRecordSelector(const QString& value);
    host::OleColor BackColor() const { return backColor_; }
    void setBackColor(host::OleColor value);
    int ButtonPosition() const { return buttonPosition_; }
    void setButtonPosition(int value);
    QFont SearchFont() const;
    void setSearchFont(const QFont& value);
    bool Enabled() const;
    void setEnabled(bool value);
    int RecordStatus() const { return int(status_); }

    Q_INVOKABLE QVariant EnableControls(bool valEnb);
    Q_INVOKABLE void Refresh();
    Q_INVOKABLE void Save();
    Q_INVOKABLE void Cancel();
    Q_INVOKABLE void Edit();
    Q_INVOKABLE void Delete();
    Q_INVOKABLE void MoveNext();
    Q_INVOKABLE void MovePrevious();
    Q_INVOKABLE void MoveFirst();
    Q_INVOKABLE void MoveLast();
    Q_INVOKABLE void CloseRecordset();
    Q_INVOKABLE void Find(
        const QString& StrFieldName, const QString& Comparator, const QVariant& Value);
    Q_INVOKABLE void EnableContainedControls(bool Value);

    // The data-source role towards the host's bound controls: the member names it
    // offers, and the recordset behind one of them.
    QStringList DataMembers() const { return dataMembers_.names(); }
    rec::Recordset* GetDataMember(const QString& DataMember) const;

    void InitProperties() override;
    void ReadProperties(host::PropertyBag& bag) override;
    void WriteProperties(host::PropertyBag& bag) override;
    // The published members in slot order (the default interface).
    static const host::MemberTable& publishedMembers();
    const host::MemberTable& memberTable() const override;

    // The inner widgets, for hosts and tests that look at them.
    ZorColorfulControl* backGround() const { return backGround_; }
    ZorColorfulControl* button(const QString& name) const;
    ZorText* positionBox() const { return txtCurrentPositon_; }
    ZorText* findBox() const { return txtFind_; }
    QLabel* statusLine() const;
    QComboBox* fieldList() const { return cmbField_; }
    QComboBox* comparatorList() const { return cmbComparator_; }

signals:
    void BeforeAddClicked(bool& Cancel);
    void AfterAddClicked();
    void BeforeSaveClicked(bool& Cancel);
    void AfterSaveClicked();
    void BeforeCancelClicked(bool& Cancel);
    void AfterCancelClicked();
    void BeforeEditClicked(bool& Cancel);
    void AfterEditClicked();
    void BeforeDeleteClicked(bool& Cancel);
    void AfterDeleteClicked();
    void BeforeNextClicked(bool& Cancel);
    void AfterNextClicked();
    void BeforePreviousClicked(bool& Cancel);
    void AfterPreviousClicked();
    void BeforeTopClicked(bool& Cancel);
    void AfterTopClicked();
    void BeforeBottomClicked(bool& Cancel);
    void AfterBottomClicked();
    void BeforeFindClicked(bool& Cancel);
    void AfterFindClicked();
    void BeforePrintClicked(bool& Cancel);
    void AfterPrintClicked();
    void BeforeCloseClicked(bool& Cancel);
    void AfterCloseClicked();
    void FindColumnChanged(const QString& ColumnName);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using Step = void (rec::Recordset::*)();
    struct MoveAction;

    static const host::PropertyTable<ZorvantDataObject>& properties();

    void createBar();
    ZorColorfulControl* addButton(const char* name, const char* caption, int left, int width);
    void placeInBar(QWidget* widget, int left, int width);

    // Raises a Before event; true when the host cancelled the action.
    bool cancelled(void (ZorvantDataObject::*before)(bool&));
    bool hasRecordset() const { return current_ != nullptr; }
    bool atEnd() const;
    bool isOpen() const;
    void applyBrowsingButtons();
    void applyUnboundButtons();
    void endPendingChange();
    void dropAddedRow();

    void addOrSave();
    void editOrCancel();
    void deleteRecord();
    void find();
    void move(const MoveAction& action);
    void hostRequest(void (ZorvantDataObject::*before)(bool&), void (ZorvantDataObject::*after)());

    void OpenRecordSource();
    void bindDecision();
    void bind();
    void unbind();
    void FillFindLists();
    void fieldChosen(const QString& text);
    void sortByChosenField();
    void commitPositionBox();
    void positionBoxKey(short& keyAscii);

    void watch(rec::Recordset* recordset);
    void showStatus(const QString& text);
    void showReason(int reason);
    void moveCompleted();
    void layoutBar();
    void applyBackColor();
    // Runs a click handler; an error it raises is shown to the user, since a click
    // has no caller to hand it to.
    void runClick(void (ZorvantDataObject::*handler)());
    void report(const rec::Error& error);
    static QString tagOf(const QWidget& control);

    ZorColorfulControl* backGround_;
    ZorColorfulControl* cmdAdd_;
    ZorColorfulControl* cmdEdit_;
    ZorColorfulControl* cmdDelete_;
    ZorColorfulControl* cmdTop_;
    ZorColorfulControl* cmdPrevious_;
    ZorText* txtCurrentPositon_;
    StatusLine* lblButtonCaption_;
    ZorColorfulControl* cmdNext_;
    ZorColorfulControl* cmdBottom_;
    ZorColorfulControl* cmdPrint_;
    ZorColorfulControl* cmdClose_;
    QComboBox* cmbField_;
    QComboBox* cmbComparator_;
    ZorText* txtFind_;
    ZorColorfulControl* cmdFind_;

    zorRecordStatus status_ = zorRecordStatus::none;
    std::optional<rec::Bookmark> savedPosition_;
    // The row the navigator's add put into the recordset. A move while adding saves
    // it into the pending batch, where a cancel has to find it again.
    std::optional<rec::Bookmark> addedRow_;
    // A save that failed leaves its change pending in the recordset's batch; a cancel
    // then drops it there too.
    bool saveFailed_ = false;
    bool allowAddNew_ = true;
    bool allowEdit_ = true;
    bool allowDelete_ = true;
    QString connectionString_;
    int commandType_ = DefaultCommandType;
    QString recordSelector_;
    int buttonPosition_ = int(ButtonPositionEnum::Top);
    host::OleColor backColor_ = DefaultBackColor;

    // Shared, so that a host keeping the navigator's recordset (shared_from_this)
    // keeps it and its connection alive after the navigator goes.
    std::shared_ptr<rec::Recordset> ownRecordset_;
    QPointer<rec::Recordset> current_;
    QList<QMetaObject::Connection> recordsetConnections_;
    std::shared_ptr<rec::Connection> connection_;
    QPointer<host::BindingCollection> bindings_;
    host::DataMemberList dataMembers_;
};
