/*
 * Checks GridTextWriter in two layers. First, the static encodeCell rule is checked for one cell
 * in comma and tab output. Second, a writer bound to a device is checked: it takes cells and row
 * ends and writes UTF-8 lines ending in CR LF. It also hands data to the device in blocks while
 * rows keep coming, and finish reports whether the device took everything.
 */
#include "widgets/GridTextWriter.h"

#include <QBuffer>
#include <gtest/gtest.h>

using wdg::ExportKind;
using wdg::GridTextWriter;

namespace {

// One cell text, the text expected for each export kind, and a label for failure messages.
struct CellCase
{
    const char* what;
    QString text;
    QString csv;
    QString tsv;
};

class CellEncoding : public testing::TestWithParam<CellCase>
{
};

TEST_P(CellEncoding, EncodesForEachKind)
{
    const CellCase& cell = GetParam();
    EXPECT_EQ(GridTextWriter::encodeCell(cell.text, ExportKind::CommaSeparated), cell.csv)
        << cell.what;
    EXPECT_EQ(GridTextWriter::encodeCell(cell.text, ExportKind::TabSeparated), cell.tsv)
        << cell.what;
}

// Comma output quotes a cell holding a comma, quote, CR or LF and doubles inner quotes. Tab output
// never quotes, but turns a tab, LF, CR or CR LF into one blank. Parameters are named by index
// because the labels hold spaces.
INSTANTIATE_TEST_SUITE_P(Cases, CellEncoding,
    testing::Values(CellCase { "plain text stays", "SETUP", "SETUP", "SETUP" },
        CellCase { "empty cell", "", "", "" },
        CellCase { "comma is quoted", "a,b", "\"a,b\"", "a,b" },
        CellCase { "quotes are doubled", "say \"hi\"", "\"say \"\"hi\"\"\"", "say \"hi\"" },
        CellCase { "line feed is quoted", "one\ntwo", "\"one\ntwo\"", "one two" },
        CellCase { "CR LF is quoted and one blank in tab text", "one\r\ntwo", "\"one\r\ntwo\"",
            "one two" },
        CellCase { "lone CR is quoted", "one\rtwo", "\"one\rtwo\"", "one two" },
        CellCase { "tab needs no quotes but is flattened", "a\tb", "a\tb", "a b" },
        CellCase { "blanks at the ends are kept", " x ", " x ", " x " }),
    [](const testing::TestParamInfo<CellCase>& info) { return std::to_string(info.index); });

TEST(GridTextWriter, WritesRowsAsUtf8WithCrLf)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    GridTextWriter writer(out, ExportKind::CommaSeparated);
    for (const QString& cell : { QStringLiteral("id"), QStringLiteral("name") })
        writer.writeCell(cell);
    writer.endRow();
    for (const QString& cell : { QStringLiteral("1"), QString::fromUtf8("Ärger, \"groß\"") })
        writer.writeCell(cell);
    writer.endRow();
    ASSERT_TRUE(writer.finish());
    // The second cell holds a comma and quotes, so it is wrapped in quotes with each inner quote
    // doubled; its non-ASCII letters appear as their UTF-8 bytes.
    EXPECT_EQ(out.data(), QByteArray("id,name\r\n1,\"\xC3\x84rger, \"\"gro\xC3\x9F\"\"\"\r\n"));
}

TEST(GridTextWriter, StreamsLargeOutputInBlocks)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    GridTextWriter writer(out, ExportKind::TabSeparated);
    const QString cell(100, u'x');
    constexpr qsizetype RowBytes = 100 + 1 + 100 + 2; // two cells, a tab, CR LF
    qsizetype largestBufferedGap = 0;
    for (int row = 0; row < 20000; ++row) {
        const qsizetype before = out.size();
        writer.writeCell(cell);
        writer.writeCell(cell);
        writer.endRow();
        // before is the device size ahead of this row, so (row + 1) * RowBytes - before is what
        // the writer still holds of the rows so far. For example, after row 0 with nothing
        // flushed, the gap is 203.
        largestBufferedGap = qMax(largestBufferedGap, (row + 1) * RowBytes - before);
    }
    // Data reaches the device while rows are still coming, not only at the end.
    EXPECT_GT(out.size(), 0);
    // 20000 rows of 203 bytes are about 4 MB, so a gap always under 1 MiB shows the writer flushed
    // several times before finish.
    EXPECT_LT(largestBufferedGap, 1024 * 1024);
    ASSERT_TRUE(writer.finish());
    // After finish nothing is held back: the device holds exactly 20000 × 203 = 4,060,000 bytes.
    EXPECT_EQ(out.size(), 20000 * RowBytes);
}

TEST(GridTextWriter, ReportsAFailingDevice)
{
    // A buffer opened read-only rejects writes. The test only requires that finish reports the
    // failure, not writeCell or endRow.
    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    GridTextWriter writer(readOnly, ExportKind::CommaSeparated);
    writer.writeCell("x");
    writer.endRow();
    EXPECT_FALSE(writer.finish());
}

} // namespace
