/*
 * Shared parts of the driver layer: nullable column reads built on isNull, a row count through
 * SELECT COUNT(*), identifier quoting, and the text of a multi-row INSERT. A name that is a plain
 * identifier goes into a statement as written, and any other name is double-quoted.
 */
#include "Driver.h"

#include <QRegularExpression>
#include <QVariantList>

namespace rec {

bool isPlainIdentifier(const QString& name)
{
    // A plain name has only ASCII letters, digits and '_', and does not start with a digit.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
}

QString Driver::quoteIdentifier(const QString& name) const
{
    QString quoted = name;
    // Each '"' inside is doubled, so a"b becomes "a""b".
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

std::optional<qint64> ResultCursor::integerOrNull(int column) const
{
    return isNull(column) ? std::nullopt : std::optional(integer(column));
}

std::optional<double> ResultCursor::realOrNull(int column) const
{
    return isNull(column) ? std::nullopt : std::optional(real(column));
}

std::optional<QByteArrayView> ResultCursor::textOrNull(int column) const
{
    return isNull(column) ? std::nullopt : std::optional(text(column));
}

qint64 Driver::rowCountHint(const QString& tableSql)
{
    auto count = query(QStringLiteral("SELECT COUNT(*) FROM ") + tableSql, {});
    // tableSql is appended as given. A result with no row or a NULL count gives 0.
    return count->next() && !count->isNull(0) ? count->integer(0) : 0;
}

QString Driver::nameInStatement(const QString& name) const
{
    return isPlainIdentifier(name) ? name : quoteIdentifier(name);
}

QString Driver::insertStatement(const QString& table, const QStringList& columns,
    const QString& keyColumn, qsizetype rowCount) const
{
    QStringList names;
    QStringList markers;
    for (const QString& column : columns) {
        names.append(nameInStatement(column));
        markers.append(QStringLiteral("?"));
    }
    const QString oneRow = QLatin1Char('(') + markers.join(QLatin1Char(',')) + QLatin1Char(')');
    QString sql = QStringLiteral("INSERT INTO ") + nameInStatement(table) + QLatin1String(" (")
        + names.join(QLatin1String(", ")) + QLatin1String(") VALUES ");
    // Reserves room for every row group and its separating comma, so the loop does not regrow the
    // string.
    sql.reserve(sql.size() + rowCount * (oneRow.size() + 1) + 32);
    // Each row adds one group of markers, so two columns and three rows give (?,?),(?,?),(?,?).
    for (qsizetype row = 0; row < rowCount; ++row) {
        if (row > 0)
            sql += QLatin1Char(',');
        sql += oneRow;
    }
    // The statement ends by asking for the key column of each inserted row.
    return sql + QLatin1String(" RETURNING ") + nameInStatement(keyColumn);
}

} // namespace rec
