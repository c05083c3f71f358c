/*
 * Computes and keeps a library file's stamp. of reads the file's header and metadata, and
 * isRecorded compares a stamp with the values stored under the LibraryCheck group of the state
 * file. record writes those values there, and forgetRecord drops the whole group. No stamp is
 * given while a -journal or -wal file beside the library holds data, because the header's change
 * counter does not show those changes.
 */
#include "LibraryStamp.h"

#include "ProgramSettings.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace {

// Where the last clean check's stamp is kept in the settings.
constexpr char Group[] = "LibraryCheck";
constexpr char FileSetting[] = "File";
constexpr char SizeSetting[] = "Size";
constexpr char ModifiedSetting[] = "Modified";
constexpr char ChangeCounterSetting[] = "ChangeCounter";

// Builds a state-file key such as "LibraryCheck/Size".
QString key(const char* setting)
{
    return QLatin1String(Group) + QLatin1Char('/') + QLatin1String(setting);
}

// The database header: its first bytes name the format; the change counter is
// a 4-byte big-endian integer at offset 24.
constexpr char HeaderMagic[] = "SQLite format 3";
constexpr qint64 HeaderSize = 100;
constexpr int ChangeCounterOffset = 24;

bool holdsChanges(const QString& file, const char* suffix)
{
    const QFileInfo beside(file + QLatin1String(suffix));
    // An empty regular file under the name holds nothing to recover; anything else that exists
    // there, even a folder, counts as holding changes.
    return beside.exists() && (!beside.isFile() || beside.size() > 0);
}

qint64 settingNumber(const char* setting)
{
    bool ok = false;
    const qint64 number = ProgramSettings::stateValue(key(setting)).toLongLong(&ok);
    // A missing or non-numeric value becomes -1, which no file size or change counter can equal,
    // so the comparison fails.
    return ok ? number : -1;
}

} // namespace

std::optional<LibraryStamp> LibraryStamp::of(const QString& file)
{
    if (holdsChanges(file, "-journal") || holdsChanges(file, "-wal"))
        return std::nullopt;
    QFile library(file);
    if (!library.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray header = library.read(HeaderSize);
    // A file shorter than the 100-byte header gets no stamp. sizeof HeaderMagic counts the
    // terminating NUL, so all 16 bytes of the header string are compared.
    if (header.size() != HeaderSize
        || !header.startsWith(QByteArray(HeaderMagic, sizeof HeaderMagic)))
        return std::nullopt;
    const QFileInfo info(file);
    LibraryStamp stamp;
    // The absolute path is kept so that the same file reached by another relative path still
    // matches the record.
    stamp.file_ = info.absoluteFilePath();
    stamp.size_ = info.size();
    stamp.modified_ = info.lastModified().toMSecsSinceEpoch();
    // Offset 24, four bytes, big-endian, read straight from the header bytes.
    stamp.changeCounter_ = qFromBigEndian<quint32>(header.constData() + ChangeCounterOffset);
    return stamp;
}

bool LibraryStamp::isRecorded() const
{
    // All four values must match. Any change, such as a commit raising the counter from 41 to 42,
    // means the file is checked again.
    return ProgramSettings::stateValue(key(FileSetting)).toString() == file_
        && settingNumber(SizeSetting) == size_ && settingNumber(ModifiedSetting) == modified_
        && settingNumber(ChangeCounterSetting) == qint64(changeCounter_);
}

void LibraryStamp::record() const
{
    ProgramSettings::setStateValues({ { key(FileSetting), file_ }, { key(SizeSetting), size_ },
        { key(ModifiedSetting), modified_ },
        { key(ChangeCounterSetting), qint64(changeCounter_) } });
}

void LibraryStamp::forgetRecord()
{
    ProgramSettings::removeStateGroup(QLatin1String(Group));
}
