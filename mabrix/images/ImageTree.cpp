/*
 * Collects an image's entries into Folder records indexed by their path, then turns them into
 * sorted listings keyed by native path. place checks each path's names and depth and counts it
 * against a cap derived from the image size. folderAt finds or makes the chain of parents, so
 * entries may arrive before their folders. finish refuses folders seen only as parents and names
 * repeated within or across a folder's two lists, then builds the listings and drops the working
 * names.
 */
#include "ImageTree.h"

#include "ImageError.h"
#include "recordset/Error.h"
#include "widgets/DirectorySortName.h"
#include "widgets/FileName.h"
#include "widgets/FolderPath.h"
#include "widgets/WidgetError.h"

#include <algorithm>
#include <optional>

namespace {

QString shown(QByteArrayView path)
{
    // Used only to show names in refusal messages.
    return wdg::FileName::decode(path.toByteArray());
}

// A name with its text, in the order the host's listings sort names.
struct SortedName
{
    wdg::DirectorySortName order;
    QString text;
    QByteArrayView bytes;
};

// names: the names' bytes, which must outlive the result.
std::vector<SortedName> sortedNames(const std::vector<QByteArrayView>& names)
{
    std::vector<SortedName> sorted;
    sorted.reserve(names.size());
    for (const QByteArrayView name : names) {
        QString text = wdg::FileName::decode(QByteArray::fromRawData(name.data(), name.size()));
        sorted.push_back({ wdg::DirectorySortName(name, text), std::move(text), name });
    }
    std::sort(sorted.begin(), sorted.end(),
        [](const SortedName& a, const SortedName& b) { return a.order < b.order; });
    return sorted;
}

// A name both lists hold, or one list holds twice; none when every name differs.
// Names of equal bytes sort next to each other, as the order ties on the bytes.
std::optional<QByteArrayView> repeatedName(
    const std::vector<SortedName>& folders, const std::vector<SortedName>& files)
{
    for (const auto* names : { &folders, &files }) {
        for (size_t index = 1; index < names->size(); ++index) {
            if ((*names)[index - 1].bytes == (*names)[index].bytes)
                return (*names)[index].bytes;
        }
    }
    // Both lists are sorted by the same order, so stepping past the smaller of the two finds any
    // name they share in one pass.
    for (auto folder = folders.begin(), file = files.begin();
         folder != folders.end() && file != files.end();) {
        if (folder->order < file->order)
            ++folder;
        else if (file->order < folder->order)
            ++file;
        else
            return folder->bytes;
    }
    return std::nullopt;
}

} // namespace

ImageTree::ImageTree(const QString& image, const QByteArray& root, qint64 imageBytes)
    : image_(image)
    , root_(root)
    , mostEntries_(imageBytes / LeastEntryBytes + 1)
{
    // The root is folder 0 under the empty path, and is recorded from the start since no entry
    // names it.
    folders_.push_back({});
    folders_.front().recorded = true;
    folderIndex_.insert(QByteArray(), 0);
}

void ImageTree::refuse(const QString& cause) const
{
    throw ImageError(image_, cause);
}

void ImageTree::countEntry()
{
    // Counted before any other check, so every folder and file entry counts toward the cap.
    if (++entries_ > mostEntries_)
        refuse(QStringLiteral("it lists more entries than it has room for (a directory loop)"));
}

std::pair<int, QByteArrayView> ImageTree::place(QByteArrayView path)
{
    countEntry();
    int level = 1;
    // The loop runs while start <= size, so a trailing slash yields an empty last name that is
    // refused, as do a leading slash, a doubled slash or an empty path. For "A/B" the names are
    // "A" and "B" and level ends at 3.
    for (qsizetype start = 0; start <= path.size(); ++level) {
        qsizetype end = path.indexOf('/', start);
        if (end < 0)
            end = path.size();
        const QByteArrayView name = path.sliced(start, end - start);
        if (name.isEmpty() || name == "." || name == "..")
            refuse(QStringLiteral("the name \"%1\" in \"%2\" is not a file name")
                       .arg(shown(name), shown(path)));
        start = end + 1;
    }
    // level - 1 is the number of names in the path.
    if (level - 1 > MostLevels)
        refuse(QStringLiteral("its folders are nested deeper than %1 levels").arg(MostLevels));
    const qsizetype cut = path.lastIndexOf('/');
    // A parent not yet seen is made here, unrecorded, until its own entry arrives.
    const int parent = cut < 0 ? 0 : folderAt(path.first(cut));
    return { parent, cut < 0 ? path : path.sliced(cut + 1) };
}

int ImageTree::folderAt(QByteArrayView path)
{
    // The cache is set only when a folder is found, not when one is made.
    if (path == lastParent_)
        return lastParentIndex_;
    const QByteArray key = path.toByteArray();
    if (const auto known = folderIndex_.constFind(key); known != folderIndex_.cend()) {
        lastParent_ = key;
        lastParentIndex_ = *known;
        return *known;
    }
    const qsizetype cut = path.lastIndexOf('/');
    const int parent = cut < 0 ? 0 : folderAt(path.first(cut));
    const int index = int(folders_.size());
    folders_.push_back({ key, false, {}, {} });
    // The parent lists only the last name, sliced from the full key.
    folders_[parent].folders.push_back(cut < 0 ? key : key.sliced(cut + 1));
    folderIndex_.insert(key, index);
    return index;
}

void ImageTree::addFolder(QByteArrayView path)
{
    // place's parent is not needed here; folderAt then finds or makes this folder itself, so a
    // folder first made as a parent now becomes recorded. A second entry for the same folder is
    // refused.
    place(path);
    const int index = folderAt(path);
    if (folders_[index].recorded)
        refuse(QStringLiteral("two entries are named \"%1\"").arg(shown(path)));
    folders_[index].recorded = true;
}

void ImageTree::addFile(QByteArrayView path)
{
    const auto [parent, name] = place(path);
    // Repeated file names are not caught here; finish finds them among the sorted names.
    folders_[parent].files.push_back({ fileNames_.size(), name.size() });
    fileNames_.append(name);
}

void ImageTree::finish()
{
    // For example, a file "A/B" without an entry for folder "A" leaves "A" unrecorded.
    for (const Folder& folder : folders_) {
        if (!folder.recorded)
            refuse(QStringLiteral("the folder \"%1\" has no entry of its own (a name holds a "
                                  "slash)")
                       .arg(shown(folder.path)));
    }
    listings_.reserve(qsizetype(folders_.size()));
    std::vector<QByteArrayView> names;
    for (Folder& folder : folders_) {
        // These views point into folder.folders, which stays alive until it is cleared below.
        names.assign(folder.folders.begin(), folder.folders.end());
        std::vector<SortedName> folders = sortedNames(names);
        names.clear();
        for (const FileName& file : folder.files)
            names.push_back(QByteArrayView(fileNames_).sliced(file.start, file.length));
        std::vector<SortedName> files = sortedNames(names);
        if (const std::optional<QByteArrayView> repeated = repeatedName(folders, files)) {
            // The repeated name is given with its folder's path inside the image.
            const QByteArray path = folder.path.isEmpty()
                ? repeated->toByteArray()
                : folder.path + '/' + repeated->toByteArray();
            refuse(QStringLiteral("two entries are named \"%1\"").arg(shown(path)));
        }
        auto listing = std::make_shared<wdg::DirectoryListing>();
        listing->folders.reserve(qsizetype(folders.size()));
        for (SortedName& name : folders)
            listing->folders.append({ std::move(name.text), name.bytes.toByteArray(), 0 });
        listing->files.reserve(qsizetype(files.size()));
        for (SortedName& name : files)
            listing->files.append(std::move(name.text));
        // Listings are keyed by the path the lists ask for: the image file's own path for the
        // root, joined with the path inside the image for the rest.
        const QByteArray native
            = folder.path.isEmpty() ? root_ : wdg::FolderPath::join(root_, folder.path);
        listings_.insert(native, std::move(listing));
        // Working names are freed folder by folder once their listing holds copies.
        folder.folders.clear();
        folder.files.clear();
    }
    fileNames_.clear();
}

std::shared_ptr<const wdg::DirectoryListing> ImageTree::listing(const QByteArray& folder) const
{
    const auto found = listings_.constFind(folder);
    // Any folder not built by finish, including every folder before finish runs, is reported as
    // not found.
    if (found == listings_.cend())
        throw rec::Error(wdg::WidgetError::PathNotFound, QStringLiteral("Path not found"));
    return *found;
}
