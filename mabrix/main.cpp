// Mabrix: catalogues the programs and text files of a disc into a library and
// shows the library in a grid.
#include "catalogue/BatchCatalogue.h"
#include "dialogs/ConsoleDialogs.h"
#include "recordset/Connection.h"
#include "recordset/Error.h"
#include "startup/LibraryAddress.h"
#include "startup/LibraryOpening.h"
#include "startup/StartOptions.h"
#include "startup/basGlobal.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

QStringList argumentsOf(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// Saves a picture of the main window once its library is shown, then ends.
void takeScreenshot(const QString& file)
{
    QTimer::singleShot(500, [file] {
        bool saved = false;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && window->objectName() == QLatin1String("frmMabrix"))
                saved = window->grab().save(file, "PNG");
        }
        if (!saved)
            std::fprintf(stderr, "Mabrix: cannot save the picture %s\n", qPrintable(file));
        QApplication::exit(saved ? 0 : 1);
    });
}

// Prints what the command line was answered and gives the exit code.
int finish(const StartOptions& options)
{
    const bool answered = options.action() == StartOptions::Action::Answer;
    std::fputs(qPrintable(options.text()), answered ? stdout : stderr);
    return answered ? 0 : 2;
}

// Catalogues the paths given without a window; the lists the walk reads are
// widgets, so they live on an off-screen platform that needs no display.
int catalogue(int argc, char** argv, const StartOptions& options)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Only the run's own lines reach standard error: Qt's notes on the bare
    // environment (no runtime folder, no fonts) are not for the user here.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    QApplication app(argc, argv);
    QApplication::setApplicationName(QLatin1String(basGlobal::ApplicationTitle));
    dlg::ConsoleDialogs console;
    dlg::Dialogs::install(&console);
    basGlobal::PrepareLibrary();
    rec::Connection library;
    try {
        LibraryOpening::open(library, nullptr);
    } catch (const rec::Error& error) {
        std::fprintf(
            stderr, "Mabrix: the library cannot be opened: %s\n", qPrintable(error.description()));
        return 1;
    }
    BatchCatalogue batch(
        library, [](const QString& line) { std::fprintf(stderr, "%s\n", qPrintable(line)); });
    return batch.run(options.paths(), options.title());
}

} // namespace

int main(int argc, char** argv)
{
    // The command line is answered before the window system is reached, so that
    // --help, --version and mistakes are told without a display.
    const StartOptions options = StartOptions::parse(argumentsOf(argc, argv));
    if (options.library())
        LibraryAddress::setCurrent(*options.library());
    if (options.action() == StartOptions::Action::Catalogue)
        return catalogue(argc, argv, options);
    if (options.action() != StartOptions::Action::Start)
        return finish(options);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QLatin1String(basGlobal::ApplicationTitle));
    QApplication::setApplicationVersion(basGlobal::Version());
    basGlobal::Main();
    if (!options.screenshot().isEmpty())
        takeScreenshot(options.screenshot());
    return app.exec();
}
