#include "recordset/TextPool.h"

#include <QByteArray>
#include <gtest/gtest.h>

using rec::TextPool;

namespace {

// Storage set aside from an expected count is only a hint: fewer or many more
// texts than expected, short or long, all read back as stored.
TEST(TextPool, TextsReadBackWhateverCountWasExpected)
{
    struct Case
    {
        uint32_t expected;
        int texts;
        int length;
    };
    for (const Case& c : { Case { 0, 40000, 5 }, Case { 100000, 20000, 3 },
             Case { 20000, 50000, 40 }, Case { 17000, 17000, 0 } }) {
        SCOPED_TRACE(c.expected);
        TextPool pool;
        pool.expect(c.expected);
        auto textOf = [&c](int i) {
            return QByteArray::number(i) + QByteArray(c.length + i % 7, char('a' + i % 26));
        };
        for (int i = 0; i < c.texts; ++i)
            ASSERT_EQ(pool.intern(textOf(i)), uint32_t(i));
        pool.finishLoading();
        EXPECT_EQ(pool.size(), uint32_t(c.texts));
        for (int i = 0; i < c.texts; ++i)
            ASSERT_EQ(pool.at(uint32_t(i)), textOf(i)) << i;
    }
}

} // namespace
