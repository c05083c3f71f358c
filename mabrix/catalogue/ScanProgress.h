// What a disc scan reports while it runs and waits to be written, and how it learns that the user
// wants it to stop. The window shows it; tests record it.
#pragma once

#include <QString>

class ScanProgress
{
public:
    virtual ~ScanProgress() = default;
    // Every file the scan lists, recorded or not, in walk order.
    virtual void fileVisited(const QString& fileName) = 0;
    // Asked between files and folders, and while waiting for the library; true
    // ends the scan early.
    virtual bool cancelRequested() = 0;
    // The walk is over and another program holds the library's write lock: the
    // disc waits to be written until that program is done or the user cancels.
    virtual void waitingForLibrary() = 0;
};
