// Build step: gives a program folder an empty library and the settings file when
// they are missing. Usage: mabrix_prepare_folder <program folder> <settings template>
#include "startup/LibraryLocation.h"
#include "startup/LibrarySchema.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: mabrix_prepare_folder <program folder> <settings template>\n");
        return 2;
    }
    const QString folder = args.at(1);

    const QString library = LibraryLocation::DatabasePath(folder);
    if (!QFileInfo::exists(library)) {
        QString reason;
        if (!LibrarySchema::createEmptyLibrary(library, &reason)) {
            std::fprintf(stderr, "cannot create %s: %s\n", qPrintable(library), qPrintable(reason));
            return 1;
        }
    }

    const QString settings = folder + QStringLiteral("/Mabrix.ini");
    if (!QFileInfo::exists(settings)) {
        // It holds the library password: readable by its owner only.
        if (!QFile::copy(args.at(2), settings)
            || !QFile::setPermissions(settings, QFile::ReadOwner | QFile::WriteOwner)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(settings));
            return 1;
        }
    }
    return 0;
}
