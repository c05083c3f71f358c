// Filter and find texts no person would type but a program or an attacker may
// hand over: deep parentheses, very long chains, long values in long cells.
#include "LibraryRecordset.h"
#include "recordset/CriteriaParser.h"
#include "recordset/Error.h"

using namespace rec;

namespace {

using HostileCriteriaTest = LibraryRecordset;

QString nested(int depth, const QString& inner)
{
    return QString(depth, QLatin1Char('(')) + inner + QString(depth, QLatin1Char(')'));
}

QString chain(int terms, const QString& term, const QString& joint, const QString& last)
{
    QStringList parts(terms - 1, term);
    parts.append(last);
    return parts.join(joint);
}

TEST_F(HostileCriteriaTest, NestingDeeperThanTheLimitIsRefusedWithAReason)
{
    open();
    const QString disc3 = QStringLiteral("cdtitleid = 3");
    // Exactly MaxNesting levels is still accepted, and the filter keeps disc 3's three rows in
    // stored order.
    recordset_->setFilter(nested(CriteriaParser::MaxNesting, disc3));
    EXPECT_EQ(names(), (QStringList { "Ärger", "o'brien", "Autorun" }));

    // One level past the limit and two far deeper texts must all fail in the same way.
    for (int depth : { CriteriaParser::MaxNesting + 1, 3000, 100000 }) {
        SCOPED_TRACE(depth);
        try {
            recordset_->setFilter(nested(depth, disc3));
            ADD_FAILURE() << "accepted";
        } catch (const Error& error) {
            EXPECT_EQ(error.number(), Error::InvalidExpression);
            // Every depth reports position MaxNesting + 1, the first parenthesis over the limit,
            // so the text is refused there and not read to its end.
            EXPECT_TRUE(error.description().contains(
                QStringLiteral("position %1: parentheses are nested more than %2 levels deep")
                    .arg(CriteriaParser::MaxNesting + 1)
                    .arg(CriteriaParser::MaxNesting)))
                << error.description().toStdString();
        }
        // Find applies the same nesting limit as the filter.
        EXPECT_THROW(recordset_->Find(nested(depth, disc3)), Error);
    }
}

TEST_F(HostileCriteriaTest, LongChainsAreBuiltAndTestedWithoutRecursion)
{
    open();
    // Each chain has 39,999 copies of one term and a different last term, so only the last term
    // decides which rows pass.
    const int terms = 40000;
    // No row is on disc 9, so every copied term is false and only Autorun passes, through the
    // case-insensitive last term.
    recordset_->setFilter(chain(terms, QStringLiteral("cdtitleid = 9"), QStringLiteral(" OR "),
        QStringLiteral("[software name] = 'autorun'")));
    EXPECT_EQ(names(), QStringList { "Autorun" });

    // Every copied term holds for discs 2 and 3, and the last term narrows them to the two rows
    // under E:\TOOLS.
    recordset_->setFilter(chain(terms, QStringLiteral("cdtitleid > 1"), QStringLiteral(" AND "),
        QStringLiteral("Path = 'E:\\TOOLS'")));
    EXPECT_EQ(names(), (QStringList { "setup", "zip_it" }));

    // With the filter cleared, Find sees all eight rows again.
    recordset_->setFilter(QString());
    // No row has the path 'x', so every bracketed term is false and the first match is the only
    // name that begins with o.
    recordset_->Find(chain(terms, QStringLiteral("(cdtitleid = 1 AND Path = 'x')"),
        QStringLiteral(" OR "), QStringLiteral("[software name] LIKE 'o*'")));
    ASSERT_FALSE(recordset_->EOF());
    EXPECT_EQ(currentName(), "o'brien");
}

// A 5,000-character value looked for in cells of 10,000 characters that almost
// hold it everywhere: only the last row does, once in plain text and once in
// text that needs Unicode folding.
TEST_F(HostileCriteriaTest, LongValuesAreFoundInLongCells)
{
    // value is 4,999 'a' followed by one 'b', 5,000 characters in all.
    const QString value = QString(4999, QLatin1Char('a')) + QLatin1Char('b');
    QList<fixture::SoftwareRow> rows;
    for (int i = 0; i < 200; ++i)
        rows.append({ 1, QString(10000, QLatin1Char('A')), QStringLiteral("plain") });
    // 7,000 'a', then 'B', then 2,999 'a': the value matches ignoring case, with an 'a' on each
    // side for the second pattern.
    rows.append({ 1, QString(7000, QLatin1Char('a')) + QStringLiteral("B") + QString(2999, 'a'),
        QStringLiteral("found") });
    for (int i = 0; i < 200; ++i)
        rows.append(
            { 2, QStringLiteral("Ä") + QString(9999, QLatin1Char('a')), QStringLiteral("folded") });
    // The only row whose text ends with the value, so "*%1" lands here and not on the "found" row,
    // which ends in 'a'.
    rows.append({ 2, QStringLiteral("Ä") + QString(6000, QLatin1Char('a')) + QStringLiteral("b"),
        QStringLiteral("found folded") });
    makeLibrary(rows);
    open();

    const struct
    {
        QString pattern;
        QString path;
    } cases[] = {
        { QStringLiteral("*%1*"), QStringLiteral("found") },
        { QStringLiteral("*a%1*a"), QStringLiteral("found") },
        { QStringLiteral("*%1"), QStringLiteral("found folded") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern.toStdString());
        // Each search starts from the first row and not from the previous match.
        recordset_->MoveFirst();
        recordset_->Find(QStringLiteral("[software name] LIKE '%1'").arg(c.pattern.arg(value)));
        ASSERT_FALSE(recordset_->EOF());
        EXPECT_EQ(recordset_->Fields(QStringLiteral("Path")).Value().toString(), c.path);
    }
    // The 'ä' in the pattern must match the stored 'Ä' by folding, and only the last row both
    // begins with Ä and ends with the value.
    recordset_->setFilter(QStringLiteral("[software name] LIKE 'ä*%1'").arg(value));
    EXPECT_EQ(recordset_->RecordCount(), 1);
    EXPECT_EQ(recordset_->Fields(QStringLiteral("Path")).Value().toString(), "found folded");
}

} // namespace
