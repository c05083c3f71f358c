/*
 * Builds a synthetic library file for the benchmarks, once per row count, and returns the existing
 * file on later calls. All the randomness comes from one fixed-seed generator, so a rebuild gives
 * the same rows.
 */
#include "LargeLibrary.h"

#include "LibraryFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <random>

namespace bench {

namespace {

QString randomWord(std::mt19937& random, int minLength, int maxLength)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz";
    std::uniform_int_distribution<int> length(minLength, maxLength);
    std::uniform_int_distribution<int> letter(0, 25);
    QString word;
    // The length is drawn first, then one of the 26 lowercase letters for each character.
    const int n = length(random);
    for (int i = 0; i < n; ++i)
        word.append(QLatin1Char(letters[letter(random)]));
    return word;
}

} // namespace

QString dataFile(const QString& name)
{
    return QStringLiteral(ZORVANT_BENCH_DATA_DIR "/") + name;
}

QString largeLibraryFile(long rows)
{
    const QString folder = QStringLiteral(ZORVANT_BENCH_DATA_DIR);
    // The name counts whole millions: 1,000,000 rows give library-1m.db.
    const QString file = dataFile(QStringLiteral("library-%1m.db").arg(rows / 1000000));
    if (QFileInfo::exists(file))
        return file;
    QDir().mkpath(folder);

    std::mt19937 random(20240301);
    QStringList folders;
    for (int i = 0; i < 4000; ++i)
        folders.append(QStringLiteral("D:\\%1\\%2")
                           .arg(randomWord(random, 3, 10), randomWord(random, 4, 12))
                           .toUpper());
    QStringList titles;
    // One title per 2,000 rows, matching the title id 1 + i / 2000 given to row i below. For
    // example, 1,000,000 rows make Disc 1 to Disc 500, and rows 0 to 1,999 go on title 1.
    for (long i = 0; i < rows / 2000; ++i)
        titles.append(QStringLiteral("Disc %1").arg(i + 1));

    std::uniform_int_distribution<int> folderOf(0, int(folders.size()) - 1);
    std::uniform_int_distribution<int> style(0, 3);
    // Rows are written under a temporary name and renamed at the end, so an interrupted build
    // leaves no file that the exists check above would take as complete.
    const QString partial = file + QStringLiteral(".partial");
    fixture::createLibraryFile(partial, titles, rows, [&](long i) {
        QString name = randomWord(random, 4, 12);
        // Style 0 upper-cases the whole name and style 1 only its first letter. Styles 2 and 3
        // keep it lower case, so about half the names stay all lower case.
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
