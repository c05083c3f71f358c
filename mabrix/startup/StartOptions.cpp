#include "StartOptions.h"

#include "basGlobal.h"

#include <QCommandLineParser>
#include <QFileInfo>

StartOptions StartOptions::parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Catalogues the programs and text files of a disc into a library and shows the "
        "library in a grid."));
    const QCommandLineOption help({ QStringLiteral("h"), QStringLiteral("help") },
        QStringLiteral("Shows this help and ends."));
    const QCommandLineOption version({ QStringLiteral("v"), QStringLiteral("version") },
        QStringLiteral("Shows the version and ends."));
    const QCommandLineOption library(QStringLiteral("library"),
        QStringLiteral("Starts on this library file instead of the configured library."),
        QStringLiteral("file"));
    const QCommandLineOption dataSource(QStringLiteral("data-source"),
        QStringLiteral("Starts on this ODBC data source, or connection text, instead of the "
                       "configured library (for example a library shared on a PostgreSQL "
                       "server). The login comes from Library/User and Library/Password "
                       "of Mabrix.ini."),
        QStringLiteral("name"));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
        QStringLiteral("Saves a picture of the main window as PNG once the library is shown, "
                       "then ends."),
        QStringLiteral("file"));
    parser.addOptions({ help, version, library, dataSource, screenshot });

    StartOptions options;
    const auto refuse = [&options](const QString& why, Action action = Action::Refuse) {
        options.action_ = action;
        options.text_ = why + QStringLiteral("\nTry Mabrix --help.\n");
        return options;
    };
    if (!parser.parse(arguments))
        return refuse(parser.errorText(), Action::RefuseUnknownOption);
    if (parser.isSet(help)) {
        options.action_ = Action::Answer;
        // Without an application object yet, the parser cannot name the program.
        options.text_ = parser.helpText().replace(
            QStringLiteral("<executable_name>"), QLatin1String(basGlobal::ApplicationTitle));
        return options;
    }
    if (parser.isSet(version)) {
        options.action_ = Action::Answer;
        options.text_ = QStringLiteral("%1 %2\n").arg(
            QLatin1String(basGlobal::ApplicationTitle), basGlobal::Version());
        return options;
    }
    if (!parser.positionalArguments().isEmpty())
        return refuse(
            QStringLiteral("Unexpected argument: %1").arg(parser.positionalArguments().first()));
    if (parser.isSet(library) && parser.isSet(dataSource))
        return refuse(QStringLiteral("Give either --library or --data-source, not both."));
    if (parser.isSet(library)) {
        if (!QFileInfo(parser.value(library)).isFile())
            return refuse(QStringLiteral("No library file at %1").arg(parser.value(library)));
        options.library_ = LibraryAddress::ofFile(parser.value(library));
    } else if (parser.isSet(dataSource))
        options.library_ = LibraryAddress::ofDataSource(parser.value(dataSource));
    options.screenshot_ = parser.value(screenshot);
    return options;
}
