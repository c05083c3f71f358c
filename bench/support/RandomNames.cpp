/*
 * Draws words letter by letter from the caller's generator, so the names depend only on its state
 * and on the order of the calls.
 */
#include "RandomNames.h"

namespace bench {

QString randomWord(std::mt19937& random, int minLength, int maxLength)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz";
    std::uniform_int_distribution<int> length(minLength, maxLength);
    std::uniform_int_distribution<int> letter(0, 25);
    QString word;
    // Both bounds are inclusive: randomWord(random, 4, 12) gives 4 to 12 letters.
    const int n = length(random);
    for (int i = 0; i < n; ++i)
        word.append(QLatin1Char(letters[letter(random)]));
    return word;
}

QStringList randomFolders(std::mt19937& random, int count)
{
    QStringList folders;
    folders.reserve(count);
    for (int i = 0; i < count; ++i)
        folders.append(QStringLiteral("D:\\%1\\%2")
                           .arg(randomWord(random, 3, 10), randomWord(random, 4, 12))
                           .toUpper());
    return folders;
}

} // namespace bench
