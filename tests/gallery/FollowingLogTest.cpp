#include "FollowingLog.h"

#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

void appendLines(FollowingLog& log, int count)
{
    for (int line = 0; line < count; ++line)
        log.appendLine(QStringLiteral("line %1").arg(line));
}

} // namespace

// Lines logged before the log is first shown (while the gallery places its controls)
// must not stop it from following later ones.
TEST(FollowingLog, KeepsTheNewestLineInViewUntilTheUserScrollsUp)
{
    FollowingLog log;
    log.resize(300, 120);
    appendLines(log, 50);
    log.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&log));
    appendLines(log, 5);
    QScrollBar* bar = log.verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());

    bar->setValue(3); // reading older lines
    appendLines(log, 5);
    EXPECT_EQ(bar->value(), 3);

    bar->setValue(bar->maximum()); // back at the end: following again
    appendLines(log, 5);
    EXPECT_EQ(bar->value(), bar->maximum());
}
