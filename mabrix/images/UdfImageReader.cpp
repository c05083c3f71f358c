/*
 * Reads a UDF image through libudfread, feeding it blocks through a bounded input so that no read
 * passes the image's last whole block. read opens the volume, takes its label, and walks the tree
 * from the root with FolderWalk. The walk adds each folder before descending into it, and checks
 * each regular file's extent against the image before adding it. A scope guard releases each
 * libudfread handle, including when the tree refuses the image by throwing.
 */
#include "UdfImageReader.h"

#include "ImageTree.h"

#include <QScopeGuard>
#include <algorithm>
#include <udfread/blockinput.h>
#include <udfread/udfread.h>
#include <unistd.h>

namespace {

// The image's blocks, none past its end.
struct BoundedInput
{
    udfread_block_input input;
    int fd;
    uint32_t blocks;
};

int readBlocks(udfread_block_input* input, uint32_t lba, void* buffer, uint32_t count, int)
{
    // libudfread hands back the pointer given to udfread_open_input, and input is BoundedInput's
    // first member, so the cast reaches fd and blocks.
    const auto& image = *reinterpret_cast<BoundedInput*>(input);
    if (lba >= image.blocks)
        return -1;
    // The count is clipped at the end: with 100 blocks, asking for 4 at block 98 reads 2.
    count = std::min(count, image.blocks - lba);
    const ssize_t read
        = pread(image.fd, buffer, size_t(count) * UDF_BLOCK_SIZE, off_t(lba) * UDF_BLOCK_SIZE);
    // Bytes are turned into whole blocks, so a partly read block is not counted.
    return read < 0 ? -1 : int(read / UDF_BLOCK_SIZE);
}

uint32_t blockCount(udfread_block_input* input)
{
    return reinterpret_cast<BoundedInput*>(input)->blocks;
}

QString shown(const QByteArray& path)
{
    return QString::fromUtf8(path);
}

// Reads one folder's entries into the tree, and its sub-folders in turn. Folders
// are opened from their parent's handle, so names may hold anything but a slash;
// the tree refuses folders nested too deep before they are opened.
class FolderWalk
{
public:
    FolderWalk(ImageTree& tree, qint64 imageBytes, uint32_t blocks)
        : tree_(tree)
        , imageBytes_(imageBytes)
        , blocks_(blocks)
    { }

    void walk(UDFDIR* folder, const QByteArray& path)
    {
        udfread_dirent entry;
        while (udfread_readdir(folder, &entry)) {
            const QByteArray name(entry.d_name);
            if (name == "." || name == "..")
                continue;
            // libudfread hands a NUL out as C0 80.
            if (name.contains('/') || name.contains("\xC0\x80"))
                tree_.refuse(QStringLiteral("the name \"%1\" in \"%2\" holds a slash or a NUL")
                                 .arg(shown(name), shown(path)));
            // The path inside the image, without a leading slash, as ImageTree expects.
            const QByteArray inside = path.isEmpty() ? name : path + '/' + name;
            if (entry.d_type == UDF_DT_DIR) {
                tree_.addFolder(inside);
                UDFDIR* subFolder = udfread_opendir_at(folder, entry.d_name);
                if (!subFolder)
                    tree_.refuse(
                        QStringLiteral("the folder \"%1\" cannot be read").arg(shown(inside)));
                // The guard closes the sub-folder even when the walk below throws.
                const auto close = qScopeGuard([subFolder] { udfread_closedir(subFolder); });
                walk(subFolder, inside);
            } else if (entry.d_type == UDF_DT_REG) {
                checkFile(folder, entry.d_name, inside);
                // Entries that are neither folders nor regular files are not recorded.
                tree_.addFile(inside);
            }
        }
    }

private:
    void checkFile(UDFDIR* folder, const char* name, const QByteArray& inside)
    {
        UDFFILE* file = udfread_file_openat(folder, name);
        if (!file)
            tree_.refuse(QStringLiteral("the file \"%1\" cannot be read").arg(shown(inside)));
        const int64_t size = udfread_file_size(file);
        // The address of the data's last block: for a 5000-byte file with 2048-byte blocks, that
        // is block index (5000 - 1) / 2048 = 2.
        const uint32_t lastBlock
            = size > 0 ? udfread_file_lba(file, uint32_t((size - 1) / UDF_BLOCK_SIZE)) : 0;
        // Closed before the check, because refuse throws.
        udfread_file_close(file);
        // Data small enough to sit in the file's own entry has no block address.
        const bool fits = size >= 0 && size <= imageBytes_
            && (lastBlock != 0 ? lastBlock < blocks_ : size <= UDF_BLOCK_SIZE);
        if (!fits)
            tree_.refuse(QStringLiteral("the file \"%1\" reaches past the end of the image")
                             .arg(shown(inside)));
    }

    ImageTree& tree_;
    qint64 imageBytes_;
    uint32_t blocks_;
};

} // namespace

namespace UdfImageReader {

QString read(int fd, qint64 imageBytes, ImageTree& tree)
{
    // The block count drops a partial last block and is clamped to what 32-bit block addresses can
    // reach.
    BoundedInput input { { nullptr, readBlocks, blockCount }, fd,
        uint32_t(std::min<qint64>(imageBytes / UDF_BLOCK_SIZE, UINT32_MAX)) };
    udfread* volume = udfread_init();
    if (!volume)
        tree.refuse(QStringLiteral("out of memory"));
    const auto release = qScopeGuard([volume] { udfread_close(volume); });
    if (udfread_open_input(volume, &input.input) < 0)
        tree.refuse(QStringLiteral("its UDF file system is damaged"));
    const char* volumeId = udfread_get_volume_id(volume);
    // A volume without an identifier gets an empty label.
    const QString label = QString::fromUtf8(volumeId ? volumeId : "").trimmed();

    UDFDIR* root = udfread_opendir(volume, "/");
    if (!root)
        tree.refuse(QStringLiteral("its root folder cannot be read"));
    const auto close = qScopeGuard([root] { udfread_closedir(root); });
    // The walk starts at the empty path, the root the tree already holds as recorded.
    FolderWalk(tree, imageBytes, input.blocks).walk(root, QByteArray());
    return label;
}

} // namespace UdfImageReader
