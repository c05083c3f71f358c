// Damaged and hostile images, made by cutting or patching images of small trees:
// each is refused as a whole with a message naming the image and the cause.
#include "../LibraryTestKit.h"
#include "ImageMaker.h"
#include "images/DiscImage.h"
#include "images/ImageError.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace mabrixtest;

namespace {

// The ISO 9660 logical sector size. The damage offsets below are counted in it, for example 16 *
// 2048 for the primary volume descriptor.
constexpr qsizetype SectorBytes = 2048;
// Repeated 20,000 times, this makes BIG.TXT 160,000 bytes, about 79 sectors. Cutting one sector
// past its first occurrence therefore leaves most of the file outside the image.
const QByteArray bigData = QByteArrayLiteral("BIG DATA");

// Every place the bytes stand in the image.
QList<qsizetype> placesOf(const QByteArray& image, const QByteArray& bytes)
{
    QList<qsizetype> places;
    // Searching again from at + 1 also finds overlapping occurrences. The list is empty when the
    // bytes never appear.
    for (qsizetype at = image.indexOf(bytes); at >= 0; at = image.indexOf(bytes, at + 1))
        places << at;
    return places;
}

// An ISO 9660 directory record holds its extent and size twice, little- then
// big-endian.
void setBothEndian(QByteArray& image, qsizetype at, quint32 value)
{
    // Writes 8 bytes: the little-endian copy at at, then the big-endian copy at at + 4.
    qToLittleEndian(value, image.data() + at);
    qToBigEndian(value, image.data() + at + 4);
}

// The directory record of the name (as the ISO 9660 tree spells it) starts 33
// bytes before it.
void patchRecords(QByteArray& image, const QByteArray& isoName, quint32 extent, quint32 size)
{
    // The name is searched with its length byte in front of it. That byte sits at offset 32 of the
    // record, so the record starts at place - 32, with the extent at +2 and the data length at
    // +10. Every match is patched. An extent of 0 leaves the extent as it was, while the size is
    // always written.
    const QList<qsizetype> places = placesOf(image, char(isoName.size()) + isoName);
    ASSERT_FALSE(places.isEmpty()) << isoName.data();
    for (const qsizetype place : places) {
        const qsizetype record = place - 32;
        if (extent)
            setBothEndian(image, record + 2, extent);
        setBothEndian(image, record + 10, size);
    }
}

void replaceEverywhere(QByteArray& image, const QByteArray& from, const QByteArray& to)
{
    // Asserts the bytes are present, so a damage that matched nothing cannot pass unnoticed. Every
    // use here swaps equal lengths (10 for 10, 8 for 8), so no offset in the image moves.
    ASSERT_FALSE(placesOf(image, from).isEmpty()) << from.data();
    image.replace(from, to);
}

// One hostile image: what names the case in the trace, tree lists the files to build, damage
// rewrites the image bytes in place, and causeHas must appear in the error's cause.
struct DamageCase
{
    const char* what;
    ImageKind kind;
    QStringList tree;
    std::function<void(QByteArray&)> damage;
    const char* causeHas;
};

// For example, deepTree(3) gives "d/d/d/x.txt".
QString deepTree(int levels)
{
    QString path;
    for (int level = 0; level < levels; ++level)
        path += QStringLiteral("d/");
    return path + QStringLiteral("x.txt");
}

TEST(DamagedImage, IsRefusedWholeWithTheImageAndTheCauseNamed)
{
    // The X in the last two names is a placeholder that the damage lambdas swap for a slash or a
    // NUL of the same length.
    const QStringList small { QStringLiteral("A.EXE"), QStringLiteral("LOOP/B.TXT"),
        QStringLiteral("BIG.TXT"), QStringLiteral("slashXname.txt"),
        QStringLiteral("nulXname.txt") };
    // The first case keeps only the first 18 sectors, 36,864 bytes.
    const DamageCase cases[] = {
        { "cut after its descriptors", ImageKind::RockRidgeJoliet, small,
            [](QByteArray& image) { image.truncate(18 * SectorBytes); }, "it is cut short" },
        { "cut inside a file", ImageKind::RockRidgeJoliet, small,
            [](QByteArray& image) { image.truncate(image.indexOf(bigData) + SectorBytes); },
            "\"BIG.TXT\" reaches past the end" },
        { "a folder that is its own ancestor", ImageKind::RockRidgeJoliet, small,
            [](QByteArray& image) {
                // The root directory record sits at offset 156 of the primary volume descriptor.
                // Copying its extent (+2) and size (+10) into LOOP's records makes LOOP point back
                // at the root.
                const qsizetype root = 16 * SectorBytes + 156;
                patchRecords(image, "LOOP",
                    qFromLittleEndian<quint32>(image.constData() + root + 2),
                    qFromLittleEndian<quint32>(image.constData() + root + 10));
            },
            "loop" },
        { "a file size past the end", ImageKind::RockRidgeJoliet, small,
            [](QByteArray& image) { patchRecords(image, "BIG.TXT;1", 0, 0x7ffff000); },
            "Invalid location of extent" },
        { "a Rock Ridge name with a slash", ImageKind::RockRidgeJoliet, small,
            [](QByteArray& image) { replaceEverywhere(image, "slashXname", "slash/name"); },
            "slash" },
        { "a UDF name with a slash", ImageKind::UdfBridge, small,
            [](QByteArray& image) { replaceEverywhere(image, "slashXname", "slash/name"); },
            "holds a slash or a NUL" },
        { "a UDF name with a NUL", ImageKind::UdfBridge, small,
            [](QByteArray& image) {
                replaceEverywhere(image, "nulXname", QByteArray("nul\0name", 8));
            },
            "holds a slash or a NUL" },
        { "a UDF image cut short", ImageKind::UdfBridge, small,
            [](QByteArray& image) { image.truncate(image.size() / 2); }, "it is cut short" },
        { "1,000 levels of folders", ImageKind::RockRidgeJoliet, { deepTree(1000) },
            [](QByteArray&) {}, "deeper than 255 levels" },
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        const QString tree = folder.filePath(QStringLiteral("tree"));
        QDir().mkpath(tree);
        makeTree(tree, c.tree);
        // Only the shared small tree gets the large BIG.TXT that the cut and size cases rely on.
        if (c.tree == small)
            writeAll(tree + QStringLiteral("/BIG.TXT"), bigData.repeated(20000));
        const QString image = folder.filePath(QStringLiteral("damaged.iso"));
        makeImage(c.kind, tree, QStringLiteral("LABEL"), image);
        QByteArray bytes = readAll(image);
        c.damage(bytes);
        writeAll(image, bytes);
        // Opening must throw ImageError. A successful open is reported with the designation it
        // produced. Any other exception type escapes the catch and is reported by gtest.
        try {
            const wdg::DriveInfo drive = DiscImage::open(image);
            ADD_FAILURE() << "read as " << qPrintable(drive.designation);
        } catch (const ImageError& error) {
            // The message must begin with a fixed prefix naming the image's path, and the cause is
            // then checked for the case's substring.
            EXPECT_TRUE(error.message().startsWith(
                QStringLiteral("The disc image %1 cannot be read: ").arg(image)))
                << qPrintable(error.message());
            EXPECT_TRUE(error.cause().contains(QLatin1String(c.causeHas)))
                << qPrintable(error.message());
        }
    }
}

TEST(DamagedImage, AFileThatIsNoImageOrNoFileIsRefused)
{
    QTemporaryDir folder;
    const QString text = folder.filePath(QStringLiteral("notes.iso"));
    // 40 sectors of 'x' make 81,920 bytes. That is long enough to cover the descriptor sectors,
    // yet the file holds no file system.
    writeAll(text, QByteArray(40 * SectorBytes, 'x'));
    const QString fifo = folder.filePath(QStringLiteral("fifo.iso"));
    // A named pipe is created to check that a path which exists but is not a regular file is
    // refused.
    ASSERT_EQ(mkfifo(qPrintable(fifo), 0600), 0);
    const struct
    {
        QString file;
        const char* causeHas;
    } cases[] = {
        { text, "neither an ISO 9660 nor a UDF file system" },
        { fifo, "not a regular file" },
        { folder.filePath(QStringLiteral("missing.iso")), "No such file" },
        { folder.path(), "not a regular file" },
    };
    for (const auto& c : cases) {
        try {
            // The result is discarded: reaching the next line means open did not throw.
            DiscImage::open(c.file);
            ADD_FAILURE() << qPrintable(c.file);
        } catch (const ImageError& error) {
            EXPECT_TRUE(error.cause().contains(QLatin1String(c.causeHas)))
                << qPrintable(error.message());
        }
    }
}

} // namespace
