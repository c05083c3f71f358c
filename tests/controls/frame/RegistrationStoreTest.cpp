#include "frame/RegistrationStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Hosts list the controls from whatever lies in the store's folder: a link to a
// device, a pipe or a huge file is passed over (quickly, and without reading it
// whole), the real records are still found.
TEST(RegistrationStore, ClassRecordsComeOnlyFromSmallRegularFiles)
{
    QTemporaryDir registry;
    ASSERT_TRUE(registry.isValid());
    const QDir classes(registry.filePath(QStringLiteral("classes")));
    ASSERT_TRUE(QDir().mkpath(classes.path()));
    {
        QFile record(classes.filePath(QStringLiteral("good.json")));
        ASSERT_TRUE(record.open(QIODevice::WriteOnly));
        record.write(R"({"classId":"{0D6F8A1E-0000-4000-8000-000000000001}"})");
    }
    ASSERT_TRUE(
        QFile::link(QStringLiteral("/dev/zero"), classes.filePath(QStringLiteral("zero.json"))));
    ASSERT_EQ(::mkfifo(QFile::encodeName(classes.filePath(QStringLiteral("pipe.json"))).constData(),
                  0600),
        0);
    {
        QFile huge(classes.filePath(QStringLiteral("huge.json")));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        huge.write(R"({"classId":"{0D6F8A1E-0000-4000-8000-000000000002}"})");
        ASSERT_TRUE(huge.resize(8 * 1024 * 1024));
    }

    const QList<QJsonObject> records = zor::RegistrationStore(registry.path()).classRecords();

    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(
        records.first().value("classId").toString(), "{0D6F8A1E-0000-4000-8000-000000000001}");
}

} // namespace
