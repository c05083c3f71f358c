// The cells of one column, kept in the narrowest form its type allows: integers
// in as few bytes as their values need, reals in a plain array, texts as ids
// into a TextPool (the ids in as few bytes as they need too), anything else as
// variants. Nulls are one bit per row, once there is one.
#pragma once

#include "IntegerCells.h"
#include "TextPool.h"
#include "Utf8Buffer.h"

#include <QVariant>
#include <cstdint>
#include <optional>
#include <vector>

namespace rec {

class ResultCursor;

enum class StorageKind { Integer, Real, Text, Variant };

StorageKind storageKindOf(int type);
// The field types whose values are texts.
bool isTextType(int type);
// The field types whose values are calendar dates, with or without a time of day.
bool isDateType(int type);

class ColumnData
{
public:
    explicit ColumnData(int type);

    StorageKind kind() const { return kind_; }
    int type() const { return type_; }

    // Room for that many rows in all and for rows added later, so that neither
    // loading them nor adding a few afterwards moves the cells.
    void reserve(uint32_t rows);
    void appendFrom(const ResultCursor& cursor, int column);
    // Appends a text read into a text column (nothing for NULL); its
    // TextPool::hashOf may be given when known already.
    void appendText(
        std::optional<QByteArrayView> text, std::optional<uint32_t> hash = std::nullopt);
    void appendNull();
    // Appends a value converted() gave. A text equal to the previous row's shares
    // its id, as the rows of one folder share their path.
    void appendConverted(const QVariant& stored);
    // Appends a text to a text column, as appendConverted does.
    void appendString(const QString& stringForm);
    void finishLoading();

    bool isNull(uint32_t row) const
    {
        return !nulls_.empty() && ((nulls_[row >> 6] >> (row & 63)) & 1);
    }
    int64_t integer(uint32_t row) const { return integers_.at(row); }
    // The largest value of an integer column; nothing when every row is null.
    std::optional<int64_t> largestInteger() const { return integers_.largest(0, rows_, nulls_); }
    double real(uint32_t row) const { return reals_[row]; }
    uint32_t textId(uint32_t row) const { return uint32_t(textIds_.at(row)); }
    QByteArrayView text(uint32_t row) const { return texts_.at(textId(row)); }
    const TextPool& pool() const { return texts_; }
    const QVariant& variant(uint32_t row) const { return variants_[row]; }

    // The cell as a value of the column's type (null variant for NULL).
    QVariant value(uint32_t row) const;
    // Stores a value converted to the column's type; throws Error when it cannot be.
    void setValue(uint32_t row, const QVariant& value);
    // Converts a value to what this column would store, without storing it.
    QVariant converted(QVariant value) const;

private:
    void setNull(uint32_t row, bool null);
    void growRow();

    int type_;
    StorageKind kind_;
    uint32_t rows_ = 0;
    bool loading_ = true;
    // One bit a row, empty while no cell is NULL (keys, names and paths never are).
    std::vector<uint64_t> nulls_;
    std::size_t nullRoom_ = 0; // words to set aside once the first NULL comes
    IntegerCells integers_;
    std::vector<double> reals_;
    IntegerCells textIds_; // ids of texts in texts_
    TextPool texts_;
    Utf8Buffer utf8_; // the text being appended
    std::vector<QVariant> variants_;
};

} // namespace rec
