/*
 * Wraps a statement, already bound and lent by a SqliteStatementCache, as a row cursor. The
 * constructor steps the first row at once and holds it back, so columns without a declared type
 * can take their kind from that row; next() then hands out the held row before stepping further.
 * Column descriptions are taken from the cache when it remembered them for this statement;
 * otherwise they are built here and remembered only if every column had a declared type. The
 * statement goes back to the cache in the destructor, or in the constructor if the first step
 * throws. value() converts by the column's type first and by the stored value's kind after.
 */
#include "SqliteCursor.h"

#include "DateText.h"
#include "DeclaredType.h"
#include "Enums.h"
#include "Error.h"
#include "SqliteError.h"
#include "SqliteStatementCache.h"

#include <QDateTime>
#include <sqlite3.h>

namespace rec {

SqliteCursor::SqliteCursor(sqlite3* db, SqliteStatementCache& cache, sqlite3_stmt* statement)
    : db_(db)
    , cache_(cache)
    , statement_(statement)
{
    // A throwing constructor never reaches the destructor, so the statement must be released here
    // before rethrowing or the cache would never get it back.
    try {
        firstRowPending_ = step();
    } catch (...) {
        cache_.release(statement_);
        throw;
    }
    // Remembered descriptions are used as they are, without looking at the first row.
    if (const QList<ColumnInfo>* known = cache_.columnsOf(statement_))
        columns_ = *known;
    else
        describeColumns();
}

SqliteCursor::~SqliteCursor()
{
    cache_.release(statement_);
}

bool SqliteCursor::step()
{
    // Once the statement has finished or failed it is not stepped again, so next() keeps returning
    // false.
    if (done_)
        return false;
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW)
        return true;
    done_ = true;
    // done_ is already set, so after this throws a later next() returns false instead of stepping
    // a failed statement.
    if (rc != SQLITE_DONE)
        throw sqliteError(db_);
    return false;
}

void SqliteCursor::describeColumns()
{
    const int count = sqlite3_column_count(statement_);
    columns_.reserve(count);
    // A column without a declared type takes the kind of its first value, which
    // may differ from run to run; only fully declared results are remembered.
    bool allDeclared = true;
    for (int i = 0; i < count; ++i) {
        ColumnInfo info;
        info.name = QString::fromUtf8(sqlite3_column_name(statement_, i));
        DeclaredType declared = typeFromDeclaration(sqlite3_column_decltype(statement_, i));
        allDeclared = allDeclared && declared.type != 0;
        // With no first row there is no stored kind to borrow, and the column ends as TypeVariant
        // at the line below the switch. For example, an undeclared expression column whose first
        // value is an integer becomes TypeInteger with its fixed size.
        if (declared.type == 0 && firstRowPending_) {
            switch (sqlite3_column_type(statement_, i)) {
            case SQLITE_INTEGER:
                declared = { TypeInteger, fixedSizeOf(TypeInteger) };
                break;
            case SQLITE_FLOAT:
                declared = { TypeDouble, fixedSizeOf(TypeDouble) };
                break;
            case SQLITE_TEXT:
                declared = typeFromDeclaration("TEXT");
                break;
            case SQLITE_BLOB:
                declared = typeFromDeclaration("BLOB");
                break;
            default:
                break;
            }
        }
        info.type = declared.type ? declared.type : TypeVariant;
        info.definedSize = declared.definedSize;
        // Both names are null for an expression column; then baseTable and baseColumn stay empty
        // and nullable and autoIncrement keep their defaults.
        const char* table = sqlite3_column_table_name(statement_, i);
        const char* origin = sqlite3_column_origin_name(statement_, i);
        if (table && origin) {
            info.baseTable = QString::fromUtf8(table);
            info.baseColumn = QString::fromUtf8(origin);
            int notNull = 0, primaryKey = 0, autoIncrement = 0;
            const char* declaredType = nullptr;
            if (sqlite3_table_column_metadata(db_, sqlite3_column_database_name(statement_, i),
                    table, origin, &declaredType, nullptr, &notNull, &primaryKey, &autoIncrement)
                == SQLITE_OK) {
                info.nullable = !notNull;
                // An INTEGER PRIMARY KEY is the row id: numbered by the engine even
                // without the AUTOINCREMENT keyword.
                info.autoIncrement = autoIncrement
                    || (primaryKey && declaredType
                        && sqlite3_stricmp(declaredType, "INTEGER") == 0);
            }
        }
        columns_.append(info);
    }
    // A description that borrowed a kind from the first row is not remembered, since the next
    // run's first row may have another kind.
    if (allDeclared)
        cache_.rememberColumns(statement_, columns_);
}

bool SqliteCursor::next()
{
    // The constructor already made the first row current, so the first call only hands it out.
    if (firstRowPending_) {
        firstRowPending_ = false;
        return true;
    }
    return step();
}

bool SqliteCursor::isNull(int column) const
{
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

qint64 SqliteCursor::integer(int column) const
{
    return sqlite3_column_int64(statement_, column);
}

double SqliteCursor::real(int column) const
{
    return sqlite3_column_double(statement_, column);
}

QByteArrayView SqliteCursor::text(int column) const
{
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return QByteArrayView(data, sqlite3_column_bytes(statement_, column));
}

// A NULL reads as zero, so the type is asked for only then.
std::optional<qint64> SqliteCursor::integerOrNull(int column) const
{
    const qint64 value = sqlite3_column_int64(statement_, column);
    // A real zero skips the second check only when the stored kind is not NULL, so a stored 0
    // still comes back as 0.
    if (value == 0 && sqlite3_column_type(statement_, column) == SQLITE_NULL)
        return std::nullopt;
    return value;
}

std::optional<double> SqliteCursor::realOrNull(int column) const
{
    const double value = sqlite3_column_double(statement_, column);
    if (value == 0 && sqlite3_column_type(statement_, column) == SQLITE_NULL)
        return std::nullopt;
    return value;
}

std::optional<QByteArrayView> SqliteCursor::textOrNull(int column) const
{
    // Only a NULL, an empty blob or a failed conversion give no text; the type,
    // asked for only then, tells them apart.
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    if (!data)
        return sqlite3_column_type(statement_, column) == SQLITE_NULL
            ? std::nullopt
            : std::optional(QByteArrayView());
    return QByteArrayView(data, sqlite3_column_bytes(statement_, column));
}

// Dates are stored as text; a text that is no date is handed on unchanged.
static QVariant dateOf(QByteArrayView text)
{
    const QString value = QString::fromUtf8(text);
    const QDateTime date = dateFromStoredText(value);
    return date.isValid() ? QVariant(date) : QVariant(value);
}

QVariant SqliteCursor::value(int column) const
{
    // The storage kind is read before the declared type, so a NULL gives an invalid QVariant
    // whatever the column's type.
    const int storage = sqlite3_column_type(statement_, column);
    if (storage == SQLITE_NULL)
        return {};
    switch (columns_.at(column).type) {
    case TypeBoolean:
        return integer(column) != 0;
    case TypeTinyInt:
    case TypeSmallInt:
    case TypeInteger:
    case TypeBigInt:
        return integer(column);
    case TypeSingle:
    case TypeDouble:
    case TypeCurrency:
    case TypeNumeric:
    case TypeDecimal:
        return real(column);
    case TypeDate:
    case TypeDBTime:
        // A date or time stored as a number comes back as that number, not as a QDateTime.
        return storage == SQLITE_TEXT ? dateOf(text(column)) : QVariant(real(column));
    case TypeVarWChar:
    case TypeLongVarWChar:
        return QString::fromUtf8(text(column));
    case TypeLongVarBinary:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(statement_, column)),
            sqlite3_column_bytes(statement_, column));
    default:
        break;
    }
    // Columns whose type has no case above, such as TypeVariant, follow the stored kind; NULL was
    // handled first, so the default case is text.
    switch (storage) {
    case SQLITE_INTEGER:
        return integer(column);
    case SQLITE_FLOAT:
        return real(column);
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(statement_, column)),
            sqlite3_column_bytes(statement_, column));
    default:
        return QString::fromUtf8(text(column));
    }
}

} // namespace rec
