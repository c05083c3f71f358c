// The library's tables and every statement the program sends to it. No other
// file names a table or spells a statement.
#pragma once

#include <QString>

namespace LibrarySchema {

// Table cdTitles: one row per catalogued disc.
inline constexpr char TitlesTable[] = "cdTitles";
inline constexpr char TitleKeyColumn[] = "CDTitleID";
inline constexpr char TitleColumn[] = "Title";

// Table Softwares: one row per recorded file. The grid shows the columns in table
// order and treats the second one as the disc title, so the order is fixed.
inline constexpr char SoftwaresTable[] = "Softwares";
inline constexpr char SoftwareKeyColumn[] = "SoftwareID";
inline constexpr char DiscKeyColumn[] = "cdtitleid";
inline constexpr char SoftwareNameColumn[] = "software name";
inline constexpr char PathColumn[] = "Path";

// Record source of the library data control: every Softwares row.
inline constexpr char SelectAllSoftwares[] = "Select * from Softwares";
// Every title, for the grid's title column.
inline constexpr char SelectAllTitles[] = "Select * from cdTitles";
// The keys and titles registered after a given key, in key order: what an
// Update adds to the titles the grid already knows.
inline constexpr char SelectTitlesAfter[]
    = "Select CDTitleID, Title from cdTitles where CDTitleID > ? order by CDTitleID";
// The rows recorded after a given key, by this program or another, in key order:
// what an Update joins to the rows the grid already holds.
inline constexpr char SelectSoftwaresAfter[]
    = "Select * from Softwares where SoftwareID > ? order by SoftwareID";
// The rows recorded between two keys (both left out), in key order.
inline constexpr char SelectSoftwaresBetween[]
    = "Select * from Softwares where SoftwareID > ? and SoftwareID < ? order by SoftwareID";
// The discs already bearing a title (parameter: the title).
inline constexpr char SelectTitle[] = "Select * from cdTitles where Title=?";
// Registers a disc (parameter: the title) and returns the key the engine gave
// that very row (column "newid"): asking for the largest key afterwards could
// pick up another user's disc on a shared server.
inline constexpr char InsertTitle[]
    = "Insert into cdtitles (Title) VALUES(?) RETURNING CDTITLEID AS NEWID";

// Asks a database server how many of the two tables its current schema holds
// (result: one count); engines without information_schema cannot answer.
inline constexpr char CountLibraryTables[]
    = "SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = current_schema() "
      "AND lower(table_name) IN ('cdtitles', 'softwares')";

// How the engine numbers the keys: SQLite's own counter, or the standard
// identity column of a database server.
enum class KeyNumbering { Sqlite, Identity };

// Statements that create an empty library, in order.
QStringList createStatements(KeyNumbering numbering = KeyNumbering::Sqlite);

// Creates an empty SQLite library at path; false (with reason set) when the file
// exists already or cannot be written. An existing file is never touched.
bool createEmptyLibrary(const QString& path, QString* reason = nullptr);

} // namespace LibrarySchema
