// A client-side cursor over the rows of one query. Open reads every row into
// compact in-memory storage; moving, filtering, sorting and finding work on that
// copy, and edits are written back to the base table by primary key.
// Notifications are Qt signals delivered synchronously (connect them directly);
// an int& status argument may be set to StatusCancel by a "will" handler to
// refuse the change, which then raises Error.
#pragma once

#include "Enums.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <cstdio>
#include <memory>
#include <optional>

// The C library's EOF macro would swallow Recordset::EOF(); <cstdio> is included
// first so that no later include brings it back. Code that needs the C value can
// use std::char_traits<char>::eof().
#undef EOF

namespace rec {

class Connection;
class Recordset;
class RecordStore;
class RowSource;
class RowTable;

using Bookmark = qint64;

// A lightweight handle on one column of the current row.
class Field
{
public:
    Field(Recordset* owner, int index)
        : owner_(owner)
        , index_(index)
    { }
    int index() const { return index_; }
    QString Name() const;
    int Type() const;
    long DefinedSize() const;
    QVariant Value() const; // pending edit if any, else the stored value
    void setValue(const QVariant& value);
    QVariant UnderlyingValue() const; // the stored value, ignoring a pending edit
    QVariant OriginalValue() const; // the value as read from the database

private:
    Recordset* owner_;
    int index_;
};

// A recordset held through a std::shared_ptr lives until its last holder lets go:
// a control that hands its recordset to a host shares it that way.
class Recordset : public QObject, public std::enable_shared_from_this<Recordset>
{
    Q_OBJECT
public:
    explicit Recordset(QObject* parent = nullptr);
    ~Recordset() override;

    // source: a SELECT statement or a table name. OpenUnspecified and LockUnspecified
    // keep the CursorType and LockType set beforehand. Raises fetchComplete, and on a
    // recordset with rows then willMove/moveComplete with reason RsnMove on the first
    // row (offered with StatusCantDeny: a listener cannot refuse it), so displays that
    // follow moves show where the cursor stands.
    // A connection held through a std::shared_ptr is kept alive by the recordset
    // until it closes or goes away.
    void Open(const QString& source, Connection* connection, int cursorType = OpenUnspecified,
        int lockType = LockUnspecified, long options = -1);
    // As Open, on rows already read from source over that connection
    // (RecordStore::read), perhaps on another thread; raises no fetchProgress.
    void Open(RowTable&& rows, const QString& source, Connection* connection,
        int lockType = LockUnspecified);
    void Close();
    void Requery();
    int State() const;
    Connection* ActiveConnection() const; // null while closed
    const QString& Source() const;

    // Fields of the current row.
    int FieldCount() const;
    Field Fields(int index);
    Field Fields(const QString& name); // case-insensitive; Error ItemNotFound if absent
    int fieldIndex(const QString& name) const; // -1 if absent

    long RecordCount() const;
    long AbsolutePosition() const;
    void setAbsolutePosition(long position);
    bool BOF() const;
    bool EOF() const;
    // MoveFirst and MoveLast on a recordset without rows raise Error NoCurrentRecord.
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    void Move(long rows, const QVariant& start = {});

    Bookmark getBookmark() const;
    void setBookmark(Bookmark bookmark);

    // Empty text removes the filter.
    const QString& Filter() const;
    void setFilter(const QString& expression);
    // "[field] [ASC|DESC], ..."; empty text restores the read order. Stable.
    const QString& Sort() const;
    void setSort(const QString& expression);

    // Moves to the first row meeting criteria, searching from start (a bookmark,
    // or the current row when null) after skipping skipRecords rows. Not found:
    // positioned at EOF (forward) or BOF (backward). A pending edit or new row is
    // saved first, so it is searched like any other row.
    void Find(const QString& criteria, long skipRecords = 0, int direction = SearchForward,
        const QVariant& start = {});

    void AddNew();
    void Update();
    void CancelUpdate();
    void Delete(int affect = AffectCurrent);
    void UpdateBatch(int affect = AffectAll);
    // Joins rows just written to the database (with the keys the engine gave
    // them) to the client copy, without reading the source again: they follow
    // the rows held, in the order given, as a re-read would place rows with later
    // keys. Filter and sort are dropped and the view shows every row from the
    // first, as after Open (rowsReset, then a move to the first row); a view
    // without filter and sort keeps its rows and only announces the new ones
    // (rowsAppended, then the move). A pending edit is saved first. Columns
    // are matched by name; see RecordStore::appendRows.
    void appendRows(const RowSource& rows);
    // The largest value an integer column holds in any row, shown or filtered
    // out; nothing when every row is null there or there are no rows.
    std::optional<qint64> largestInteger(int field) const;
    void CancelBatch(int affect = AffectAll);
    // Settable only while closed (Error NotAllowedOpen otherwise), to one of the
    // enumerated values (Error BadArgument otherwise). Rows always live
    // on the client, so an open recordset reports OpenStatic whatever was asked for;
    // CursorLocation is the connection's until set.
    int LockType() const;
    void setLockType(int lockType);
    int CursorType() const;
    void setCursorType(int cursorType);
    int CursorLocation() const;
    void setCursorLocation(int location);
    int EditMode() const;

    // Direct access by visible row (0-based index into the filtered, sorted view)
    // for views such as grids; these neither move the cursor nor raise move events.
    QVariant valueAt(long viewRow, int field) const;
    void setValueAt(long viewRow, int field, const QVariant& value); // moves there, edits, Update
    long currentViewRow() const; // -1 at BOF/EOF or when empty

    RecordStore& store(); // internal, for the engine's own classes

signals:
    void willMove(int reason, int& status);
    void moveComplete(int reason, int status);
    void willChangeField(const QList<int>& fields, int& status);
    void fieldChangeComplete(const QList<int>& fields, int status);
    void willChangeRecord(int reason, int recordCount, int& status);
    void recordChangeComplete(int reason, int recordCount, int status);
    void willChangeRecordset(int reason, int& status);
    void recordsetChangeComplete(int reason, int status);
    void endOfRecordset(bool& moreData, int& status);
    void fetchProgress(long progress, long maxProgress, int status);
    void fetchComplete(int status);

    // View notifications (not part of the classic event set): the visible rows
    // were rebuilt (open, close, requery, filter, sort), count rows were added
    // after the last, or one row changed, appeared or went away.
    void rowsReset();
    void rowsAppended(long firstViewRow, long count);
    void rowChanged(long viewRow);
    void rowInserted(long viewRow);
    void rowRemoved(long viewRow);

private:
    friend class Field;

    void requireOpen() const;
    void requireClosed() const;
    void requireUpdatable() const;
    void checkOpenArguments(
        const QString& source, const Connection* connection, int lockType) const;
    void fetch(const std::shared_ptr<Connection>& connection, const QString& source);
    // The open recordset's connection, held for the length of a call that may
    // close the recordset meanwhile; Error NotAllowedClosed when closed.
    std::shared_ptr<Connection> heldConnection() const;
    // What every Open ends with, once the rows are in.
    void finishOpen(const Connection& connection, int lockType);
    void setFieldValue(int index, const QVariant& value);
    // Raise the "will" notification; a listener's StatusCancel raises Error.
    void confirmMove(int reason);
    void confirmRecordChange(int reason, int records);
    void confirmRecordsetChange(int reason);
    // Moves the cursor to a view index (-1 BOF, RecordCount EOF) with notifications.
    void moveTo(long target, int reason);
    void finishEditBeforeMove();
    // Drops filter and sort and shows every row from the first, as Open does.
    void showEveryRowFromFirst();
    // The notifications of a move to the view's first row, when it has one.
    void announceFirstRow();
    long startIndex(const QVariant& start) const;
    long indexOfBookmark(Bookmark bookmark) const;

    std::unique_ptr<RecordStore> store_;
};

} // namespace rec
