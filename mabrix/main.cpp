// Mabrix: catalogues the programs and text files of a disc into a library and
// shows the library in a grid.
#include "startup/LibraryAddress.h"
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

} // namespace

int main(int argc, char** argv)
{
    // The command line is answered before the window system is reached, so that
    // --help, --version and mistakes are told without a display.
    const StartOptions options = StartOptions::parse(argumentsOf(argc, argv));
    if (options.action() != StartOptions::Action::Start)
        return finish(options);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QLatin1String(basGlobal::ApplicationTitle));
    QApplication::setApplicationVersion(basGlobal::Version());
    if (options.library())
        LibraryAddress::setCurrent(*options.library());
    basGlobal::Main();
    if (!options.screenshot().isEmpty())
        takeScreenshot(options.screenshot());
    return app.exec();
}
