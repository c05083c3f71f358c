// Constants of the record-access layer. The numbers are the ones callers and
// stored settings use, so they never change.
#pragma once

namespace rec {

enum ObjectState { StateClosed = 0, StateOpen = 1 };

enum CursorLocation { UseServer = 2, UseClient = 3 };

// Connection modes: ModeRead opens a SQLite file read-only; other engines take
// their access from the data source.
enum ConnectMode { ModeUnknown = 0, ModeRead = 1, ModeWrite = 2, ModeReadWrite = 3 };

enum CursorType {
    OpenUnspecified = -1,
    OpenForwardOnly = 0,
    OpenKeyset = 1,
    OpenDynamic = 2,
    OpenStatic = 3
};

enum LockType {
    LockUnspecified = -1,
    LockReadOnly = 1,
    LockPessimistic = 2,
    LockOptimistic = 3,
    LockBatchOptimistic = 4
};

// How much a transaction sees of other sessions' work. Serializable also takes
// the engine's write lock up front where the engine has one (SQLite), so a
// transaction that reads before it writes cannot be overtaken by another writer.
enum IsolationLevel {
    XactReadCommitted = 0x1000,
    XactRepeatableRead = 0x10000,
    XactSerializable = 0x100000
};

enum EditMode { EditNone = 0, EditInProgress = 1, EditAdd = 2, EditDelete = 4 };

// AbsolutePosition values that are not row numbers.
enum PositionSpecial { PosUnknown = -1, PosBOF = -2, PosEOF = -3 };

enum SearchDirection { SearchForward = 1, SearchBackward = -1 };

// Start values of Find and Move besides a bookmark. Bookmarks never take these values.
enum BookmarkStart { BookmarkCurrent = 0, BookmarkFirst = 1, BookmarkLast = 2 };

enum Affect { AffectCurrent = 1, AffectGroup = 2, AffectAll = 3 };

// Reason codes passed with the will/complete notifications.
enum EventReason {
    RsnAddNew = 1,
    RsnDelete = 2,
    RsnUpdate = 3,
    RsnUndoUpdate = 4,
    RsnUndoAddNew = 5,
    RsnUndoDelete = 6,
    RsnRequery = 7,
    RsnResynch = 8,
    RsnClose = 9,
    RsnMove = 10,
    RsnFirstChange = 11,
    RsnMoveFirst = 12,
    RsnMoveNext = 13,
    RsnMovePrevious = 14,
    RsnMoveLast = 15
};

enum EventStatus {
    StatusOK = 1,
    StatusErrorsOccurred = 2,
    StatusCantDeny = 3,
    StatusCancel = 4,
    StatusUnwantedEvent = 5
};

// Field type codes.
enum DataType {
    TypeEmpty = 0,
    TypeSmallInt = 2,
    TypeInteger = 3,
    TypeSingle = 4,
    TypeDouble = 5,
    TypeCurrency = 6,
    TypeDate = 7,
    TypeBSTR = 8,
    TypeBoolean = 11,
    TypeVariant = 12,
    TypeDecimal = 14,
    TypeTinyInt = 16,
    TypeBigInt = 20,
    TypeBinary = 128,
    TypeChar = 129,
    TypeWChar = 130,
    TypeNumeric = 131,
    TypeDBDate = 133,
    TypeDBTime = 134,
    TypeDBTimeStamp = 135,
    TypeChapter = 136,
    TypeVarChar = 200,
    TypeLongVarChar = 201,
    TypeVarWChar = 202,
    TypeLongVarWChar = 203,
    TypeVarBinary = 204,
    TypeLongVarBinary = 205
};

} // namespace rec
