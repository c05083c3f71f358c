// Mabrix: catalogues the programs and text files of a disc into a library and
// shows the library in a grid.
#include "startup/basGlobal.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QLatin1String(basGlobal::ApplicationTitle));
    QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                            .arg(basGlobal::VersionMajor)
                                            .arg(basGlobal::VersionMinor)
                                            .arg(basGlobal::VersionRevision));
    basGlobal::Main();
    return app.exec();
}
