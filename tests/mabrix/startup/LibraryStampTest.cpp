#include "startup/LibraryStamp.h"
#include "../LibraryTestKit.h"
#include "startup/LibraryHealth.h"
#include "startup/ProgramSettings.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// Opens the file for a change that leaves its modification time as it was.
class ChangeInPlace
{
public:
    explicit ChangeInPlace(const QString& path)
        : file_(path)
    {
        modified_ = QFileInfo(path).lastModified();
        EXPECT_TRUE(file_.open(QIODevice::ReadWrite)) << qPrintable(path);
    }
    ~ChangeInPlace()
    {
        file_.flush();
        file_.setFileTime(modified_, QFileDevice::FileModificationTime);
    }
    QFile& file() { return file_; }

private:
    QFile file_;
    QDateTime modified_;
};

// Fills one page in the middle of the library with rubbish: the size, the
// modification time and the header stay as they were.
void spoilAPageUnseen(const QString& library)
{
    ChangeInPlace change(library);
    const QByteArray header = change.file().read(100);
    const int pageSize = qFromBigEndian<quint16>(header.constData() + 16);
    const qint64 pages = change.file().size() / pageSize;
    ASSERT_GT(pages, 4);
    change.file().seek(pages / 2 * pageSize);
    change.file().write(QByteArray(pageSize, '\xa5'));
}

struct ChangeAfterCleanCheck
{
    const char* name;
    void (*change)(const QString& library);
    LibraryHealth::State found;
};

const ChangeAfterCleanCheck changes[] = {
    // Nothing the stamp sees changed, so the rubbish is not looked for: what
    // shows that the check was skipped.
    { "NothingSeen", [](const QString&) {}, LibraryHealth::State::Sound },
    { "SizeChanged",
        [](const QString& library) {
            ChangeInPlace change(library);
            change.file().seek(change.file().size());
            change.file().write(QByteArray(4096, '\0'));
        },
        LibraryHealth::State::Damaged },
    { "ModificationTimeChanged",
        [](const QString& library) {
            QFile file(library);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            file.setFileTime(
                QFileInfo(library).lastModified().addSecs(60), QFileDevice::FileModificationTime);
        },
        LibraryHealth::State::Damaged },
    { "ChangeCounterChanged",
        [](const QString& library) {
            ChangeInPlace change(library);
            change.file().seek(24);
            const quint32 counter = qFromBigEndian<quint32>(change.file().read(4).constData());
            change.file().seek(24);
            char raised[4];
            qToBigEndian<quint32>(counter + 1, raised);
            change.file().write(raised, 4);
        },
        LibraryHealth::State::Damaged },
    { "CutShort",
        [](const QString& library) {
            QFile file(library);
            ASSERT_TRUE(file.resize(file.size() / 2));
        },
        LibraryHealth::State::Damaged },
};

// A library of a few hundred pages, with the program's settings in a folder of
// its own.
class LibraryFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ProgramSettings::setFilePath(folder.filePath(QStringLiteral("Mabrix.ini")));
        library = mabrixtest::makeLibrary(folder.path());
        mabrixtest::execute(library,
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i < 5000) INSERT INTO Softwares (cdtitleid, \"software name\", "
                           "Path) SELECT 1, 'program ' || i, '/cd/folder ' || i FROM n"));
    }
    void TearDown() override { ProgramSettings::setFilePath({}); }

    bool recorded() const
    {
        const std::optional<LibraryStamp> stamp = LibraryStamp::of(library);
        return stamp && stamp->isRecorded();
    }

    QTemporaryDir folder;
    QString library;
};

class LibraryStampTest : public LibraryFolder,
                         public ::testing::WithParamInterface<ChangeAfterCleanCheck>
{
};

INSTANTIATE_TEST_SUITE_P(Changes, LibraryStampTest, ::testing::ValuesIn(changes),
    [](const ::testing::TestParamInfo<ChangeAfterCleanCheck>& info) {
        return std::string(info.param.name);
    });

TEST_P(LibraryStampTest, OnlyAFileUnchangedSinceACleanCheckSkipsIt)
{
    ASSERT_EQ(LibraryHealth::examine(library).state(), LibraryHealth::State::Sound);
    ASSERT_TRUE(recorded());

    spoilAPageUnseen(library);
    GetParam().change(library);

    const LibraryHealth health = LibraryHealth::examine(library);
    EXPECT_EQ(health.state(), GetParam().found);
    if (health.state() == LibraryHealth::State::Damaged) {
        EXPECT_TRUE(health.message().contains(QStringLiteral("opened read-only")))
            << qPrintable(health.message());
        // The damage found is not taken for the clean check: it is found again.
        EXPECT_FALSE(recorded());
        EXPECT_EQ(LibraryHealth::examine(library).state(), LibraryHealth::State::Damaged);
    }
}

TEST_F(LibraryFolder, ADamagedFileIsNotRecorded)
{
    spoilAPageUnseen(library);
    EXPECT_EQ(LibraryHealth::examine(library).state(), LibraryHealth::State::Damaged);
    EXPECT_FALSE(QFile::exists(ProgramSettings::stateFilePath())) << "the state was written";
}

// A check stopped before it has read the file through (the window closed
// meanwhile) proves nothing: the next start checks the file again.
TEST_F(LibraryFolder, ACheckStoppedEarlyIsNotRecorded)
{
    const std::atomic<bool> stop = true;
    EXPECT_NE(LibraryHealth::examine(library, &stop).state(), LibraryHealth::State::Sound);
    EXPECT_FALSE(recorded());
    EXPECT_EQ(LibraryHealth::examine(library).state(), LibraryHealth::State::Sound);
    EXPECT_TRUE(recorded());
}

// The stamp is the program's own record: the user's settings file, comments
// and layout included, stays as the user wrote it.
TEST_F(LibraryFolder, TheUsersSettingsFileIsLeftAsItIs)
{
    const QByteArray written = "; the team's library\n[Library]\nDataSource=\nUser=Admin\n";
    QFile settings(ProgramSettings::filePath());
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(written);
    settings.close();

    ASSERT_EQ(LibraryHealth::examine(library).state(), LibraryHealth::State::Sound);
    ASSERT_TRUE(recorded());

    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_EQ(settings.readAll(), written);
}

// Changes waiting in a journal are not in the stamp: such a file has none, so
// it is always checked.
TEST_F(LibraryFolder, AFileWithChangesBesideItHasNoStamp)
{
    ASSERT_TRUE(LibraryStamp::of(library).has_value());
    for (const char* suffix : { "-journal", "-wal" }) {
        QFile beside(library + QLatin1String(suffix));
        ASSERT_TRUE(beside.open(QIODevice::WriteOnly));
        beside.write("pending");
        beside.close();
        EXPECT_FALSE(LibraryStamp::of(library).has_value()) << suffix;
        ASSERT_TRUE(beside.remove());
    }
}

} // namespace
