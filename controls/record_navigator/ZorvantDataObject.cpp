/*
 * Builds a record navigator bar that drives a rec::Recordset: add or save, edit or cancel, delete,
 * four moves, find, print and close. The recordset is the control's own until setRecordset
 * supplies another, and OpenRecordSource opens whichever is current. watch routes its
 * notifications to the status line, the position box and the move buttons. Most actions first emit
 * a Before signal whose flag can stop them, then act, then emit an After signal. status_ marks a
 * pending add or edit; while one is pending, EnableControls locks the bar and unlocks the host's
 * contained controls. savedPosition_ and addedRow_ hold the bookmarks for returning to a record or
 * dropping the new row.
 */
#include "ZorvantDataObject.h"

#include "FindCriteria.h"
#include "FindFieldEditor.h"
#include "MoveButtonRule.h"
#include "NavigatorStatusText.h"
#include "PositionRequest.h"
#include "StatusLine.h"

#include "dialogs/Dialogs.h"
#include "frame/ControlRegistrar.h"
#include "frame/DesignedFont.h"
#include "gradient_button/ZorColorfulControl.h"
#include "host/BindingCollection.h"
#include "host/PropertyTable.h"
#include "host/Twips.h"
#include "recordset/Connection.h"
#include "recordset/CriteriaText.h"
#include "typed_text/TextFieldBox.h"
#include "typed_text/ZorText.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <functional>

namespace {

// A namespace-scope object, so it is built during static initialization, before any
// ZorvantDataObject exists.
const zor::ControlRegistrar<ZorvantDataObject> zorvantDataObjectRegistrar;

// In twips, converted by placeInBar: every bar widget sits this far below the bar's top and is
// this tall.
constexpr int WidgetTop = 120;
constexpr int WidgetHeight = 315;
constexpr int PositionBoxMaxLength = 100;
constexpr int FindBoxMaxLength = 100;
constexpr host::OleColor ButtonStartColor = 0xFFFFFF;
constexpr host::OleColor ButtonStopColor = 0xFF;
constexpr host::OleColor StatusTextColor = host::ColorValue::SystemFlag + 14; // highlight text
constexpr int RightAligned = 1;

const QString AddCaption = QStringLiteral("&Add");
const QString SaveCaption = QStringLiteral("&Save");
const QString EditCaption = QStringLiteral("&Edit");
const QString CancelCaption = QStringLiteral("&Cancel");
// The comparator box starts with these, with "=" selected. The box is editable, and its text goes
// into the criteria unquoted, unlike the field and the value.
const QStringList Comparators = { QStringLiteral("="), QStringLiteral(">"), QStringLiteral("<"),
    QStringLiteral("<>"), QStringLiteral("Like") };

const QString NoEditRecord = QStringLiteral("Sorry, No Current Record awailable for Editing");
const QString ConfirmDelete = QStringLiteral("Are You Sure You Want To Delete The Current Record");
const QString SelectCriteria = QStringLiteral("Please Select Search Criteria First");
const QString NotFound = QStringLiteral("Sorry, The Record Not Found having Criteria :");

// Shows one message through the current dlg::Dialogs with the given prompt, buttons and icon, and
// returns the user's answer. Callers that only report an error ignore the answer.
dlg::Answer ask(QWidget* owner, const QString& prompt, dlg::Buttons buttons, dlg::Icon icon)
{
    return dlg::Dialogs::current().message(owner, { prompt, buttons, icon, QString() });
}

} // namespace

// One move button: its events, the move it makes and the move that steps back when
// the first one ran off the end (none for the first and last).
struct ZorvantDataObject::MoveAction
{
    void (ZorvantDataObject::*before)(bool&);
    void (ZorvantDataObject::*after)();
    Step move;
    // Tested after move only when stepBack is set. For Next it is EOF, so a step past the last
    // record is undone by MovePrevious.
    bool (rec::Recordset::*ranOff)() const;
    Step stepBack;
};

ZorvantDataObject::ZorvantDataObject(QWidget* parent)
    : UserControl(parent)
    , backGround_(new ZorColorfulControl(this))
    , ownRecordset_(std::make_shared<rec::Recordset>())
{
    markOwnWidget(backGround_);
    createBar();
    // Until setRecordset or OpenRecordSource sets another, the control works on the recordset it
    // owns. Watching it now sends its notifications to the bar.
    current_ = ownRecordset_.get();
    watch(current_);
    applyBackColor();
    // createBar must run first, because it gives the background the geometry that this size and
    // layoutBar rely on.
    resize(backGround_->size()); // the designed size: the bar's
    layoutBar();
}

ZorvantDataObject::~ZorvantDataObject()
{
    for (const QMetaObject::Connection& connection : recordsetConnections_)
        disconnect(connection);
}

// --- the bar ---------------------------------------------------------------------------

ZorColorfulControl* ZorvantDataObject::addButton(
    const char* name, const char* caption, int left, int width)
{
    // Buttons are direct children of the background, which is where button() looks them up by
    // object name.
    auto* button = new ZorColorfulControl(backGround_);
    button->setObjectName(QString::fromLatin1(name));
    button->setStartColor(ButtonStartColor);
    button->setStopColor(ButtonStopColor);
    button->setAlignment(ZorColorfulControl::AlignCenter);
    button->setImageVisible(false);
    button->setFont(DesignedFont::captionFont());
    button->setCaption(QString::fromLatin1(caption));
    placeInBar(button, left, width);
    return button;
}

void ZorvantDataObject::placeInBar(QWidget* widget, int left, int width)
{
    // left and width are twips from the background's left edge; the conversion uses this control's
    // metrics.
    widget->setGeometry(Twips::toPixels(left, WidgetTop, width, WidgetHeight, this));
}

void ZorvantDataObject::createBar()
{
    backGround_->setObjectName(QStringLiteral("BackGround"));
    backGround_->setCaption(QString());
    backGround_->setImageVisible(false);
    backGround_->setFocusPolicy(Qt::NoFocus);
    backGround_->focusOverlay()->setVisible(false);
    backGround_->setAccessibleName(QStringLiteral("Record navigator"));
    // The background takes DesignedBar converted from twips. The constructor later sizes the whole
    // control to match it.
    backGround_->setGeometry(Twips::toPixels(
        DesignedBar.left(), DesignedBar.top(), DesignedBar.width(), DesignedBar.height(), this));

    cmdAdd_ = addButton("cmdAdd", "&Add", 45, 500);
    cmdEdit_ = addButton("cmdEdit", "&Edit", 480, 495);
    cmdDelete_ = addButton("cmdDelete", "&Delete", 960, 495);
    cmdTop_ = addButton("cmdTop", "&Top", 1440, 495);
    cmdPrevious_ = addButton("cmdPrevious", "&Prev", 1860, 495);

    // A numbers-only box. commitPositionBox reads its text when it loses focus, and moveCompleted
    // rewrites it.
    txtCurrentPositon_ = new ZorText(backGround_);
    txtCurrentPositon_->setObjectName(QStringLiteral("txtCurrentPositon"));
    txtCurrentPositon_->setDataType(int(ZorDataType::NumberOnly));
    txtCurrentPositon_->setAlignment(RightAligned);
    txtCurrentPositon_->setMaxLength(PositionBoxMaxLength);
    txtCurrentPositon_->setText(QString());
    placeInBar(txtCurrentPositon_, 2400, 930);
    txtCurrentPositon_->setPurpose(QStringLiteral("Record number"));

    // Translucent so the background shows through. It keeps its starting text until a recordset
    // notification or unbind replaces it.
    lblButtonCaption_ = new StatusLine(backGround_);
    lblButtonCaption_->setObjectName(QStringLiteral("lblButtonCaption"));
    lblButtonCaption_->setAttribute(Qt::WA_TranslucentBackground);
    lblButtonCaption_->setFont(DesignedFont::captionFont());
    QPalette palette = lblButtonCaption_->palette();
    palette.setColor(QPalette::WindowText, host::ColorValue::toQColor(StatusTextColor));
    lblButtonCaption_->setPalette(palette);
    placeInBar(lblButtonCaption_, 3360, 885);
    lblButtonCaption_->showText(QStringLiteral("ZorvantRecordControl"));

    cmdNext_ = addButton("cmdNext", "&Next", 4260, 495);
    cmdBottom_ = addButton("cmdBottom", "&Bottom", 4740, 495);
    cmdPrint_ = addButton("cmdPrint", "&Print", 5220, 495);
    cmdClose_ = addButton("cmdClose", "&Close", 5700, 495);

    cmbField_ = new QComboBox(backGround_);
    cmbField_->setObjectName(QStringLiteral("cmbField"));
    // Editable with NoInsert: find and sortByChosenField use a typed field name as it stands, but
    // it is never added to the list.
    cmbField_->setEditable(true);
    cmbField_->setInsertPolicy(QComboBox::NoInsert);
    placeInBar(cmbField_, 6180, 1515);
    cmbField_->setAccessibleName(QStringLiteral("Find in field"));
    cmbField_->lineEdit()->setAccessibleName(cmbField_->accessibleName());
    cmbComparator_ = new QComboBox(backGround_);
    cmbComparator_->setObjectName(QStringLiteral("cmbComparator"));
    cmbComparator_->setEditable(true);
    cmbComparator_->setInsertPolicy(QComboBox::NoInsert);
    placeInBar(cmbComparator_, 7680, 975);
    cmbComparator_->setAccessibleName(QStringLiteral("Comparison"));
    cmbComparator_->lineEdit()->setAccessibleName(cmbComparator_->accessibleName());

    txtFind_ = new ZorText(backGround_);
    txtFind_->setObjectName(QStringLiteral("txtFind"));
    txtFind_->setMaxLength(FindBoxMaxLength);
    txtFind_->setText(QString());
    placeInBar(txtFind_, 8700, 1275);
    txtFind_->setPurpose(QStringLiteral("Find value"));
    cmdFind_ = addButton("cmdFind", "&Find", 10020, 495);

    // The host's focus order across the bar.
    const QList<QWidget*> tabOrder { cmdAdd_, cmdEdit_, cmdDelete_, cmdTop_, cmdPrevious_,
        txtCurrentPositon_, cmdNext_, cmdBottom_, cmdPrint_, cmdClose_, cmbComparator_, cmbField_,
        cmdFind_, txtFind_ };
    // Each call places the second widget right after the first, so chaining adjacent pairs gives
    // the list's order.
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    // Handlers run through runClick, so a rec::Error becomes a dialog instead of escaping the
    // signal. Print only emits signals and does not use it.
    connect(cmdAdd_, &ZorColorfulControl::Click, this,
        [this] { runClick(&ZorvantDataObject::addOrSave); });
    connect(cmdEdit_, &ZorColorfulControl::Click, this,
        [this] { runClick(&ZorvantDataObject::editOrCancel); });
    connect(cmdDelete_, &ZorColorfulControl::Click, this,
        [this] { runClick(&ZorvantDataObject::deleteRecord); });
    connect(
        cmdFind_, &ZorColorfulControl::Click, this, [this] { runClick(&ZorvantDataObject::find); });
    connect(cmdNext_, &ZorColorfulControl::Click, this,
        [this] { runClick(&ZorvantDataObject::MoveNext); });
    connect(cmdPrevious_, &ZorColorfulControl::Click, this,
        [this] { runClick(&ZorvantDataObject::MovePrevious); });
    connect(cmdTop_, &ZorColorfulControl::Click, this,
        [this] { runClick(&ZorvantDataObject::MoveFirst); });
    connect(cmdBottom_, &ZorColorfulControl::Click, this,
        [this] { runClick(&ZorvantDataObject::MoveLast); });
    connect(cmdPrint_, &ZorColorfulControl::Click, this, [this] {
        hostRequest(&ZorvantDataObject::BeforePrintClicked, &ZorvantDataObject::AfterPrintClicked);
    });
    connect(cmdClose_, &ZorColorfulControl::Click, this,
        [this] { runClick(&ZorvantDataObject::CloseRecordset); });

    // Picking or typing a field reconfigures the find box, and focus leaving the field box sorts
    // by that field.
    connect(cmbField_, &QComboBox::currentTextChanged, this, &ZorvantDataObject::fieldChosen);
    cmbField_->installEventFilter(this);
    // Focus-out arrives at the position box's inner text box, which is the object eventFilter
    // compares against.
    txtCurrentPositon_->textBox()->installEventFilter(this);
    connect(txtCurrentPositon_, &ZorText::KeyPress, this, &ZorvantDataObject::positionBoxKey);
}

ZorColorfulControl* ZorvantDataObject::button(const QString& name) const
{
    // Searches only the background's direct children; an unknown name gives nullptr.
    return backGround_->findChild<ZorColorfulControl*>(name, Qt::FindDirectChildrenOnly);
}

QLabel* ZorvantDataObject::statusLine() const
{
    return lblButtonCaption_;
}

void ZorvantDataObject::resizeEvent(QResizeEvent* event)
{
    UserControl::resizeEvent(event);
    layoutBar();
}

void ZorvantDataObject::layoutBar()
{
    const int barWidth = backGround_->width();
    // The control is never narrower than the bar. A 700-pixel bar in a 600-pixel control widens
    // the control to 700.
    if (barWidth >= width() && barWidth != width())
        resize(barWidth, height());
    // Centred horizontally and aligned to the bottom edge. In a 900-by-60 control, a 700-pixel bar
    // sits at x 100.
    backGround_->move((width() - barWidth) / 2, height() - backGround_->height());
}

void ZorvantDataObject::showEvent(QShowEvent* event)
{
    UserControl::showEvent(event);
    // Each showing decides again between bind and unbind, by whether the recordset is open; a
    // recordset error becomes a dialog.
    try {
        bindDecision();
    } catch (const rec::Error& error) {
        report(error);
    }
}

// Runs one handler and turns any rec::Error it throws into a dialog. Other exceptions are not
// caught.
void ZorvantDataObject::runClick(void (ZorvantDataObject::*handler)())
{
    try {
        (this->*handler)();
    } catch (const rec::Error& error) {
        report(error);
    }
}

void ZorvantDataObject::report(const rec::Error& error)
{
    // The dialog shows "Error Number", the number, a line break and the description, with only an
    // OK button.
    ask(this, QStringLiteral("Error Number %1\r\n%2").arg(error.number()).arg(error.description()),
        dlg::Buttons::Ok, dlg::Icon::Critical);
}

bool ZorvantDataObject::cancelled(void (ZorvantDataObject::*before)(bool&))
{
    // A receiver sets the flag to stop the action. With no receiver connected the flag stays false
    // and the action goes on.
    bool cancel = false;
    emit(this->*before)(cancel);
    return cancel;
}

bool ZorvantDataObject::isOpen() const
{
    // Also false when there is no recordset, so callers can use it before dereferencing current_.
    return current_ && current_->State() == rec::StateOpen;
}

bool ZorvantDataObject::atEnd() const
{
    // Dereferences current_, so each caller tests current_ or isOpen first.
    return current_->BOF() || current_->EOF();
}

// --- the edit cycle ----------------------------------------------------------------------

void ZorvantDataObject::applyBrowsingButtons()
{
    // EnableControls(true) already sets Delete from allowDelete_; Add and Edit follow their own
    // flags here.
    EnableControls(true);
    cmdAdd_->setEnabled(allowAddNew_);
    cmdEdit_->setEnabled(allowEdit_);
}

// Without a recordset nothing of the bar can be used.
void ZorvantDataObject::applyUnboundButtons()
{
    // EnableControls leaves Add and Edit untouched, so they are switched off separately.
    EnableControls(false);
    for (ZorColorfulControl* button : { cmdAdd_, cmdEdit_, cmdDelete_ })
        button->setEnabled(false);
}

void ZorvantDataObject::addOrSave()
{
    // The same button saves while an add or edit is pending, and starts an add otherwise.
    if (status_ == zorRecordStatus::adding || status_ == zorRecordStatus::Editing) {
        if (cancelled(&ZorvantDataObject::BeforeSaveClicked))
            return;
        // A save that fails is shown and leaves the change pending, the status and the
        // locked bar as they were, so that the user can correct it or cancel it.
        try {
            if (!current_)
                throw rec::Error(rec::Error::NotAllowedClosed,
                    QStringLiteral("There is no recordset to save the record to."));
            // Bound controls write into the fields first. A batch-optimistic recordset then sends
            // all its pending changes; any other recordset updates the current record.
            if (bindings_)
                bindings_->writeFields();
            if (current_->LockType() == rec::LockBatchOptimistic)
                current_->UpdateBatch(rec::AffectAll);
            else
                current_->Update();
        } catch (const rec::Error& error) {
            saveFailed_ = true;
            ask(this, error.description(), dlg::Buttons::Ok, dlg::Icon::Critical);
            return;
        }
        // After a successful save the bookmarks no longer mean anything, so they are cleared
        // before the bar returns to browsing.
        saveFailed_ = false;
        savedPosition_.reset();
        addedRow_.reset();
        emit AfterSaveClicked();
        status_ = zorRecordStatus::none;
        applyBrowsingButtons();
        return;
    }
    if (cancelled(&ZorvantDataObject::BeforeAddClicked))
        return;
    // Without a recordset, an add does nothing but emit the two signals.
    if (current_) {
        // The add path shows each error and goes on with the next step.
        const auto trapped = [this](const std::function<void()>& step) {
            try {
                step();
            } catch (const rec::Error& error) {
                ask(this, error.description(), dlg::Buttons::Ok, dlg::Icon::Critical);
            }
        };
        trapped([this] {
            savedPosition_.reset();
            // Only a real record is remembered, so cancelling an add made at BOF or EOF does not
            // try to return anywhere.
            if (!current_->EOF() && !current_->BOF())
                savedPosition_ = current_->getBookmark();
        });
        trapped([this] {
            current_->AddNew();
            // The new row's bookmark lets a cancel find the row again if a move has already saved
            // it.
            addedRow_ = current_->getBookmark();
        });
        // status_ becomes adding even when a trapped step failed, so the bar still locks and Edit
        // reads Cancel.
        status_ = zorRecordStatus::adding;
        trapped([this] { EnableControls(false); });
        // Edit stays usable because its caption is now Cancel.
        cmdEdit_->setEnabled(true);
    }
    emit AfterAddClicked();
}

void ZorvantDataObject::editOrCancel()
{
    if (status_ == zorRecordStatus::adding || status_ == zorRecordStatus::Editing) {
        if (cancelled(&ZorvantDataObject::BeforeCancelClicked))
            return;
        // status_ is reset before the bar is reapplied, because EnableControls chooses the
        // Add/Save and Edit/Cancel captions from it.
        status_ = zorRecordStatus::none;
        // The recordset was let go of meanwhile: nothing is pending any more, and the
        // bar goes back to browsing without one.
        if (!current_) {
            saveFailed_ = false;
            savedPosition_.reset();
            addedRow_.reset();
            applyUnboundButtons();
            emit AfterCancelClicked();
            return;
        }
        // A closed recordset has no pending change to end. The old position is restored only if
        // one was saved and the recordset is still open.
        if (isOpen())
            endPendingChange();
        saveFailed_ = false;
        addedRow_.reset();
        if (savedPosition_ && isOpen())
            current_->setBookmark(*savedPosition_);
        savedPosition_.reset();
        applyBrowsingButtons();
        emit AfterCancelClicked();
        return;
    }
    if (cancelled(&ZorvantDataObject::BeforeEditClicked))
        return;
    if (current_) {
        // No edit starts at BOF or EOF. The message is shown, and AfterEditClicked is still
        // emitted.
        if (atEnd()) {
            ask(this, NoEditRecord, dlg::Buttons::Ok, dlg::Icon::Critical);
        } else {
            // The bookmark lets Cancel return here. Add stays usable because its caption is now
            // Save.
            savedPosition_ = current_->getBookmark();
            status_ = zorRecordStatus::Editing;
            EnableControls(false);
            cmdAdd_->setEnabled(true);
        }
    }
    emit AfterEditClicked();
}

// Cancelling ends the pending change wherever the recordset stands.
void ZorvantDataObject::endPendingChange()
{
    // Decided before CancelUpdate runs, because the edit mode is what shows whether a move has
    // already saved the added row.
    const bool addedRowSaved = addedRow_ && current_->EditMode() != rec::EditAdd;
    current_->CancelUpdate();
    // Otherwise, after a failed save on a batch recordset, the current record's batch change is
    // cancelled too, as long as a record is current.
    if (addedRowSaved)
        dropAddedRow();
    else if (saveFailed_ && current_->LockType() == rec::LockBatchOptimistic && !atEnd())
        current_->CancelBatch(rec::AffectCurrent);
}

// A move while adding has saved the new row: into the pending batch, where it is
// taken out again, or (a recordset that writes at once) into the table, where it
// stays as a record like any other.
void ZorvantDataObject::dropAddedRow()
{
    if (current_->LockType() != rec::LockBatchOptimistic)
        return;
    // CancelBatch is asked to affect only the current record, so the added row is made current
    // first.
    current_->setBookmark(*addedRow_);
    current_->CancelBatch(rec::AffectCurrent);
}

void ZorvantDataObject::deleteRecord()
{
    if (cancelled(&ZorvantDataObject::BeforeDeleteClicked))
        return;
    if (current_) {
        // At BOF or EOF nothing is deleted and AfterDeleteClicked is not emitted.
        if (atEnd())
            return;
        if (ask(this, ConfirmDelete, dlg::Buttons::YesNo, dlg::Icon::None) == dlg::Answer::Yes) {
            // Forgetting a deleted added row keeps a later cancel from seeking a bookmark that no
            // longer exists.
            if (addedRow_ == current_->getBookmark())
                addedRow_.reset();
            current_->Delete(rec::AffectCurrent);
            // Stepping back lands on the neighbouring record. If that passes the start while
            // records remain, MoveNext returns to the first one.
            current_->MovePrevious();
            // Deleting the only record leaves the recordset at both ends: nothing to go to.
            if (current_->BOF() && !current_->EOF())
                current_->MoveNext();
            if (!current_->EOF() && !current_->BOF())
                current_->setBookmark(current_->getBookmark());
            // A pending edit's return point may have been the deleted row, so it is dropped.
            savedPosition_.reset();
        }
        // Runs after either answer and sends the batch's pending changes, including the deletion.
        current_->UpdateBatch(rec::AffectAll);
    }
    emit AfterDeleteClicked();
}

QVariant ZorvantDataObject::EnableControls(bool valEnb)
{
    // true means browsing: moves, find, print, close and the position box on, Delete by
    // allowDelete_, contained controls off; false reverses this. The captions follow status_, not
    // valEnb.
    const bool pending = status_ == zorRecordStatus::adding || status_ == zorRecordStatus::Editing;
    cmdAdd_->setCaption(pending ? SaveCaption : AddCaption);
    cmdEdit_->setCaption(pending ? CancelCaption : EditCaption);
    for (QWidget* widget :
        { static_cast<QWidget*>(cmbComparator_), static_cast<QWidget*>(cmbField_),
            static_cast<QWidget*>(txtFind_), static_cast<QWidget*>(cmdNext_),
            static_cast<QWidget*>(txtCurrentPositon_), static_cast<QWidget*>(cmdPrevious_),
            static_cast<QWidget*>(cmdTop_), static_cast<QWidget*>(cmdBottom_) })
        setControlEnabled(widget, valEnb);
    cmdDelete_->setEnabled(allowDelete_ && valEnb);
    for (ZorColorfulControl* button : { cmdFind_, cmdPrint_, cmdClose_ })
        button->setEnabled(valEnb);
    // Contained controls are enabled only while the bar is locked and the recordset is open.
    EnableContainedControls(isOpen() ? !valEnb : false);
    // The result is always an empty QVariant.
    return {};
}

QString ZorvantDataObject::tagOf(const QWidget& control)
{
    // A control without a Tag property gives an empty string.
    return control.property("Tag").toString().trimmed();
}

void ZorvantDataObject::EnableContainedControls(bool Value)
{
    // Does nothing unless AmbientUserMode is true, which leaves controls on a form being designed
    // as they are.
    if (!AmbientUserMode())
        return;
    for (QWidget* control : ContainedControls()) {
        // A Tag starting with E in either case exempts the control. " edit" trims to "edit" and is
        // skipped.
        if (tagOf(*control).left(1).toUpper() == QLatin1String("E"))
            continue;
        try {
            setControlEnabled(control, Value);
        } catch (const rec::Error&) {
            // A control that refuses the value keeps its state; the others still follow.
        }
    }
}

bool ZorvantDataObject::Enabled() const
{
    // QWidget::isEnabled, which is also false while any parent widget is disabled.
    return QWidget::isEnabled();
}

void ZorvantDataObject::setEnabled(bool value)
{
    QWidget::setEnabled(value);
    emit PropertyChanged(QStringLiteral("Enabled"));
    if (!AmbientUserMode())
        return;
    // Contained controls get the opposite of value, with the same Tag exemption. Unlike
    // EnableContainedControls, no rec::Error is caught here.
    for (QWidget* control : ContainedControls())
        if (tagOf(*control).left(1).toUpper() != QLatin1String("E"))
            setControlEnabled(control, !value);
}

void ZorvantDataObject::Save()
{
    // Save with nothing pending starts an add, since it shares addOrSave.
    addOrSave();
}

void ZorvantDataObject::Cancel()
{
    // Cancel and Edit share editOrCancel, so Cancel with nothing pending begins an edit.
    editOrCancel();
}

void ZorvantDataObject::Edit()
{
    editOrCancel();
}

void ZorvantDataObject::Delete()
{
    deleteRecord();
}

// --- find and navigation -------------------------------------------------------------------

void ZorvantDataObject::move(const MoveAction& action)
{
    // A stopped action and a move attempted at BOF or EOF both return without the After signal.
    if (cancelled(action.before))
        return;
    if (current_) {
        if (atEnd())
            return;
        (current_->*action.move)();
        // On the last record, MoveNext reaches EOF and MovePrevious returns to the last record.
        // Top and Bottom have no step back.
        if (action.stepBack && (current_->*action.ranOff)())
            (current_->*action.stepBack)();
    }
    emit(this->*action.after)();
}

void ZorvantDataObject::MoveNext()
{
    move({ &ZorvantDataObject::BeforeNextClicked, &ZorvantDataObject::AfterNextClicked,
        &rec::Recordset::MoveNext, &rec::Recordset::EOF, &rec::Recordset::MovePrevious });
}

void ZorvantDataObject::MovePrevious()
{
    move({ &ZorvantDataObject::BeforePreviousClicked, &ZorvantDataObject::AfterPreviousClicked,
        &rec::Recordset::MovePrevious, &rec::Recordset::BOF, &rec::Recordset::MoveNext });
}

void ZorvantDataObject::MoveFirst()
{
    move({ &ZorvantDataObject::BeforeTopClicked, &ZorvantDataObject::AfterTopClicked,
        &rec::Recordset::MoveFirst, nullptr, nullptr });
}

void ZorvantDataObject::MoveLast()
{
    move({ &ZorvantDataObject::BeforeBottomClicked, &ZorvantDataObject::AfterBottomClicked,
        &rec::Recordset::MoveLast, nullptr, nullptr });
}

void ZorvantDataObject::hostRequest(
    void (ZorvantDataObject::*before)(bool&), void (ZorvantDataObject::*after)())
{
    // Nothing is done to the recordset; the host reacts to the After signal.
    if (!cancelled(before))
        emit(this->*after)();
}

void ZorvantDataObject::CloseRecordset()
{
    hostRequest(&ZorvantDataObject::BeforeCloseClicked, &ZorvantDataObject::AfterCloseClicked);
}

void ZorvantDataObject::Find(
    const QString& StrFieldName, const QString& Comparator, const QVariant& Value)
{
    // Not run through runClick, so a rec::Error from find reaches the caller.
    cmbComparator_->setEditText(Comparator);
    cmbField_->setEditText(StrFieldName);
    // The value is set after the field, because changing the field text can reconfigure the find
    // box and reset its text.
    txtFind_->setText(Value.toString());
    find();
}

void ZorvantDataObject::find()
{
    if (cancelled(&ZorvantDataObject::BeforeFindClicked))
        return;
    // A find needs an open recordset that is positioned on a record.
    if (!isOpen() || atEnd())
        return;
    const QString field = cmbField_->currentText().trimmed();
    if (field.isEmpty()) {
        ask(this, SelectCriteria, dlg::Buttons::Ok, dlg::Icon::None);
        return;
    }
    // For field Name, comparator Like and value O'Brien, the criteria is [Name] Like 'O''Brien'.
    const QString criteria = FindCriteria::build(
        field, cmbComparator_->currentText().trimmed(), txtFind_->Text().trimmed());
    savedPosition_ = current_->getBookmark();
    // Every record is examined, the first one included.
    current_->Find(criteria, 0, rec::SearchForward, QVariant(qint64(rec::BookmarkFirst)));
    // EOF means no match: the message shows the criteria, and the record that was current before
    // is restored.
    if (current_->EOF()) {
        ask(this, NotFound + QStringLiteral("\r\n") + criteria, dlg::Buttons::Ok,
            dlg::Icon::Critical);
        current_->setBookmark(*savedPosition_);
    }
    savedPosition_.reset();
    emit AfterFindClicked();
}

void ZorvantDataObject::FillFindLists()
{
    // Blocking the field box's signals keeps clearing and refilling from running fieldChosen and
    // emitting FindColumnChanged.
    const QSignalBlocker blockField(cmbField_);
    cmbField_->clear();
    if (isOpen())
        for (int index = 0; index < current_->FieldCount(); ++index)
            cmbField_->addItem(current_->Fields(index).Name());
    // No field is preselected and the edit text is empty; the comparator starts on "=".
    cmbField_->setCurrentIndex(-1);
    cmbField_->setEditText(QString());
    cmbComparator_->clear();
    cmbComparator_->addItems(Comparators);
    cmbComparator_->setCurrentIndex(0);
}

void ZorvantDataObject::fieldChosen(const QString& text)
{
    const QString name = text.trimmed();
    // Emitted on every text change, including typed partial names.
    emit FindColumnChanged(name);
    // A name that is no field of the recordset leaves the find box as it is.
    if (!isOpen() || current_->fieldIndex(name) < 0)
        return;
    rec::Field field = current_->Fields(name);
    // The find box's editor follows the field's type and defined size.
    FindFieldEditor::configure(*txtFind_, name, field.Type(), field.DefinedSize());
}

void ZorvantDataObject::sortByChosenField()
{
    const QString text = cmbField_->currentText();
    // Empty text or a closed recordset leaves the sort as it is. Otherwise the untrimmed text is
    // bracketed and used as the sort key.
    if (text.isEmpty() || !isOpen())
        return;
    try {
        current_->setSort(rec::bracketedName(text));
    } catch (const rec::Error& error) {
        // Reported here rather than thrown, since this runs from the event filter.
        report(error);
    }
}

bool ZorvantDataObject::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == cmbField_)
            sortByChosenField();
        else if (watched == txtCurrentPositon_->textBox())
            commitPositionBox();
    }
    // The focus-out is only observed here; the base class's filter decides what happens to it.
    return UserControl::eventFilter(watched, event);
}

void ZorvantDataObject::positionBoxKey(short& keyAscii)
{
    // Only Enter matters, and keyAscii is left unchanged.
    if (keyAscii != '\r')
        return;
    // The host moves the focus on, as a Tab key would; the Enter itself goes on to the box.
    if (QWidget* focus = QApplication::focusWidget())
        QCoreApplication::postEvent(
            focus, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
}

void ZorvantDataObject::commitPositionBox()
{
    if (!isOpen())
        return;
    try {
        // At BOF or EOF there is no position to go to, so the box is cleared.
        if (atEnd()) {
            txtCurrentPositon_->setText(QString());
            return;
        }
        const long count = current_->RecordCount();
        // With 10 records, 0 moves to the first, 12 moves to the last, and 3.5 moves to record 4.
        const PositionRequest request
            = PositionRequest::fromText(txtCurrentPositon_->Text(), count);
        switch (request.target) {
        case PositionRequest::Target::First:
            // An empty recordset is not moved; the box shows whatever AbsolutePosition reports.
            if (count != 0)
                current_->MoveFirst();
            txtCurrentPositon_->setText(QString::number(current_->AbsolutePosition()));
            break;
        case PositionRequest::Target::Last:
            // Here and for a given position, the box is left for moveCompleted to rewrite when the
            // recordset reports the move.
            current_->MoveLast();
            break;
        case PositionRequest::Target::Position:
            current_->setAbsolutePosition(request.position);
            break;
        }
    } catch (const rec::Error& error) {
        report(error);
    }
}

// --- the recordset -----------------------------------------------------------------------

void ZorvantDataObject::watch(rec::Recordset* recordset)
{
    // Old connections are dropped first, so only one recordset drives the bar; a null recordset
    // leaves none.
    for (const QMetaObject::Connection& connection : recordsetConnections_)
        disconnect(connection);
    recordsetConnections_.clear();
    if (!recordset)
        return;
    using namespace NavigatorStatusText;
    using R = rec::Recordset;
    // Seven notifications show fixed texts, the three that carry reason codes go through
    // showReason, and moveComplete updates the position box, the count text and the move buttons.
    recordsetConnections_ = {
        connect(
            recordset, &R::endOfRecordset, this, [this](bool&, int&) { showStatus(EndOfFile); }),
        connect(recordset, &R::fetchComplete, this, [this](int) { showStatus(FetchComplete); }),
        connect(recordset, &R::fetchProgress, this,
            [this](long, long, int) { showStatus(FetchProgress); }),
        connect(recordset, &R::fieldChangeComplete, this,
            [this](const QList<int>&, int) { showStatus(FieldChangeComplete); }),
        connect(recordset, &R::recordChangeComplete, this,
            [this](int, int, int) { showStatus(RecordChangeComplete); }),
        connect(recordset, &R::willChangeField, this,
            [this](const QList<int>&, int&) { showStatus(WillChangeField); }),
        connect(recordset, &R::willChangeRecord, this,
            [this](int, int, int&) { showStatus(WillChangeRecord); }),
        connect(recordset, &R::moveComplete, this, [this](int, int) { moveCompleted(); }),
        connect(recordset, &R::recordsetChangeComplete, this,
            [this](int reason, int) { showReason(reason); }),
        connect(recordset, &R::willChangeRecordset, this,
            [this](int reason, int&) { showReason(reason); }),
        connect(recordset, &R::willMove, this, [this](int reason, int&) { showReason(reason); }),
    };
}

void ZorvantDataObject::showStatus(const QString& text)
{
    lblButtonCaption_->showText(text);
}

void ZorvantDataObject::showReason(int reason)
{
    if (const std::optional<QString> text = NavigatorStatusText::forReason(reason))
        showStatus(*text);
}

void ZorvantDataObject::moveCompleted()
{
    // Reads current_, which always points at the watched recordset, because every caller of watch
    // sets current_ first.
    const long position = current_->AbsolutePosition();
    const long count = current_->RecordCount();
    txtCurrentPositon_->setText(QString::number(position));
    showStatus(NavigatorStatusText::afterMove(count));
    // Record 1 of 5 disables Previous and Top; record 5 of 5 disables Next and Bottom.
    const MoveButtonRule rule = MoveButtonRule::at(position, count);
    cmdPrevious_->setEnabled(rule.previous);
    cmdTop_->setEnabled(rule.top);
    cmdBottom_->setEnabled(rule.bottom);
    cmdNext_->setEnabled(rule.next);
}

void ZorvantDataObject::setRecordset(rec::Recordset* recordset)
{
    current_ = recordset;
    // The old recordset's added-row bookmark means nothing in the new one.
    addedRow_.reset();
    watch(recordset);
    // A non-null recordset is bound even if it is closed; only null unbinds.
    if (recordset)
        bind();
    else
        unbind();
}

host::BindingCollection* ZorvantDataObject::Bindings()
{
    // Created on first use and parented to this control.
    if (!bindings_)
        bindings_ = new host::BindingCollection(this);
    return bindings_;
}

void ZorvantDataObject::setBindings(host::BindingCollection* bindings)
{
    // Only the pointer is replaced; the previous collection is not deleted here.
    bindings_ = bindings;
}

rec::Recordset* ZorvantDataObject::GetDataMember(const QString& DataMember) const
{
    return host::DataMemberList::member(current_, DataMember);
}

void ZorvantDataObject::OpenRecordSource()
{
    // While the form is designed a failing step is passed over; at run time it ends
    // the opening and goes to the caller.
    const bool designing = !AmbientUserMode();
    const auto step = [designing](const std::function<void()>& action) {
        try {
            action();
        } catch (const rec::Error&) {
            if (!designing)
                throw;
        }
    };
    // The connection is created once and reused on later calls.
    if (!connection_)
        connection_ = std::make_shared<rec::Connection>();
    step([this] {
        if (connection_->State() == rec::StateOpen)
            connection_->Close();
    });
    step([this] {
        if (isOpen())
            current_->Close();
    });
    // With either string empty, both stay closed and Refresh is not run. The bar keeps its state
    // until the next Refresh or show.
    if (connectionString_.isEmpty() || recordSelector_.isEmpty())
        return;
    step([this] {
        connection_->setCursorLocation(rec::UseClient);
        connection_->setConnectionString(connectionString_);
        connection_->Open(QString(), QString(), QString(), -1);
    });
    // A recordset let go of through setRecordset(nullptr) is replaced by the control's own.
    if (!current_) {
        current_ = ownRecordset_.get();
        watch(current_);
    }
    addedRow_.reset();
    step([this] {
        // Always opened dynamic with batch-optimistic locking, so saving goes through UpdateBatch.
        current_->Open(
            recordSelector_, connection_.get(), rec::OpenDynamic, rec::LockBatchOptimistic, -1);
    });
    dataMembers_.Clear();
    // The whole-recordset entry always comes first; chapter members follow only for an open
    // recordset.
    dataMembers_.Add(QString::fromLatin1(host::DataMemberList::WholeRecordset));
    step([this] {
        if (isOpen())
            dataMembers_.addChapterMembers(*current_);
    });
    // Refresh binds or unbinds the bar depending on whether the opening succeeded.
    step([this] { Refresh(); });
}

void ZorvantDataObject::Refresh()
{
    bindDecision();
}

void ZorvantDataObject::bindDecision()
{
    if (isOpen())
        bind();
    else
        unbind();
}

void ZorvantDataObject::bind()
{
    // Bindings() creates the collection if needed before the data source is set.
    Bindings()->setDataSource(current_);
    FillFindLists();
    EnableControls(true);
    cmdAdd_->setEnabled(allowAddNew_);
    cmdEdit_->setEnabled(allowEdit_);
    cmdDelete_->setEnabled(allowDelete_);
}

void ZorvantDataObject::unbind()
{
    cmbComparator_->clear();
    {
        // Blocked as in FillFindLists, so clearing the list does not reach fieldChosen.
        const QSignalBlocker blockField(cmbField_);
        cmbField_->clear();
    }
    // The bindings are emptied and detached, and the status line then reports that no recordset is
    // associated.
    Bindings()->Clear();
    Bindings()->setDataSource(nullptr);
    applyUnboundButtons();
    showStatus(NavigatorStatusText::NoRecordset);
}
