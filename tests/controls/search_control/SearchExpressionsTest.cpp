/*
 * Checks the helpers the control builds its texts and key decisions with, apart from any widget.
 * It covers group filter and find texts written from criteria rows, single criteria per value
 * class, and the incomplete-row check. It also checks how field type codes map to a value class, a
 * date flag and a key filter, along with the key filters and leadingNumber. The DistributedFilter
 * fixture fills a table in a temporary file with every combination of six flags. For every pattern
 * of connectors, it compares the records the group filter selects with those a fully written-out
 * expansion selects.
 */
#include "search_control/SearchExpressions.h"
#include "search_control/FieldTypeRules.h"
#include "search_control/SearchKeyFilters.h"

#include "recordset/Connection.h"
#include "recordset/Recordset.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using SearchExpressions::CriteriaRow;
using SearchExpressions::ValueClass;

namespace {

// One parameter row: the criteria rows and the exact filter and find texts they must produce,
// blanks included.
struct GroupCase
{
    const char* name;
    QList<CriteriaRow> rows;
    QString filter;
    QString find;
};

class GroupTexts : public testing::TestWithParam<GroupCase>
{
};

TEST_P(GroupTexts, FilterAndFindAreWrittenBlankForBlank)
{
    EXPECT_EQ(SearchExpressions::groupFilterExpression(GetParam().rows), GetParam().filter);
    EXPECT_EQ(SearchExpressions::groupFindExpression(GetParam().rows), GetParam().find);
}

// The filter carries an AND row onto every other row and drops it as its own term, and it writes a
// Not connector as OR. The find keeps rows and connectors as entered. Both cut off the last row's
// connector. Cells are trimmed, and quotes and brackets are doubled.
INSTANTIATE_TEST_SUITE_P(Rows, GroupTexts,
    testing::Values(GroupCase { "OneRow", { { "Title", "=", "Games", "" } },
                        "  [Title] = 'Games'      ", "  [Title] = 'Games'    " },
        GroupCase { "AndCarriesTheNextRow",
            { { "Title", "LIKE", "Ga*", "AND" }, { "Path", ">", "D", "" } },
            "(  [Title] LIKE 'Ga*'       AND   [Path] > 'D'      )",
            "  [Title] LIKE 'Ga*'       AND   [Path] > 'D'    " },
        GroupCase { "AndAppliesToEveryOtherRow",
            { { "Title", "=", "A", "OR" }, { "Title", "=", "B", "AND" }, { "Path", "=", "C", "" } },
            "(  [Title] = 'A'       AND   [Path] = 'C'      ) OR (  [Title] = 'B'       AND   "
            "[Path] = 'C'      )",
            "  [Title] = 'A'       OR   [Title] = 'B'       AND   [Path] = 'C'    " },
        GroupCase { "LastConnectorIsCutOff", { { "Title", "=", "A", "OR" } },
            "  [Title] = 'A'      ", "  [Title] = 'A'  " },
        GroupCase { "TrailingAndIsIgnoredByTheFilter",
            { { "Title", "=", "A", "OR" }, { "Qty", ">", "5", "AND" } },
            "  [Title] = 'A'       OR   [Qty] > '5'      ",
            "  [Title] = 'A'       OR   [Qty] > '5'   " },
        GroupCase { "NotAndOrBothJoinWithOr",
            { { "A", "=", "1", "Not" }, { "B", "=", "2", "OR" }, { "C", "=", "3", "" } },
            "  [A] = '1'       OR   [B] = '2'       OR   [C] = '3'      ",
            "  [A] = '1'       Not   [B] = '2'       OR   [C] = '3'    " },
        GroupCase { "CellsAreTrimmedAndBlankValuesBecomeEmpty",
            { { " Title ", " = ", "   ", " OR " } }, "  [Title] = ''      ", "  [Title] = ''  " },
        GroupCase { "QuotesAndBracketsAreEscaped", { { "Note]s", "=", "it's", "" } },
            "  [Note]]s] = 'it''s'      ", "  [Note]]s] = 'it''s'    " }),
    [](const testing::TestParamInfo<GroupCase>& info) { return std::string(info.param.name); });

// Six rows of criteria over a table whose 64 records hold every combination of
// six flags, so that the records a filter selects are its whole truth table.
class DistributedFilter : public testing::Test
{
protected:
    // Six flag columns give 1 << 6 = 64 records with ids 0 to 63.
    static constexpr int Flags = 6;

    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        const QString file = folder.filePath("flags.db");
        QFile empty(file);
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
        empty.close();
        connection.Open("Data Source=" + file);
        connection.Execute("CREATE TABLE Flags (id INTEGER PRIMARY KEY, F0 INTEGER, F1 INTEGER, "
                           "F2 INTEGER, F3 INTEGER, F4 INTEGER, F5 INTEGER)");
        // Bit n of the id goes into column Fn: id 5 stores F0=1, F1=0, F2=1, and 0 in the rest.
        for (int id = 0; id < 1 << Flags; ++id) {
            QVariantList values { id };
            for (int flag = 0; flag < Flags; ++flag)
                values.append((id >> flag) & 1);
            connection.Execute("INSERT INTO Flags VALUES (?, ?, ?, ?, ?, ?, ?)", values);
        }
        // The table is opened static and read-only; selected() then reads rows by index after each
        // filter.
        records.Open("Flags", &connection, rec::OpenStatic, rec::LockReadOnly);
    }

    // Applies the filter and collects the ids of the remaining rows in read order. Both sides of a
    // comparison use the same recordset, so their orders match.
    QList<qlonglong> selected(const QString& filter)
    {
        records.setFilter(filter);
        QList<qlonglong> ids;
        for (long row = 0; row < records.RecordCount(); ++row)
            ids.append(records.valueAt(row, 0).toLongLong());
        return ids;
    }

    QTemporaryDir folder;
    rec::Connection connection;
    rec::Recordset records;
};

// The distribution with every carried term written out again wherever it goes.
QString writtenOutInFull(const QList<CriteriaRow>& rows)
{
    QStringList terms;
    for (const CriteriaRow& row : rows)
        terms.append("  [" + row.field + "] " + row.op + " '" + row.value + "'      ");
    // A row carries when its AND is followed by another row; a trailing AND carries nothing.
    const auto carries
        = [&rows](qsizetype r) { return r < rows.size() - 1 && rows[r].condition == "AND"; };
    // Each carried term is ANDed onto every term except itself. For A AND B OR C, the terms become
    // (A AND B), B and (C AND B).
    for (qsizetype r = 0; r < rows.size(); ++r)
        if (carries(r))
            for (qsizetype j = 0; j < rows.size(); ++j)
                if (j != r + 1)
                    terms[j] = '(' + terms[j] + " AND " + terms[r + 1] + ')';
    QStringList joined;
    // The carried row is skipped as a term of its own, so A AND B OR C joins to (A AND B) OR (C
    // AND B).
    for (qsizetype r = 0; r < rows.size(); ++r) {
        joined.append(terms[r]);
        if (carries(r))
            ++r;
    }
    return joined.join(" OR ");
}

TEST_F(DistributedFilter, SelectsWhatTheDistributionWrittenOutInFullSelects)
{
    // Every choice of "AND" or "OR" after each row; flag 3 asks for 0, the others for 1.
    for (int pattern = 0; pattern < 1 << Flags; ++pattern) {
        QList<CriteriaRow> rows;
        QString connectors;
        for (int flag = 0; flag < Flags; ++flag) {
            const QString connector = (pattern >> flag) & 1 ? "AND" : "OR";
            rows.append({ QString("F%1").arg(flag), "=", flag == 3 ? "0" : "1", connector });
            connectors += connector + ' ';
        }
        SCOPED_TRACE(connectors.toStdString());
        const QString full = writtenOutInFull(rows);
        const QString written = SearchExpressions::groupFilterExpression(rows);
        // Both texts run against the same table and must pick the same ids.
        EXPECT_EQ(selected(written), selected(full));
        // The distributed text must be no longer than the full expansion.
        EXPECT_LE(written.size(), full.size());
    }
}

TEST(IndividualCriterion, WritesEachValueClassAndEscapes)
{
    using SearchExpressions::individualCriterion;
    // String values get the "*" wildcard and integers do not; fields, operators and values are
    // trimmed, and ValueClass::Unset gives an empty text.
    EXPECT_EQ(individualCriterion("Title", "=", "abc", ValueClass::String), "[Title] = 'abc*'");
    EXPECT_EQ(individualCriterion("Qty", ">", "5", ValueClass::Integer), "[Qty] > '5'");
    EXPECT_EQ(
        individualCriterion(" Title ", " Like ", " ab ", ValueClass::String), "[Title] Like 'ab*'");
    EXPECT_EQ(
        individualCriterion("Title", "=", "O'Neil", ValueClass::String), "[Title] = 'O''Neil*'");
    EXPECT_EQ(individualCriterion("a]b", "=", "x", ValueClass::Integer), "[a]]b] = 'x'");
    EXPECT_EQ(individualCriterion("Title", "=", "x", ValueClass::Unset), "");
}

TEST(IncompleteRows, BlanksCountAsFilled)
{
    using SearchExpressions::firstIncompleteRow;
    // Returns 0 when every row is complete. Otherwise it returns the 1-based number of the first
    // row lacking a field, an operator or a value; a blank value counts as filled.
    EXPECT_EQ(firstIncompleteRow({ { "A", "=", " ", "" } }), 0);
    EXPECT_EQ(firstIncompleteRow({ { "A", "=", "1", "" }, { "B", "=", "", "" } }), 2);
    EXPECT_EQ(firstIncompleteRow({ { "A", "", "1", "" } }), 1);
    EXPECT_EQ(firstIncompleteRow({ { "", "=", "1", "" } }), 1);
}

struct TypeCase
{
    int code;
    std::optional<ValueClass> valueClass;
    bool date;
    FieldTypeRules::KeyFilter keys;
};

class FieldTypes : public testing::TestWithParam<TypeCase>
{
};

TEST_P(FieldTypes, ClassDateAndKeyFilter)
{
    EXPECT_EQ(FieldTypeRules::valueClassOf(GetParam().code), GetParam().valueClass);
    EXPECT_EQ(FieldTypeRules::isDateType(GetParam().code), GetParam().date);
    EXPECT_EQ(FieldTypeRules::keyFilterOf(GetParam().code), GetParam().keys);
}

using KF = FieldTypeRules::KeyFilter;
// Codes with no class give nullopt. The date codes take the Integer class with no key filter.
INSTANTIATE_TEST_SUITE_P(Codes, FieldTypes,
    testing::Values(TypeCase { 202, ValueClass::String, false, KF::None },
        TypeCase { 8, ValueClass::String, false, KF::None },
        TypeCase { 3, ValueClass::Integer, false, KF::Number },
        TypeCase { 131, ValueClass::Integer, false, KF::Number },
        TypeCase { 6, ValueClass::Integer, false, KF::Decimal },
        TypeCase { 14, ValueClass::Integer, false, KF::Decimal },
        TypeCase { 7, ValueClass::Integer, true, KF::None },
        TypeCase { 135, ValueClass::Integer, true, KF::None },
        TypeCase { 11, ValueClass::Integer, false, KF::None },
        TypeCase { 72, ValueClass::Integer, false, KF::None },
        TypeCase { 205, ValueClass::Integer, false, KF::None },
        TypeCase { 0, std::nullopt, false, KF::None },
        TypeCase { 137, std::nullopt, false, KF::None }));

// number is what numberKey returns given the value box text, and letter is what letterKey returns;
// 0 means the key is swallowed.
struct KeyCase
{
    qint16 key;
    const char* valueText;
    qint16 number;
    qint16 letter;
};

class KeyFilters : public testing::TestWithParam<KeyCase>
{
};

TEST_P(KeyFilters, PassOrSwallow)
{
    EXPECT_EQ(SearchKeyFilters::numberKey(GetParam().key, GetParam().valueText), GetParam().number);
    EXPECT_EQ(SearchKeyFilters::letterKey(GetParam().key), GetParam().letter);
}

// Backspace (8) passes both filters. '-' and '+' pass numberKey only while the text is empty, and
// '.' never does. letterKey passes A to Z and a to z, so '[', '`', Return (13) and 233 are
// swallowed.
INSTANTIATE_TEST_SUITE_P(Keys, KeyFilters,
    testing::Values(KeyCase { '0', "", '0', 0 }, KeyCase { '9', "-1", '9', 0 },
        KeyCase { 8, "12", 8, 8 }, KeyCase { '-', "", '-', 0 }, KeyCase { '+', "", '+', 0 },
        KeyCase { '-', "5", 0, 0 }, KeyCase { '+', "-", 0, 0 }, KeyCase { '.', "", 0, 0 },
        KeyCase { 'a', "", 0, 'a' }, KeyCase { 'Z', "", 0, 'Z' }, KeyCase { '[', "", 0, 0 },
        KeyCase { '`', "", 0, 0 }, KeyCase { 13, "", 0, 0 }, KeyCase { 233, "", 0, 0 }));

TEST(LeadingNumber, ReadsTheNumberATextStartsWith)
{
    using SearchKeyFilters::leadingNumber;
    // Leading spaces are skipped and reading stops at the first character that does not continue
    // the number. A text with no number, or an empty one, gives 0.
    EXPECT_EQ(leadingNumber("2.5"), 2.5);
    EXPECT_EQ(leadingNumber(" 12abc"), 12);
    EXPECT_EQ(leadingNumber("-3"), -3);
    EXPECT_EQ(leadingNumber(".5"), 0.5);
    EXPECT_EQ(leadingNumber("abc"), 0);
    EXPECT_EQ(leadingNumber(""), 0);
}

} // namespace
