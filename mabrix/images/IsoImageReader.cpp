#include "IsoImageReader.h"

#include "EntryStream.h"
#include "ImageTree.h"

#include <QScopeGuard>
#include <QString>
#include <archive.h>
#include <archive_entry.h>
#include <clocale>
#include <thread>

namespace {

// The reading thread's locale set to UTF-8 while it lives, since libarchive hands
// out Joliet names in the locale's character set.
class Utf8Locale
{
public:
    Utf8Locale()
        : utf8_(newlocale(LC_ALL_MASK, "C.UTF-8", locale_t(nullptr)))
        , previous_(utf8_ ? uselocale(utf8_) : locale_t(nullptr))
    { }
    ~Utf8Locale()
    {
        if (utf8_) {
            uselocale(previous_);
            freelocale(utf8_);
        }
    }
    Utf8Locale(const Utf8Locale&) = delete;
    Utf8Locale& operator=(const Utf8Locale&) = delete;

private:
    locale_t utf8_;
    locale_t previous_;
};

QString causeOf(archive* reader)
{
    const char* text = archive_error_string(reader);
    return QStringLiteral("its ISO 9660 file system is damaged (%1)")
        .arg(text ? QString::fromUtf8(text) : QStringLiteral("no detail"));
}

// Reads the image's headers in order into stream, until its end or a cause to
// refuse it, or until the stream is abandoned.
void readHeaders(int fd, qint64 imageBytes, EntryStream& stream)
{
    const Utf8Locale utf8;
    archive* reader = archive_read_new();
    const auto release = qScopeGuard([reader] { archive_read_free(reader); });
    archive_read_support_format_iso9660(reader);
    constexpr size_t BlockBytes = 64 * 1024;
    if (archive_read_open_fd(reader, fd, BlockBytes) != ARCHIVE_OK)
        return stream.refuse(causeOf(reader));

    archive_entry* entry = nullptr;
    for (;;) {
        const int status = archive_read_next_header(reader, &entry);
        if (status == ARCHIVE_EOF)
            return stream.end();
        if (status < ARCHIVE_WARN)
            return stream.refuse(causeOf(reader));
        const char* name = archive_entry_pathname(entry);
        if (status == ARCHIVE_WARN || !name)
            return stream.refuse(causeOf(reader));
        QByteArrayView path(name);
        while (path.endsWith('/'))
            path.chop(1);
        if (path.isEmpty() || path == ".")
            continue;
        bool goOn = true;
        switch (archive_entry_filetype(entry)) {
        case AE_IFDIR:
            goOn = stream.add(EntryStream::Kind::Folder, path);
            break;
        case AE_IFREG: {
            // The reader stands at the file's data now: it must end inside the image.
            const qint64 dataStart = archive_filter_bytes(reader, -1);
            if (archive_entry_size(entry) > imageBytes - dataStart)
                return stream.refuse(
                    QStringLiteral("the file \"%1\" reaches past the end of the image")
                        .arg(QString::fromUtf8(path)));
            goOn = stream.add(EntryStream::Kind::File, path);
            break;
        }
        default:
            break; // links and special files are not recorded
        }
        if (!goOn)
            return;
    }
}

} // namespace

namespace IsoImageReader {

void read(int fd, qint64 imageBytes, ImageTree& tree)
{
    // The tree is built on a thread of its own while libarchive reads the headers
    // here; libarchive's memory, given back at the end, is then reused by what
    // this thread makes next.
    EntryStream stream;
    std::exception_ptr buildFailure;
    std::thread building([&] {
        try {
            EntryStream::Batch batch;
            while (stream.next(batch)) {
                for (const EntryStream::Entry& entry : batch.entries) {
                    if (entry.kind == EntryStream::Kind::Folder)
                        tree.addFolder(batch.path(entry));
                    else
                        tree.addFile(batch.path(entry));
                }
                if (!batch.refusal.isEmpty())
                    tree.refuse(batch.refusal);
            }
        } catch (...) {
            buildFailure = std::current_exception();
            stream.abandon();
        }
    });
    try {
        readHeaders(fd, imageBytes, stream);
    } catch (...) {
        stream.fail(std::current_exception());
    }
    building.join();
    if (buildFailure)
        std::rethrow_exception(buildFailure);
}

} // namespace IsoImageReader
