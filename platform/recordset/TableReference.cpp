/*
 * Recognises a record source that is a bare or quoted table name, or a select of every column from
 * one. It keeps the name and whether it was quoted, so sql can quote it again for the driver.
 */
#include "TableReference.h"

#include "Driver.h"

#include <QRegularExpression>

namespace rec {

namespace {

// A quoted name needs at least one character; a bare one may carry one dotted qualifier, as in
// main.items.
const QString namePattern = QStringLiteral(R"(("[^"]+"|\[[^\]]+\]|`[^`]+`|[\w$]+(?:\.[\w$]+)?))");

TableReference referenceOf(const QString& written)
{
    TableReference reference;
    const QChar first = written.front();
    if (first == QLatin1Char('"') || first == QLatin1Char('[') || first == QLatin1Char('`')) {
        // Drops the opening and closing quote, whichever kind it was.
        reference.name = written.mid(1, written.size() - 2);
        reference.quoted = true;
    } else {
        reference.name = written;
    }
    return reference;
}

} // namespace

QString TableReference::sql(const Driver& driver) const
{
    return quoted ? driver.quoteIdentifier(name) : name;
}

TableReference TableReference::fromSource(const QString& source, bool selectAll)
{
    static const QRegularExpression bare(
        QStringLiteral(R"(^\s*)") + namePattern + QStringLiteral(R"(\s*$)"));
    static const QRegularExpression whole(QStringLiteral(R"(^\s*select\s+\*\s+from\s+)")
            + namePattern + QStringLiteral(R"(\s*;?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto plain = bare.match(source);
    if (plain.hasMatch()) {
        const QString written = plain.captured(1);
        // A lone "select" matches the bare pattern but is a keyword, not a table.
        if (written.compare(QLatin1String("select"), Qt::CaseInsensitive) == 0)
            return {};
        return referenceOf(written);
    }
    if (selectAll) {
        const auto match = whole.match(source);
        if (match.hasMatch())
            return referenceOf(match.captured(1));
    }
    return {};
}

} // namespace rec
