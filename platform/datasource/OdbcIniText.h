// The text of an odbc.ini file, changed one section at a time: the section's
// header and its entries are replaced or removed, and every other byte of the
// file (other sources, comments, lines of any length, stray NULs) stays as it
// was. Sections are found as unixODBC finds them: a header is a line that
// starts with '[', its name runs up to ']' (or a NUL, or the line's end) with
// surrounding blanks trimmed, and names match without regard to ASCII case. A
// line indented before '[' inside a section is no header to unixODBC, so it goes
// with that section. Before the first header unixODBC rejects the whole file
// for such a line; there it is read as the header its writer meant, so that
// rewriting that section mends the file.
#pragma once

#include <QByteArray>

namespace ds {

class OdbcIniText
{
public:
    explicit OdbcIniText(const QByteArray& text);

    // Puts section (its header and entry lines, each ending in '\n') where the
    // first section of that name stood, or at the end of the file when there
    // was none; further sections of the name go.
    void replaceSection(const QByteArray& name, const QByteArray& section);
    void removeSection(const QByteArray& name);

    const QByteArray& text() const { return text_; }

private:
    void rewrite(const QByteArray& name, const QByteArray* section);

    QByteArray text_;
};

} // namespace ds
