// The program's start procedure and the identity values that its windows and
// boxes show. Nothing here holds state once Main has returned.
#pragma once

#include <QString>

namespace basGlobal {

inline constexpr char ApplicationTitle[] = "Mabrix";
inline constexpr int VersionMajor = 1;
inline constexpr int VersionMinor = 0;
inline constexpr int VersionRevision = 0;
inline constexpr char FileDescription[] = "Application Software for CD,MP3,File etc.";
inline constexpr char LegalNotice[]
    = "Mabrix is a trademark of Zorvant Software. All rights reserved.";
inline constexpr char MainWindowCaption[] = "Zorvant Software's Mabrix";

// The folder holding the running executable, without a trailing separator.
QString ProgramFolder();

// "1.0.0"
QString Version();

// What the process needs before anything else runs: writes past the file-size
// limit fail instead of ending the program, and unixODBC reads its per-user data
// sources from the home the data folder follows (DataFolder::pointDataSourcesAtHome).
void PrepareProcess();

// Runs PrepareProcess, settles the data folder (DataFolder: the user's data folder
// is prepared on first start) and checks the local library's data source
// (registering it on first start).
void PrepareLibrary();

// PrepareLibrary, then starts reading the library (LibraryOpening::readAhead),
// opens the main window without an owner and returns; the event loop runs the rest.
void Main();

} // namespace basGlobal
