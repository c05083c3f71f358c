/*
 * Tests SoftwareFileRule: matches() decides by the ending of the whole upper-cased name, and
 * softwareName() gives the name less its last four characters. Going by the cases, names ending in
 * EXE, COM, BAT, TXT or NO match, whatever their case, while DOC, TX, a trailing blank or
 * look-alike letters do not. Four characters leave an empty name; fewer leave an invalid QVariant,
 * which stands for NULL. A character beyond the BMP counts as one character.
 */
#include "catalogue/SoftwareFileRule.h"

#include <gtest/gtest.h>

namespace {

struct RuleCase
{
    const char* fileName;
    bool recorded;
    QVariant softwareName; // invalid: no name (NULL)
};

class SoftwareFileRuleTest : public ::testing::TestWithParam<RuleCase>
{
};

TEST_P(SoftwareFileRuleTest, DecidesOnTheEndingOfTheWholeUpperCasedName)
{
    const RuleCase& rule = GetParam();
    const QString name = QString::fromUtf8(rule.fileName);
    EXPECT_EQ(SoftwareFileRule::matches(name), rule.recorded) << rule.fileName;
    if (rule.recorded) {
        // The name is checked only for recorded cases, since those that do not match give {} and
        // would never reach softwareName().
        EXPECT_EQ(SoftwareFileRule::softwareName(name), rule.softwareName) << rule.fileName;
    }
}

// "INFO.NO" ends in NO; its seven characters less four leave "INF", just as "CASINO" leaves "CA".
// "ab😀EXE" counts six characters, so "ab" is left and the emoji's surrogate pair is never split.
INSTANTIATE_TEST_SUITE_P(Names, SoftwareFileRuleTest,
    ::testing::Values(RuleCase { "SETUP.EXE", true, QStringLiteral("SETUP") },
        RuleCase { "setup.exe", true, QStringLiteral("setup") },
        RuleCase { "Setup.Exe", true, QStringLiteral("Setup") },
        RuleCase { "FORMAT.COM", true, QStringLiteral("FORMAT") },
        RuleCase { "run.bat", true, QStringLiteral("run") },
        RuleCase { "NOTES.TXT", true, QStringLiteral("NOTES") },
        RuleCase { "INFO.NO", true, QStringLiteral("INF") },
        RuleCase { "CASINO", true, QStringLiteral("CA") }, RuleCase { "README.TXT.BAK", false, {} },
        RuleCase { "TEXT.TX", false, {} }, RuleCase { "B.DOC", false, {} },
        RuleCase { "EX", false, {} }, RuleCase { "XEXE", true, QStringLiteral("") },
        RuleCase { "EXE", true, QVariant() }, RuleCase { "NO", true, QVariant() },
        RuleCase { "ÄBC.NO", true, QStringLiteral("ÄB") }, RuleCase { "DATA.EXE ", false, {} },
        // Only the letters themselves: not their full-width or accented look-alikes.
        RuleCase { "SETUP.ＥＸＥ", false, {} }, RuleCase { "DATA.EXÉ", false, {} },
        RuleCase { "NOTES.tXt", true, QStringLiteral("NOTES") },
        // Characters beyond the BMP count once, and are never cut in half.
        RuleCase { "ab😀EXE", true, QStringLiteral("ab") },
        RuleCase { "😀EXE", true, QStringLiteral("") },
        RuleCase { "😀😀😀.TXT", true, QString::fromUtf8("😀😀😀") },
        RuleCase { "😀NO", true, QVariant() }));

TEST(SoftwareFileRule, FourCharacterNameGivesAnEmptyNotAMissingName)
{
    const QVariant name = SoftwareFileRule::softwareName(QStringLiteral("XEXE"));
    ASSERT_TRUE(name.isValid());
    EXPECT_TRUE(name.toString().isEmpty());
    // Three characters leave nothing to cut down to, so the result is invalid rather than empty.
    EXPECT_FALSE(SoftwareFileRule::softwareName(QStringLiteral("EXE")).isValid());
}

} // namespace
