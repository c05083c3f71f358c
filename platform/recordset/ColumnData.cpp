/*
 * Stores a column's cells in the form storageKindOf picks from the field type, and converts
 * incoming values into that form. While loading, rows arrive through appendFrom, appendText,
 * appendString or appendConverted, and texts are interned so equal texts share an id. After
 * finishLoading, new texts are appended instead of interned. Every append goes through growRow, so
 * the null bitmap, once it exists, keeps one 64-bit word per 64 rows. setValue runs converted
 * first, so a value that cannot be converted throws before the cell changes.
 */
#include "ColumnData.h"

#include "DateText.h"
#include "Driver.h"
#include "Enums.h"
#include "Error.h"
#include "ReservedPages.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

namespace rec {

namespace {

constexpr long WrongType = 3421;

[[noreturn]] void wrongType(const QVariant& value, int type)
{
    // The message carries the rejected value as text and the field type as its number.
    throw Error(WrongType,
        QStringLiteral("Application uses a value of the wrong type for the current "
                       "operation: '%1' does not fit a field of type %2.")
            .arg(value.toString())
            .arg(type));
}

// Only integral variant types count; a double holding 3.0 is not one and goes through the rounding
// path in converted.
bool isWholeNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

} // namespace

StorageKind storageKindOf(int type)
{
    switch (type) {
    case TypeBoolean:
    case TypeTinyInt:
    case TypeSmallInt:
    case TypeInteger:
    case TypeBigInt:
        return StorageKind::Integer;
    case TypeSingle:
    case TypeDouble:
    case TypeCurrency:
    case TypeNumeric:
    case TypeDecimal:
        return StorageKind::Real;
    case TypeBSTR:
    case TypeChar:
    case TypeWChar:
    case TypeVarChar:
    case TypeLongVarChar:
    case TypeVarWChar:
    case TypeLongVarWChar:
        return StorageKind::Text;
    default:
        return StorageKind::Variant;
    }
}

bool isTextType(int type)
{
    return storageKindOf(type) == StorageKind::Text;
}

bool isDateType(int type)
{
    return type == TypeDate || type == TypeDBDate || type == TypeDBTimeStamp;
}

ColumnData::ColumnData(int type)
    : type_(type)
    , kind_(storageKindOf(type))
{ }

void ColumnData::growRow()
{
    // A new word is needed whenever the row count reaches a multiple of 64; row 64, for example,
    // lands in word 1. Until the first NULL there is no bitmap to grow.
    if ((rows_ & 63) == 0 && !nulls_.empty())
        nulls_.push_back(0);
    ++rows_;
}

void ColumnData::setNull(uint32_t row, bool null)
{
    // Clearing a null bit with no bitmap does nothing, since every row is non-null then. The first
    // NULL builds words for all rows so far, with the room reserve asked for.
    if (nulls_.empty()) {
        if (!null)
            return;
        nulls_.reserve(std::max(nullRoom_, (size_t(rows_) + 63) / 64));
        nulls_.assign((size_t(rows_) + 63) / 64, 0);
    }
    const uint64_t bit = uint64_t(1) << (row & 63);
    if (null)
        nulls_[row >> 6] |= bit;
    else
        nulls_[row >> 6] &= ~bit;
}

void ColumnData::reserve(uint32_t rows)
{
    // The bitmap is not allocated here; this only records how many words to reserve once the first
    // NULL arrives.
    nullRoom_ = withRoomToGrow((size_t(rows) + 63) / 64);
    switch (kind_) {
    case StorageKind::Integer:
        integers_.reserveToLoad(rows);
        break;
    case StorageKind::Real:
        reserveToLoad(reals_, rows);
        break;
    case StorageKind::Text:
        textIds_.reserveToLoad(rows);
        texts_.expect(rows);
        break;
    case StorageKind::Variant:
        variants_.reserve(withRoomToGrow(rows));
        break;
    }
}

void ColumnData::appendNull()
{
    // The index is taken before growRow so that setNull marks the new row, whose bitmap word
    // growRow has just added.
    const uint32_t row = rows_;
    growRow();
    setNull(row, true);
    switch (kind_) {
    case StorageKind::Integer:
        // A null cell still gets a placeholder, so every cell array keeps one entry per row.
        integers_.push_back(0);
        break;
    case StorageKind::Real:
        reals_.push_back(0);
        break;
    case StorageKind::Text:
        textIds_.push_back(loading_ ? texts_.intern({}) : texts_.append({}));
        break;
    case StorageKind::Variant:
        variants_.emplace_back();
        break;
    }
}

void ColumnData::appendConverted(const QVariant& stored)
{
    if (stored.isNull()) {
        appendNull();
        return;
    }
    switch (kind_) {
    case StorageKind::Integer:
        growRow();
        integers_.push_back(stored.toLongLong());
        break;
    case StorageKind::Real:
        growRow();
        reals_.push_back(stored.toDouble());
        break;
    case StorageKind::Text:
        // What converted() gives a text column is a QString already.
        appendString(*static_cast<const QString*>(stored.constData()));
        break;
    case StorageKind::Variant:
        growRow();
        variants_.push_back(stored);
        break;
    }
}

void ColumnData::appendString(const QString& stringForm)
{
    const uint32_t row = rows_;
    growRow();
    const QByteArrayView bytes = utf8_.encode(stringForm);
    // Bytes are compared with the previous non-null row's text; a match reuses its id both while
    // loading and after, when append would otherwise add a fresh copy.
    if (row > 0 && !isNull(row - 1) && text(row - 1) == bytes)
        textIds_.push_back(textIds_.at(row - 1));
    else
        textIds_.push_back(loading_ ? texts_.intern(bytes) : texts_.append(bytes));
}

void ColumnData::appendFrom(const ResultCursor& cursor, int column)
{
    switch (kind_) {
    case StorageKind::Integer:
        if (const std::optional<qint64> value = cursor.integerOrNull(column)) {
            growRow();
            integers_.push_back(*value);
            return;
        }
        // A null reading falls out of the switch to the appendNull below.
        break;
    case StorageKind::Real:
        if (const std::optional<double> value = cursor.realOrNull(column)) {
            growRow();
            reals_.push_back(*value);
            return;
        }
        break;
    case StorageKind::Text:
        appendText(cursor.textOrNull(column));
        return;
    case StorageKind::Variant:
        if (!cursor.isNull(column)) {
            growRow();
            variants_.push_back(cursor.value(column));
            return;
        }
        break;
    }
    appendNull();
}

void ColumnData::appendText(std::optional<QByteArrayView> text, std::optional<uint32_t> hash)
{
    if (!text) {
        appendNull();
        return;
    }
    growRow();
    textIds_.push_back(texts_.intern(*text, hash));
}

void ColumnData::finishLoading()
{
    // From here on, setValue and appendNull append texts instead of interning them; the give-back
    // calls release room reserved but left unused.
    loading_ = false;
    integers_.giveBackUnused();
    giveBackUnused(reals_);
    textIds_.giveBackUnused();
    texts_.finishLoading();
}

QVariant ColumnData::value(uint32_t row) const
{
    if (isNull(row))
        return {};
    switch (kind_) {
    case StorageKind::Integer:
        // Boolean cells are stored as integers, and any nonzero value reads as true.
        if (type_ == TypeBoolean)
            return integers_.at(row) != 0;
        return qlonglong(integers_.at(row));
    case StorageKind::Real:
        return reals_[row];
    case StorageKind::Text:
        return QString::fromUtf8(text(row));
    case StorageKind::Variant:
        return variants_[row];
    }
    return {};
}

QVariant ColumnData::converted(QVariant value) const
{
    if (value.isNull())
        return {};
    bool ok = true;
    switch (kind_) {
    case StorageKind::Integer: {
        // Whole numbers are kept as they are: the way through a double below
        // would round those past 2^53.
        if (type_ != TypeBoolean && isWholeNumber(value))
            return value.typeId() == QMetaType::LongLong ? value : qlonglong(value.toLongLong());
        if (type_ == TypeBoolean) {
            // "True" or " false " match regardless of case and surrounding spaces; other text such
            // as "1" goes on to be read as a number, and text with no numeric reading throws.
            if (value.typeId() == QMetaType::QString) {
                const QString text = value.toString().trimmed();
                if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                    return true;
                if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
                    return false;
            }
            const double number = value.toDouble(&ok);
            if (!ok)
                wrongType(value, type_);
            return number != 0;
        }
        // Text is trimmed before parsing, so " 42 " gives 42; llround takes halves away from zero,
        // so 2.5 gives 3 and -2.5 gives -3.
        const double number = value.typeId() == QMetaType::QString
            ? value.toString().trimmed().toDouble(&ok)
            : value.toDouble(&ok);
        if (!ok)
            wrongType(value, type_);
        return qlonglong(std::llround(number));
    }
    case StorageKind::Real: {
        const double number = value.typeId() == QMetaType::QString
            ? value.toString().trimmed().toDouble(&ok)
            : value.toDouble(&ok);
        if (!ok)
            wrongType(value, type_);
        return number;
    }
    case StorageKind::Text:
        // Other values become their QVariant text form, so 12 becomes "12".
        return value.typeId() == QMetaType::QString ? value : value.toString();
    case StorageKind::Variant:
        // Date text must be readable by dateFromText or it is a type error; a plain QDate becomes
        // a date-time at the start of that day.
        if (type_ == TypeDate && value.typeId() == QMetaType::QString) {
            const QDateTime parsed = dateFromText(value.toString());
            if (!parsed.isValid())
                wrongType(value, type_);
            return parsed;
        }
        if (type_ == TypeDate && value.typeId() == QMetaType::QDate)
            return value.toDate().startOfDay();
        // Other variant types, and any value for a column of another variant-stored type, are kept
        // as given.
        return value;
    }
    return value;
}

void ColumnData::setValue(uint32_t row, const QVariant& value)
{
    const QVariant stored = converted(value);
    const bool null = stored.isNull();
    setNull(row, null);
    switch (kind_) {
    case StorageKind::Integer:
        // Null cells store 0, or an empty text, so the arrays keep a value for every row.
        integers_.set(row, null ? 0 : stored.toLongLong());
        break;
    case StorageKind::Real:
        reals_[row] = null ? 0 : stored.toDouble();
        break;
    case StorageKind::Text:
        // Text written after loading is added to the pool as a new entry instead of being looked
        // up.
        textIds_.set(row, texts_.append(null ? QByteArray() : stored.toString().toUtf8()));
        break;
    case StorageKind::Variant:
        variants_[row] = stored;
        break;
    }
}

} // namespace rec
