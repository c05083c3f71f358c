// Build step: gives a program folder an empty library and the settings file when
// they are missing. Usage: mabrix_prepare_folder <program folder>
#include "startup/DataFolder.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: mabrix_prepare_folder <program folder>\n");
        return 2;
    }
    QString reason;
    if (!DataFolder::prepare(args.at(1), &reason)) {
        std::fprintf(stderr, "mabrix_prepare_folder: %s\n", qPrintable(reason));
        return 1;
    }
    return 0;
}
