#include "OdbcIniText.h"

#include <QByteArrayView>

namespace ds {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The line without its leading blanks and its line break.
QByteArrayView content(QByteArrayView line)
{
    qsizetype begin = 0;
    while (begin < line.size() && isBlank(line[begin]))
        ++begin;
    qsizetype end = line.size();
    while (end > begin && (line[end - 1] == '\n' || line[end - 1] == '\r'))
        --end;
    return line.sliced(begin, end - begin);
}

// unixODBC trims names with isspace() in the C locale.
bool isSpace(char c)
{
    return c == ' ' || c == '\n' || isBlank(c);
}

// Before the first header any line opening with '[' after blanks counts; after
// it only one whose very first byte is '['.
bool isHeader(QByteArrayView line, bool afterFirstHeader)
{
    if (!line.isEmpty() && line.front() == '[')
        return true;
    const QByteArrayView text = content(line);
    return !afterFirstHeader && !text.isEmpty() && text.front() == '[';
}

QByteArrayView headerName(QByteArrayView line)
{
    QByteArrayView name = content(line).sliced(1);
    for (qsizetype at = 0; at < name.size(); ++at) {
        if (name[at] == ']' || name[at] == '\0') {
            name.truncate(at);
            break;
        }
    }
    while (!name.isEmpty() && isSpace(name.front()))
        name = name.sliced(1);
    while (!name.isEmpty() && isSpace(name.back()))
        name.chop(1);
    return name;
}

// As unixODBC compares section names: ASCII letters without regard to case,
// every other byte as it is.
bool sameName(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// Blank lines and comments between a section's last entry and the next header
// belong to what follows, so they stay when the section goes.
bool isBlankOrComment(QByteArrayView line)
{
    const QByteArrayView text = content(line);
    return text.trimmed().isEmpty() || text.front() == '#' || text.front() == ';';
}

} // namespace

OdbcIniText::OdbcIniText(const QByteArray& text)
    : text_(text)
{ }

void OdbcIniText::replaceSection(const QByteArray& name, const QByteArray& section)
{
    rewrite(name, &section);
}

void OdbcIniText::removeSection(const QByteArray& name)
{
    rewrite(name, nullptr);
}

void OdbcIniText::rewrite(const QByteArray& name, const QByteArray* section)
{
    QByteArray result;
    result.reserve(text_.size() + (section ? section->size() : 0) + 1);
    bool inside = false; // within a section of the name
    bool afterFirstHeader = false;
    bool placed = false;
    QByteArray held; // blank and comment lines met inside it since its last entry
    qsizetype begin = 0;
    while (begin < text_.size()) {
        qsizetype end = text_.indexOf('\n', begin);
        end = end < 0 ? text_.size() : end + 1;
        const QByteArrayView line = QByteArrayView(text_).sliced(begin, end - begin);
        begin = end;
        if (isHeader(line, afterFirstHeader)) {
            afterFirstHeader = true;
            result += held;
            held.clear();
            inside = sameName(headerName(line), name);
            if (!inside) {
                result += line;
            } else if (section && !placed) {
                result += *section;
                placed = true;
            }
        } else if (!inside) {
            result += line;
        } else if (isBlankOrComment(line)) {
            held += line;
        } else {
            held.clear();
        }
    }
    result += held;
    if (section && !placed) {
        if (!result.isEmpty() && !result.endsWith('\n'))
            result += '\n';
        result += *section;
    }
    text_ = result;
}

} // namespace ds
