/*
 * Binds a list of QVariant values as the input parameters of an ODBC statement. bind() clears
 * earlier bindings and gives each value its own Buffer. bindOne() chooses the C and SQL types from
 * the variant's type, copies the value into that buffer and binds a pointer to it. A null binds
 * with SQL_NULL_DATA and, where the variant's type is known, a matching type. The buffers must
 * stay in place and unchanged from bind() until the statement runs.
 */
#include "OdbcParameters.h"

#include "OdbcDiagnostics.h"
#include "OdbcText.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace rec {

namespace {

bool isNullValue(const QVariant& value)
{
    return !value.isValid() || value.isNull();
}

} // namespace

void OdbcParameters::bind(SQLHSTMT statement, const QVariantList& values)
{
    // SQL_RESET_PARAMS drops the previous bindings, whose pointers lead into the buffers that are
    // freed next.
    SQLFreeStmt(statement, SQL_RESET_PARAMS);
    // Sized once: the driver keeps pointers into the buffers until execution.
    buffers_.clear();
    buffers_.resize(size_t(values.size()));
    // Parameters are numbered from 1, in list order.
    for (qsizetype i = 0; i < values.size(); ++i)
        bindOne(statement, SQLUSMALLINT(i + 1), values[i], buffers_[size_t(i)]);
}

void OdbcParameters::bindOne(
    SQLHSTMT statement, SQLUSMALLINT number, const QVariant& value, Buffer& buffer)
{
    // The defaults suit a null of unknown type and any value sent as text: wide text declared with
    // a size of 1.
    SQLSMALLINT cType = SQL_C_WCHAR;
    SQLSMALLINT sqlType = SQL_WVARCHAR;
    SQLULEN columnSize = 1;
    SQLSMALLINT decimals = 0;
    SQLPOINTER data = nullptr;
    SQLLEN bufferLength = 0;

    if (isNullValue(value)) {
        buffer.indicator = SQL_NULL_DATA;
        // A typed null keeps engines that check parameter types content.
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            cType = SQL_C_SBIGINT;
            sqlType = SQL_BIGINT;
            break;
        case QMetaType::Double:
            cType = SQL_C_DOUBLE;
            sqlType = SQL_DOUBLE;
            break;
        default:
            break;
        }
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
            buffer.bit = value.toBool() ? 1 : 0;
            cType = SQL_C_BIT;
            sqlType = SQL_BIT;
            data = &buffer.bit;
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::ULongLong:
        case QMetaType::ULong:
            buffer.integer = value.toLongLong();
            cType = SQL_C_SBIGINT;
            sqlType = SQL_BIGINT;
            // Every integer width binds as a 64-bit BIGINT; 19 is the number of digits in the
            // largest qint64.
            columnSize = 19;
            data = &buffer.integer;
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            buffer.real = value.toDouble();
            cType = SQL_C_DOUBLE;
            sqlType = SQL_DOUBLE;
            columnSize = 15;
            data = &buffer.real;
            break;
        case QMetaType::QDate: {
            const QDate date = value.toDate();
            buffer.date = { SQLSMALLINT(date.year()), SQLUSMALLINT(date.month()),
                SQLUSMALLINT(date.day()) };
            cType = SQL_C_TYPE_DATE;
            sqlType = SQL_TYPE_DATE;
            columnSize = 10;
            data = &buffer.date;
            break;
        }
        case QMetaType::QTime: {
            const QTime time = value.toTime();
            buffer.time = { SQLUSMALLINT(time.hour()), SQLUSMALLINT(time.minute()),
                SQLUSMALLINT(time.second()) };
            cType = SQL_C_TYPE_TIME;
            sqlType = SQL_TYPE_TIME;
            columnSize = 8;
            data = &buffer.time;
            break;
        }
        case QMetaType::QDateTime: {
            const QDateTime moment = value.toDateTime();
            const QDate date = moment.date();
            const QTime time = moment.time();
            buffer.timestamp = { SQLSMALLINT(date.year()), SQLUSMALLINT(date.month()),
                SQLUSMALLINT(date.day()), SQLUSMALLINT(time.hour()), SQLUSMALLINT(time.minute()),
                SQLUSMALLINT(time.second()), SQLUINTEGER(time.msec()) * 1000000u };
            cType = SQL_C_TYPE_TIMESTAMP;
            sqlType = SQL_TYPE_TIMESTAMP;
            // 23 is the length of yyyy-mm-dd hh:mm:ss.fff.
            columnSize = 23;
            decimals = 3;
            data = &buffer.timestamp;
            break;
        }
        case QMetaType::QByteArray:
            // The bytes are copied into the buffer, which is what the bound pointer refers to
            // until execution.
            buffer.bytes = value.toByteArray();
            cType = SQL_C_BINARY;
            sqlType = SQL_VARBINARY;
            columnSize = SQLULEN(std::max<qsizetype>(1, buffer.bytes.size()));
            data = buffer.bytes.data();
            bufferLength = SQLLEN(buffer.bytes.size());
            // Binary and text values pass their length in bytes through the indicator, since
            // neither is terminated.
            buffer.indicator = bufferLength;
            break;
        default:
            buffer.text = value.toString();
            columnSize = SQLULEN(std::max<qsizetype>(1, buffer.text.size()));
            data = odbcWide(buffer.text);
            // The length is in bytes, so a 5-character text gives 10.
            bufferLength = SQLLEN(buffer.text.size() * qsizetype(sizeof(char16_t)));
            buffer.indicator = bufferLength;
            break;
        }
    }

    const SQLRETURN rc = SQLBindParameter(statement, number, SQL_PARAM_INPUT, cType, sqlType,
        columnSize, decimals, data, bufferLength, &buffer.indicator);
    // A refused binding throws with the statement's diagnostics and the parameter number.
    if (!odbcSucceeded(rc))
        throwOdbcError(SQL_HANDLE_STMT, statement, QStringLiteral("bind parameter %1").arg(number));
}

} // namespace rec
