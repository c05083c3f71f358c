/*
 * Turns the command line into a StartOptions. takeOutQtOptions first strips Qt's own options, and
 * the rest goes to a QCommandLineParser. The result picks one action: help or version text to
 * print, a refusal with its reason, cataloguing of positional paths, or a normal start with an
 * optional library and screenshot file. Checks run in a fixed order, so help and version win over
 * every later check. Each refusal returns at once, with the help hint appended.
 */
#include "StartOptions.h"

#include "basGlobal.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <algorithm>

namespace {

// The options QApplication and the platform plugins read and take out of the
// arguments, with whether each takes a value. Qt accepts them with one dash or two.
// The X11 window title, -title, is left out: --title is the program's own.
struct QtOption
{
    // Option name without dashes, matched exactly against the text before any '='.
    const char* name;
    // True when the option needs a value, given either after '=' or as the next argument.
    bool takesValue;
};
constexpr QtOption qtOptions[] = {
    { "platform", true },
    { "platformpluginpath", true },
    { "platformtheme", true },
    { "plugin", true },
    { "qwindowgeometry", true },
    { "geometry", true },
    { "qwindowtitle", true },
    { "qwindowicon", true },
    { "icon", true },
    { "display", true },
    { "name", true },
    { "session", true },
    { "visual", true },
    { "ncols", true },
    { "style", true },
    { "stylesheet", true },
    { "qmljsdebugger", true },
    { "reverse", false },
    { "testability", false },
    { "nograb", false },
    { "dograb", false },
    { "cmap", false },
    { "widgetcount", false },
};

// Puts the arguments less Qt's own options and their values into `left`, so that
// whatever is left unknown is a mistake that can be told before the window system
// starts. Returns what is wrong with a Qt option, empty when nothing is.
QString takeOutQtOptions(const QStringList& arguments, QStringList& left)
{
    for (qsizetype index = 0; index < arguments.size(); ++index) {
        const QString& argument = arguments[index];
        // "--x" loses two dashes and anything else loses one character; an argument without a
        // leading dash is passed on anyway, because mayBeQts is false.
        const qsizetype dashes = argument.startsWith(QLatin1String("--")) ? 2 : 1;
        // Index 0 is the program itself; a bare "-" or "--" is too short to name an option and is
        // passed on.
        const bool mayBeQts = index > 0 && argument.startsWith(u'-') && argument.size() > dashes;
        const QString body = argument.mid(dashes);
        // For example, "--style=fusion" gives body "style=fusion" and name "style"; names match
        // only exactly, so "-styles" is passed on.
        const QString name = body.section(u'=', 0, 0);
        const auto known = std::find_if(std::begin(qtOptions), std::end(qtOptions),
            [&name](const QtOption& option) { return name == QLatin1String(option.name); });
        if (!mayBeQts || known == std::end(qtOptions)) {
            left << argument;
            continue;
        }
        // A flag, or a value given after '=', is dropped on its own; "-platform xcb" also drops
        // "xcb", the next argument.
        if (!known->takesValue || body.contains(u'='))
            continue;
        // For example, {prog, -style} ends right after -style, so the missing value is reported
        // here instead of being left to QApplication.
        if (++index == arguments.size()) // the value follows as the next argument
            return QStringLiteral("Missing value after '%1'.").arg(argument);
    }
    return {};
}

} // namespace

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
    const QCommandLineOption catalogue(QStringLiteral("catalogue"),
        QStringLiteral("Catalogues each path given (a mounted folder or a disc image file) "
                       "into the library without a window, and ends: exit 0 when every disc "
                       "was recorded, 1 when any was refused or failed."));
    const QCommandLineOption title(QStringLiteral("title"),
        QStringLiteral("With --catalogue and a single path: the title to record the disc "
                       "under instead of its volume label."),
        QStringLiteral("title"));
    parser.addOptions({ help, version, library, dataSource, screenshot, catalogue, title });
    parser.addPositionalArgument(QStringLiteral("paths"),
        QStringLiteral("With --catalogue: the mounted folders and disc images to catalogue."),
        QStringLiteral("[paths...]"));

    StartOptions options;
    // Every refusal goes through here; returning options lets each check end parse in one
    // statement.
    const auto refuse = [&options](const QString& why, Action action = Action::Refuse) {
        options.action_ = action;
        options.text_ = why + QStringLiteral("\nTry Mabrix --help.\n");
        return options;
    };
    QStringList ours;
    // Qt options are removed before parsing, because the parser refuses any option it does not
    // know.
    if (const QString wrong = takeOutQtOptions(arguments, ours); !wrong.isEmpty())
        return refuse(wrong);
    if (!parser.parse(ours))
        return refuse(parser.errorText());
    // Help is checked before version and everything else, so "--help --version" prints only the
    // help.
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
    // With --catalogue, positional paths are required; without it, any positional argument or
    // --title is refused below.
    if (parser.isSet(catalogue)) {
        options.action_ = Action::Catalogue;
        options.paths_ = parser.positionalArguments();
        options.title_ = parser.value(title);
        if (options.paths_.isEmpty())
            return refuse(QStringLiteral("Give the folders or disc images to catalogue after "
                                         "--catalogue."));
        // For example, "--catalogue a.iso b.iso --title X" is refused, because one title cannot
        // name two discs.
        if (parser.isSet(title) && options.paths_.size() > 1)
            return refuse(QStringLiteral("--title names the disc of a single path; with several, "
                                         "each disc is recorded under its own label."));
        // isSet reports --title "" as given, so an empty value is refused here instead of falling
        // back to the disc's label.
        if (parser.isSet(title) && options.title_.isEmpty())
            return refuse(QStringLiteral("--title needs a title that is not empty."));
    } else if (!parser.positionalArguments().isEmpty()) {
        return refuse(
            QStringLiteral("Unexpected argument: %1").arg(parser.positionalArguments().first()));
    } else if (parser.isSet(title)) {
        return refuse(QStringLiteral("--title goes with --catalogue."));
    }
    // These checks also run for Catalogue, so cataloguing can be pointed at a chosen library.
    if (parser.isSet(library) && parser.isSet(dataSource))
        return refuse(QStringLiteral("Give either --library or --data-source, not both."));
    if (parser.isSet(library)) {
        // The library file must exist as a regular file now; a data source name is not checked
        // here.
        if (!QFileInfo(parser.value(library)).isFile())
            return refuse(QStringLiteral("No library file at %1").arg(parser.value(library)));
        options.library_ = LibraryAddress::ofFile(parser.value(library));
    } else if (parser.isSet(dataSource))
        options.library_ = LibraryAddress::ofDataSource(parser.value(dataSource));
    // When --screenshot is absent its value is empty, meaning no screenshot.
    options.screenshot_ = parser.value(screenshot);
    return options;
}
