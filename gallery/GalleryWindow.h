// The gallery's main window: the form with every control, the log of every
// event they raise, and the menu that saves and loads the form's settings.
#pragma once

#include "EventLog.h"
#include "FollowingLog.h"

#include <QMainWindow>

class ControlLibrary;
class GalleryForm;
class QPlainTextEdit;
class QTabWidget;

class GalleryWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit GalleryWindow(ControlLibrary& library, QWidget* parent = nullptr);

    GalleryForm* form() const { return form_; }
    // Switches the form's mode and places the controls again in that mode.
    void startInDesignMode();
    // Also writes the log to the file: the lines so far, then every line as it is
    // logged; false with a message box when the file cannot be created.
    bool logToFile(const QString& path);
    QPlainTextEdit* eventLog() const { return log_; }
    // The form with every control first, then one page per data control.
    QTabWidget* pages() const { return pages_; }
    // Shows the page of that title (letter case aside); false with a message box
    // naming the pages when there is none.
    bool showPage(const QString& title);

    // False with a message box when the file cannot be written or read.
    bool saveSettings(const QString& path);
    bool loadSettings(const QString& path);

private:
    void createMenus();
    void appendLog(const QString& line);
    void switchMode(bool design);
    void askAndSave();
    void askAndLoad();

    GalleryForm* form_;
    FollowingLog* log_;
    QTabWidget* pages_;
    QAction* designMode_ = nullptr;
    EventLog logFile_;
};
