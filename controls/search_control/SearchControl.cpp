/*
 * Builds a fixed-size search panel over one recordset: an individual page, a group page whose
 * criteria grid yields a multi-row expression, navigation buttons with a position box, and a
 * read-only results grid bound to the recordset. The widgets are created first and wired
 * afterwards, so changes made while building reach no handler. The connection and recordset are
 * created on first use unless the host supplies a recordset. Handlers that touch the recordset run
 * through guarded, which passes record errors to the error outlet. The criterion built last is
 * kept for mode switches and is cleared whenever the criteria are reset.
 */
#include "SearchControl.h"

#include "FieldTypeRules.h"
#include "NavigationGlyphs.h"
#include "RecordErrorOutlet.h"
#include "SearchKeyFilters.h"
#include "frame/ControlRegistrar.h"
#include "frame/DesignedFont.h"
#include "host/NumberRounding.h"
#include "host/Twips.h"
#include "recordset/Connection.h"
#include "recordset/CriteriaText.h"
#include "recordset/Error.h"
#include "recordset/Recordset.h"
#include "typed_text/TextFieldMessages.h"
#include "widgets/FlexGrid.h"
#include "widgets/TextGrid.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace {

// A file-scope object, so it is built once at program start-up for SearchControl.
const zor::ControlRegistrar<SearchControl> searchControlRegistrar;

using SearchExpressions::CriteriaRow;
using SearchExpressions::ValueClass;

// The size the control is designed at, in twips; it does not rearrange its
// widgets when resized.
constexpr int DesignWidth = 10470;
constexpr int DesignHeight = 8385;

// The data font goes to the value box and to the cells of both grids, while the grid headings keep
// the caption font.
const QString DataFontFamily = QStringLiteral("DevLys 010");
constexpr int DataFontPoints = 12;

// Fills the operator box on the individual page; the grid's list below carries the same operators
// in pipe-separated form, with LIKE in upper case.
const QStringList OperatorItems { QStringLiteral("="), QStringLiteral(">"), QStringLiteral("<"),
    QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("<>"), QStringLiteral("Like") };
// Each pipe-separated list ends with a pipe, the same shape that fillCriteriaLists gives the field
// list.
const QString GridOperatorList = QStringLiteral("=|>|<|<=|>=|<>|LIKE|");
const QString ConnectorList = QStringLiteral("AND|OR|Not|");
// Given as the list of both the Add and Delete columns, whose clicks onCriteriaButton handles.
const QString ButtonList = QStringLiteral("...");
// The caption is shown while the sort button is down, and SortOffCaption while it is up.
const QString SortOnCaption = QStringLiteral("Sort Disabled");
const QString SortOffCaption = QStringLiteral("Sort Enabled");

// Criteria grid columns and their widths in twips; the last column has the
// grid's default width and no role.
enum CriteriaColumn {
    // Column 0 is the unlabelled first column, so the roles start at 1, and each value indexes
    // CriteriaHeadings directly.
    FieldColumn = 1,
    OperatorColumn,
    ValueColumn,
    ConditionColumn,
    AddColumn,
    DeleteColumn
};
struct CriteriaHeading
{
    const char* text;
    int widthTwips;
};
// Seven entries, one for each column the grid has before any recordset; their texts go into row 0.
constexpr CriteriaHeading CriteriaHeadings[]
    = { { "", 960 }, { "Field", 2205 }, { "Operator", 795 }, { "Value", 2205 },
          { "Condition", 795 }, { "Add", 600 }, { "Delete", 600 } };
// fillCriteriaLists sets this count, one more than CriteriaHeadings has.
constexpr int CriteriaColumnsWithRecordset = 8;

constexpr int EmptyGridRows = 2; // the heading and one empty criteria row

// Converts a designed rectangle from twips to pixels, then lifts it by topOffset pixels. On the
// tabs, topOffset is the tab bar height, so a widget that the design measures from the top of the
// strip sits inside the page below it. For example, with a 24-pixel bar, a label designed 32
// pixels down lands 8 pixels from the page top.
void place(QWidget* widget, int left, int top, int width, int height, int topOffset = 0)
{
    widget->setGeometry(
        Twips::toPixels(left, top, width, height, widget).translated(0, -topOffset));
}

QFont dataFont()
{
    return QFont(DataFontFamily, DataFontPoints);
}

// Keys that move the focus or commit a box are the window's, never a box's text.
bool movesFocus(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        return false;
    }
}

// The character code a key press delivers, as a key-press handler sees it; no
// code for keys that type nothing (arrows, function keys) or that move the focus.
std::optional<qint16> characterCode(const QKeyEvent& key)
{
    // Backspace is mapped to the filters' own Backspace code before any text test, rather than
    // taking whatever text the event carries.
    if (key.key() == Qt::Key_Backspace)
        return SearchKeyFilters::Backspace;
    if (movesFocus(key))
        return std::nullopt;
    const QString text = key.text();
    // Composed input of several characters and keys without text give no code; pressing 5 gives
    // the text "5" and the code 53.
    if (text.size() != 1)
        return std::nullopt;
    return qint16(text.at(0).unicode());
}

bool commitsBox(const QKeyEvent& key)
{
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
        && !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

// Focus that moves to another window or into a pop-up and back is no entering or
// leaving of a box.
bool movesWithinTheWindow(const QEvent* event)
{
    // Callers pass only FocusIn or FocusOut events, so the cast to QFocusEvent holds.
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace

// The widgets are made before they are wired, and each child that exists at the end of
// construction is marked as the control's own; widgets added later are not marked by this loop.
SearchControl::SearchControl(QWidget* parent)
    : host::UserControl(parent)
    , errors_(new RecordErrorOutlet(this))
{
    resize(Twips::toPixels(DesignWidth, this), Twips::toPixels(DesignHeight, this));
    // Set before any widget exists, so the grid headings that copy font() get the caption font.
    QWidget::setFont(DesignedFont::captionFont());
    createWidgets();
    connectWidgets();
    for (QWidget* own : findChildren<QWidget*>())
        markOwnWidget(own);
}

SearchControl::~SearchControl()
{
    // Inner widgets lose their focus as they go; that must reach no handler of a
    // control that is half gone.
    for (QObject* child : findChildren<QObject*>()) {
        child->removeEventFilter(this);
        disconnect(child, nullptr, this, nullptr);
        disconnect(child, nullptr, errors_, nullptr);
    }
    // The grid lets go of the recordset before the control's share of it goes.
    resultsGrid_->setRecordset(nullptr);
}

void SearchControl::createWidgets()
{
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("SSTab1"));
    place(tabs_, 30, 60, 10410, 3210);
    auto* individual = new QWidget;
    auto* group = new QWidget;
    tabs_->addTab(individual, QStringLiteral("Indivisual Search"));
    tabs_->addTab(group, QStringLiteral("Group Search"));
    // The control opens on the group page; currentChanged is connected only later, so this switch
    // resets nothing.
    tabs_->setCurrentIndex(1);
    // Positions on the tabs count from the top of the tab strip, tab row included.
    const int pageTop = tabs_->tabBar()->sizeHint().height();
    createIndividualPage(individual, pageTop);
    createGroupPage(group, pageTop);
    createNavigationBar();

    const auto button
        = [this](const char* name, const QString& caption, int l, int t, int w, int h) {
              auto* created = new QPushButton(caption, this);
              created->setObjectName(QLatin1String(name));
              place(created, l, t, w, h);
              return created;
          };
    button("btnExport", QStringLiteral("Export"), 4125, 3390, 1140, 465);
    button("btnImport", QStringLiteral("Import"), 5385, 3375, 1140, 465);
    button("btnPrint", QStringLiteral("Print"), 6660, 3375, 1140, 465);
    // The sort button starts up with the matching caption; onSortToggled swaps the caption on each
    // toggle.
    sortButton_ = button("btnSort", SortOffCaption, 7950, 3375, 1140, 465);
    sortButton_->setCheckable(true);
    clearButton_
        = button("btnClearFilterandFind", QStringLiteral("ClearFilter"), 9150, 3390, 1290, 450);

    // Shows the records read-only, selects whole rows and shows row headers.
    resultsGrid_ = new wdg::FlexGrid(this);
    resultsGrid_->setObjectName(QStringLiteral("grdRecords"));
    resultsGrid_->setFont(dataFont());
    resultsGrid_->horizontalHeader()->setFont(font());
    resultsGrid_->setReadOnly(true);
    resultsGrid_->setWholeRowSelection(true);
    resultsGrid_->verticalHeader()->show();
    place(resultsGrid_, 60, 3900, 10395, 4365);
    // Runs last because it names widgets on both pages and in the navigation bar, which would
    // still be null pointers before those are created.
    nameForAssistiveTools();
}

// Buttons, option buttons, labels and tabs are named by their captions; the rest by
// what they are for.
void SearchControl::nameForAssistiveTools()
{
    // The option group and the navigation bar have no member of their own, so they are reached
    // through the parents of their first members.
    const std::pair<QWidget*, const char*> names[] = {
        { tabs_, "Search pages" },
        { fieldList_, "Fields" },
        { operatorList_, "Operations" },
        { valueBox_, "Value" },
        { datePicker_, "Value date" },
        { filterOption_->parentWidget(), "Search mode" },
        { criteriaGrid_, "Criteria" },
        { firstButton_, "First record" },
        { previousButton_, "Previous record" },
        { positionBox_, "Record number" },
        { nextButton_, "Next record" },
        { lastButton_, "Last record" },
        { positionBox_->parentWidget(), "Record navigation" },
        { resultsGrid_, "Records" },
    };
    for (const auto& [widget, name] : names)
        widget->setAccessibleName(QLatin1String(name));
}

void SearchControl::createIndividualPage(QWidget* page, int pageTop)
{
    // Every label gets the same 1200 × 195 twips and is lifted by the tab bar height like the
    // other widgets on the page.
    const auto label = [page, pageTop](const char* name, const QString& caption, int l, int t) {
        auto* created = new QLabel(caption, page);
        created->setObjectName(QLatin1String(name));
        place(created, l, t, 1200, 195, pageTop);
    };
    label("Label2", QStringLiteral("Fields"), 210, 480);
    label("Label3", QStringLiteral("Operations"), 2160, 480);
    label("Label4", QStringLiteral("Value"), 3375, 480);

    fieldList_ = new QListWidget(page);
    fieldList_->setObjectName(QStringLiteral("cmbField"));
    fieldList_->setSelectionMode(QAbstractItemView::SingleSelection);
    place(fieldList_, 165, 705, 1935, 2205, pageTop);

    operatorList_ = new QComboBox(page);
    operatorList_->setObjectName(QStringLiteral("cmbOperator"));
    place(operatorList_, 2160, 705, 1125, 315, pageTop);

    valueBox_ = new QLineEdit(page);
    valueBox_->setObjectName(QStringLiteral("txtValue"));
    valueBox_->setFont(dataFont());
    place(valueBox_, 3360, 705, 1935, 375, pageTop);

    // Takes exactly the value box's rectangle and starts hidden; onFieldListLeft shows the box or
    // the picker by the field's type.
    datePicker_ = new QDateEdit(QDate::currentDate(), page);
    datePicker_->setObjectName(QStringLiteral("dtDate"));
    datePicker_->setCalendarPopup(true);
    // Starts equal to the shown date, so finishing an edit without changing the date applies
    // nothing in onDateValidated.
    validatedDate_ = datePicker_->date();
    place(datePicker_, 3360, 705, 1935, 375, pageTop);
    datePicker_->hide();

    auto* mode = new QGroupBox(page);
    mode->setObjectName(QStringLiteral("Frame1"));
    place(mode, 5505, 630, 1875, 975, pageTop);
    filterOption_ = new QRadioButton(QStringLiteral("Filter"), mode);
    filterOption_->setObjectName(QStringLiteral("optFilter"));
    // Positions inside the group box count from the box itself, so no tab bar offset is given.
    place(filterOption_, 105, 120, 675, 375);
    filterOption_->setChecked(true);
    findOption_ = new QRadioButton(QStringLiteral("Find"), mode);
    findOption_->setObjectName(QStringLiteral("optFind"));
    place(findOption_, 120, 555, 705, 255);
    // The designed widths leave no room for the caption in every font.
    for (QRadioButton* option : { filterOption_, findOption_ })
        option->resize(qMax(option->width(), option->sizeHint().width()),
            qMax(option->height(), option->sizeHint().height()));
}

void SearchControl::createGroupPage(QWidget* page, int pageTop)
{
    criteriaGrid_ = new wdg::TextGrid(page);
    criteriaGrid_->setObjectName(QStringLiteral("grdSearch"));
    criteriaGrid_->setFont(dataFont());
    criteriaGrid_->horizontalHeader()->setFont(font());
    place(criteriaGrid_, 105, 480, 8805, 2370, pageTop);
    // Seven columns until a recordset is set; fillCriteriaLists later raises the count to eight.
    criteriaGrid_->setCols(int(std::size(CriteriaHeadings)));
    criteriaGrid_->setRows(EmptyGridRows);
    // Row 0 receives the heading texts, and each column width is converted from twips.
    for (int column = 0; column < criteriaGrid_->Cols(); ++column) {
        criteriaGrid_->setTextMatrix(0, column, QLatin1String(CriteriaHeadings[column].text));
        criteriaGrid_->setColWidth(
            column, Twips::toPixels(CriteriaHeadings[column].widthTwips, criteriaGrid_));
    }

    groupFilterButton_ = new QPushButton(QStringLiteral("Filter"), page);
    groupFilterButton_->setObjectName(QStringLiteral("btnGroupFilter"));
    place(groupFilterButton_, 8940, 555, 1290, 450, pageTop);
    groupFindButton_ = new QPushButton(QStringLiteral("Find"), page);
    groupFindButton_->setObjectName(QStringLiteral("btnGroupFind"));
    place(groupFindButton_, 8940, 1065, 1290, 450, pageTop);
}

void SearchControl::createNavigationBar()
{
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("Frame2"));
    bar->setFrameShape(QFrame::StyledPanel);
    place(bar, 45, 3330, 4005, 510);
    const auto button = [bar](const char* name, const QPixmap& glyph, int left) {
        auto* created = new QToolButton(bar);
        created->setObjectName(QLatin1String(name));
        // A null picture leaves the button with no icon and no icon size, which is how the last
        // button is made.
        if (!glyph.isNull()) {
            created->setIcon(glyph);
            created->setIconSize(glyph.size());
        }
        place(created, left, 105, 540, 375);
        return created;
    };
    firstButton_ = button("btnFirst", NavigationGlyphs::first(), -30);
    previousButton_ = button("btnPrevious", NavigationGlyphs::previous(), 510);
    positionBox_ = new QLineEdit(bar);
    positionBox_->setObjectName(QStringLiteral("txtCurrentPosition"));
    place(positionBox_, 1065, 90, 1050, 390);
    countLabel_ = new QLabel(QStringLiteral("Of "), bar);
    countLabel_->setObjectName(QStringLiteral("Label1"));
    place(countLabel_, 2070, 105, 855, 375);
    // The count text starts 90 twips in from the label's edge.
    countLabel_->setIndent(Twips::toPixels(90, countLabel_));
    nextButton_ = button("btnNext", NavigationGlyphs::next(), 2910);
    lastButton_ = button("btnLast", {}, 3435);
}

void SearchControl::connectWidgets()
{
    // Focus and key events of these three boxes reach eventFilter before the boxes themselves
    // handle them.
    fieldList_->installEventFilter(this);
    valueBox_->installEventFilter(this);
    positionBox_->installEventFilter(this);
    connect(valueBox_, &QLineEdit::textChanged, this, &SearchControl::onValueChanged);
    connect(datePicker_, &QDateEdit::editingFinished, this, &SearchControl::onDateValidated);
    // A date picked in the calendar is chosen even when it is the one already shown.
    for (auto picked : { &QCalendarWidget::clicked, &QCalendarWidget::activated })
        connect(datePicker_->calendarWidget(), picked, this, [this] { validatedDate_ = QDate(); });
    connect(filterOption_, &QRadioButton::clicked, this, &SearchControl::onFilterChosen);
    connect(findOption_, &QRadioButton::clicked, this, &SearchControl::onFindChosen);
    connect(
        criteriaGrid_, &wdg::TextGrid::cellButtonClicked, this, &SearchControl::onCriteriaButton);
    connect(criteriaGrid_, &wdg::TextGrid::currentCellChanged, this,
        &SearchControl::onCriteriaCellChanged);
    connect(groupFilterButton_, &QPushButton::clicked, this, &SearchControl::onGroupFilter);
    connect(groupFindButton_, &QPushButton::clicked, this, &SearchControl::onGroupFind);
    connect(clearButton_, &QPushButton::clicked, this, &SearchControl::onClearFilter);
    // Every switch of page resets, by keyboard as by mouse; a click on the page already
    // shown resets too, and one on the bar's empty area does not.
    connect(tabs_, &QTabWidget::currentChanged, this, &SearchControl::resetCriteria);
    // The page keys work wherever the focus is in the control, a grid included.
    const std::pair<QKeyCombination, int> pageKeys[] = {
        { Qt::CTRL | Qt::Key_Tab, 1 },
        { Qt::CTRL | Qt::Key_PageDown, 1 },
        { Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, -1 },
        { Qt::CTRL | Qt::Key_PageUp, -1 },
    };
    for (const auto& [keys, step] : pageKeys) {
        auto* shortcut = new QShortcut(QKeySequence(keys), this);
        // Active while the focus is anywhere inside the control, inner widgets included.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, step = step] {
            // Wraps around the pages. With two tabs, a step of -1 from page 0 gives (0 - 1 + 2) %
            // 2 = 1, and a step of 1 from page 1 gives 0. Adding the count keeps the left operand
            // from going negative.
            tabs_->setCurrentIndex(
                (tabs_->currentIndex() + step + tabs_->count()) % tabs_->count());
        });
    }
    connect(tabs_->tabBar(), &QTabBar::tabBarClicked, this, [this](int index) {
        if (index >= 0 && index == tabs_->currentIndex())
            resetCriteria();
    });
    connect(sortButton_, &QPushButton::toggled, this, &SearchControl::onSortToggled);
    // Each change of the current results cell refreshes the position box and the record count.
    connect(resultsGrid_, &wdg::FlexGrid::currentCellChanged, this,
        [this] { guarded([this] { showPosition(); }); });
    connect(resultsGrid_, &wdg::FlexGrid::rowsReread, this, &SearchControl::onRowsReread);
    // Errors that the grid meets while reading are wrapped back into rec::Error and reported like
    // the control's own. Because the outlet is the context object, the connection ends when the
    // outlet goes.
    connect(resultsGrid_, &wdg::FlexGrid::recordsetError, errors_,
        [this](long number, const QString& description) {
            errors_->report(rec::Error(number, description));
        });

    // Each navigation button acts only on a recordset with records and never
    // moves past either end.
    const auto navigate = [this](QToolButton* button, auto move) {
        connect(button, &QToolButton::clicked, this, [this, move] {
            guarded([this, move] {
                rec::Recordset& records = searchRecordset();
                if (records.RecordCount() != 0)
                    move(records);
            });
        });
    };
    navigate(firstButton_, [](rec::Recordset& records) {
        if (!records.BOF())
            records.MoveFirst();
    });
    // Stepping back from the first record lands on BOF; the second test then moves onto the first
    // record, so the cursor never stays before the start.
    navigate(previousButton_, [](rec::Recordset& records) {
        if (!records.BOF())
            records.MovePrevious();
        if (records.BOF())
            records.MoveFirst();
    });
    // Likewise, stepping on from the last record lands on EOF and is moved back onto the last
    // record.
    navigate(nextButton_, [](rec::Recordset& records) {
        if (!records.EOF())
            records.MoveNext();
        if (records.EOF())
            records.MoveLast();
    });
    navigate(lastButton_, [](rec::Recordset& records) {
        if (!records.EOF())
            records.MoveLast();
    });
}

// Runs the action and reports any rec::Error it throws through the outlet instead of letting it
// leave a handler; other exceptions pass through unchanged.
template <typename Action> void SearchControl::guarded(Action&& action)
{
    try {
        action();
    } catch (const rec::Error& error) {
        errors_->report(error);
    }
}

// Created on first use and kept until CloseSearchControlConnection drops it.
rec::Connection& SearchControl::searchConnection()
{
    if (!connection_)
        connection_ = std::make_shared<rec::Connection>();
    return *connection_;
}

// Without a host recordset, a new one is created and owned through heldRecordset_. recordset_ is
// the pointer the code uses, whether the control owns the recordset or not.
rec::Recordset& SearchControl::searchRecordset()
{
    if (!recordset_) {
        heldRecordset_ = std::make_shared<rec::Recordset>();
        recordset_ = heldRecordset_.get();
    }
    return *recordset_;
}

// Key filters -----------------------------------------------------------------

void SearchControl::DecimalValue(qint16) { }

QVariant SearchControl::NumberValue(qint16& KeyCode)
{
    // SearchKeyFilters replaces the key code, taking into account the value box's text. A result
    // of 0 makes eventFilter consume the key; the returned variant is always empty.
    KeyCode = SearchKeyFilters::numberKey(KeyCode, valueBox_->text());
    return {};
}

QVariant SearchControl::stringValue(qint16& KeyCode)
{
    // Same contract as NumberValue, except that letterKey decides from the key alone.
    KeyCode = SearchKeyFilters::letterKey(KeyCode);
    return {};
}

// Properties and methods --------------------------------------------------------

void SearchControl::setConnectionString(const QString& value)
{
    connectionString_ = value;
    // Emitted with the property's name on every call, whether or not the value changed.
    emit PropertyChanged(QStringLiteral("ConnectionString"));
}

void SearchControl::setSQLString(const QString& value)
{
    sqlString_ = value;
    emit PropertyChanged(QStringLiteral("SQLString"));
}

rec::Recordset* SearchControl::Recordset()
{
    // Never null, because asking for the recordset creates one if none is held.
    return &searchRecordset();
}

void SearchControl::setRecordset(rec::Recordset* value)
{
    // The grid is rebound only to a different pointer; InitializeValues then binds it again to
    // whatever searchRecordset returns.
    if (value != recordset_)
        resultsGrid_->setRecordset(value);
    // Ownership is shared when the recordset is already owned by a shared_ptr. Otherwise
    // weak_from_this yields an empty pointer, heldRecordset_ stays null, and the caller must keep
    // the recordset alive while recordset_ points at it.
    heldRecordset_ = value ? value->weak_from_this().lock() : nullptr;
    recordset_ = value;
    // With a null value, searchRecordset inside InitializeValues creates a fresh empty recordset,
    // so the control is left holding a new recordset.
    InitializeValues();
}

bool SearchControl::Enabled() const
{
    return isEnabled();
}

void SearchControl::setEnabled(bool value)
{
    QWidget::setEnabled(value);
    emit PropertyChanged(QStringLiteral("Enabled"));
}

bool SearchControl::OpenRecordset()
{
    // Both strings must be non-blank; if either is blank, nothing is closed or opened.
    if (connectionString_.trimmed().isEmpty() || sqlString_.trimmed().isEmpty())
        return false;
    // An open connection and an open recordset are closed first, so a second call reopens them
    // with the current strings.
    rec::Connection& connection = searchConnection();
    if (connection.State() == rec::StateOpen)
        connection.Close();
    rec::Recordset& records = searchRecordset();
    if (records.State() == rec::StateOpen)
        records.Close();
    // The connection opens before the recordset, which is then opened on it with the cursor and
    // lock settings made just above.
    connection.Open(connectionString_, QString(), QString(), -1);
    records.setLockType(rec::LockOptimistic);
    records.setCursorLocation(rec::UseClient);
    records.setCursorType(rec::OpenDynamic);
    records.Open(sqlString_, &connection, rec::OpenUnspecified, rec::LockUnspecified, -1);
    // Rebinds the results grid and rebuilds the criteria lists from the new fields.
    InitializeValues();
    return false;
}

QVariant SearchControl::InitializeValues()
{
    // Always binds searchRecordset, so the grid gets a new empty recordset when none is held.
    resultsGrid_->setRecordset(&searchRecordset());
    resultsGrid_->setHeaderSorting(1);
    fillCriteriaLists();
    return {};
}

void SearchControl::CloseSearchControlConnection()
{
    // The grid lets go of the recordset before the raw pointer and the shared hold are dropped;
    // the next searchRecordset call then creates a new recordset.
    connection_.reset();
    resultsGrid_->setRecordset(nullptr);
    recordset_ = nullptr;
    heldRecordset_.reset();
}

void SearchControl::CloseRecordset()
{
    // Both go through the on-demand accessors, so a missing connection or recordset is created
    // just to be closed.
    searchConnection().Close();
    searchRecordset().Close();
}

// Criteria lists --------------------------------------------------------------

void SearchControl::fillCriteriaLists()
{
    // Field names go both into the list widget and into a pipe-separated string for the grid's
    // Field column; fields Name and Age give "Name|Age|".
    rec::Recordset& records = searchRecordset();
    criteriaGrid_->setCols(CriteriaColumnsWithRecordset);
    fieldList_->clear();
    fieldListText_.clear();
    for (int index = 0; index < records.FieldCount(); ++index) {
        const QString name = records.Fields(index).Name();
        fieldList_->addItem(name);
        fieldListText_ += name + u'|';
    }
    // Selecting the first field gives selectedField a value; with no fields nothing is selected
    // and selectedField is empty.
    if (fieldList_->count() > 0)
        fieldList_->setCurrentRow(0);
    operatorList_->clear();
    operatorList_->addItems(OperatorItems);
    operatorList_->setCurrentIndex(0);
    criteriaGrid_->setColComboList(FieldColumn, fieldListText_);
    criteriaGrid_->setColComboList(OperatorColumn, GridOperatorList);
    criteriaGrid_->setColComboList(ConditionColumn, ConnectorList);
    criteriaGrid_->setColComboList(AddColumn, ButtonList);
    criteriaGrid_->setColComboList(DeleteColumn, ButtonList);
}

int SearchControl::fieldType(const QString& name)
{
    return searchRecordset().Fields(name).Type();
}

QString SearchControl::selectedField() const
{
    const QListWidgetItem* selected = fieldList_->currentItem();
    return selected ? selected->text() : QString();
}

// Individual search -------------------------------------------------------------

bool SearchControl::eventFilter(QObject* watched, QEvent* event)
{
    QEvent::Type type = event->type();
    // Focus changes caused by window switching or pop-ups become None, so no branch below runs for
    // them; another application taking the focus from the field list therefore does not run
    // onFieldListLeft.
    if ((type == QEvent::FocusIn || type == QEvent::FocusOut) && !movesWithinTheWindow(event))
        type = QEvent::None;
    // Entering the field list empties the value box; leaving it picks the value editor for the
    // chosen field.
    if (watched == fieldList_ && type == QEvent::FocusIn)
        valueBox_->clear();
    else if (watched == fieldList_ && type == QEvent::FocusOut)
        guarded([this] { onFieldListLeft(); });
    else if (watched == valueBox_ && type == QEvent::FocusIn)
        guarded([this] { onValueFocused(); });
    else if (watched == positionBox_ && type == QEvent::FocusOut)
        guarded([this] { onPositionLeft(); });
    else if (watched == positionBox_ && type == QEvent::KeyPress
        && commitsBox(*static_cast<QKeyEvent*>(event))) {
        // Enter commits the position as leaving the box does: by moving on, as Tab.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        // The synthetic Tab moves the focus out of the position box, whose FocusOut then runs
        // onPositionLeft; returning true keeps Enter away from the box.
        QCoreApplication::sendEvent(positionBox_, &tab);
        return true;
    } else if ((watched == valueBox_ || watched == positionBox_) && type == QEvent::KeyPress) {
        const std::optional<qint16> code = characterCode(*static_cast<QKeyEvent*>(event));
        if (code) {
            qint16 key = *code;
            // Value box keys are filtered by the selected field's type; position box keys always
            // go through the numeric filter, outside guarded.
            if (watched == valueBox_)
                guarded([this, &key] { onValueKey(key); });
            else
                NumberValue(key);
            // A filter result of 0 rejects the key: the event is consumed and the box never sees
            // it.
            if (key == 0)
                return true;
        }
    }
    return host::UserControl::eventFilter(watched, event);
}

void SearchControl::onFieldListLeft()
{
    // A blank selection does nothing. Otherwise the field's type decides whether the box or the
    // picker is shown, and the recordset is sorted on that field.
    const QString field = selectedField().trimmed();
    if (field.isEmpty())
        return;
    const bool date = FieldTypeRules::isDateType(fieldType(field));
    valueBox_->setVisible(!date);
    datePicker_->setVisible(date);
    searchRecordset().setSort(rec::bracketedName(selectedField()));
}

void SearchControl::onValueFocused()
{
    // A type with no value class leaves fieldTypeClass_ unchanged, so the class of the field used
    // before stays in force.
    if (const auto valueClass = FieldTypeRules::valueClassOf(fieldType(selectedField())))
        fieldTypeClass_ = *valueClass;
}

void SearchControl::onValueKey(qint16& key)
{
    // The filter follows the selected field's type code; a field with no filter lets every key
    // through.
    switch (FieldTypeRules::keyFilterOf(fieldType(selectedField()))) {
    case FieldTypeRules::KeyFilter::Number:
        NumberValue(key);
        break;
    case FieldTypeRules::KeyFilter::Decimal:
        DecimalValue(key);
        break;
    case FieldTypeRules::KeyFilter::None:
        break;
    }
}

// A find starts at the first record and examines it too, so that a match held
// by the first record alone is found. Without a field type class no criterion is
// built, and the one built last is applied again.
void SearchControl::onValueChanged(const QString& text)
{
    // Emptying the box applies nothing, and the last filter or find stays in place.
    if (text.isEmpty())
        return;
    guarded([this, &text] {
        const QString criterion = SearchExpressions::individualCriterion(
            selectedField(), operatorList_->currentText(), text, fieldTypeClass_);
        if (!criterion.isEmpty())
            criterionText_ = criterion;
        if (criterionText_.isEmpty())
            return;
        // Filter takes precedence; with neither option checked, the criterion is kept but not
        // applied.
        if (filterOption_->isChecked())
            searchRecordset().setFilter(criterionText_);
        else if (findOption_->isChecked())
            searchRecordset().Find(criterionText_, 0, rec::SearchForward, rec::BookmarkFirst);
    });
}

// The picker also finishes editing when its calendar pops up, on Return and when the
// window loses the focus: only a date the user changed since is applied.
void SearchControl::onDateValidated()
{
    // isVisibleTo the parent tests the picker's own hidden flag, not whether its page is shown, so
    // while the value box is in use the picker applies nothing.
    if (!datePicker_->isVisibleTo(datePicker_->parentWidget())
        || datePicker_->date() == validatedDate_)
        return;
    // The date is recorded before it is applied, so even if applying it raises an error, finishing
    // again on the same date applies nothing.
    validatedDate_ = datePicker_->date();
    guarded([this] {
        // The date enters the criterion as text in the locale's short format, handled with the
        // Integer value class.
        const QString dateText
            = QLocale().toString(datePicker_->date(), QLocale::ShortFormat).trimmed();
        criterionText_ = SearchExpressions::individualCriterion(
            selectedField(), operatorList_->currentText(), dateText, ValueClass::Integer);
        if (filterOption_->isChecked())
            searchRecordset().setFilter(criterionText_);
        else if (findOption_->isChecked())
            searchRecordset().Find(criterionText_, 0, rec::SearchForward);
    });
}

void SearchControl::giveValueEditorFocus()
{
    // The test is made against the parent, so it still works while the individual page is hidden
    // behind the group page.
    if (valueBox_->isVisibleTo(valueBox_->parentWidget()))
        valueBox_->setFocus(Qt::OtherFocusReason);
    else
        datePicker_->setFocus(Qt::OtherFocusReason);
}

void SearchControl::onFilterChosen()
{
    // Nothing happens until a criterion has been built.
    if (criterionText_.isEmpty())
        return;
    giveValueEditorFocus();
    guarded([this] { searchRecordset().setFilter(criterionText_); });
}

void SearchControl::onFindChosen()
{
    if (criterionText_.isEmpty())
        return;
    guarded([this] {
        // The filter is lifted first, so the find searches every record and not only those the
        // last filter left.
        searchRecordset().setFilter(QString());
        giveValueEditorFocus();
        searchRecordset().Find(criterionText_, 0, rec::SearchForward, rec::BookmarkFirst);
    });
}

// Group search ------------------------------------------------------------------

void SearchControl::onCriteriaButton(int row, int column)
{
    // A row is added only when the last row has its field, operator, value and condition all
    // filled; a single empty cell blocks the addition.
    if (column == AddColumn) {
        const int last = criteriaGrid_->Rows() - 1;
        for (int cell = FieldColumn; cell <= ConditionColumn; ++cell)
            if (criteriaGrid_->TextMatrix(last, cell).isEmpty())
                return;
        criteriaGrid_->setRows(criteriaGrid_->Rows() + 1);
    } else if (column == DeleteColumn && row != 1) {
        criteriaGrid_->RemoveItem(row);
    }
}

void SearchControl::onCriteriaCellChanged()
{
    // Only a move onto the Field column updates the value class, taken from the field named in
    // that row.
    if (criteriaGrid_->Col() != FieldColumn)
        return;
    const QString field = criteriaGrid_->TextMatrix(criteriaGrid_->Row(), FieldColumn).trimmed();
    if (field.isEmpty())
        return;
    guarded([this, &field] {
        if (const auto valueClass = FieldTypeRules::valueClassOf(fieldType(field)))
            fieldTypeClass_ = *valueClass;
    });
}

bool SearchControl::completeCriteriaRows(QList<CriteriaRow>& rows) const
{
    rows.clear();
    // Row 0 holds the headings, so the criteria are read from row 1 on.
    for (int row = 1; row < criteriaGrid_->Rows(); ++row)
        rows.append({ criteriaGrid_->TextMatrix(row, FieldColumn),
            criteriaGrid_->TextMatrix(row, OperatorColumn),
            criteriaGrid_->TextMatrix(row, ValueColumn),
            criteriaGrid_->TextMatrix(row, ConditionColumn) });
    // A result of 0 means every row is complete; any other result shows the message, and the
    // caller builds nothing.
    if (SearchExpressions::firstIncompleteRow(rows) == 0)
        return true;
    TextFieldMessages::current().show(window(), QStringLiteral("Check Criteria"));
    return false;
}

void SearchControl::onGroupFilter()
{
    // Cleared before the check, so a failed check leaves no earlier expression behind.
    groupExpression_.clear();
    QList<CriteriaRow> rows;
    if (!completeCriteriaRows(rows))
        return;
    groupExpression_ = SearchExpressions::groupFilterExpression(rows);
    guarded([this] {
        searchRecordset().setFilter(QString());
        searchRecordset().setFilter(groupExpression_);
    });
}

// The find starts at the first record and examines it too.
void SearchControl::onGroupFind()
{
    guarded([this] {
        // The filter is lifted before the rows are checked, so even a failed check leaves every
        // record visible.
        searchRecordset().setFilter(QString());
        groupExpression_.clear();
        QList<CriteriaRow> rows;
        if (!completeCriteriaRows(rows))
            return;
        groupExpression_ = SearchExpressions::groupFindExpression(rows);
        searchRecordset().Find(groupExpression_, 0, rec::SearchForward, rec::BookmarkFirst);
    });
}

void SearchControl::resetCriteriaGrid()
{
    // Cells are emptied before the rows are cut back to the heading and one criteria row.
    criteriaGrid_->clearEditableCells();
    criteriaGrid_->setRows(EmptyGridRows);
}

void SearchControl::onClearFilter()
{
    // The filter is cleared inside guarded, so an error there still lets the grid reset.
    guarded([this] { searchRecordset().setFilter(QString()); });
    resetCriteriaGrid();
}

void SearchControl::resetCriteria()
{
    // Unlike onClearFilter, this also forgets both built criteria and empties the value box, so a
    // page switch starts from nothing.
    guarded([this] { searchRecordset().setFilter(QString()); });
    groupExpression_.clear();
    criterionText_.clear();
    valueBox_->clear();
    resetCriteriaGrid();
}

// Results and navigation ----------------------------------------------------------

void SearchControl::showPosition()
{
    rec::Recordset& records = searchRecordset();
    // Both numbers come straight from the recordset: the third of ten records shows 3 and "Of 10".
    positionBox_->setText(QString::number(records.AbsolutePosition()));
    countLabel_->setText(QStringLiteral("Of ") + QString::number(records.RecordCount()));
}

void SearchControl::onRowsReread()
{
    guarded([this] {
        // A closed recordset has no position to show, so a reread then changes nothing.
        if (searchRecordset().State() == rec::StateClosed)
            return;
        showPosition();
        resultsGrid_->viewport()->update();
    });
}

void SearchControl::onPositionLeft()
{
    rec::Recordset& records = searchRecordset();
    const double position = SearchKeyFilters::leadingNumber(positionBox_->text());
    // Zero or less empties the box and moves to the first record.
    if (position <= 0) {
        positionBox_->clear();
        records.MoveFirst();
    } else if (position <= records.RecordCount()) {
        // Fractions round half to even, so 2.5 goes to record 2 and 3.5 to record 4.
        records.setAbsolutePosition(long(host::roundHalfEven(position)));
    } else {
        // Past the count goes to the last record; with 10 records, typing 12 shows 10.
        records.MoveLast();
    }
    showPosition();
}

void SearchControl::onSortToggled(bool down)
{
    // Down sets header sorting mode 1 with the SortOnCaption text; up sets mode 0 with the
    // SortOffCaption text.
    sortButton_->setText(down ? SortOnCaption : SortOffCaption);
    resultsGrid_->setHeaderSorting(down ? 1 : 0);
}
