/*
 * Parses mount table text into MountEntry values. parse splits the text into lines; parseLine
 * splits each line at single blanks and finds the "-" field that ends the optional fields;
 * parseDevice reads the major:minor pair; unescape turns backslash-octal triples back into bytes.
 * A line that fails any check is dropped, including the empty piece after a final newline.
 */
#include "MountTable.h"

namespace wdg::MountTable {

namespace {

bool isOctal(char c)
{
    return c >= '0' && c <= '7';
}

// Only a backslash followed by three octal digits is decoded, so the four bytes \040 become one
// byte of value 32; any other backslash is copied as it is.
QByteArray unescape(const QByteArray& field)
{
    QByteArray bytes;
    bytes.reserve(field.size());
    for (qsizetype at = 0; at < field.size(); ++at) {
        if (field[at] == '\\' && at + 3 < field.size() && isOctal(field[at + 1])
            && isOctal(field[at + 2]) && isOctal(field[at + 3])) {
            bytes.append(char(((field[at + 1] - '0') << 6) | ((field[at + 2] - '0') << 3)
                | (field[at + 3] - '0')));
            at += 3;
            continue;
        }
        bytes.append(field[at]);
    }
    return bytes;
}

bool parseDevice(const QByteArray& field, MountEntry& entry)
{
    const qsizetype colon = field.indexOf(':');
    if (colon <= 0)
        return false;
    bool majorOk = false;
    bool minorOk = false;
    entry.major = field.left(colon).toUInt(&majorOk);
    entry.minor = field.mid(colon + 1).toUInt(&minorOk);
    return majorOk && minorOk;
}

// id parent major:minor root mount-point options [optional...] - type source super-options
bool parseLine(const QByteArray& line, MountEntry& entry)
{
    const QList<QByteArray> fields = line.split(' ');
    // Searching from field 6 skips the six fixed fields, so a lone "-" among them is not taken for
    // the separator; the type and source must still follow it.
    const qsizetype separator = fields.indexOf(QByteArray("-"), 6);
    if (fields.size() < 10 || separator < 0 || separator + 2 >= fields.size())
        return false;
    bool idOk = false;
    bool parentOk = false;
    entry.id = fields[0].toInt(&idOk);
    entry.parentId = fields[1].toInt(&parentOk);
    if (!idOk || !parentOk || !parseDevice(fields[2], entry))
        return false;
    entry.mountPoint = unescape(fields[4]);
    entry.fileSystemType = unescape(fields[separator + 1]);
    entry.source = unescape(fields[separator + 2]);
    return entry.mountPoint.startsWith('/');
}

} // namespace

QList<MountEntry> parse(const QByteArray& text)
{
    QList<MountEntry> entries;
    for (const QByteArray& line : text.split('\n')) {
        MountEntry entry;
        if (parseLine(line, entry))
            entries.append(entry);
    }
    return entries;
}

} // namespace wdg::MountTable
