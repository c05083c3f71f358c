// A name in a folder listing, ordered the way the folder and file lists show
// names: by the decoded text case-folded, and names that differ only in case by
// their bytes. Almost every name on a disc is ASCII; such a name is compared byte
// by byte with its letters lowered, which gives the same order without making a
// folded copy of it.
#pragma once

#include <QByteArrayView>
#include <QString>

namespace wdg {

class DirectorySortName
{
public:
    // text is FileName::decode of bytes; the bytes must outlive this object.
    DirectorySortName(QByteArrayView bytes, const QString& text);

    QByteArrayView bytes() const { return bytes_; }

    friend bool operator<(const DirectorySortName& a, const DirectorySortName& b);

private:
    int compareFolded(const DirectorySortName& other) const;

    QByteArrayView bytes_;
    QString folded_; // the case-folded text; left empty for an ASCII name
    bool ascii_;
};

} // namespace wdg
