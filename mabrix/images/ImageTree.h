// The folder tree of a disc image, read into memory and checked, served to the
// folder and file lists as a host folder tree would be. The reader of the image's
// file system adds entries by their path inside the image, in any order; finish()
// then checks the tree as a whole and makes the listings. Anything a sound file
// system cannot hold raises ImageError naming the image and the cause, so that a
// damaged or hostile image is refused rather than catalogued wrongly: a name that
// is empty, "." or "..", or holds a slash; two entries of one name; folders nested
// deeper than MostLevels; more entries than the image has room for (which only a
// directory loop gives).
#pragma once

#include "widgets/FolderSource.h"

#include <QHash>
#include <QString>
#include <vector>

class ImageTree : public wdg::FolderSource
{
public:
    static constexpr int MostLevels = 255;
    // The fewest bytes a directory entry takes on disc (an ISO 9660 record).
    static constexpr qint64 LeastEntryBytes = 34;

    // image: the image's file as named in messages; root: the path its root folder
    // stands at in the lists (the image file's own path); imageBytes: its size.
    ImageTree(const QString& image, const QByteArray& root, qint64 imageBytes);

    void addFolder(QByteArrayView path);
    void addFile(QByteArrayView path);
    void finish();

    const QByteArray& root() const { return root_; }

    std::shared_ptr<const wdg::DirectoryListing> listing(const QByteArray& folder) const override;

    [[noreturn]] void refuse(const QString& cause) const;

private:
    // A file's name, as its place in fileNames_: the names of all files are kept
    // one after the other in one block rather than each in a block of its own.
    struct FileName
    {
        qsizetype start;
        qsizetype length;
    };

    struct Folder
    {
        QByteArray path; // inside the image, without a leading slash; empty for the root
        bool recorded = false; // has an entry of its own, not only entries below it
        std::vector<QByteArray> folders; // names
        std::vector<FileName> files;
    };

    // The folder at path, made (unrecorded) with its parents when new.
    int folderAt(QByteArrayView path);
    void countEntry();
    // The parent folder's index and the last name of a checked path.
    std::pair<int, QByteArrayView> place(QByteArrayView path);

    QString image_;
    QByteArray root_;
    qint64 mostEntries_;
    qint64 entries_ = 0;
    std::vector<Folder> folders_;
    QByteArray fileNames_;
    QHash<QByteArray, int> folderIndex_;
    // The folder found last: entries mostly come folder by folder.
    QByteArray lastParent_;
    int lastParentIndex_ = 0;
    QHash<QByteArray, std::shared_ptr<const wdg::DirectoryListing>> listings_;
};
