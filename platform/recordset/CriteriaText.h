// Writes names and values into filter, find and sort texts so that the parser
// reads back exactly what was written: a name in square brackets with each "]"
// doubled, a text value in single quotes with each "'" doubled. Whatever a user
// types is then searched for literally and never changes the shape of the text.
#pragma once

#include <QString>

namespace rec {

// "[na]]me]" for the field na]me.
QString bracketedName(const QString& name);

// The value with each "'" doubled, for use between single quotes.
QString doubledQuotes(const QString& value);

// "'it''s'" for the value it's.
QString quotedText(const QString& value);

} // namespace rec
