// What a disc scan reports while it runs and waits to be written, and how it learns that the user
// wants it to stop. The catalogue owns this interface and says everything the user is to see
// through it; the window shows it, tests record it.
#pragma once

#include <QString>
#include <QStringList>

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
    // `notice` says so in words for the user.
    virtual void waitingForLibrary(const QString& notice) = 0;
    // The disc was recorded, but some of its folders could not be read: `summary`
    // says how many, `firstFolders` names the first few of them.
    virtual void foldersNotRead(const QString& summary, const QStringList& firstFolders) = 0;
};
