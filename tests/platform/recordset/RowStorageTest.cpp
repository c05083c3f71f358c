#include "recordset/Driver.h"
#include "recordset/Enums.h"
#include "recordset/Error.h"
#include "recordset/IntegerCells.h"
#include "recordset/RowTable.h"
#include "recordset/TextPool.h"

#include <QByteArray>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace {

using Int = std::numeric_limits<int32_t>;
using Long = std::numeric_limits<int64_t>;

// A result whose rows are given as variants: a null variant reads as NULL.
class ListCursor : public rec::ResultCursor
{
public:
    ListCursor(std::vector<rec::ColumnInfo> columns, std::vector<std::vector<QVariant>> rows)
        : columns_(std::move(columns))
        , rows_(std::move(rows))
    { }

    int columnCount() const override { return int(columns_.size()); }
    const rec::ColumnInfo& column(int index) const override { return columns_[size_t(index)]; }
    bool next() override
    {
        if (row_ + 1 >= long(rows_.size()))
            return false;
        ++row_;
        for (size_t i = 0; i < columns_.size(); ++i)
            utf8_[i] = cell(int(i)).toString().toUtf8();
        return true;
    }
    bool isNull(int column) const override { return cell(column).isNull(); }
    qint64 integer(int column) const override { return cell(column).toLongLong(); }
    double real(int column) const override { return cell(column).toDouble(); }
    QByteArrayView text(int column) const override { return utf8_[size_t(column)]; }
    QVariant value(int column) const override { return cell(column); }

private:
    const QVariant& cell(int column) const { return rows_[size_t(row_)][size_t(column)]; }

    std::vector<rec::ColumnInfo> columns_;
    std::vector<std::vector<QVariant>> rows_;
    std::vector<QByteArray> utf8_ = std::vector<QByteArray>(columns_.size());
    long row_ = -1;
};

// Integer cells read back exactly whichever value first needs more than four
// bytes, and whether it comes while loading or by a later edit.
TEST(IntegerCells, ValuesReadBackAcrossTheWidening)
{
    const std::vector<std::vector<int64_t>> cases = {
        { 0, 1, -1, Int::max(), Int::min() },
        { 5, int64_t(Int::max()) + 1, 7, Int::min() },
        { Int::min(), int64_t(Int::min()) - 1, 3 },
        { Long::max(), Long::min(), 0 },
        { Long::max() - 1, Long::max(), Long::min() },
        { Long::min(), Long::min() + 1, Long::max() },
        { 1, 2, 3, 10, 4 },
        { 7, 7, 7, -7 },
        { 0, 127, -128, 128 },
        { -5, 32762, -32773, 32763 },
    };
    for (const std::vector<int64_t>& values : cases) {
        SCOPED_TRACE(values[1]);
        rec::IntegerCells cells;
        cells.reserveToLoad(2);
        for (int64_t value : values)
            cells.push_back(value);
        for (size_t row = 0; row < values.size(); ++row)
            EXPECT_EQ(cells.at(uint32_t(row)), values[row]) << row;

        rec::IntegerCells edited;
        for (size_t row = 0; row < values.size(); ++row)
            edited.push_back(0);
        for (size_t row = values.size(); row-- > 0;)
            edited.set(uint32_t(row), values[row]);
        for (size_t row = 0; row < values.size(); ++row)
            EXPECT_EQ(edited.at(uint32_t(row)), values[row]) << row;
    }
}

// The largest cell of a range leaves out exactly the cells marked and those
// outside the range: in words with no mark (read in one sweep) and with some,
// where a marked cell may hold the largest value; nothing comes back when every
// cell is marked.
TEST(IntegerCells, LargestLeavesOutTheMarkedCells)
{
    struct Case
    {
        const char* what;
        std::vector<int64_t> values; // cell i holds values[i % size] until set
        uint32_t begin;
        uint32_t end;
        std::vector<uint32_t> marked;
        std::vector<std::pair<uint32_t, int64_t>> set;
        std::optional<int64_t> expected;
    };
    std::vector<uint32_t> everyCell(70);
    for (uint32_t i = 0; i < 70; ++i)
        everyCell[i] = i;
    const std::vector<Case> cases = {
        { "no cells", { 1 }, 0, 0, {}, {}, std::nullopt },
        { "every cell marked", { 9 }, 0, 70, everyCell, {}, std::nullopt },
        { "only negative values", { -7, -3, -9 }, 0, 200, {}, {}, -3 },
        { "largest in the last, short word", { 1, 2 }, 0, 130, {}, { { 129, 500 } }, 500 },
        { "largest marked, next one in its word", { 4 }, 0, 128, { 70 },
            { { 70, 1000 }, { 71, 999 } }, 999 },
        { "largest marked, next one in an unmarked word", { 4 }, 0, 192, { 3 },
            { { 3, 1000 }, { 150, 998 } }, 998 },
        { "larger ones just outside a range within one word", { 4 }, 65, 70, { 66 },
            { { 64, 1000 }, { 66, 999 }, { 69, 5 }, { 70, 1000 } }, 5 },
        { "a range from inside a word to inside another", { 4 }, 70, 200, { 71 },
            { { 69, 1000 }, { 71, 999 }, { 199, 7 }, { 200, 1000 } }, 7 },
        { "wide values", { 5, int64_t(Int::max()) + 7, -1 }, 0, 100, { 1 }, {},
            int64_t(Int::max()) + 7 },
        { "the smallest value only", { Long::min() }, 0, 64, {}, {}, Long::min() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const uint32_t count = c.end + 64;
        rec::IntegerCells cells;
        for (uint32_t i = 0; i < count; ++i)
            cells.push_back(c.values[i % c.values.size()]);
        for (const auto& [cell, value] : c.set)
            cells.set(cell, value);
        std::vector<uint64_t> skipped(count / 64 + 1, 0);
        for (uint32_t cell : c.marked)
            skipped[cell / 64] |= uint64_t(1) << (cell % 64);
        EXPECT_EQ(cells.largest(c.begin, c.end, skipped), c.expected);
    }

    // Keys counting up keep no cells: the last one left in is the largest.
    rec::IntegerCells keys;
    for (int64_t key = 1; key <= 200; ++key)
        keys.push_back(key);
    ASSERT_EQ(keys.width(), 0);
    const std::vector<uint64_t> lastTwoMarked { 0, 0, 0, uint64_t(3) << (198 % 64) };
    EXPECT_EQ(keys.largest(0, 200, lastTwoMarked), 198);
    EXPECT_EQ(keys.largest(0, 150, {}), 150);
}

// Cells take the fewest bytes that hold their distances from the first value (or
// from the first value plus the row number), none while they count up by one from
// it or repeat it; rows added or edited later widen them only as far as their
// values need.
TEST(IntegerCells, CellsTakeTheFewestBytesTheirValuesNeed)
{
    struct Case
    {
        std::vector<int64_t> values;
        int width;
    };
    // Ids handed out one a row, with a few rows sharing the id of the row before.
    std::vector<int64_t> ids;
    for (int64_t row = 0; row < 1000; ++row)
        ids.push_back(row - row / 300);
    const Case cases[] = {
        { ids, 1 },
        { { 1, 2, 3, 4, 5 }, 0 },
        { { 4000, 4000, 4000 }, 0 },
        { { Long::max() - 2, Long::max() - 1, Long::max() }, 0 },
        { { Long::max(), Long::max() }, 0 },
        { { 1, 2, 3, 5 }, 1 },
        { { 1, 1, 2, 2, 127 }, 1 },
        { { 0, -128, 127 }, 1 },
        { { 1, 1, 2500, 1 }, 2 },
        { { 5, 5, 205 }, 2 },
        { { 0, 0, -32769 }, 3 },
        { { 0, 0, (1 << 23) + 2 }, 4 },
        { { 10, int64_t(Int::max()) + 10, int64_t(Int::min()) + 10 }, 4 },
        { { 0, 0, int64_t(1) << 40 }, 6 },
        { { 0, 0, Long::max() / 2 }, 8 },
        { { Long::min(), Long::max() }, 8 },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.values.back());
        rec::IntegerCells cells;
        cells.reserveToLoad(test.values.size());
        for (int64_t value : test.values)
            cells.push_back(value);
        EXPECT_EQ(cells.width(), test.width);
        for (size_t row = 0; row < test.values.size(); ++row)
            EXPECT_EQ(cells.at(uint32_t(row)), test.values[row]) << row;
    }

    // A counting column stays without cells while rows added go on counting.
    rec::IntegerCells keys;
    for (int64_t key = 1; key <= 100; ++key)
        keys.push_back(key);
    keys.giveBackUnused();
    keys.push_back(101);
    EXPECT_EQ(keys.width(), 0);
    keys.set(50, 50 + 1000);
    EXPECT_EQ(keys.width(), 2);
    keys.push_back(90000);
    EXPECT_EQ(keys.width(), 3);
    for (uint32_t row = 0; row < 101; ++row)
        EXPECT_EQ(keys.at(row), row == 50 ? 1050 : int64_t(row) + 1) << row;
    EXPECT_EQ(keys.at(101), 90000);
}

// A text equal to the one just interned shares its id, also in a column that has
// stopped looking further back; a text interned after edits appended others
// (moving the arena) is still matched against the right bytes.
TEST(TextPool, ARepeatOfThePreviousTextSharesItsIdAlways)
{
    rec::TextPool pool;
    pool.expect(40000);
    for (int i = 0; i < 30000; ++i) {
        const QByteArray name = "n" + QByteArray::number(i);
        const uint32_t id = pool.intern(name);
        ASSERT_EQ(pool.intern(name), id) << i;
        ASSERT_EQ(pool.at(id), name);
    }
    const uint32_t last = pool.intern("n29999");
    for (int i = 0; i < 5000; ++i)
        pool.append(QByteArray(100, 'e'));
    EXPECT_EQ(pool.intern("n29999"), last);
    EXPECT_NE(pool.intern("n29998"), last);
    EXPECT_EQ(pool.at(pool.intern("n29999")), QByteArrayView("n29999"));
}

// Long texts (paths) that repeat only once many of them have been seen still end
// up stored once each; short texts that hardly repeat are no longer looked up.
TEST(TextPool, LongTextsKeepBeingLookedUpPastTheSample)
{
    struct Case
    {
        QByteArray prefix;
        bool shared;
    };
    for (const Case& c : { Case { "D:\\SOME\\LONGER\\FOLDER\\", true }, Case { "n", false } }) {
        SCOPED_TRACE(c.prefix.constData());
        rec::TextPool pool;
        pool.expect(60000);
        std::vector<uint32_t> ids;
        for (int i = 0; i < 30000; ++i)
            ids.push_back(pool.intern(c.prefix + QByteArray::number(i)));
        for (int i = 0; i < 30000; ++i) {
            const QByteArray text = c.prefix + QByteArray::number(i);
            const uint32_t id = pool.intern(text);
            ASSERT_EQ(pool.at(id), text);
            ASSERT_EQ(id == ids[size_t(i)], c.shared) << i;
        }
        pool.finishLoading();
        EXPECT_EQ(pool.size(), c.shared ? 30000u : 60000u);
    }
}

class RowStorage : public ::testing::Test
{
protected:
    static std::vector<rec::ColumnInfo> columns()
    {
        std::vector<rec::ColumnInfo> infos(3);
        infos[0].name = QStringLiteral("key");
        infos[0].type = rec::TypeInteger;
        infos[1].name = QStringLiteral("name");
        infos[1].type = rec::TypeVarWChar;
        infos[2].name = QStringLiteral("path");
        infos[2].type = rec::TypeVarWChar;
        return infos;
    }

    // Enough rows to fill several batches of the reading and to pass the sample
    // after which a column of short texts stops looking for repeats. Rows of one
    // folder come together; some cells are NULL, some empty, some long, some not
    // ASCII, and the same texts turn up in both text columns.
    static std::vector<std::vector<QVariant>> sampleRows()
    {
        const QString longText = QString(5000, QLatin1Char('x')) + QStringLiteral("ß");
        std::vector<std::vector<QVariant>> rows;
        for (int i = 0; i < 40000; ++i) {
            QVariant key = qint64(i);
            if (i == 20000)
                key = qint64(Int::max()) + 5;
            QVariant name = QStringLiteral("n%1").arg(i);
            QVariant path = QStringLiteral("D:\\FOLDER%1").arg(i / 7);
            switch (i % 11) {
            case 1:
                name = QVariant();
                path = QString();
                break;
            case 2:
                name = QString(QLatin1String(""));
                path = QVariant();
                break;
            case 3:
                name = path;
                break;
            case 4:
                name = QStringLiteral("Ärger ✓");
                path = longText;
                break;
            default:
                break;
            }
            if (i % 13 == 0)
                key = QVariant();
            rows.push_back({ key, name, path });
        }
        return rows;
    }

    void SetUp() override
    {
        rows_ = sampleRows();
        ListCursor cursor(columns(), rows_);
        table_.load(cursor, {}, uint32_t(rows_.size()));
    }

    void expectRowsAsGiven() const
    {
        ASSERT_EQ(table_.rowCount(), rows_.size());
        for (uint32_t row = 0; row < table_.rowCount(); ++row) {
            for (int column = 0; column < 3; ++column) {
                const QVariant& given = rows_[row][size_t(column)];
                const QVariant stored = table_.value(row, column);
                ASSERT_EQ(stored.isNull(), given.isNull()) << row << ' ' << column;
                if (column == 0)
                    ASSERT_EQ(stored.toLongLong(), given.toLongLong()) << row;
                else
                    ASSERT_EQ(stored.toString(), given.toString()) << row << ' ' << column;
            }
        }
    }

    std::vector<std::vector<QVariant>> rows_;
    rec::RowTable table_;
};

TEST_F(RowStorage, EveryCellReadsBackAsRead)
{
    expectRowsAsGiven();
}

// Rows sharing a text keep it when one of them is edited; rows added after
// the load, sharing texts with the last rows read, read back as given too.
TEST_F(RowStorage, EditsAndNewRowsLeaveSharedTextsAlone)
{
    // Rows 5 and 6 are in the same folder, so they share the path's storage.
    ASSERT_EQ(table_.column(2).textId(5), table_.column(2).textId(6));
    table_.setValue(5, 2, QStringLiteral("E:\\ELSEWHERE"));
    rows_[5][2] = QStringLiteral("E:\\ELSEWHERE");
    table_.setValue(6, 1, QVariant());
    rows_[6][1] = QVariant();
    table_.setValue(7, 0, qint64(Long::min()));
    rows_[7][0] = qint64(Long::min());

    const std::vector<QVariant> last = rows_.back();
    for (const std::vector<QVariant>& added :
        { last, last, std::vector<QVariant> { QVariant(), QVariant(), QVariant() } }) {
        table_.appendConvertedRow(added);
        rows_.push_back(added);
    }
    expectRowsAsGiven();
}

} // namespace

namespace {

// Paths read in scattered order, many more of them than a lookup table that stays
// in the cache holds: each is stored once, and every row reads its own back,
// through the announcements that work out each text's hash ahead of its lookup.
TEST(RowStorageOfManyPaths, EachPathIsStoredOnceAndEveryRowReadsItsOwn)
{
    constexpr int Paths = 120000;
    constexpr int Rows = 2 * Paths + 5000;
    std::vector<rec::ColumnInfo> infos(2);
    infos[0].name = QStringLiteral("name");
    infos[0].type = rec::TypeVarWChar;
    infos[1].name = QStringLiteral("path");
    infos[1].type = rec::TypeVarWChar;
    auto pathOf = [](int row) {
        return QStringLiteral("D:\\FOLDER%1\\SUB%2").arg(row * 7919 % Paths).arg(row % 3);
    };
    std::vector<std::vector<QVariant>> rows;
    for (int row = 0; row < Rows; ++row)
        rows.push_back({ QStringLiteral("n%1").arg(row % 50), pathOf(row) });
    ListCursor cursor(infos, rows);
    rec::RowTable table;
    table.load(cursor, {}, Rows);

    std::map<QString, uint32_t> idOfPath;
    for (uint32_t row = 0; row < table.rowCount(); ++row) {
        const QString path = pathOf(int(row));
        ASSERT_EQ(table.value(row, 1).toString(), path) << row;
        ASSERT_EQ(table.value(row, 0).toString(), QStringLiteral("n%1").arg(row % 50)) << row;
        const auto [known, added] = idOfPath.emplace(path, table.column(1).textId(row));
        ASSERT_EQ(known->second, table.column(1).textId(row)) << row;
    }
    EXPECT_EQ(table.column(1).pool().size(), idOfPath.size());
}

} // namespace
