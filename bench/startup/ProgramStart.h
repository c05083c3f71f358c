// The whole program's start, measured from outside: a child process starts as
// the program does (its data source registered, the main window shown) over a
// library file, and says when the grid holds every row and how much memory it
// holds then. Message boxes are answered at once, so nothing waits on a user.
#pragma once

#include <QString>

namespace bench {

struct StartFigures
{
    long rows = 0; // rows the grid shows
    long residentBytes = 0; // the whole process's, with the grid filled
    long peakResidentBytes = 0; // the most it held until then
    qint64 cpuNanoseconds = 0; // its processor time until then, all threads
    qint64 nanoseconds = 0; // from starting the process to the filled grid
};

// Starts this same program as the child; throws when it fails.
StartFigures startProgram(const QString& program, const QString& library);

// The child's side: when the arguments ask for a start, runs it and returns the
// exit code; otherwise returns -1 and does nothing.
int runStartIfAsked(int argc, char** argv);

} // namespace bench
