/*
 * Starts the gallery: it parses the command line, loads the control library from --library or from
 * the default path beside the executable, and opens GalleryWindow over it. Options are applied in
 * a fixed order before the window shows: the log file, design mode, settings, then the start page.
 * Exit codes are 1 when the library, the log file or the page cannot be used, 2 when a requested
 * screenshot cannot be saved, and otherwise the application's own.
 */
#include "ControlLibrary.h"
#include "GalleryForm.h"
#include "GalleryWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Set before anything reads QStandardPaths, since the application name forms part of the local
    // data folder where the sample file is kept.
    QApplication::setApplicationName(QStringLiteral("ZorvantGallery"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Places every control of the Zorvant control library on one form."));
    parser.addHelpOption();
    const QCommandLineOption libraryOption(QStringLiteral("library"),
        QStringLiteral("The control library file to load."), QStringLiteral("path"));
    const QCommandLineOption settingsOption(QStringLiteral("settings"),
        QStringLiteral("Settings file to load at start."), QStringLiteral("path"));
    const QCommandLineOption designOption(
        QStringLiteral("design"), QStringLiteral("Start in design mode."));
    const QCommandLineOption screenshotOption(QStringLiteral("screenshot"),
        QStringLiteral("Save a picture of the window and quit."), QStringLiteral("png"));
    const QCommandLineOption logOption(QStringLiteral("log"),
        QStringLiteral("Also write the event log to this file, line by line."),
        QStringLiteral("file"));
    const QCommandLineOption pageOption(QStringLiteral("page"),
        QStringLiteral("Show the page of this title at start (Controls, Navigator or Search)."),
        QStringLiteral("title"));
    parser.addOptions({ libraryOption, settingsOption, designOption, screenshotOption, logOption });
    parser.addOption(pageOption);
    parser.process(app);

    ControlLibrary library;
    const QString libraryPath = parser.isSet(libraryOption)
        ? parser.value(libraryOption)
        : ControlLibrary::defaultPath(QApplication::applicationDirPath());
    // Nothing else works without the library, so the program stops here with exit code 1.
    if (!library.load(libraryPath)) {
        QMessageBox::critical(nullptr, QStringLiteral("Zorvant Controls Gallery"),
            QStringLiteral("The control library cannot be loaded:\n%1").arg(library.errorString()));
        return 1;
    }

    GalleryWindow window(library);
    if (parser.isSet(logOption) && !window.logToFile(parser.value(logOption)))
        return 1;
    if (parser.isSet(designOption))
        window.startInDesignMode();
    if (parser.isSet(settingsOption))
        window.loadSettings(parser.value(settingsOption));
    if (parser.isSet(pageOption) && !window.showPage(parser.value(pageOption)))
        return 1;
    window.show();

    if (parser.isSet(screenshotOption)) {
        // The 300 ms delay lets the shown window lay out and paint before the grab. The lambda
        // captures window and parser by reference; both live until app.exec returns.
        QTimer::singleShot(300, &window, [&] {
            const bool saved = window.grab().save(parser.value(screenshotOption));
            QApplication::exit(saved ? 0 : 2);
        });
    }
    return app.exec();
}
