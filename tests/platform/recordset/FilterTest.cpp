/*
 * Exercises the criteria grammar shared by setFilter and Find, and the sort grammar of setSort, on
 * the fixture's library rows. Criteria take bracketed or bare field names, comparison operators,
 * LIKE patterns with * and % wildcards, AND and OR with parentheses, quoted text, #dates# and
 * NULL. Bad text is refused with InvalidExpression, whose description names the problem and its
 * position, counted from 1. Results are read through names(), RecordCount and valueAt. The tests
 * check that filter and sort combine, that a refused text leaves the previous state in force, that
 * quoted text is read as a value of the field's kind, and that Find saves a pending row before
 * searching.
 */
#include "LibraryRecordset.h"
#include "ScopedLocale.h"
#include "recordset/Error.h"

using namespace rec;

using FilterTest = LibraryRecordset;

TEST_F(FilterTest, AcceptedTextsSelectTheRowsThatMeetThem)
{
    open();
    struct Case
    {
        const char* text;
        QStringList expected;
    };
    // Text comparison ignores case, including non-ASCII letters, so 'ärger' finds "Ärger". In
    // LIKE, '_' is an ordinary character, which is why 'zipxit' finds nothing, and a doubled quote
    // stands for one quote. A quoted '2' against cdtitleid compares as the number 2, while LIKE on
    // a number matches its text. AND binds tighter than OR, so the unparenthesised case adds only
    // INSTALL to the cdtitleid 1 rows.
    const QList<Case> cases {
        { "[software name]='setup'", { "Setup", "setup" } },
        { "[software name] = 'SETUP'", { "Setup", "setup" } },
        { "[software name] LIKE '*UP'", { "Setup", "setup" } },
        { "[software name] like 'set*'", { "Setup", "setup" } },
        { "[software name] LIKE '%ad%'", { "readme" } },
        { "[software name] LIKE 'a*o*n'", { "Autorun" } },
        { "[software name] LIKE '*'",
            { "Setup", "readme", "INSTALL", "setup", "zip_it", "Ärger", "o'brien", "Autorun" } },
        { "[software name] LIKE 'zip_it'", { "zip_it" } },
        { "[software name] LIKE 'zipxit'", {} },
        { "[software name] LIKE '*ä*'", { "Ärger" } },
        { "[software name] = 'ärger'", { "Ärger" } },
        { "[software name] = 'o''brien'", { "o'brien" } },
        { "[software name] < 'b'", { "Autorun" } },
        { "[software name] >= 'S'", { "Setup", "setup", "zip_it", "Ärger" } },
        { "[software name] <> 'setup'",
            { "readme", "INSTALL", "zip_it", "Ärger", "o'brien", "Autorun" } },
        { "cdtitleid = 2", { "INSTALL", "setup", "zip_it" } },
        { "cdtitleid = '2'", { "INSTALL", "setup", "zip_it" } },
        { "cdtitleid > 2.5", { "Ärger", "o'brien", "Autorun" } },
        { "[cdtitleid] <= -1", {} },
        { "cdtitleid LIKE '1*'", { "Setup", "readme" } },
        { "cdtitleid = 1 AND Path = 'D:\\DOCS'", { "readme" } },
        { "cdtitleid = 1 OR [software name] LIKE 'a*'", { "Setup", "readme", "Autorun" } },
        { "cdtitleid = 3 AND ([software name] LIKE 'a*' OR [software name] LIKE 'o*')",
            { "o'brien", "Autorun" } },
        { "(cdtitleid = 1) OR cdtitleid = 2 AND Path = 'E:\\'", { "Setup", "readme", "INSTALL" } },
        { "  path   =   'f:\\'  ", { "Ärger", "o'brien", "Autorun" } },
        { "Path = NULL", {} },
        { "Path <> NULL AND cdtitleid = 1", { "Setup", "readme" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        recordset_->setFilter(QString::fromUtf8(c.text));
        EXPECT_EQ(names(), c.expected);
        // Filter() returns the text exactly as given, spaces included.
        EXPECT_EQ(recordset_->Filter(), QString::fromUtf8(c.text));
    }
    // An empty text clears the filter and brings back all 8 rows.
    recordset_->setFilter(QString());
    EXPECT_EQ(recordset_->RecordCount(), 8);
    EXPECT_TRUE(recordset_->Filter().isEmpty());
}

TEST_F(FilterTest, RejectedTextsNameTheProblemAndItsPosition)
{
    open();
    struct Case
    {
        const char* text;
        const char* problem;
        int position;
    };
    // A position points at the first character of the offending token. For example, in "[software
    // name] = 'x" the quote opens at 19. The bare name "software" ends at its space, so "name" at
    // 10 is where an operator was expected.
    const QList<Case> cases {
        { "[software name = 'x'", "no closing ']'", 1 },
        { "[software name] = 'x", "no closing quote", 19 },
        { "[software name] 'x'", "expected an operator", 17 },
        { "[software name] =", "expected a value", 18 },
        { "[software name] = x", "expected a value", 19 },
        { "software name = 'x'", "expected an operator", 10 },
        { "[nothing] = 'x'", "no field named 'nothing'", 1 },
        { "cdtitleid = 1 AND", "expected a field name", 18 },
        { "cdtitleid = 1 cdtitleid = 2", "expected AND, OR or the end", 15 },
        { "(cdtitleid = 1", "expected ')'", 15 },
        { "cdtitleid = 1)", "expected AND, OR or the end", 14 },
        { "[] = 'x'", "field name in brackets is empty", 1 },
        { "cdtitleid = #2024-13-45#", "is not a date", 13 },
        { "cdtitleid = #2024-01-01", "no closing '#'", 13 },
        { "cdtitleid LIKE 5", "LIKE needs a pattern", 11 },
        { "cdtitleid < NULL", "NULL can only be compared", 13 },
        { "cdtitleid ! 1", "the character '!'", 11 },
        { "", "the text is empty", 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            recordset_->setFilter(QString::fromUtf8(c.text));
            // An empty text may be taken as clearing the filter. Only when it is refused must the
            // message and position match.
            if (*c.text)
                ADD_FAILURE() << "accepted";
        } catch (const Error& error) {
            EXPECT_EQ(error.number(), Error::InvalidExpression);
            EXPECT_TRUE(error.description().contains(QString::fromUtf8(c.problem)))
                << error.description().toStdString();
            EXPECT_TRUE(
                error.description().contains(QStringLiteral("position %1:").arg(c.position)))
                << error.description().toStdString();
        }
    }
    // A rejected text leaves the previous filter in force.
    recordset_->setFilter(QStringLiteral("cdtitleid = 1"));
    // After the refusal, the earlier filter's 2 rows and its text remain.
    EXPECT_THROW(recordset_->setFilter(QStringLiteral("cdtitleid =")), Error);
    EXPECT_EQ(recordset_->RecordCount(), 2);
    EXPECT_EQ(recordset_->Filter(), QStringLiteral("cdtitleid = 1"));
}

TEST_F(FilterTest, FindCriteriaAreCheckedByTheSameGrammar)
{
    open();
    try {
        recordset_->Find(QStringLiteral("[software name] LIKE '*x"), 1);
        ADD_FAILURE() << "accepted";
    } catch (const Error& error) {
        // Find reports the same position as setFilter would: 22 is the unclosed quote. The prefix
        // names Find criteria, not a filter.
        EXPECT_TRUE(error.description().startsWith(
            QStringLiteral("Find criteria is not valid at position 22")))
            << error.description().toStdString();
    }
    // A refused Find leaves the cursor where it was, on row 1.
    EXPECT_EQ(recordset_->AbsolutePosition(), 1);
}

TEST_F(FilterTest, FilterGoesToTheFirstRowAndAnEmptyResultIsAtBothEnds)
{
    open();
    recordset_->MoveLast();
    // Setting a filter moves to the first matching row, even from the last row of the unfiltered
    // set.
    recordset_->setFilter(QStringLiteral("cdtitleid = 2"));
    EXPECT_EQ(recordset_->AbsolutePosition(), 1);
    EXPECT_EQ(currentName(), QStringLiteral("INSTALL"));
    recordset_->setFilter(QStringLiteral("[software name] = 'software name'"));
    EXPECT_EQ(recordset_->RecordCount(), 0);
    EXPECT_TRUE(recordset_->BOF() && recordset_->EOF());
}

TEST_F(FilterTest, SortIsCaseBlindStableAndKeepsTheCurrentRow)
{
    open();
    recordset_->setAbsolutePosition(3); // INSTALL
    // INSTALL was row 3 in read order and becomes row 2 once sorted, and the cursor follows it.
    // The sort ignores case, so "Setup" and "setup" keep their read order, and "Ärger" sorts after
    // "zip_it".
    recordset_->setSort(QStringLiteral("[software name]"));
    EXPECT_EQ(names(),
        (QStringList {
            "Autorun", "INSTALL", "o'brien", "readme", "Setup", "setup", "zip_it", "Ärger" }));
    EXPECT_EQ(currentName(), QStringLiteral("INSTALL"));
    EXPECT_EQ(recordset_->AbsolutePosition(), 2);

    // Rows are ordered by cdtitleid, highest first, and then by name within each id.
    recordset_->setSort(QStringLiteral("cdtitleid DESC, [software name] ASC"));
    EXPECT_EQ(names(),
        (QStringList {
            "Autorun", "o'brien", "Ärger", "INSTALL", "setup", "zip_it", "readme", "Setup" }));
    // Equal keys keep the order the rows were read in.
    recordset_->setSort(QStringLiteral("Path"));
    EXPECT_EQ(names(),
        (QStringList {
            "Setup", "readme", "INSTALL", "setup", "zip_it", "Ärger", "o'brien", "Autorun" }));
    // Filter and sort combine; clearing the filter keeps the sort.
    recordset_->setSort(QStringLiteral("[software name] desc"));
    recordset_->setFilter(QStringLiteral("cdtitleid <> 3"));
    EXPECT_EQ(names(), (QStringList { "zip_it", "Setup", "setup", "readme", "INSTALL" }));
    recordset_->setFilter(QString());
    // With the filter cleared, the descending name sort still applies, so "Ärger" comes first.
    EXPECT_EQ(names().first(), QStringLiteral("Ärger"));
    // An empty sort text restores read order.
    recordset_->setSort(QString());
    EXPECT_EQ(names().first(), QStringLiteral("Setup"));
}

TEST_F(FilterTest, SortPutsNullsFirstAscendingAndLastDescending)
{
    // Rows 2 and 7 lose their Path and row 5 loses its cdtitleid, giving NULLs in both a text and
    // a number column.
    connection_->Execute(QStringLiteral("UPDATE Softwares SET Path = NULL WHERE ID IN (2, 7)"));
    connection_->Execute(QStringLiteral("UPDATE Softwares SET cdtitleid = NULL WHERE ID = 5"));
    open();
    recordset_->setSort(QStringLiteral("Path"));
    EXPECT_EQ(names().mid(0, 3), (QStringList { "readme", "o'brien", "Setup" }));
    recordset_->setSort(QStringLiteral("Path DESC"));
    // Descending puts the same two NULL-path rows last, after "Setup".
    EXPECT_EQ(names().mid(5), (QStringList { "Setup", "readme", "o'brien" }));
    recordset_->setSort(QStringLiteral("cdtitleid"));
    EXPECT_EQ(names().first(), QStringLiteral("zip_it"));
}

TEST_F(FilterTest, RejectedSortTextsSayWhy)
{
    open();
    // Sort positions count from 1 in the same way: "Path UP" fails at 6, where UP begins, and a
    // trailing comma fails at 6, just past it.
    const QList<std::pair<const char*, const char*>> cases {
        { "[software name", "at position 1: the field name that starts here has no closing ']'" },
        { "nothing", "at position 1: there is no field named 'nothing'" },
        { "Path UP", "at position 6: expected ASC, DESC or ','" },
        { "Path,", "at position 6: expected a field name" },
        { "Path ASC x", "at position 10: expected ',' or the end" },
    };
    for (const auto& [text, message] : cases) {
        try {
            recordset_->setSort(QString::fromUtf8(text));
            ADD_FAILURE() << text << " accepted";
        } catch (const Error& error) {
            EXPECT_EQ(error.number(), Error::InvalidExpression);
            EXPECT_TRUE(error.description().contains(QString::fromUtf8(message)))
                << error.description().toStdString();
        }
    }
}

TEST_F(FilterTest, FindSearchesFromTheStartInEitherDirectionWithoutWrapping)
{
    open();
    const QString criteria = QStringLiteral("[software name] LIKE '*e*'");
    // Rows: 1 Setup, 2 readme, 3 INSTALL, 4 setup, 5 zip_it, 6 Ärger, 7 o'brien, 8 Autorun
    struct Case
    {
        long startPosition;
        long skip;
        int direction;
        QVariant start;
        long expected;
    };
    // skip counts rows passed over before testing begins. Backward from row 4, row 3 (INSTALL) has
    // no e, so the search stops at readme on row 2. From BookmarkLast, row 8 (Autorun) has no e,
    // so a search with no skip finds row 7. With BookmarkFirst and a skip of 1, the search starts
    // at row 2, whatever the current row is.
    const QList<Case> cases {
        { 1, 1, SearchForward, QVariant(), 2 }, // the current row itself is skipped
        { 1, 0, SearchForward, QVariant(), 1 }, // unless nothing is skipped
        { 2, 1, SearchForward, QVariant(), 4 },
        { 7, 1, SearchForward, QVariant(), PosEOF }, // no wrap to the top
        { 8, 1, SearchForward, QVariant(), PosEOF },
        { 4, 1, SearchBackward, QVariant(), 2 },
        { 1, 1, SearchBackward, QVariant(), PosBOF },
        { 5, 1, SearchForward, QVariant(int(BookmarkFirst)), 2 },
        { 1, 0, SearchBackward, QVariant(int(BookmarkLast)), 7 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startPosition);
        // Each case starts from its own position, since the previous Find moved the cursor.
        recordset_->setAbsolutePosition(c.startPosition);
        recordset_->Find(criteria, c.skip, c.direction, c.start);
        EXPECT_EQ(recordset_->AbsolutePosition(), c.expected);
    }
    // From EOF forward nothing more is found, and no error is raised.
    recordset_->Find(criteria, 1);
    // The search ends past the last row and leaves the cursor at EOF.
    EXPECT_TRUE(recordset_->EOF());
}

TEST_F(FilterTest, FindStartsFromABookmarkAndTakesCompoundCriteria)
{
    open();
    recordset_->setAbsolutePosition(2);
    const QVariant mark = recordset_->getBookmark();
    recordset_->MoveLast();
    // The bookmark of row 2 is the start, not the current last row. Skipping one row, the search
    // begins at row 3, INSTALL, which has cdtitleid 2 and a "t".
    recordset_->Find(
        QStringLiteral("cdtitleid = 2 AND [software name] LIKE '*t*'"), 1, SearchForward, mark);
    EXPECT_EQ(currentName(), QStringLiteral("INSTALL"));
    // Without a start, the search skips INSTALL itself and reaches "setup" on row 4.
    recordset_->Find(QStringLiteral("cdtitleid = 2 AND [software name] LIKE '*t*'"), 1);
    EXPECT_EQ(currentName(), QStringLiteral("setup"));
}

TEST_F(FilterTest, FindSavesAPendingRowFirstSoThatItCanBeFound)
{
    struct Case
    {
        const char* what;
        bool adding;
        long skip;
        int direction;
        long expected;
    };
    // An added row is saved as row 9, so with no skip it is found forward or backward. Skipping it
    // forward ends at EOF. The edited row 2 is found in place, and skipping it backward passes row
    // 1, which does not match, to reach BOF.
    const QList<Case> cases {
        { "new row, from itself", true, 0, SearchForward, 9 },
        { "new row, backward from itself", true, 0, SearchBackward, 9 },
        { "new row, skipped", true, 1, SearchForward, PosEOF },
        { "edited row, from itself", false, 0, SearchForward, 2 },
        { "edited row, skipped backward", false, 1, SearchBackward, PosBOF },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        makeLibrary(sampleRows());
        open();
        recordset_->setAbsolutePosition(2);
        if (c.adding) {
            recordset_->AddNew();
            recordset_->Fields(QStringLiteral("cdtitleid")).setValue(4);
            recordset_->Fields(QStringLiteral("Path")).setValue(QStringLiteral("G:\\"));
        }
        recordset_->Fields(QStringLiteral("software name")).setValue(QStringLiteral("newcomer"));
        recordset_->Find(QStringLiteral("[software name] = 'newcomer'"), c.skip, c.direction);
        EXPECT_EQ(recordset_->AbsolutePosition(), c.expected);
        // No edit is pending after Find, and storedRows shows that the row was written.
        EXPECT_EQ(recordset_->EditMode(), EditNone);
        EXPECT_TRUE(storedRows().contains(
            c.adding ? QStringLiteral("newcomer|G:\\") : QStringLiteral("newcomer|D:\\DOCS")));
    }
}

TEST_F(FilterTest, DatesAndBooleansCompareByValueWhateverTheLiteral)
{
    connection_->Execute(
        QStringLiteral("CREATE TABLE Events (id INTEGER PRIMARY KEY, at DATETIME, done YESNO)"));
    connection_->Execute(
        QStringLiteral("INSERT INTO Events (at, done) VALUES ('2024-03-01 09:00:00', 1), "
                       "('2024-03-02', 0), ('2023-12-31 23:59:59', 1), (NULL, NULL)"));
    recordset_->Open(QStringLiteral("Events"), connection_.get(), OpenStatic, LockOptimistic);
    // "#3/1/2024#" is read month-first as March 1, so only the 2023 row is earlier. 'True', 'true'
    // and -1 all compare equal to a true yes/no cell. "= NULL" finds the row whose cells are all
    // null.
    const QList<std::pair<const char*, QList<qlonglong>>> cases {
        { "at > #2024-01-01#", { 1, 2 } },
        { "at < #3/1/2024#", { 3 } },
        { "at = '2024-03-02'", { 2 } },
        { "at >= '2024-03-01 09:00:00'", { 1, 2 } },
        { "done = 'True'", { 1, 3 } },
        { "done = -1", { 1, 3 } },
        { "done <> 'true'", { 2 } },
        { "at = NULL", { 4 } },
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        recordset_->setFilter(QString::fromUtf8(text));
        QList<qlonglong> ids;
        for (long i = 0; i < recordset_->RecordCount(); ++i)
            ids.append(recordset_->valueAt(i, 0).toLongLong());
        EXPECT_EQ(ids, expected);
    }
    recordset_->setFilter(QString());
    // Descending date order puts the March 2 row first and the NULL row last.
    recordset_->setSort(QStringLiteral("at DESC"));
    EXPECT_EQ(recordset_->valueAt(0, 0).toLongLong(), 2);
    EXPECT_EQ(recordset_->valueAt(3, 0).toLongLong(), 4);

    recordset_->MoveLast();
    // A text assigned to a date field is stored as that day, and a separate recordset reads it
    // back as a date.
    recordset_->Fields(QStringLiteral("at")).setValue(QStringLiteral("2025-05-06"));
    recordset_->Update();
    EXPECT_EQ(recordset_->Fields(QStringLiteral("at")).Value().toDateTime(),
        QDate(2025, 5, 6).startOfDay());
    rec::Recordset check;
    check.Open(QStringLiteral("select at from Events where id = 4"), connection_.get());
    EXPECT_EQ(check.Fields(0).Value().toDateTime(), QDate(2025, 5, 6).startOfDay());
}

// A text is compared with a field of numbers or dates as the value it reads as;
// one that reads as none is refused, naming the field, rather than compared as text.
TEST_F(FilterTest, TextsThatReadAsNoValueOfTheirFieldAreRefused)
{
    connection_->Execute(QStringLiteral("CREATE TABLE Stock (id INTEGER PRIMARY KEY, "
                                        "Qty INTEGER, Price CURRENCY, Added DATE)"));
    connection_->Execute(QStringLiteral("INSERT INTO Stock (Qty, Price, Added) VALUES "
                                        "(5, 10.5, '2024-01-15'), (12, 3.25, '2023-06-01')"));
    recordset_->Open(QStringLiteral("Stock"), connection_.get(), OpenStatic, LockReadOnly);
    // Each case gives the criteria and either the ids expected when accepted or the message part
    // expected when refused.
    const struct
    {
        const char* criteria;
        QList<qlonglong> found; // ids, when accepted
        const char* problem; // when refused
    } cases[] = {
        { "Qty > ' 6 '", { 2 }, nullptr },
        { "Price < '4.5'", { 2 }, nullptr },
        { "Added > '2024-01-01'", { 1 }, nullptr },
        { "Qty LIKE '1*'", { 2 }, nullptr },
        { "Qty > 'x'", {}, "field 'Qty' holds numbers, and 'x' is not a number" },
        { "Qty = ''", {}, "field 'Qty' holds numbers, and '' is not a number" },
        { "Qty = 1 OR [Price] >= '1O'", {}, "'1O' is not a number" },
        { "Added < 'soon'", {}, "field 'Added' holds dates, and 'soon' is not a date" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.criteria);
        try {
            recordset_->setFilter(QString::fromUtf8(c.criteria));
            QList<qlonglong> ids;
            for (long i = 0; i < recordset_->RecordCount(); ++i)
                ids.append(recordset_->valueAt(i, 0).toLongLong());
            EXPECT_EQ(ids, c.found);
            EXPECT_EQ(c.problem, nullptr) << "accepted";
        } catch (const Error& error) {
            EXPECT_EQ(error.number(), Error::InvalidExpression);
            ASSERT_NE(c.problem, nullptr) << error.description().toStdString();
            EXPECT_TRUE(error.description().contains(QString::fromUtf8(c.problem)))
                << error.description().toStdString();
        }
        // The filter is cleared so that each case starts from both rows.
        recordset_->setFilter(QString());
    }
    // Find applies the same value check as setFilter.
    EXPECT_THROW(recordset_->Find(QStringLiteral("Price = 'cheap'")), Error);
}

TEST_F(FilterTest, DatesTypedInTheUsersShortFormatFindTheirDay)
{
    connection_->Execute(QStringLiteral("CREATE TABLE Purchases (id INTEGER PRIMARY KEY, "
                                        "Added DATE)"));
    connection_->Execute(QStringLiteral("INSERT INTO Purchases (Added) VALUES ('2003-12-25'), "
                                        "('2001-02-03'), ('2001-03-02'), ('1903-12-25')"));
    struct Case
    {
        const char* locale;
        const char* criteria;
        QList<qlonglong> expected;
    };
    // Typed texts follow the locale's order. Under en_GB, the quoted '03/02/2001' is February 3
    // (id 2), while the #-literal of the same digits is month-first, March 2 (id 3). A four-digit
    // year such as 1903 is kept, not moved into the two-digit window.
    const QList<Case> cases {
        { "en_US", "[Added] = '12/25/03'", { 1 } },
        { "en_US", "[Added] = '2/3/01'", { 2 } },
        { "de_DE", "[Added] = '25.12.03'", { 1 } },
        { "de_DE", "[Added] >= '01.03.01' AND [Added] < '01.01.03'", { 3 } },
        { "en_GB", "[Added] = '03/02/2001'", { 2 } },
        { "en_GB", "[Added] = #03/02/2001#", { 3 } },
        { "C", "[Added] = '25 Dec 2003'", { 1 } },
        { "C", "[Added] = #12/25/1903#", { 4 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + ": " + c.criteria);
        const ScopedLocale locale(QString::fromLatin1(c.locale));
        // The recordset is reopened after the locale is set and closed at the end of the case,
        // because opening an open recordset is refused.
        recordset_->Open(QStringLiteral("Purchases"), connection_.get(), OpenStatic, LockReadOnly);
        recordset_->setFilter(QString::fromUtf8(c.criteria));
        QList<qlonglong> ids;
        for (long i = 0; i < recordset_->RecordCount(); ++i)
            ids.append(recordset_->valueAt(i, 0).toLongLong());
        EXPECT_EQ(ids, c.expected);
        recordset_->setFilter(QString());
        recordset_->Find(QString::fromUtf8(c.criteria));
        // value(0) gives 0 for an empty list, matching the 0 used when Find ends at EOF.
        EXPECT_EQ(recordset_->EOF() ? 0 : recordset_->Fields(0).Value().toLongLong(),
            c.expected.value(0));
        recordset_->Close();
    }
}

TEST_F(FilterTest, BracketedCharactersInAPatternStandForThemselves)
{
    makeLibrary({
        { 1, QStringLiteral("a*b"), QStringLiteral("D:\\") },
        { 1, QStringLiteral("axxb"), QStringLiteral("D:\\") },
        { 1, QStringLiteral("50%_off"), QStringLiteral("D:\\") },
        { 1, QStringLiteral("[x]"), QStringLiteral("D:\\") },
        { 1, QStringLiteral("x"), QStringLiteral("D:\\") },
    });
    open();
    struct Case
    {
        const char* text;
        QStringList expected;
    };
    // A character in brackets stands for itself, so "a[*]b" rejects "axxb", and "[%][_]" matches
    // those two characters in order. "[[]" is a literal "[", and a ']' outside any bracket is a
    // plain character.
    const QList<Case> cases {
        { "[software name] LIKE 'a*b'", { "a*b", "axxb" } },
        { "[software name] LIKE 'a[*]b'", { "a*b" } },
        { "[software name] LIKE '*[*]*'", { "a*b" } },
        { "[software name] LIKE '*[%][_]*'", { "50%_off" } },
        { "[software name] LIKE '*[[]x]*'", { "[x]" } },
        { "[software name] LIKE '*x]'", { "[x]" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        recordset_->setFilter(QString::fromUtf8(c.text));
        EXPECT_EQ(names(), c.expected);
    }
}

TEST_F(FilterTest, ADoubledClosingBracketBelongsToTheFieldName)
{
    open();
    // Inside brackets a doubled ']' is one ']' of the name, in both the filter and the sort
    // grammar, so the unknown name is reported as "soft]ware".
    for (const QString& text :
        { QStringLiteral("[soft]]ware] = 'x'"), QStringLiteral("[soft]]ware]") }) {
        SCOPED_TRACE(text.toStdString());
        try {
            if (text.contains(QLatin1Char('=')))
                recordset_->setFilter(text);
            else
                recordset_->setSort(text);
            ADD_FAILURE() << "accepted";
        } catch (const Error& error) {
            EXPECT_TRUE(error.description().contains(QStringLiteral("no field named 'soft]ware'")))
                << error.description().toStdString();
        }
    }
}

// Paths that many rows share are tested once per text; a path written after the
// filter was set (here the values a cancelled batch puts back) is a new text,
// and must be tested as well.
TEST_F(FilterTest, ALikeOnSharedTextsAlsoTestsTextsWrittenAfterwards)
{
    QList<fixture::SoftwareRow> rows;
    const QStringList paths { QStringLiteral("C:\\TMP"), QStringLiteral("C:\\Tëmp\\a"),
        QStringLiteral("D:\\GAMES"), QStringLiteral("D:\\Temp") };
    // The 24 rows cycle through the four paths, so each path is shared by six rows; n0, n4, n8 and
    // so on hold C:\TMP.
    for (int i = 0; i < 24; ++i)
        rows.append({ 1, QStringLiteral("n%1").arg(i), paths.at(i % paths.size()) });
    makeLibrary(rows);
    open(LockBatchOptimistic);
    const QStringList tmpRows { "n0", "n4", "n8", "n12", "n16", "n20" };
    struct Case
    {
        const char* filter;
        QStringList expected;
    };
    const QList<Case> cases {
        { "Path LIKE '*tmp*'", tmpRows },
        { "Path LIKE '*TËMP*'", { "n1", "n5", "n9", "n13", "n17", "n21" } },
        { "Path LIKE 'd:*' AND [software name] LIKE '*1*'",
            { "n10", "n14", "n18", "n11", "n15", "n19" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        recordset_->setFilter(QString::fromUtf8(c.filter));
        QStringList shown = names();
        QStringList expected = c.expected;
        shown.sort();
        expected.sort();
        EXPECT_EQ(shown, expected);
    }
    // The first C:\TMP row gets a new path, and Update keeps it pending under the batch lock.
    // CancelBatch then puts the old path back, and all six rows must meet the filter again.
    recordset_->setFilter(QStringLiteral("Path LIKE '*tmp*'"));
    recordset_->Fields(QStringLiteral("Path")).setValue(QStringLiteral("E:\\ELSEWHERE"));
    recordset_->Update();
    recordset_->CancelBatch();
    EXPECT_EQ(names(), tmpRows);
}

// Terms of AND and OR are tried cheapest first; a null cell still fails every
// comparison but "= NULL", whichever term meets it first.
TEST_F(FilterTest, TermsOfAndAndOrGiveTheirRowsWhateverTheirCost)
{
    // The added row has only cdtitleid 3. Its name and path are NULL, and names() shows its name
    // as "".
    connection_->Execute(QStringLiteral("INSERT INTO Softwares (cdtitleid) VALUES (3)"));
    open();
    struct Case
    {
        const char* filter;
        QStringList expected;
    };
    // The null-name row fails LIKE and "<> 'x'" but still enters through "cdtitleid = 3" in an OR,
    // and through "Path = NULL". Under AND, its failed name test keeps it out even though
    // cdtitleid matches.
    const QList<Case> cases {
        { "[software name] LIKE '*u*' AND cdtitleid > 1", { "setup", "Autorun" } },
        { "[software name] LIKE '*e*' OR cdtitleid = 3",
            { "Setup", "readme", "setup", "Ärger", "o'brien", "Autorun", "" } },
        { "([software name] LIKE 'a*' AND cdtitleid > 2) OR (Path LIKE '*tools*' AND cdtitleid > "
          "1)",
            { "setup", "zip_it", "Autorun" } },
        { "Path = NULL OR [software name] LIKE '*a*'", { "readme", "INSTALL", "Autorun", "" } },
        { "[software name] <> 'x' AND cdtitleid = 3", { "Ärger", "o'brien", "Autorun" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        recordset_->setFilter(QString::fromUtf8(c.filter));
        EXPECT_EQ(names(), c.expected);
    }
}
