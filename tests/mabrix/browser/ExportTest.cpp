/*
 * Tests the two export commands of LibraryCommands on the sample library of BrowserRig. CSV and
 * formatted text each ask for a file with their own filter, then write a header line and one line
 * per row. Rows follow the current filter and sort, columns follow the header's visual order, and
 * the cdtitleid column is written as the disc title, such as Disc Two. A cancelled save writes
 * nothing; a failed write shows one error box naming the path and its cause and leaves no file; an
 * existing file is replaced whole.
 */
#include "BrowserRig.h"
#include "FileSizeCap.h"

#include <QFile>
#include <cerrno>
#include <cstring>

namespace {

using browsertest::BrowserRig;
using Kind = dlg::ScriptedDialogs::Kind;

const QString Name = QStringLiteral("software name");

class ExportTest : public ::testing::Test
{
protected:
    void SetUp() override { rig.open(); }

    QString target(const QString& name) const { return rig.folder.filePath(name); }

    // Lines are split on CRLF and the empty piece after the last line ending is dropped:
    // "a\r\nb\r\n" gives a and b. A file with bare LF endings would come back as one line.
    static QStringList linesOf(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return { QStringLiteral("<cannot read %1>").arg(path) };
        QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    void exportCsvTo(const QString& path)
    {
        rig.dialogs.chooseFile(path);
        rig.commands.ExportCSV();
        // No queued reply may be left, which means the command asked for a file and took the
        // chosen one.
        EXPECT_EQ(rig.dialogs.pendingReplies(), 0);
    }

    void filterNamesTo(const QString& path)
    {
        // With a Path cell current, the typed text filters on Path: /cd/p leaves rows 6 and 7, as
        // the filtered test expects.
        rig.clickCell(0, QStringLiteral("Path"));
        rig.dialogs.typeText(path);
        rig.commands.Filter();
    }

    BrowserRig rig;
};

TEST_F(ExportTest, EachButtonAsksWithItsFilterAndWritesItsKind)
{
    const struct
    {
        // A pointer to member lets both commands run through the same loop.
        void (LibraryCommands::*command)();
        const char* filter;
        const char* file;
        const char* secondLine;
    } cases[] = {
        { &LibraryCommands::ExportCSV, "Comma Separated Value (*.csv)|*.csv", "out.csv",
            "5,Disc Two,it's,/cd/q" },
        { &LibraryCommands::ExportText, "Text Files with formatting (*.txt)|*.txt", "out.txt",
            "5\tDisc Two\tit's\t/cd/q" },
    };
    // Filtering on /cd/q leaves only row 5, so each file holds a header and one data line. The
    // name it's checks that the quote is written as it is.
    filterNamesTo(QStringLiteral("/cd/q"));
    for (const auto& c : cases) {
        // Clearing first makes shown()[0] the save box of this command.
        rig.dialogs.clear();
        rig.dialogs.chooseFile(target(QLatin1String(c.file)));
        (rig.commands.*c.command)();

        ASSERT_EQ(rig.dialogs.shown().size(), 1);
        EXPECT_EQ(rig.dialogs.shown()[0].kind, Kind::SaveFile);
        EXPECT_EQ(rig.dialogs.shown()[0].filter, QLatin1String(c.filter));
        const QStringList lines = linesOf(target(QLatin1String(c.file)));
        ASSERT_EQ(lines.size(), 2) << c.file;
        EXPECT_EQ(lines[1], QLatin1String(c.secondLine));
    }
}

TEST_F(ExportTest, AfterAFilterOnlyThePassingRowsAreWritten)
{
    filterNamesTo(QStringLiteral("/cd/p"));
    exportCsvTo(target(QStringLiteral("filtered.csv")));

    EXPECT_EQ(linesOf(target(QStringLiteral("filtered.csv"))),
        (QStringList { QStringLiteral("SoftwareID,cdtitleid,software name,Path"),
            QStringLiteral("6,Disc Two,50%off,/cd/p"),
            QStringLiteral("7,Disc Two,50xoff,/cd/p") }));
}

TEST_F(ExportTest, AfterASortTheRowsFollowTheGridsOrder)
{
    rig.clickCell(0, Name);
    rig.commands.Sort();
    exportCsvTo(target(QStringLiteral("sorted.csv")));

    const QStringList lines = linesOf(target(QStringLiteral("sorted.csv")));
    ASSERT_EQ(lines.size(), browsertest::sampleRows.size() + 1);
    for (int row = 1; row < lines.size(); ++row)
        EXPECT_EQ(lines[row].section(u',', 2, 2), rig.grid.TextMatrix(row, rig.column(Name)));
    EXPECT_EQ(lines[1], QStringLiteral("6,Disc Two,50%off,/cd/p"));
}

TEST_F(ExportTest, AfterAColumnMoveTheColumnsFollowTheNewOrder)
{
    // Moving the visual section changes only the view order, and the export must follow it in the
    // header and the data alike.
    rig.grid.horizontalHeader()->moveSection(3, 0); // Path to the front
    filterNamesTo(QStringLiteral("/cd/a"));
    exportCsvTo(target(QStringLiteral("moved.csv")));

    EXPECT_EQ(linesOf(target(QStringLiteral("moved.csv"))),
        (QStringList { QStringLiteral("Path,SoftwareID,cdtitleid,software name"),
            QStringLiteral("/cd/a,1,Disc One,Setup") }));
}

TEST_F(ExportTest, CancelWritesNothingEvenAfterAnEarlierExport)
{
    const QString earlier = target(QStringLiteral("earlier.csv"));
    exportCsvTo(earlier);
    const QStringList before = linesOf(earlier);
    filterNamesTo(QStringLiteral("/cd/p"));

    // Each command gets its own cancel reply, after a filter that would otherwise have changed the
    // output.
    for (auto command : { &LibraryCommands::ExportCSV, &LibraryCommands::ExportText }) {
        rig.dialogs.cancelSave();
        (rig.commands.*command)();
    }

    EXPECT_EQ(linesOf(earlier), before);
    // Only earlier.csv may exist: neither cancelled command may create a file.
    EXPECT_EQ(QDir(rig.folder.path())
                  .entryList({ QStringLiteral("*.csv"), QStringLiteral("*.txt") }, QDir::Files),
        QStringList { QStringLiteral("earlier.csv") });
}

// Runs as root too: a path below a regular file cannot be written by anyone.
TEST_F(ExportTest, UnwritableTargetIsReportedAndLeavesNoFile)
{
    const QString blocker = target(QStringLiteral("plain-file"));
    {
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // A path below a regular file cannot be opened by any user, so the failure does not depend on
    // permissions.
    const QString path = blocker + QStringLiteral("/library.csv");
    rig.dialogs.chooseFile(path);
    // The queued OK answers the error box the command shows.
    rig.dialogs.pressButton(dlg::Answer::Ok);

    rig.commands.ExportCSV();

    // Two boxes are expected: the save dialog, then the error message.
    ASSERT_EQ(rig.dialogs.shown().size(), 2);
    const auto& box = rig.dialogs.shown()[1];
    EXPECT_EQ(box.kind, Kind::Message);
    EXPECT_TRUE(box.prompt.contains(path)) << qPrintable(box.prompt);
    EXPECT_TRUE(box.prompt.startsWith(QStringLiteral("Error Number "))) << qPrintable(box.prompt);
    EXPECT_EQ(box.icon, dlg::Icon::Exclamation);
    EXPECT_FALSE(QFile::exists(path));
    // Only the blocker and the library may remain; names are compared ignoring case.
    EXPECT_EQ(QDir(rig.folder.path()).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase),
        (QStringList { QStringLiteral("plain-file"), QStringLiteral("Software Library.mdb") }));
}

// The process may write no file past a few bytes, as a full disk allows no
// more: the box names that cause, not the cancelled write that follows it, both
// for a short export (its bytes leave Qt's buffer at the end) and a long one
// (written in blocks as it goes). The limit holds for root too.
TEST_F(ExportTest, FailedWriteIsReportedByItsCause)
{
    // The rows added to the table stay for the next pass, so the second pass exports 13 + 5000 =
    // 5013 rows.
    for (const int extraRows : { 0, 5000 }) {
        SCOPED_TRACE(extraRows);
        if (extraRows) {
            // The recursive query counts i from 1 to 5000 and inserts 'program i' in '/cd/folder
            // i' on disc 1. Refresh reloads the recordset so the export sees the new rows.
            mabrixtest::execute(rig.library,
                QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                               "WHERE i < %1) INSERT INTO Softwares (cdtitleid, \"software name\", "
                               "Path) SELECT 1, 'program ' || i, '/cd/folder ' || i FROM n")
                    .arg(extraRows));
            rig.data.Refresh();
        }
        const QString path = target(QStringLiteral("library.csv"));
        rig.dialogs.clear();
        rig.dialogs.chooseFile(path);
        rig.dialogs.pressButton(dlg::Answer::Ok);

        {
            // The 16-byte cap holds only inside this block, so reading the results and the next
            // pass run without it.
            const zvtest::FileSizeCap fullDisk(16);
            ASSERT_TRUE(fullDisk.applied());
            rig.commands.ExportCSV();
        }

        ASSERT_EQ(rig.dialogs.shown().size(), 2);
        const QString prompt = rig.dialogs.shown()[1].prompt;
        // The prompt must carry the system's text for EFBIG as its cause, and no word of the write
        // being canceled.
        EXPECT_TRUE(prompt.contains(QString::fromLocal8Bit(std::strerror(EFBIG))))
            << qPrintable(prompt);
        EXPECT_FALSE(prompt.contains(QStringLiteral("canceled"))) << qPrintable(prompt);
        EXPECT_FALSE(QFile::exists(path));
    }
}

TEST_F(ExportTest, ChosenExistingFileIsReplacedWhole)
{
    const QString path = target(QStringLiteral("old.txt"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // 100000 bytes of 'z' is far longer than the new export, so any tail left over from the
        // old file would show as an extra line.
        file.write(QByteArray(100000, 'z'));
    }
    filterNamesTo(QStringLiteral("/cd/a"));
    rig.dialogs.chooseFile(path);

    rig.commands.ExportText();

    EXPECT_EQ(linesOf(path),
        (QStringList { QStringLiteral("SoftwareID\tcdtitleid\tsoftware name\tPath"),
            QStringLiteral("1\tDisc One\tSetup\t/cd/a") }));
}

} // namespace
