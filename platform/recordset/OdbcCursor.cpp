/*
 * Wraps an executed ODBC statement as a forward-only cursor. The constructor describes each result
 * column once and chooses a layer type code and a Fetch kind for it. next() then pulls each row's
 * cells with SQLGetData, in column order, into one Cell slot per column. integer(), real(), text()
 * and value() read only those slots and convert them by Fetch kind, so they describe the current
 * row until the next call to next(). Text cells arrive as UTF-16 through one growable wide buffer
 * shared by all columns and are kept as UTF-8.
 */
#include "OdbcCursor.h"

#include "ColumnData.h"
#include "DateText.h"
#include "Enums.h"
#include "OdbcDiagnostics.h"
#include "OdbcSession.h"
#include "OdbcText.h"

#include <sqlext.h>
#include <sqlucode.h>

namespace rec {

namespace {

// Text columns map to the wide codes: the cells travel as UTF-16 from every
// driver, whatever the column's declared character set.
int dataTypeFor(SQLSMALLINT sqlType)
{
    // Date, time and timestamp each accept the ODBC 3 code and the older code, so either one maps
    // to the same layer type.
    switch (sqlType) {
    case SQL_TINYINT:
        return TypeTinyInt;
    case SQL_SMALLINT:
        return TypeSmallInt;
    case SQL_INTEGER:
        return TypeInteger;
    case SQL_BIGINT:
        return TypeBigInt;
    case SQL_REAL:
        return TypeSingle;
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return TypeDouble;
    case SQL_DECIMAL:
    case SQL_NUMERIC:
        return TypeNumeric;
    case SQL_BIT:
        return TypeBoolean;
    case SQL_TYPE_DATE:
    case SQL_DATE:
        return TypeDBDate;
    case SQL_TYPE_TIME:
    case SQL_TIME:
        return TypeDBTime;
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP:
        return TypeDBTimeStamp;
    case SQL_BINARY:
        return TypeBinary;
    case SQL_VARBINARY:
        return TypeVarBinary;
    case SQL_LONGVARBINARY:
        return TypeLongVarBinary;
    case SQL_CHAR:
    case SQL_WCHAR:
        return TypeWChar;
    case SQL_LONGVARCHAR:
    case SQL_WLONGVARCHAR:
        return TypeLongVarWChar;
    default:
        // VARCHAR, WVARCHAR, GUID, intervals and anything else read as text.
        return TypeVarWChar;
    }
}

// fetchFor uses this to find numeric and boolean columns that the driver holds as character data,
// so they are read as text and converted here.
bool isCharacterType(SQLSMALLINT sqlType)
{
    switch (sqlType) {
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_LONGVARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
    case SQL_WLONGVARCHAR:
        return true;
    default:
        return false;
    }
}

// A TypeDate or TypeDBTime column reported with any other code gets Fetch::DateText, and value()
// parses its stored text later.
bool isDateTimeType(SQLSMALLINT sqlType)
{
    switch (sqlType) {
    case SQL_TYPE_DATE:
    case SQL_DATE:
    case SQL_TYPE_TIME:
    case SQL_TIME:
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP:
        return true;
    default:
        return false;
    }
}

} // namespace

OdbcCursor::OdbcCursor(std::unique_ptr<OdbcStatement> statement)
    : statement_(std::move(statement))
    , wideBuffer_(512)
{
    // Metadata is read before any fetch, so columnCount() and column() are valid right after
    // construction even if next() is never called.
    describeColumns();
}

OdbcCursor::~OdbcCursor()
{
    // This runs while statement_ is still alive, because members are destroyed after the
    // destructor body.
    SQLCloseCursor(statement_->handle());
}

void OdbcCursor::describeColumns()
{
    const SQLHSTMT handle = statement_->handle();
    SQLSMALLINT count = 0;
    // check throws if counting fails; a statement without a result set gives 0 columns, and next()
    // then returns false at once.
    statement_->check(SQLNumResultCols(handle, &count), QStringLiteral("count the columns"));
    // The three vectors keep the same length and are indexed by column number minus one.
    columns_.resize(size_t(count));
    fetch_.resize(size_t(count));
    cells_.resize(size_t(count));

    // Reads one string attribute of a column and returns an empty string on failure instead of
    // throwing, so missing metadata such as base table names is tolerated.
    const auto textAttribute = [handle](SQLUSMALLINT column, SQLUSMALLINT field) {
        SQLWCHAR buffer[256] = {};
        SQLSMALLINT bytes = 0;
        if (!odbcSucceeded(
                SQLColAttributeW(handle, column, field, buffer, sizeof buffer, &bytes, nullptr)))
            return QString();
        // bytes counts bytes, so halving it gives UTF-16 units, and the cap at 255 keeps the
        // terminator out. For example, a reported 600 bytes yields 255 units, not 300.
        const qsizetype length = std::min<qsizetype>(bytes / 2, std::size(buffer) - 1);
        return fromOdbcWide(buffer, length);
    };

    for (SQLUSMALLINT i = 1; i <= SQLUSMALLINT(count); ++i) {
        SQLWCHAR name[256] = {};
        SQLSMALLINT nameLength = 0;
        SQLSMALLINT sqlType = 0;
        SQLULEN size = 0;
        SQLSMALLINT decimals = 0;
        SQLSMALLINT nullable = SQL_NULLABLE_UNKNOWN;
        // The name buffer length is given in characters; nameLength can report the full length of
        // a cut name, hence the cap at 255 below.
        statement_->check(SQLDescribeColW(handle, i, name, SQLSMALLINT(std::size(name)),
                              &nameLength, &sqlType, &size, &decimals, &nullable),
            QStringLiteral("describe column %1").arg(i));
        ColumnInfo& info = columns_[i - 1];
        info.name = fromOdbcWide(name, std::min<qsizetype>(nameLength, std::size(name) - 1));
        // The declared type decides, mapped as for a SQLite file opened directly:
        // drivers report types they do not know (CURRENCY, YESNO) as text.
        const int driverType = dataTypeFor(sqlType);
        const DeclaredType declared
            = typeFromDeclaration(textAttribute(i, SQL_DESC_TYPE_NAME).toLatin1());
        // A zero code means the declared name gave no type, so the driver's mapping is used.
        info.type = declared.type ? declared.type : driverType;
        info.definedSize = definedSizeOf(declared, driverType, long(size));
        // SQL_NULLABLE_UNKNOWN counts as nullable; only SQL_NO_NULLS marks the column as not null.
        info.nullable = nullable != SQL_NO_NULLS;
        info.baseTable = textAttribute(i, SQL_DESC_BASE_TABLE_NAME);
        // If the base table name is empty, the plain table name is tried next.
        if (info.baseTable.isEmpty())
            info.baseTable = textAttribute(i, SQL_DESC_TABLE_NAME);
        info.baseColumn = textAttribute(i, SQL_DESC_BASE_COLUMN_NAME);
        // A column with a known table but no base column name takes its result name; a column with
        // no table keeps an empty base column.
        if (info.baseColumn.isEmpty() && !info.baseTable.isEmpty())
            info.baseColumn = info.name;
        // This stays false when the attribute call fails. The numeric value comes back through the
        // last argument, not the character buffer.
        SQLLEN autoIncrement = SQL_FALSE;
        if (odbcSucceeded(SQLColAttributeW(
                handle, i, SQL_DESC_AUTO_UNIQUE_VALUE, nullptr, 0, nullptr, &autoIncrement)))
            info.autoIncrement = autoIncrement == SQL_TRUE;

        // The fetch kind depends on both the layer type and the driver's code, so an integer
        // column held as text is still converted for each row.
        fetch_[i - 1] = fetchFor(info.type, sqlType);
    }
}

// Sizes as the direct path gives them, except that a short text's limit is the
// driver's when the type name leaves it out ("varchar" for VARCHAR(20)).
long OdbcCursor::definedSizeOf(const DeclaredType& declared, int driverType, long driverSize)
{
    // With no declared type, a type with a fixed size takes that size and any other type takes the
    // driver's column size.
    if (!declared.type) {
        const long fixed = fixedSizeOf(driverType);
        return fixed ? fixed : driverSize;
    }
    if (declared.type == TypeVarWChar && isTextType(driverType))
        return driverSize;
    return declared.definedSize;
}

// Cells the driver holds as text are read as text and converted here, without
// regard to the locale, as the direct SQLite path reads them.
OdbcCursor::Fetch OdbcCursor::fetchFor(int type, SQLSMALLINT sqlType)
{
    // asText marks cells the driver holds as character data, whatever type the column was declared
    // with.
    const bool asText = isCharacterType(sqlType);
    switch (type) {
    case TypeTinyInt:
    case TypeSmallInt:
    case TypeInteger:
    case TypeBigInt:
        return asText ? Fetch::IntegerText : Fetch::Integer;
    case TypeBoolean:
        return asText ? Fetch::IntegerText : Fetch::Boolean;
    case TypeSingle:
    case TypeDouble:
    case TypeCurrency:
    case TypeNumeric:
    case TypeDecimal:
        // DECIMAL and NUMERIC are read as text as well, so the driver's digits are parsed here and
        // not converted to double by the driver.
        return asText || sqlType == SQL_DECIMAL || sqlType == SQL_NUMERIC ? Fetch::Decimal
                                                                          : Fetch::Real;
    case TypeDate:
        // When the driver reports a date or time code, a TypeDate column is fetched as a timestamp
        // and keeps its time part.
        return isDateTimeType(sqlType) ? Fetch::Timestamp : Fetch::DateText;
    case TypeDBDate:
        // TypeDBDate is always fetched as a date struct, and any conversion from stored text is
        // left to the driver.
        return Fetch::Date;
    case TypeDBTime:
        return isDateTimeType(sqlType) ? Fetch::Time : Fetch::DateText;
    case TypeDBTimeStamp:
        return Fetch::Timestamp;
    case TypeBinary:
    case TypeVarBinary:
    case TypeLongVarBinary:
        return Fetch::Binary;
    default:
        return Fetch::Text;
    }
}

bool OdbcCursor::next()
{
    // After SQL_NO_DATA the cursor stays finished and SQLFetch is not called again; a result with
    // no columns never fetches.
    if (finished_ || columns_.empty())
        return false;
    const SQLRETURN rc = SQLFetch(statement_->handle());
    if (rc == SQL_NO_DATA) {
        finished_ = true;
        return false;
    }
    // Any other non-success return throws; SQL_SUCCESS_WITH_INFO passes, and the row is read.
    statement_->check(rc, QStringLiteral("read a row"));
    // Cells are read in column order: drivers need not allow any other.
    for (int i = 0; i < columnCount(); ++i)
        fetchCell(i);
    return true;
}

void OdbcCursor::fetchCell(int index)
{
    const SQLHSTMT handle = statement_->handle();
    const SQLUSMALLINT number = SQLUSMALLINT(index + 1);
    Cell& cell = cells_[size_t(index)];
    // Drops the text() cache left from the previous row.
    cell.shownText.clear();
    SQLLEN indicator = 0;
    // Fixed-size reads pass length 0, which ODBC ignores for fixed C types; null is set from the
    // indicator after each read.
    const auto read = [&](SQLSMALLINT cType, SQLPOINTER target, SQLLEN length) {
        checkRead(SQLGetData(handle, number, cType, target, length, &indicator), number);
        cell.null = indicator == SQL_NULL_DATA;
    };

    switch (fetch_[size_t(index)]) {
    case Fetch::Integer: {
        SQLBIGINT value = 0;
        read(SQL_C_SBIGINT, &value, 0);
        cell.integer = value;
        break;
    }
    case Fetch::Real: {
        double value = 0;
        read(SQL_C_DOUBLE, &value, 0);
        cell.real = value;
        break;
    }
    case Fetch::Boolean: {
        unsigned char value = 0;
        read(SQL_C_BIT, &value, 0);
        cell.integer = value ? 1 : 0;
        break;
    }
    case Fetch::Date: {
        SQL_DATE_STRUCT value {};
        read(SQL_C_TYPE_DATE, &value, 0);
        // A date alone carries midnight as its time part.
        cell.moment = QDateTime(QDate(value.year, value.month, value.day), QTime(0, 0));
        break;
    }
    case Fetch::Time: {
        SQL_TIME_STRUCT value {};
        read(SQL_C_TYPE_TIME, &value, 0);
        // A time alone is pinned to 1 January 2000; value() and text() use only its time part.
        cell.moment = QDateTime(QDate(2000, 1, 1), QTime(value.hour, value.minute, value.second));
        break;
    }
    case Fetch::Timestamp: {
        SQL_TIMESTAMP_STRUCT value {};
        read(SQL_C_TYPE_TIMESTAMP, &value, 0);
        // fraction is in nanoseconds, and dividing by 1,000,000 keeps milliseconds, so 123456789
        // becomes 123 ms.
        cell.moment = QDateTime(QDate(value.year, value.month, value.day),
            QTime(value.hour, value.minute, value.second, int(value.fraction / 1000000u)));
        break;
    }
    case Fetch::Text:
    case Fetch::DateText:
        fetchText(number, cell);
        break;
    case Fetch::Decimal:
        fetchText(number, cell);
        if (!cell.null)
            cell.real = cell.bytes.trimmed().toDouble();
        break;
    case Fetch::IntegerText:
        fetchText(number, cell);
        if (!cell.null)
            cell.integer = integerOfText(cell.bytes);
        break;
    case Fetch::Binary:
        fetchBinary(index, cell);
        break;
    }
}

void OdbcCursor::checkRead(SQLRETURN rc, SQLUSMALLINT number) const
{
    // SQL_NO_DATA does not count as a success here; the text and binary loops test for it before
    // calling this.
    if (!odbcSucceeded(rc))
        throwOdbcError(
            SQL_HANDLE_STMT, statement_->handle(), QStringLiteral("read column %1").arg(number));
}

// A number held as text, read as the engine reads it for an integer column:
// a fraction is cut off, and a text that is no number counts as 0.
qint64 OdbcCursor::integerOfText(const QByteArray& text)
{
    // Whole numbers are parsed exactly first, so 9007199254740993 keeps every digit. Only if that
    // fails is a double tried: " 42.9 " becomes 42, "-3.7" becomes -3 and "abc" becomes 0.
    const QByteArray trimmed = text.trimmed();
    bool ok = false;
    const qint64 whole = trimmed.toLongLong(&ok);
    if (ok)
        return whole;
    const double number = trimmed.toDouble(&ok);
    return ok ? qint64(number) : 0;
}

// Text always travels as UTF-16: the narrow form is in the locale's character
// set with some drivers, and would be garbled wherever that is not UTF-8.
void OdbcCursor::fetchText(SQLUSMALLINT number, Cell& cell)
{
    // SQLGetData takes and reports lengths in bytes, hence the unit factor.
    constexpr SQLLEN unit = sizeof(char16_t);
    size_t filled = 0;
    for (;;) {
        // Each call writes after the text already gathered, so a long cell is read in parts
        // without copying.
        const size_t room = wideBuffer_.size() - filled;
        SQLLEN indicator = 0;
        const SQLRETURN rc = SQLGetData(statement_->handle(), number, SQL_C_WCHAR,
            wideBuffer_.data() + filled, SQLLEN(room) * unit, &indicator);
        // SQL_NO_DATA ends the loop with what has been gathered; on the first call that gives an
        // empty, non-null text.
        if (rc == SQL_NO_DATA)
            break;
        checkRead(rc, number);
        if (indicator == SQL_NULL_DATA) {
            cell.null = true;
            cell.bytes.clear();
            return;
        }
        // The last unit of a full buffer is the terminator the driver wrote.
        const size_t usable = room - 1;
        // For a cut part, all but the terminator is kept and the buffer grows for the rest. With
        // 512 units and a 1200-unit text, the first call keeps 511 units and the buffer grows to
        // 511 + 689 + 1 = 1201, then the next call takes the last 689 units. With SQL_NO_TOTAL the
        // buffer grows by its current size each time.
        if (rc == SQL_SUCCESS_WITH_INFO
            && (indicator == SQL_NO_TOTAL || size_t(indicator / unit) > usable)) {
            filled += usable;
            const size_t rest = indicator == SQL_NO_TOTAL ? wideBuffer_.size()
                                                          : size_t(indicator / unit) - usable;
            wideBuffer_.resize(filled + rest + 1);
            continue;
        }
        // In the last part, the indicator gives the length still left, which is what this call
        // wrote.
        filled += size_t(indicator / unit);
        break;
    }
    // The text is converted to UTF-8 once, and the wide buffer is reused by the next text cell.
    cell.bytes = QStringView(wideBuffer_.data(), qsizetype(filled)).toUtf8();
    cell.null = false;
}

void OdbcCursor::fetchBinary(int index, Cell& cell)
{
    const SQLHSTMT handle = statement_->handle();
    const SQLUSMALLINT number = SQLUSMALLINT(index + 1);
    cell.bytes.clear();
    // Binary data has no terminator, so each full chunk adds all 4096 bytes; a 10000-byte value is
    // read as 4096, 4096 and 1808.
    char chunk[4096];
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN rc
            = SQLGetData(handle, number, SQL_C_BINARY, chunk, sizeof chunk, &indicator);
        // If SQL_NO_DATA comes first, the cell is an empty, non-null byte array.
        if (rc == SQL_NO_DATA)
            break;
        checkRead(rc, number);
        if (indicator == SQL_NULL_DATA) {
            cell.null = true;
            return;
        }
        const bool truncated = rc == SQL_SUCCESS_WITH_INFO
            && (indicator == SQL_NO_TOTAL || indicator > SQLLEN(sizeof chunk));
        cell.bytes.append(chunk, truncated ? qsizetype(sizeof chunk) : qsizetype(indicator));
        if (!truncated)
            break;
    }
    cell.null = false;
}

const OdbcCursor::Cell& OdbcCursor::cell(int column) const
{
    // An out-of-range ordinal throws the layer's ItemNotFound error.
    if (column < 0 || column >= columnCount())
        throw Error(Error::ItemNotFound,
            QStringLiteral("Item cannot be found in the collection corresponding to the "
                           "requested name or ordinal."));
    return cells_[size_t(column)];
}

bool OdbcCursor::isNull(int column) const
{
    return cell(column).null;
}

qint64 OdbcCursor::integer(int column) const
{
    const Cell& c = cell(column);
    // A real is cut toward zero, so 2.9 gives 2. Other kinds go through value(), so the text "12"
    // gives 12 and a null gives 0.
    switch (fetch_[size_t(column)]) {
    case Fetch::Integer:
    case Fetch::IntegerText:
    case Fetch::Boolean:
        return c.integer;
    case Fetch::Real:
    case Fetch::Decimal:
        return qint64(c.real);
    default:
        return value(column).toLongLong();
    }
}

double OdbcCursor::real(int column) const
{
    const Cell& c = cell(column);
    // Integers widen to double; other kinds go through value(), where a null gives 0.
    switch (fetch_[size_t(column)]) {
    case Fetch::Integer:
    case Fetch::IntegerText:
    case Fetch::Boolean:
        return double(c.integer);
    case Fetch::Real:
    case Fetch::Decimal:
        return c.real;
    default:
        return value(column).toDouble();
    }
}

QByteArrayView OdbcCursor::text(int column) const
{
    const Cell& c = cell(column);
    // A null cell gives an empty view, whatever its kind.
    if (c.null)
        return {};
    switch (fetch_[size_t(column)]) {
    // Kinds already held as bytes are returned as they are; the view stays valid until the next
    // row replaces them.
    case Fetch::Text:
    case Fetch::Binary:
    case Fetch::Decimal:
    case Fetch::IntegerText:
    case Fetch::DateText:
        return c.bytes;
    // The other kinds are formatted into shownText, which the Cell keeps so the returned view
    // outlives this call.
    case Fetch::Integer:
        c.shownText = QByteArray::number(c.integer);
        break;
    case Fetch::Boolean:
        c.shownText = c.integer ? "True" : "False";
        break;
    case Fetch::Real:
        // 17 significant digits make the text read back to the same double; for example, 0.1 shows
        // as 0.10000000000000001.
        c.shownText = QByteArray::number(c.real, 'g', 17);
        break;
    case Fetch::Date:
        c.shownText = c.moment.date().toString(Qt::ISODate).toUtf8();
        break;
    case Fetch::Time:
        c.shownText = c.moment.time().toString(Qt::ISODate).toUtf8();
        break;
    case Fetch::Timestamp:
        // The timestamp text leaves out milliseconds.
        c.shownText = c.moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        break;
    }
    return c.shownText;
}

QVariant OdbcCursor::value(int column) const
{
    const Cell& c = cell(column);
    if (c.null)
        return {};
    // The column's layer code gives booleans and narrow integers the right variant type.
    const int type = columns_[size_t(column)].type;
    switch (fetch_[size_t(column)]) {
    case Fetch::Integer:
    case Fetch::IntegerText:
        // A boolean column held as text arrives here as IntegerText and still gives a bool.
        if (type == TypeBoolean)
            return QVariant(c.integer != 0);
        // Engines without strict types can hold wide values in a narrow column.
        if (type == TypeBigInt || c.integer != qint64(int(c.integer)))
            return QVariant(qlonglong(c.integer));
        return QVariant(int(c.integer));
    case Fetch::Boolean:
        return QVariant(c.integer != 0);
    case Fetch::Real:
    case Fetch::Decimal:
        return QVariant(c.real);
    case Fetch::Text:
        return QVariant(QString::fromUtf8(c.bytes));
    case Fetch::DateText: {
        // A text that is no date is handed on unchanged.
        const QString text = QString::fromUtf8(c.bytes);
        const QDateTime date = dateFromStoredText(text);
        return date.isValid() ? QVariant(date) : QVariant(text);
    }
    case Fetch::Binary:
        return QVariant(c.bytes);
    case Fetch::Date:
        return QVariant(c.moment.date());
    case Fetch::Time:
        return QVariant(c.moment.time());
    case Fetch::Timestamp:
        return QVariant(c.moment);
    }
    return {};
}

} // namespace rec
