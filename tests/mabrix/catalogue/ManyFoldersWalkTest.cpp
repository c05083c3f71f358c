// Updates of a tree of many small folders, enough that folders are read ahead of
// the walk while it gathers files: what is recorded, skipped or dropped must be
// what a walk reading every folder in turn would give.
#include "CatalogueRig.h"

#include <gtest/gtest.h>

using mabrixtest::CatalogueRig;
using mabrixtest::makeTree;
using mabrixtest::softwareRows;
using mabrixtest::titleRows;

namespace {

constexpr int SubFolders = 3;

QString topName(int top)
{
    return QStringLiteral("T%1").arg(top, 2, 10, QLatin1Char('0'));
}

// Each top folder holds one file and sub-folders of one file each.
QStringList treeEntries(int tops)
{
    QStringList entries;
    for (int top = 0; top < tops; ++top) {
        entries << topName(top) + u'/' + topName(top) + QStringLiteral(".EXE");
        for (int sub = 0; sub < SubFolders; ++sub)
            entries << QStringLiteral("%1/S%2/%1S%2.COM").arg(topName(top)).arg(sub);
    }
    return entries;
}

// name@folder of every file a walk records, in walk order, less one top folder.
QStringList expectedRows(const QString& tree, int tops, int leftOut)
{
    QStringList rows;
    for (int top = 0; top < tops; ++top) {
        if (top == leftOut)
            continue;
        const QString folder = tree + u'/' + topName(top);
        rows << topName(top) + u'@' + folder;
        for (int sub = 0; sub < SubFolders; ++sub)
            rows << QStringLiteral("%1S%2@%3/S%2").arg(topName(top)).arg(sub).arg(folder);
    }
    return rows;
}

struct WalkCase
{
    const char* name;
    int tops;
    int removedTop; // gone when the walk reaches T01's file; -1: none
    int cancelAfterFiles; // -1: not cancelled
    QString status;
};

void PrintTo(const WalkCase& c, std::ostream* out)
{
    *out << c.name;
}

class ManyFoldersWalk : public ::testing::TestWithParam<WalkCase>
{
};

TEST_P(ManyFoldersWalk, RecordsWhatAWalkInTurnWould)
{
    const WalkCase& c = GetParam();
    CatalogueRig rig;
    makeTree(rig.tree, treeEntries(c.tops));
    rig.log.cancelAfterFiles = c.cancelAfterFiles;
    // More than the read-ahead's reach (sixty-four folders) after the folder the
    // walk is in, so that nothing has read it yet when it goes.
    const QString removed = c.removedTop < 0 ? QString() : rig.tree + u'/' + topName(c.removedTop);
    rig.log.onFile = [&](const QString& name) {
        if (!removed.isEmpty() && name == topName(1) + QStringLiteral(".EXE"))
            QDir(removed).removeRecursively();
    };
    rig.insertDisc();
    rig.pressUpdate(QStringLiteral("MANY"));

    EXPECT_EQ(rig.StBar.panelText(1), c.status);
    QStringList recorded;
    for (const QVariantList& stored : softwareRows(rig.library))
        recorded << stored[1].toString() + u'@' + stored[2].toString();
    if (c.cancelAfterFiles >= 0) {
        EXPECT_TRUE(recorded.isEmpty());
        EXPECT_TRUE(titleRows(rig.library).isEmpty());
        EXPECT_EQ(rig.log.visited.size(), c.cancelAfterFiles);
        return;
    }
    EXPECT_EQ(recorded, expectedRows(rig.tree, c.tops, c.removedTop));
    EXPECT_EQ(titleRows(rig.library).size(), 1);
    EXPECT_EQ(rig.log.unreadNamed, removed.isEmpty() ? QStringList() : QStringList { removed });
    EXPECT_EQ(rig.adoSoftwares.recordset().RecordCount(), recorded.size());
}

INSTANTIATE_TEST_SUITE_P(Cases, ManyFoldersWalk,
    ::testing::Values(WalkCase { "EveryFolder", 80, -1, -1, UpdateCommand::completedText() },
        WalkCase {
            "AFolderGoneBeforeTheWalkReachesIt", 80, 75, -1, UpdateCommand::completedText(1) },
        WalkCase { "CancelledMidWalk", 80, -1, 50, UpdateCommand::cancelledText() },
        WalkCase { "AnEmptyTree", 0, -1, -1, UpdateCommand::completedText() }),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

} // namespace
