#include "DirectorySortName.h"

#include "FileName.h"

#include <algorithm>

namespace wdg {

namespace {

// The folded code units of an ASCII name: only the capital letters change.
struct AsciiUnits
{
    QByteArrayView bytes;

    qsizetype size() const { return bytes.size(); }
    char16_t at(qsizetype index) const
    {
        const char byte = bytes[index];
        return (byte >= 'A' && byte <= 'Z') ? char16_t(byte - 'A' + 'a') : char16_t(byte);
    }
};

// The folded code units of any name, whichever way they are kept.
struct AnyUnits
{
    AsciiUnits ascii;
    QStringView folded;
    bool isAscii;

    qsizetype size() const { return isAscii ? ascii.size() : folded.size(); }
    char16_t at(qsizetype index) const
    {
        return isAscii ? ascii.at(index) : folded[index].unicode();
    }
};

// Code unit by code unit, a shorter name before a longer one it starts.
template <typename Units> int compareUnits(const Units& a, const Units& b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype index = 0; index < common; ++index) {
        const char16_t left = a.at(index);
        const char16_t right = b.at(index);
        if (left != right)
            return left < right ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

} // namespace

DirectorySortName::DirectorySortName(QByteArrayView bytes, const QString& text)
    : bytes_(bytes)
    , ascii_(FileName::isAscii(bytes))
{
    if (!ascii_)
        folded_ = text.toCaseFolded();
}

int DirectorySortName::compareFolded(const DirectorySortName& other) const
{
    if (ascii_ && other.ascii_)
        return compareUnits(AsciiUnits { bytes_ }, AsciiUnits { other.bytes_ });
    return compareUnits(AnyUnits { { bytes_ }, folded_, ascii_ },
        AnyUnits { { other.bytes_ }, other.folded_, other.ascii_ });
}

bool operator<(const DirectorySortName& a, const DirectorySortName& b)
{
    const int byFolded = a.compareFolded(b);
    if (byFolded != 0)
        return byFolded < 0;
    return a.bytes_ < b.bytes_;
}

} // namespace wdg
