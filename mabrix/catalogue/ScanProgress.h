// What a disc scan reports while it runs, and how it learns that the user wants
// it to stop. The window shows it; tests record it.
#pragma once

#include <QString>

class ScanProgress
{
public:
    virtual ~ScanProgress() = default;
    // Every file the scan lists, recorded or not, in walk order.
    virtual void fileVisited(const QString& fileName) = 0;
    // Asked between files and folders; true ends the scan early.
    virtual bool cancelRequested() = 0;
};
