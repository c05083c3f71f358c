/*
 * Table-driven check that wdg::FolderPath::resolve turns a path text, read against a given current
 * folder, into one absolute path. The result has no doubled or trailing separators and no dot or
 * dot-dot parts, and it keeps its bytes exactly as given.
 */
#include "widgets/FolderPath.h"

#include <gtest/gtest.h>

namespace {

TEST(FolderPath, ResolvesToOneCleanAbsolutePath)
{
    const struct
    {
        const char* what;
        QByteArray text;
        QByteArray current;
        QByteArray expected;
    } cases[] = {
        { "a clean path stays", "/data/disc/SETUP", "/x", "/data/disc/SETUP" },
        { "the root stays", "/", "/x", "/" },
        { "names that only start with dots are names", "/a/.b/..c/...", "/x", "/a/.b/..c/..." },
        { "doubled separators", "//a//b", "/x", "/a/b" },
        { "a separator at the end", "/a/b/", "/x", "/a/b" },
        { "dot parts", "/a/./b/.", "/x", "/a/b" },
        { "dot-dot parts", "/a/b/../c/..", "/x", "/a" },
        { "dot-dot above the root", "/../..", "/x", "/" },
        { "relative to the current folder", "b/../c", "/a", "/a/c" },
        { "relative to the root", "b", "/", "/b" },
        { "up from the current folder", "..", "/a/b", "/a" },
        { "bytes that are not UTF-8", "/d\xe9mo/sub\xff", "/x", "/d\xe9mo/sub\xff" },
    };
    // Each case's label goes into the failure message, so a mismatch names its row; EXPECT_EQ lets
    // the remaining cases still run.
    for (const auto& c : cases)
        EXPECT_EQ(wdg::FolderPath::resolve(c.text, c.current), c.expected) << c.what;
}

} // namespace
