// The sub-folder and file names of one folder, each sorted the way the lists show
// them: letter case ignored, names that differ only in case ordered by their bytes.
// Symbolic links count as what they point to, except that links to folders are
// left out so that a walk of the tree cannot loop. Names are shown as
// FileName::decode gives them; folders keep their bytes so they can be opened.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct stat;

namespace wdg {

struct DirectoryListing
{
    struct Folder
    {
        QString name;
        QByteArray nativeName;
        quint64 device = 0; // st_dev: differs from the parent's where another volume is mounted
    };

    QList<Folder> folders;
    QStringList files; // regular files, hidden and read-only ones included
    quint64 device = 0; // st_dev of the listed folder itself

    // Raises rec::Error PathNotFound (missing, not a folder, not readable) or
    // DeviceUnavailable (the medium failed) when the folder cannot be read.
    // `opened`, when given, receives the folder's own status as it was opened,
    // before its entries were read.
    static DirectoryListing read(const QByteArray& nativeFolder, struct stat* opened = nullptr);
    // The same for a folder the caller holds open (FolderHandle); `device` is its st_dev.
    static DirectoryListing readOpened(int dirFd, quint64 device);

    // Raises the rec::Error that stands for a failed open or read with this errno.
    [[noreturn]] static void raiseFor(int error);
};

} // namespace wdg
