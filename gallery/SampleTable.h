// The gallery's sample data: a small SQLite table of products with text, number,
// currency, date and Boolean columns, made on first start so that the data
// controls have real rows to move over, edit, find and filter.
#pragma once

#include <QString>

namespace SampleTable {

inline constexpr char TableName[] = "Products";
// Rows the table starts with.
inline constexpr int RowCount = 300;

// The record source the data controls open.
QString recordSource();
// Connection text of the SQLite file at path.
QString connectionText(const QString& path);

// Creates the file with its table and rows when it does not exist yet; an
// existing file, with whatever the user changed in it, is left as it is.
// Throws rec::Error when the file cannot be made.
void ensure(const QString& path);

// Where the gallery keeps its sample file: the user's data folder.
QString defaultPath();

} // namespace SampleTable
