/*
 * Implements a recordset over a RecordStore. Open checks its arguments, loads or adopts the rows,
 * fixes the cursor settings and shows every row. Moves and changes go through a will-and-complete
 * notification pair: a handler that sets StatusCancel makes the call emit the complete signal with
 * errors and throw a cancel Error. Field assignments gather in the store's edit buffer until
 * Update. Optimistic and pessimistic locking write through BaseTableWriter at once, while batch
 * locking marks rows pending until UpdateBatch sends them in one transaction or CancelBatch
 * restores them.
 */
#include "Recordset.h"

#include "Connection.h"
#include "Driver.h"
#include "Error.h"
#include "RecordStore.h"
#include "TwoCoreScan.h"

namespace rec {

namespace {

// Error codes raised for a cancelled notification and for an unusable connection.
constexpr long Cancelled = 3712;
constexpr long BadConnection = 3709;

[[noreturn]] void throwCancelled()
{
    throw Error(Cancelled, QStringLiteral("Operation has been cancelled by the user."));
}

[[noreturn]] void throwNoCurrentRecord()
{
    throw Error(Error::NoCurrentRecord,
        QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                       "Requested operation requires a current record."));
}

// The value when it is one of the named choices from first to last; Error BadArgument otherwise.
int checkedChoice(int value, int first, int last, const char* what)
{
    // Both ends of the range are accepted.
    if (value < first || value > last)
        throw Error(Error::BadArgument,
            QStringLiteral("%1 %2 is out of range: it takes %3 to %4.")
                .arg(QLatin1String(what))
                .arg(value)
                .arg(first)
                .arg(last));
    return value;
}

[[noreturn]] void throwClosed()
{
    throw Error(Error::NotAllowedClosed,
        QStringLiteral("Operation is not allowed when the object is closed."));
}

// Writes into the table itself, bypassing the edit buffer.
void applyStored(RecordStore& store, uint32_t row, const BaseTableWriter::ColumnValues& values)
{
    for (const auto& [column, value] : values)
        store.table().setValue(row, column, value);
}

// The caller's connection, shared when a std::shared_ptr holds it so that the
// recordset keeps it alive; any other connection is only referred to.
std::shared_ptr<Connection> holderOf(Connection& connection)
{
    // If a std::shared_ptr owns the connection, the recordset shares that ownership. Otherwise the
    // aliasing constructor gives a non-null pointer that owns nothing, so the caller must keep the
    // connection alive while the recordset uses it.
    if (std::shared_ptr<Connection> shared = connection.weak_from_this().lock())
        return shared;
    return std::shared_ptr<Connection>(std::shared_ptr<Connection>(), &connection);
}

bool writesAtOnce(int lockType)
{
    // Read-only and batch lock types do not write at once; batch changes wait for UpdateBatch.
    return lockType == LockOptimistic || lockType == LockPessimistic;
}

} // namespace

// ---- Field -------------------------------------------------------------------

QString Field::Name() const
{
    return owner_->store().table().info(index_).name;
}

int Field::Type() const
{
    return owner_->store().table().info(index_).type;
}

long Field::DefinedSize() const
{
    return owner_->store().table().info(index_).definedSize;
}

// Reads through the pending edit, so a value set but not yet saved is visible here.
QVariant Field::Value() const
{
    RecordStore& store = owner_->store();
    if (!store.view().hasCurrent())
        throwNoCurrentRecord();
    return store.value(store.view().currentRow(), index_);
}

void Field::setValue(const QVariant& value)
{
    owner_->setFieldValue(index_, value);
}

// Reads the stored cell and ignores any pending edit.
QVariant Field::UnderlyingValue() const
{
    RecordStore& store = owner_->store();
    if (!store.view().hasCurrent())
        throwNoCurrentRecord();
    return store.table().value(store.view().currentRow(), index_);
}

// Returns the value kept before the first batch change, or the stored cell when none was kept.
QVariant Field::OriginalValue() const
{
    RecordStore& store = owner_->store();
    if (!store.view().hasCurrent())
        throwNoCurrentRecord();
    return store.originalValue(store.view().currentRow(), index_);
}

// ---- Recordset: lifecycle ------------------------------------------------------

Recordset::Recordset(QObject* parent)
    : QObject(parent)
    , store_(std::make_unique<RecordStore>())
{ }

Recordset::~Recordset() = default;

RecordStore& Recordset::store()
{
    return *store_;
}

void Recordset::requireOpen() const
{
    if (!store_->isOpen())
        throwClosed();
}

void Recordset::Open(const QString& source, Connection* connection, int, int lockType, long)
{
    // Arguments are checked before *connection is used, so a null connection raises an Error
    // instead of being dereferenced. The cursor type and options arguments are not used.
    checkOpenArguments(source, connection, lockType);
    fetch(holderOf(*connection), source);
    finishOpen(*connection, lockType);
}

// Adopts rows read elsewhere instead of reading them, and reports fetchComplete as if it had
// fetched them.
void Recordset::Open(RowTable&& rows, const QString& source, Connection* connection, int lockType)
{
    checkOpenArguments(source, connection, lockType);
    store_->open(holderOf(*connection), source, std::move(rows));
    emit fetchComplete(StatusOK);
    finishOpen(*connection, lockType);
}

// Checks in this order: the recordset is closed, the lock type is valid (LockUnspecified is
// allowed), the connection is open, and the source is not blank.
void Recordset::checkOpenArguments(
    const QString& source, const Connection* connection, int lockType) const
{
    requireClosed();
    if (lockType != LockUnspecified)
        checkedChoice(lockType, LockReadOnly, LockBatchOptimistic, "LockType");
    if (!connection || connection->State() != StateOpen)
        throw Error(BadConnection,
            QStringLiteral("The connection cannot be used to perform this operation. It is "
                           "either closed or invalid in this context."));
    if (source.trimmed().isEmpty())
        throw Error(Error::BadArgument, QStringLiteral("The record source is empty."));
}

void Recordset::finishOpen(const Connection& connection, int lockType)
{
    // A location chosen before Open is kept; otherwise the connection's is taken.
    if (!store_->cursorLocation)
        store_->cursorLocation = connection.CursorLocation();
    // Rows live on the client, so every cursor type asked for behaves as a static one.
    store_->cursorType = OpenStatic;
    // With LockUnspecified, the lock type chosen before Open, or the default, stays in force.
    if (lockType != LockUnspecified)
        store_->lockType = lockType;
    showEveryRowFromFirst();
}

// Clears filter and sort with their texts, rebuilds the view over every visible row, emits
// rowsReset, then announces the first row.
void Recordset::showEveryRowFromFirst()
{
    store_->filter.reset();
    store_->filterText.clear();
    store_->sortOrder = SortOrder();
    store_->sortText.clear();
    store_->rebuildView();
    emit rowsReset();
    announceFirstRow();
}

void Recordset::announceFirstRow()
{
    // Announced only when some row is visible. StatusCantDeny tells handlers the move cannot be
    // cancelled.
    if (store_->view().size() > 0) {
        int status = StatusCantDeny;
        emit willMove(RsnMove, status);
        emit moveComplete(RsnMove, StatusOK);
    }
}

void Recordset::appendRows(const RowSource& rows)
{
    requireOpen();
    // A pending edit is saved first, which may write to the database or throw before anything is
    // appended.
    finishEditBeforeMove();
    // Without filter and sort the view is every row left, in row order: the new
    // rows simply follow it, and the rows already shown are not gone through again.
    const bool everyRowInOrder = !store_->filter && store_->sortOrder.isEmpty();
    const uint32_t firstNew = store_->table().rowCount();
    try {
        store_->appendRows(rows);
    } catch (const Error&) {
        // Rows appended before the failing one stay in the table, so the whole view is rebuilt to
        // show them.
        showEveryRowFromFirst();
        throw;
    }
    if (!everyRowInOrder) {
        showEveryRowFromFirst();
        return;
    }
    RowView& view = store_->view();
    const long shownBefore = view.size();
    // Only the new rows are gone through. For example, with 10 rows shown and 3 visible rows
    // added, rowsAppended reports (10, 3).
    view.appendRowsFromFirst(firstNew, store_->table().rowCount());
    if (view.size() > shownBefore)
        emit rowsAppended(shownBefore, view.size() - shownBefore);
    announceFirstRow();
}

std::optional<qint64> Recordset::largestInteger(int field) const
{
    requireOpen();
    if (field < 0 || field >= FieldCount())
        throw Error(Error::ItemNotFound, QStringLiteral("Item cannot be found in the collection"));
    const RowTable& table = store_->table();
    const ColumnData& column = table.column(field);
    // Integer columns are read in place; others through their values.
    if (column.kind() == StorageKind::Integer)
        return column.largestInteger();
    // Stays empty when there are no rows or every value is null. A value that does not convert to
    // an integer counts as 0.
    std::optional<qint64> largest;
    for (uint32_t row = 0; row < table.rowCount(); ++row) {
        if (column.isNull(row))
            continue;
        const qint64 value = column.value(row).toLongLong();
        if (!largest || value > *largest)
            largest = value;
    }
    return largest;
}

void Recordset::fetch(const std::shared_ptr<Connection>& connection, const QString& source)
{
    // Each progress report becomes fetchProgress. fetchComplete is emitted only after load
    // returns, so a failed read throws without it.
    store_->load(connection, source, [this](long rows) { emit fetchProgress(rows, -1, StatusOK); });
    emit fetchComplete(StatusOK);
}

void Recordset::Close()
{
    requireOpen();
    // Confirmation comes first, so a cancelling handler leaves the recordset open.
    confirmRecordsetChange(RsnClose);
    store_->reset();
    emit recordsetChangeComplete(RsnClose, StatusOK);
    emit rowsReset();
}

void Recordset::Requery()
{
    requireOpen();
    confirmRecordsetChange(RsnRequery);
    // Copied before reset, which clears them.
    const QString source = store_->source();
    const QString filterText = store_->filterText;
    const QString sortText = store_->sortText;
    // Held here: resetting the store lets go of it.
    const std::shared_ptr<Connection> connection = heldConnection();
    const int lockType = store_->lockType;
    const int cursorType = store_->cursorType;
    try {
        // After a failure here, the recordset stays closed and the error is rethrown.
        store_->reset();
        fetch(connection, source);
    } catch (...) {
        emit recordsetChangeComplete(RsnRequery, StatusErrorsOccurred);
        emit rowsReset();
        throw;
    }
    store_->lockType = lockType;
    store_->cursorType = cursorType;
    // The same texts still apply unless the columns changed under them.
    try {
        // If either text no longer fits the new columns, both filter and sort are dropped, even
        // when only one of them failed.
        if (!filterText.isEmpty()) {
            store_->filter
                = RowPredicate::compile(filterText, QStringLiteral("Filter"), store_->table());
            store_->filterText = filterText;
        }
        if (!sortText.isEmpty()) {
            store_->sortOrder = SortOrder::parse(sortText, store_->table());
            store_->sortText = sortText;
        }
    } catch (const Error&) {
        store_->filter.reset();
        store_->filterText.clear();
        store_->sortOrder = SortOrder();
        store_->sortText.clear();
    }
    store_->rebuildView();
    emit recordsetChangeComplete(RsnRequery, StatusOK);
    emit rowsReset();
}

int Recordset::State() const
{
    return store_->isOpen() ? StateOpen : StateClosed;
}

Connection* Recordset::ActiveConnection() const
{
    return store_->connection().get();
}

// The copy lets callers hold a shared connection for the length of a write. A closed recordset has
// none and raises NotAllowedClosed.
std::shared_ptr<Connection> Recordset::heldConnection() const
{
    if (!store_->connection())
        throwClosed();
    return store_->connection();
}

const QString& Recordset::Source() const
{
    return store_->source();
}

void Recordset::requireClosed() const
{
    if (store_->isOpen())
        throw Error(Error::NotAllowedOpen,
            QStringLiteral("Operation is not allowed when the object is open."));
}

int Recordset::LockType() const
{
    return store_->lockType;
}

void Recordset::setLockType(int lockType)
{
    requireClosed();
    store_->lockType = checkedChoice(lockType, LockReadOnly, LockBatchOptimistic, "LockType");
}

int Recordset::CursorType() const
{
    return store_->cursorType;
}

void Recordset::setCursorType(int cursorType)
{
    requireClosed();
    store_->cursorType = checkedChoice(cursorType, OpenForwardOnly, OpenStatic, "CursorType");
}

int Recordset::CursorLocation() const
{
    // Reports UseServer until a location is chosen or taken from the connection at Open.
    return store_->cursorLocation.value_or(UseServer);
}

void Recordset::setCursorLocation(int location)
{
    requireClosed();
    store_->cursorLocation = checkedChoice(location, UseServer, UseClient, "CursorLocation");
}

int Recordset::EditMode() const
{
    return store_->editMode;
}

// ---- notifications -------------------------------------------------------------

void Recordset::confirmMove(int reason)
{
    // Handlers may change status through the reference. Only StatusCancel stops the move, and that
    // throws after moveComplete reports errors.
    int status = StatusOK;
    emit willMove(reason, status);
    if (status == StatusCancel) {
        emit moveComplete(reason, StatusErrorsOccurred);
        throwCancelled();
    }
}

void Recordset::confirmRecordChange(int reason, int records)
{
    int status = StatusOK;
    emit willChangeRecord(reason, records, status);
    if (status == StatusCancel) {
        emit recordChangeComplete(reason, records, StatusErrorsOccurred);
        throwCancelled();
    }
}

void Recordset::confirmRecordsetChange(int reason)
{
    int status = StatusOK;
    emit willChangeRecordset(reason, status);
    if (status == StatusCancel) {
        emit recordsetChangeComplete(reason, StatusErrorsOccurred);
        throwCancelled();
    }
}

// ---- fields ------------------------------------------------------------------

int Recordset::FieldCount() const
{
    return store_->table().columnCount();
}

Field Recordset::Fields(int index)
{
    // Fields are numbered from 0 through FieldCount minus 1.
    if (index < 0 || index >= FieldCount())
        throw Error(Error::ItemNotFound,
            QStringLiteral("Item cannot be found in the collection corresponding to the "
                           "requested name or ordinal: there is no field %1.")
                .arg(index));
    return Field(this, index);
}

Field Recordset::Fields(const QString& name)
{
    const int index = fieldIndex(name);
    if (index < 0)
        throw Error(Error::ItemNotFound,
            QStringLiteral("Item cannot be found in the collection corresponding to the "
                           "requested name or ordinal: there is no field '%1'.")
                .arg(name));
    return Field(this, index);
}

int Recordset::fieldIndex(const QString& name) const
{
    // Returns -1 for an unknown name, which Fields turns into ItemNotFound.
    return store_->table().indexOf(name);
}

void Recordset::setFieldValue(int index, const QVariant& value)
{
    requireOpen();
    RowView& view = store_->view();
    if (!view.hasCurrent())
        throwNoCurrentRecord();
    // Checked after the current row, so a recordset with no current row reports NoCurrentRecord
    // even when it is read-only.
    requireUpdatable();
    const uint32_t row = view.currentRow();
    // Converting first means a value of the wrong kind is refused before anyone is told.
    const QVariant converted = store_->table().column(index).converted(value);
    const QList<int> fields { index };
    int status = StatusOK;
    emit willChangeField(fields, status);
    if (status == StatusCancel) {
        emit fieldChangeComplete(fields, StatusErrorsOccurred);
        throwCancelled();
    }
    // Only the first field set on a row opens the edit and raises the record-change pair. Later
    // fields join the same edit, which may be an AddNew's.
    const bool firstChange = store_->editMode == EditNone;
    if (firstChange) {
        try {
            confirmRecordChange(RsnFirstChange, 1);
        } catch (const Error&) {
            // A refused record change also closes the field notification with errors, so listeners
            // always get a complete signal.
            emit fieldChangeComplete(fields, StatusErrorsOccurred);
            throw;
        }
        store_->startEdit(EditInProgress, row);
    }
    // Only the edit buffer changes; the table keeps its value until Update.
    store_->editValues[size_t(index)] = converted;
    store_->edited[size_t(index)] = true;
    if (firstChange)
        emit recordChangeComplete(RsnFirstChange, 1, StatusOK);
    emit fieldChangeComplete(fields, StatusOK);
    emit rowChanged(view.position());
}

// ---- position ------------------------------------------------------------------

long Recordset::RecordCount() const
{
    requireOpen();
    return store_->view().size();
}

long Recordset::AbsolutePosition() const
{
    requireOpen();
    const RowView& view = store_->view();
    // Positions are 1-based, so view index 0 reports 1. An empty view or a removed current row
    // reports PosUnknown.
    if (view.size() == 0 || view.currentRemoved())
        return PosUnknown;
    if (view.bof())
        return PosBOF;
    if (view.eof())
        return PosEOF;
    return view.position() + 1;
}

void Recordset::setAbsolutePosition(long position)
{
    requireOpen();
    // Takes 1 through RecordCount and moves to the view index one lower.
    if (position < 1 || position > store_->view().size())
        throw Error(Error::BadArgument,
            QStringLiteral("AbsolutePosition %1 is out of range: the recordset holds %2 rows.")
                .arg(position)
                .arg(store_->view().size()));
    moveTo(position - 1, RsnMove);
}

bool Recordset::BOF() const
{
    requireOpen();
    const RowView& view = store_->view();
    // A deleted current row stands between its neighbours until the next move.
    return view.currentRemoved() && view.size() > 0 ? false : view.bof();
}

bool Recordset::EOF() const
{
    requireOpen();
    const RowView& view = store_->view();
    return view.currentRemoved() && view.size() > 0 ? false : view.eof();
}

void Recordset::moveTo(long target, int reason)
{
    // The pending edit is saved first. If saving throws, nothing has moved and no move was
    // announced.
    finishEditBeforeMove();
    confirmMove(reason);
    RowView& view = store_->view();
    // Moving past the last row from inside the view emits endOfRecordset, with moreData starting
    // false.
    if (target >= view.size() && view.size() > 0 && !view.eof()) {
        bool moreData = false;
        int status = StatusOK;
        emit endOfRecordset(moreData, status);
    }
    view.setPosition(target);
    emit moveComplete(reason, StatusOK);
}

void Recordset::MoveFirst()
{
    requireOpen();
    if (store_->view().size() == 0)
        throwNoCurrentRecord();
    moveTo(0, RsnMoveFirst);
}

void Recordset::MoveLast()
{
    requireOpen();
    if (store_->view().size() == 0)
        throwNoCurrentRecord();
    moveTo(store_->view().size() - 1, RsnMoveLast);
}

void Recordset::MoveNext()
{
    requireOpen();
    const RowView& view = store_->view();
    // After Delete, the removed current row's index holds the row that followed it, so moving to
    // the same index steps forward.
    if (view.currentRemoved()) {
        moveTo(view.position(), RsnMoveNext);
        return;
    }
    if (view.eof())
        throwNoCurrentRecord();
    moveTo(view.position() + 1, RsnMoveNext);
}

void Recordset::MovePrevious()
{
    requireOpen();
    const RowView& view = store_->view();
    // With the current row removed, index minus 1 is the row before it, even when at BOF.
    if (!view.currentRemoved() && view.bof())
        throwNoCurrentRecord();
    moveTo(view.position() - 1, RsnMovePrevious);
}

long Recordset::startIndex(const QVariant& start) const
{
    const RowView& view = store_->view();
    // A missing or null start means the current position.
    if (!start.isValid() || start.isNull())
        return view.position();
    bool ok = false;
    const qint64 value = start.toLongLong(&ok);
    // A start that is not a number is refused.
    if (!ok)
        throw Error(Error::BadArgument,
            QStringLiteral("The start position '%1' is not a bookmark.").arg(start.toString()));
    switch (value) {
    case BookmarkCurrent:
        return view.position();
    case BookmarkFirst:
        return 0;
    case BookmarkLast:
        return view.size() - 1;
    default:
        return indexOfBookmark(value);
    }
}

long Recordset::indexOfBookmark(Bookmark bookmark) const
{
    // Bookmarks are row numbers plus BookmarkBase. Bookmark 10 names row 7, which is then looked
    // up in the view; a row hidden by filter or deletion gives -1 and a BadArgument.
    const qint64 row = bookmark - RecordStore::BookmarkBase;
    const long index = row >= 0 && row < qint64(store_->table().rowCount())
        ? store_->view().indexOfRow(uint32_t(row))
        : -1;
    if (index < 0)
        throw Error(Error::BadArgument,
            QStringLiteral("The bookmark %1 does not name a row of this recordset.").arg(bookmark));
    return index;
}

void Recordset::Move(long rows, const QVariant& start)
{
    requireOpen();
    const RowView& view = store_->view();
    const bool fromCurrent
        = !start.isValid() || start.isNull() || start.toLongLong() == BookmarkCurrent;
    // Moving forward at EOF or backward at BOF from the current row is refused, unless the current
    // row was just removed.
    if (fromCurrent && !view.currentRemoved()
        && ((rows > 0 && view.eof()) || (rows < 0 && view.bof())))
        throwNoCurrentRecord();
    if (fromCurrent && view.size() > 0 && (view.bof() || view.eof()) && rows == 0)
        throwNoCurrentRecord();
    const long base = startIndex(start);
    // The target is clamped to -1 through size. For example, with 5 rows and index 3, Move(10)
    // goes to clamp(13, -1, 5), which is 5.
    moveTo(std::clamp(base + rows, -1L, view.size()), RsnMove);
}

Bookmark Recordset::getBookmark() const
{
    requireOpen();
    if (!store_->view().hasCurrent())
        throwNoCurrentRecord();
    // Built from the table row, not the view index, so a bookmark still names the same row after a
    // filter or sort.
    return Bookmark(store_->view().currentRow()) + RecordStore::BookmarkBase;
}

void Recordset::setBookmark(Bookmark bookmark)
{
    requireOpen();
    moveTo(indexOfBookmark(bookmark), RsnMove);
}

long Recordset::currentViewRow() const
{
    const RowView& view = store_->view();
    // Returns -1 when closed or without a current row.
    return store_->isOpen() && view.hasCurrent() ? view.position() : -1;
}

QVariant Recordset::valueAt(long viewRow, int field) const
{
    const RowView& view = store_->view();
    // Out-of-range arguments return an invalid QVariant instead of throwing. The value includes
    // any pending edit.
    if (viewRow < 0 || viewRow >= view.size() || field < 0 || field >= FieldCount())
        return {};
    return store_->value(view.rowAt(viewRow), field);
}

void Recordset::setValueAt(long viewRow, int field, const QVariant& value)
{
    requireOpen();
    // Moving first saves any edit open on another row. The new value is then saved at once through
    // Update.
    if (viewRow != currentViewRow())
        setAbsolutePosition(viewRow + 1);
    Fields(field).setValue(value);
    Update();
}

// ---- filter, sort, find ----------------------------------------------------------

const QString& Recordset::Filter() const
{
    return store_->filterText;
}

void Recordset::setFilter(const QString& expression)
{
    requireOpen();
    std::unique_ptr<RowPredicate> predicate;
    // The expression is compiled before anything changes, so a bad one leaves filter and view as
    // they were. A blank expression removes the filter.
    if (!expression.trimmed().isEmpty())
        predicate = RowPredicate::compile(expression, QStringLiteral("Filter"), store_->table());
    finishEditBeforeMove();
    confirmMove(RsnMove);
    store_->filter = std::move(predicate);
    store_->filterText = store_->filter ? expression : QString();
    // No row is kept: the view is rebuilt with nothing passed for keepRow, so the current row is
    // not carried over.
    store_->rebuildView();
    emit moveComplete(RsnMove, StatusOK);
    emit rowsReset();
}

const QString& Recordset::Sort() const
{
    return store_->sortText;
}

void Recordset::setSort(const QString& expression)
{
    requireOpen();
    SortOrder order = SortOrder::parse(expression, store_->table());
    finishEditBeforeMove();
    confirmMove(RsnMove);
    const RowView& view = store_->view();
    // Sorting keeps the current row current when it stays visible.
    const long keep = view.hasCurrent() ? long(view.currentRow()) : -1;
    store_->sortOrder = std::move(order);
    store_->sortText = store_->sortOrder.isEmpty() ? QString() : expression;
    store_->rebuildView(keep);
    emit moveComplete(RsnMove, StatusOK);
    emit rowsReset();
}

void Recordset::Find(
    const QString& criteria, long skipRecords, int direction, const QVariant& start)
{
    requireOpen();
    const auto predicate
        = RowPredicate::compile(criteria, QStringLiteral("Find criteria"), store_->table());
    // A new or changed row is saved before the search, so that it can be found.
    finishEditBeforeMove();
    const RowView& view = store_->view();
    const long step = direction == SearchBackward ? -1 : 1;
    // Forward, the search starts skipRecords after the start, at least index 0. Backward, it
    // starts skipRecords before the start, at most the last row. For example, with 10 rows,
    // current index 4, skip 1, forward, from is 5 and steps is 5; a match at k 2 lands on index 7.
    const long from = step > 0 ? std::max(startIndex(start) + skipRecords, 0L)
                               : std::min(startIndex(start) - skipRecords, view.size() - 1);
    const long steps = step > 0 ? view.size() - from : from + 1;
    // Captured by value: the test runs once a row, and reaches them directly.
    const long taken
        = TwoCoreScan::findFirst(steps, [&view, from, step, test = predicate.get()](long k) {
              return test->matches(view.rowAt(from + k * step));
          });
    // With no match, the move goes past the end (size) forward or before the first row (-1)
    // backward.
    moveTo(taken >= 0 ? from + taken * step : (step > 0 ? view.size() : -1), RsnMove);
}

// ---- edits ---------------------------------------------------------------------

void Recordset::requireUpdatable() const
{
    // Every lock type except LockReadOnly accepts changes.
    if (store_->lockType == LockReadOnly)
        throw Error(Error::NotUpdatable,
            QStringLiteral("Current Recordset does not support updating. This may be a "
                           "limitation of the provider, or of the selected locktype."));
}

void Recordset::finishEditBeforeMove()
{
    // An Error from saving propagates, so the move or change that called this does not happen.
    if (store_->editMode == EditInProgress || store_->editMode == EditAdd)
        Update();
}

void Recordset::AddNew()
{
    requireOpen();
    requireUpdatable();
    finishEditBeforeMove();
    confirmMove(RsnAddNew);
    // If the record change is cancelled, the move notification already raised is closed with
    // errors before rethrowing.
    try {
        confirmRecordChange(RsnAddNew, 1);
    } catch (const Error&) {
        emit moveComplete(RsnAddNew, StatusErrorsOccurred);
        throw;
    }
    RowView& view = store_->view();
    // Kept as a table row, not a view index, so CancelUpdate can find it after the view changes.
    store_->rowBeforeAdd = view.hasCurrent() ? long(view.currentRow()) : -1;
    const uint32_t row = store_->appendRow();
    // The new row goes to the end of the view, whatever the filter or sort.
    view.append(row);
    view.setPosition(view.size() - 1);
    store_->startEdit(EditAdd, row);
    emit rowInserted(view.size() - 1);
    emit recordChangeComplete(RsnAddNew, 1, StatusOK);
    emit moveComplete(RsnAddNew, StatusOK);
}

void Recordset::Update()
{
    requireOpen();
    // With no edit open, nothing is sent or notified.
    if (store_->editMode == EditNone)
        return;
    confirmRecordChange(RsnUpdate, 1);
    const uint32_t row = store_->editRow;
    const BaseTableWriter::ColumnValues changes = store_->editedValues();
    const bool adding = store_->editMode == EditAdd;
    try {
        if (writesAtOnce(store_->lockType)) {
            const std::shared_ptr<Connection> connection = heldConnection();
            Driver& driver = connection->driver();
            if (adding) {
                // insert returns values the database set. They are applied after the edited ones,
                // so they win on any shared column.
                const auto stored = store_->writer().insert(driver, changes);
                applyStored(*store_, row, changes);
                applyStored(*store_, row, stored);
            } else {
                // The row is found through its original values, which the lambda reads as each
                // column is needed.
                store_->writer().update(driver, changes,
                    [this, row](int column) { return store_->originalValue(row, column); });
                applyStored(*store_, row, changes);
            }
        } else {
            if (adding) {
                // A new row is only marked. Its cells go into the table now, and UpdateBatch
                // inserts them.
                store_->setState(row, store_->state(row) | RowPendingInsert);
            } else if (!(store_->state(row) & RowPendingInsert)) {
                store_->keepOriginal(row);
                store_->setState(row, store_->state(row) | RowPendingUpdate);
            }
            applyStored(*store_, row, changes);
        }
    } catch (const Error&) {
        emit recordChangeComplete(RsnUpdate, 1, StatusErrorsOccurred);
        throw;
    }
    // Cleared only after success, so a failed save keeps the edit for another Update or
    // CancelUpdate.
    store_->clearEdit();
    emit recordChangeComplete(RsnUpdate, 1, StatusOK);
    const long index = store_->view().indexOfRow(row);
    if (index >= 0)
        emit rowChanged(index);
}

void Recordset::CancelUpdate()
{
    requireOpen();
    if (store_->editMode == EditNone)
        return;
    const bool adding = store_->editMode == EditAdd;
    const int reason = adding ? RsnUndoAddNew : RsnUndoUpdate;
    confirmRecordChange(reason, 1);
    const uint32_t row = store_->editRow;
    store_->clearEdit();
    RowView& view = store_->view();
    const long index = view.indexOfRow(row);
    if (adding) {
        // The abandoned row stays in the table as Gone and never returns to the view.
        store_->setState(row, RowGone);
        if (index >= 0) {
            view.removeAt(index);
            emit rowRemoved(index);
        }
        // Back to the row that was current before AddNew.
        const long before
            = store_->rowBeforeAdd >= 0 ? view.indexOfRow(uint32_t(store_->rowBeforeAdd)) : -1;
        // Falls back to just past the last row when the earlier row is no longer visible.
        view.setPosition(before >= 0 ? before : view.size());
    } else if (index >= 0) {
        // The table was never touched, so only a repaint is needed.
        emit rowChanged(index);
    }
    emit recordChangeComplete(reason, 1, StatusOK);
}

void Recordset::Delete(int)
{
    requireOpen();
    RowView& view = store_->view();
    if (!view.hasCurrent())
        throwNoCurrentRecord();
    requireUpdatable();
    confirmRecordChange(RsnDelete, 1);
    const uint32_t row = view.currentRow();
    const bool unsavedNewRow = store_->editMode == EditAdd && store_->editRow == row;
    try {
        store_->clearEdit();
        const uint8_t state = store_->state(row);
        // A row the database has not received yet is dropped without any write.
        if (unsavedNewRow || (state & RowPendingInsert)) {
            store_->setState(row, RowGone);
        } else if (writesAtOnce(store_->lockType)) {
            const std::shared_ptr<Connection> connection = heldConnection();
            // The row is deleted by its original values.
            store_->writer().remove(connection->driver(),
                [this, row](int column) { return store_->originalValue(row, column); });
            store_->setState(row, RowGone);
        } else {
            store_->keepOriginal(row);
            // Pending bits already set, such as a pending update, are kept alongside the delete.
            store_->setState(row, state | RowPendingDelete);
        }
    } catch (const Error&) {
        emit recordChangeComplete(RsnDelete, 1, StatusErrorsOccurred);
        throw;
    }
    // The current index is removed from the view only after the change succeeded.
    const long index = view.position();
    view.removeAt(index);
    emit rowRemoved(index);
    emit recordChangeComplete(RsnDelete, 1, StatusOK);
}

void Recordset::UpdateBatch(int affect)
{
    requireOpen();
    finishEditBeforeMove();
    std::vector<uint32_t> rows = store_->pendingRows();
    if (affect == AffectCurrent) {
        const RowView& view = store_->view();
        const long current = view.hasCurrent() ? long(view.currentRow()) : -1;
        // Under AffectCurrent, only the current row is sent, and only when it is pending.
        std::erase_if(rows, [current](uint32_t row) { return long(row) != current; });
    }
    if (rows.empty())
        return;
    confirmRecordChange(RsnUpdate, int(rows.size()));

    const std::shared_ptr<Connection> held = heldConnection();
    Connection& connection = *held;
    Driver& driver = connection.driver();
    BaseTableWriter& writer = store_->writer();
    // Everything is sent in one transaction; states change only once it is committed,
    // so a failure leaves every change pending and the database untouched.
    std::vector<std::pair<uint32_t, BaseTableWriter::ColumnValues>> learned;
    // A transaction the caller already opened is left to the caller. A failure then rolls nothing
    // back here, and the writes already made stay in that transaction.
    const bool ownTransaction = !connection.inTransaction();
    try {
        if (ownTransaction)
            connection.BeginTrans();
        for (uint32_t row : rows) {
            const uint8_t state = store_->state(row);
            auto original = [this, row](int column) { return store_->originalValue(row, column); };
            if (state & RowPendingDelete) {
                // A row both inserted and deleted in the batch never reached the database, so
                // nothing is sent.
                if (!(state & RowPendingInsert))
                    writer.remove(driver, original);
            } else if (state & RowPendingInsert) {
                BaseTableWriter::ColumnValues values;
                for (int column = 0; column < store_->table().columnCount(); ++column) {
                    const QVariant value = store_->table().value(row, column);
                    // Null cells are left out of the insert.
                    if (!value.isNull())
                        values.emplace_back(column, value);
                }
                learned.emplace_back(row, writer.insert(driver, values));
            } else {
                BaseTableWriter::ColumnValues changes;
                for (int column = 0; column < store_->table().columnCount(); ++column) {
                    const QVariant now = store_->table().value(row, column);
                    // Only columns that differ from the original are sent.
                    if (now != store_->originalValue(row, column))
                        changes.emplace_back(column, now);
                }
                writer.update(driver, changes, original);
            }
        }
        if (ownTransaction)
            connection.CommitTrans();
    } catch (const Error&) {
        if (ownTransaction && connection.inTransaction()) {
            try {
                // A rollback failure is swallowed so the original error is the one rethrown.
                connection.RollbackTrans();
            } catch (const Error&) {
                // The first error is the one worth reporting.
            }
        }
        emit recordChangeComplete(RsnUpdate, int(rows.size()), StatusErrorsOccurred);
        throw;
    }
    // Values the database set on insert are applied only after the commit.
    for (const auto& [row, values] : learned)
        applyStored(*store_, row, values);
    for (uint32_t row : rows) {
        const uint8_t state = store_->state(row);
        // Deleted rows become Gone, the rest clean, and their originals are no longer needed.
        store_->setState(row, (state & RowPendingDelete) ? RowGone : RowClean);
        store_->dropOriginal(row);
    }
    emit recordChangeComplete(RsnUpdate, int(rows.size()), StatusOK);
    emit rowsReset();
}

void Recordset::CancelBatch(int affect)
{
    requireOpen();
    std::vector<uint32_t> rows = store_->pendingRows();
    const RowView& view = store_->view();
    const long current = view.hasCurrent() ? long(view.currentRow()) : -1;
    if (affect == AffectCurrent)
        std::erase_if(rows, [current](uint32_t row) { return long(row) != current; });
    // An open edit alone is still cancelled, even with no pending rows.
    if (rows.empty() && store_->editMode == EditNone)
        return;
    confirmRecordChange(RsnUndoUpdate, int(rows.size()));
    store_->clearEdit();
    for (uint32_t row : rows) {
        const uint8_t state = store_->state(row);
        // A pending insert is abandoned as Gone, without any restore.
        if (state & RowPendingInsert) {
            store_->setState(row, RowGone);
            continue;
        }
        // Restores every column from the kept originals, which undoes both updates and a pending
        // delete.
        if (store_->hasOriginal(row)) {
            for (int column = 0; column < store_->table().columnCount(); ++column)
                store_->table().setValue(row, column, store_->originalValue(row, column));
            store_->dropOriginal(row);
        }
        store_->setState(row, RowClean);
    }
    // Rows restored to clean, deleted ones included, reappear, and the current row is kept when
    // visible.
    store_->rebuildView(current);
    emit recordChangeComplete(RsnUndoUpdate, int(rows.size()), StatusOK);
    emit rowsReset();
}

} // namespace rec
