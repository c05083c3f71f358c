// Disc images catalogued as drives: the rows equal those of the same tree walked
// as a mounted folder, and the label proposed is the image's.
#include "images/DiscImage.h"
#include "../catalogue/CatalogueRig.h"
#include "ImageMaker.h"
#include "images/ImageError.h"

#include <gtest/gtest.h>

using namespace mabrixtest;

namespace {

// The rows of one disc, its key left out.
QList<QVariantList> rowsOfDisc(const QString& library, qint64 disc)
{
    // Column 0 of each row is compared with disc, and only columns 1 and 2 are kept, in the order
    // softwareRows returns them. A disc with no rows gives an empty list.
    QList<QVariantList> found;
    for (const QVariantList& row : softwareRows(library)) {
        if (row[0].toLongLong() == disc)
            found.append({ row[1], row[2] });
    }
    return found;
}

// Each case records the same tree twice: first as disc 1 from the host folder, then as disc 2 from
// the image. Disc 1's rows, with their paths rewritten into the image, must equal disc 2's rows.
TEST(DiscImage, RecordsTheRowsOfTheSameTreeAsAMountedFolderAndProposesItsLabel)
{
    // This tree has mixed case, a hidden name, deep nesting, an empty folder (the trailing slash),
    // non-ASCII names and blanks. The short tree keeps to upper-case short names, since the plain
    // ISO 9660 case holds only 8.3 names.
    const QStringList richTree { QStringLiteral("SETUP.EXE"), QStringLiteral("readme.txt"),
        QStringLiteral("picture.png"), QStringLiteral(".hidden.bat"),
        QStringLiteral("Tools/zip.com"), QStringLiteral("Tools/ZIP.TXT"),
        QStringLiteral("Tools/a.exe"), QStringLiteral("Tools/Deep/er/est/go.bat"),
        QStringLiteral("Tools/Deep/notes.no"), QStringLiteral("empty/"),
        QStringLiteral("Straße/Größe.txt"), QStringLiteral("b/x.exe"),
        QStringLiteral("A long folder name with blanks/A long file name with blanks.txt") };
    const QStringList shortTree { QStringLiteral("SETUP.EXE"), QStringLiteral("README.TXT"),
        QStringLiteral("PIC.PNG"), QStringLiteral("TOOLS/ZIP.COM"), QStringLiteral("TOOLS/A.EXE"),
        QStringLiteral("TOOLS/DEEP/GO.BAT"), QStringLiteral("EMPTY/") };
    const struct
    {
        ImageKind kind;
        // This refers to richTree or shortTree, both of which outlive the array.
        const QStringList& tree;
        QString label;
    } cases[] = {
        { ImageKind::RockRidgeJoliet, richTree, QStringLiteral("Mixed Case Label") },
        { ImageKind::UdfBridge, richTree, QStringLiteral("DVD Label") },
        { ImageKind::PlainIso, shortTree, QStringLiteral("PLAIN_DISC") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(nameOf(c.kind));
        CatalogueRig rig;
        makeTree(rig.tree, c.tree);
        const QString image = rig.folder.filePath(QStringLiteral("disc one.iso"));
        makeImage(c.kind, rig.tree, c.label, image);

        rig.insertDisc(QString());
        const QString hostRoot = rig.designation();
        rig.pressUpdate(QStringLiteral("as a folder"));
        // The image update must visit exactly as many entries again; this is checked by the
        // difference at the end.
        const qsizetype hostFiles = rig.log.visited.size();

        const wdg::DriveInfo drive = DiscImage::open(image);
        rig.Drive1.setDrives({ drive });
        EXPECT_EQ(rig.txtVolume.text(), c.label);
        // The lists show the image's own folders and files.
        ASSERT_GT(rig.drDirs.ListCount(), 0);
        // The image's folders are addressed under the image file's own path, followed by a slash.
        EXPECT_EQ(rig.drDirs.List(0).left(image.size() + 1), image + u'/');
        QStringList rootFiles;
        for (int index = 0; index < rig.flFiles.ListCount(); ++index)
            rootFiles << rig.flFiles.List(index);
        EXPECT_EQ(rootFiles, wdg::DirectoryListing::read(QFile::encodeName(rig.tree)).files);
        // For example, ".../disc one.iso [DVD Label]".
        EXPECT_EQ(drive.designation, image + QStringLiteral(" [") + c.label + u']');
        rig.pressUpdate(QStringLiteral("as an image"));
        EXPECT_EQ(rig.log.visited.size() - hostFiles, hostFiles);

        // The root row's path becomes the drive designation. Every other path keeps its tail after
        // hostRoot. For example, hostRoot + "/Tools" becomes image + "/Tools".
        QList<QVariantList> expected = rowsOfDisc(rig.library, 1);
        for (QVariantList& row : expected) {
            QString path = row[1].toString();
            row[1] = path == hostRoot ? drive.designation : image + path.mid(hostRoot.size());
        }
        // An empty disc 1 would let the comparison below pass with nothing checked.
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(rowsOfDisc(rig.library, 2), expected);
        EXPECT_EQ(rig.StBar.panelText(1), UpdateCommand::completedText());
    }
}

} // namespace
