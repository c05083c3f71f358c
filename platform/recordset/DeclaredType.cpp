/*
 * Maps a declared column type to a type code and a defined size by matching its uppercased first
 * word against known names. Text types take their size from the parentheses or a default. Long
 * texts and binaries get one large fixed size, and other types get the byte count from
 * fixedSizeOf. A word that matches no name gives an empty DeclaredType with type 0.
 */
#include "DeclaredType.h"

#include "Enums.h"

#include <QByteArray>
#include <QList>

namespace rec {

namespace {

// Texts declared without a limit get the customary limit of a short text column;
// editors use it as their maximum length.
constexpr long DefaultTextSize = 255;
// Defined size given to memo, long text and binary columns, whatever their parentheses say.
constexpr long LongTextSize = 1073741823;

long sizeInParentheses(const QByteArray& declaration)
{
    // Only the first number counts, so "DECIMAL(10,2)" gives 10. A missing ')' takes the rest of
    // the text, and a zero, negative or non-numeric size gives 0.
    const qsizetype open = declaration.indexOf('(');
    if (open < 0)
        return 0;
    const qsizetype close = declaration.indexOf(')', open);
    const QByteArray inside
        = declaration.mid(open + 1, (close < 0 ? declaration.size() : close) - open - 1);
    bool ok = false;
    const long size = inside.split(',').value(0).trimmed().toLong(&ok);
    return ok && size > 0 ? size : 0;
}

} // namespace

long fixedSizeOf(int type)
{
    switch (type) {
    case TypeTinyInt:
        return 1;
    case TypeBoolean:
    case TypeSmallInt:
        return 2;
    case TypeInteger:
    case TypeSingle:
        return 4;
    case TypeBigInt:
    case TypeDouble:
    case TypeCurrency:
    case TypeDate:
        return 8;
    case TypeDecimal:
    case TypeNumeric:
        return 19;
    default:
        return 0;
    }
}

DeclaredType typeFromDeclaration(QByteArrayView declarationView)
{
    const QByteArray declaration = declarationView.toByteArray().trimmed().toUpper();
    if (declaration.isEmpty())
        return {};
    // The word is everything before the first '(', trimmed, so "VARCHAR (40)" gives VARCHAR.
    const QByteArray word
        = declaration
              .left(declaration.indexOf('(') < 0 ? declaration.size() : declaration.indexOf('('))
              .trimmed();
    auto is = [&](const char* name) { return word == name; };
    auto has = [&](const char* part) { return word.contains(part); };

    DeclaredType result;
    // Order matters: exact names come before the substring tests, so BIGINT and SMALLINT are
    // settled before has("INT") would make them Integer. Likewise FLOAT4 comes before has("FLOA"),
    // and MEMO and LONGTEXT come before has("TEXT").
    if (is("BOOLEAN") || is("BOOL") || is("BIT") || is("YESNO") || is("LOGICAL"))
        result.type = TypeBoolean;
    else if (is("TINYINT") || is("BYTE"))
        result.type = TypeTinyInt;
    else if (is("SMALLINT") || is("SHORT") || is("INT2"))
        result.type = TypeSmallInt;
    else if (is("BIGINT") || is("INT8"))
        result.type = TypeBigInt;
    else if (has("INT") || is("COUNTER") || is("AUTOINCREMENT") || is("LONG") || is("SERIAL"))
        result.type = TypeInteger;
    else if (is("CURRENCY") || is("MONEY"))
        result.type = TypeCurrency;
    else if (is("DECIMAL") || is("NUMERIC"))
        result.type = TypeNumeric;
    else if (is("SINGLE") || is("FLOAT4"))
        result.type = TypeSingle;
    else if (has("REAL") || has("DOUB") || has("FLOA"))
        result.type = TypeDouble;
    else if (is("DATE") || is("DATETIME") || has("TIMESTAMP"))
        result.type = TypeDate;
    else if (is("TIME"))
        result.type = TypeDBTime;
    else if (is("MEMO") || is("LONGTEXT") || is("CLOB") || is("NTEXT"))
        result.type = TypeLongVarWChar;
    else if (has("CHAR") || has("TEXT") || is("STRING"))
        result.type = TypeVarWChar;
    else if (has("BLOB") || has("BINARY") || is("IMAGE") || is("BYTEA"))
        result.type = TypeLongVarBinary;
    else
        return {};

    // VARCHAR(40) gives 40 and a bare TEXT gives DefaultTextSize, 255.
    if (result.type == TypeVarWChar) {
        const long size = sizeInParentheses(declaration);
        result.definedSize = size > 0 ? size : DefaultTextSize;
    } else if (result.type == TypeLongVarWChar || result.type == TypeLongVarBinary) {
        result.definedSize = LongTextSize;
    } else {
        result.definedSize = fixedSizeOf(result.type);
    }
    return result;
}

} // namespace rec
