/*
 * Builds a library file once for each row count and path shape, from a fixed-seed generator, and
 * returns the existing file on every later call.
 */
#include "LargeLibrary.h"

#include "BenchData.h"
#include "LibraryFixture.h"
#include "RandomNames.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <random>

namespace bench {

QString largeLibraryFile(long rows, PathShape paths)
{
    const bool varied = paths == PathShape::Varied;
    // The name counts whole millions. 5,000,000 rows with varied paths give
    // "library-5m-varied.db", and a count below a million gives "library-0m.db".
    const QString file = dataFile(QStringLiteral("library-%1m%2.db")
                                      .arg(rows / 1000000)
                                      .arg(varied ? QStringLiteral("-varied") : QString()));
    // An existing file is returned without checking its rows.
    if (QFileInfo::exists(file))
        return file;
    QDir().mkpath(dataFolder());

    // The seed is fixed and the folders are drawn before any row, so every build draws the same
    // folders and the same first rows.
    std::mt19937 random(20240301);
    const QStringList folders = randomFolders(random, varied ? 1000000 : 4000);
    QStringList titles;
    // One title for each 2,000 rows: 1,000,000 rows give 500 titles. Row i refers to title 1 + i /
    // 2000, so rows 0 to 1999 get title 1.
    for (long i = 0; i < rows / 2000; ++i)
        titles.append(QStringLiteral("Disc %1").arg(i + 1));

    std::uniform_int_distribution<int> folderOf(0, int(folders.size()) - 1);
    std::uniform_int_distribution<int> style(0, 3);
    // The file is written under a .partial name and renamed only when complete, so an interrupted
    // build never passes the exists check above.
    const QString partial = file + QStringLiteral(".partial");
    fixture::createLibraryFile(partial, titles, rows, [&](long i) {
        QString name = randomWord(random, 4, 12);
        // Style 0 makes the name upper case and style 1 capitalises it. Styles 2 and 3 leave it
        // lower case, so about half the names stay lower case.
        switch (style(random)) {
        case 0:
            name = name.toUpper();
            break;
        case 1:
            name[0] = name[0].toUpper();
            break;
        default:
            break;
        }
        return fixture::SoftwareRow { 1 + i / 2000, name, folders.at(folderOf(random)) };
    });
    QFile::rename(partial, file);
    return file;
}

} // namespace bench
