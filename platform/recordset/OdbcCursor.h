// Reads the result of an executed ODBC statement row by row: column metadata
// mapped to the layer's type codes, and each row's cells fetched into buffers
// that stay valid until the next row.
#pragma once

#include "DeclaredType.h"
#include "Driver.h"
#include "OdbcStatement.h"

#include <QDateTime>
#include <vector>

namespace rec {

class OdbcCursor : public ResultCursor
{
public:
    // Takes a statement that has been executed (or run a catalog function).
    explicit OdbcCursor(std::unique_ptr<OdbcStatement> statement);
    ~OdbcCursor() override;

    int columnCount() const override { return int(columns_.size()); }
    const ColumnInfo& column(int index) const override { return columns_[size_t(index)]; }
    bool next() override;
    bool isNull(int column) const override;
    qint64 integer(int column) const override;
    double real(int column) const override;
    QByteArrayView text(int column) const override;
    QVariant value(int column) const override;

private:
    // How a column's cells are fetched and held. The ...Text kinds and Decimal
    // read text and convert it.
    enum class Fetch {
        Integer,
        IntegerText,
        Real,
        Boolean,
        Text,
        Binary,
        Date,
        DateText,
        Time,
        Timestamp,
        Decimal
    };

    struct Cell
    {
        bool null = true;
        qint64 integer = 0;
        double real = 0;
        QByteArray bytes; // UTF-8 text (numbers and dates as read), or raw binary
        QDateTime moment; // date, time and timestamp columns
        mutable QByteArray shownText; // text() of a cell that is not text already
    };

    void describeColumns();
    static long definedSizeOf(const DeclaredType& declared, int driverType, long driverSize);
    static Fetch fetchFor(int type, SQLSMALLINT sqlType);
    static qint64 integerOfText(const QByteArray& text);
    void fetchCell(int index);
    void fetchText(SQLUSMALLINT number, Cell& cell);
    // Throws Error with the driver's diagnostics unless rc is a success.
    void checkRead(SQLRETURN rc, SQLUSMALLINT number) const;
    void fetchBinary(int index, Cell& cell);
    const Cell& cell(int column) const;

    std::unique_ptr<OdbcStatement> statement_;
    std::vector<ColumnInfo> columns_;
    std::vector<Fetch> fetch_;
    std::vector<Cell> cells_;
    std::vector<char16_t> wideBuffer_;
    bool finished_ = false;
};

} // namespace rec
