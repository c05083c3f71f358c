/*
 * Builds the main window around a vertical splitter, with tabs above holding the scrollable
 * GalleryForm, a navigator page and a search page, and the FollowingLog below. Every log line goes
 * through appendLog to both the on-screen log and EventLog, which writes nothing until logToFile
 * opens a file. The menus and toolbar share the save, load and design-mode actions. Loading
 * rebuilds the form from the file, and turning design mode on or off rebuilds it in the new mode.
 */
#include "GalleryWindow.h"

#include "ControlLibrary.h"
#include "FollowingLog.h"
#include "GalleryForm.h"
#include "NavigatorPage.h"
#include "SampleTable.h"
#include "SearchPage.h"
#include "host/HostError.h"

#include <QAction>
#include <QFileDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>

namespace {
const QString SettingsFilter = QStringLiteral("Gallery settings (*.json)");
}

GalleryWindow::GalleryWindow(ControlLibrary& library, QWidget* parent)
    : QMainWindow(parent)
    , form_(new GalleryForm(library))
    , log_(new FollowingLog)
    , pages_(new QTabWidget)
{
    setWindowTitle(QStringLiteral("Zorvant Controls Gallery"));
    log_->setObjectName(QStringLiteral("txtEvents"));
    // Only the newest 5000 lines stay on screen, and logToFile copies just those that are still
    // there when it is called.
    log_->setMaximumBlockCount(5000);
    log_->setPlaceholderText(QStringLiteral("Events raised by the controls appear here."));

    auto* scroller = new QScrollArea;
    scroller->setWidget(form_);
    // A resizable scroll area stretches the form to fill the page and shows scroll bars once the
    // page is smaller than the form's minimum size.
    scroller->setWidgetResizable(true);
    pages_->setObjectName(QStringLiteral("tabPages"));
    pages_->addTab(scroller, QStringLiteral("Controls"));
    auto* navigatorPage = new NavigatorPage(library, SampleTable::defaultPath());
    pages_->addTab(navigatorPage, QStringLiteral("Navigator"));
    connect(navigatorPage, &NavigatorPage::eventRaised, this, &GalleryWindow::appendLog);
    pages_->addTab(new SearchPage(library), QStringLiteral("Search"));
    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(pages_);
    splitter->addWidget(log_);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    // Starting heights are 610 pixels for the pages and 190 for the log; later resizing shares
    // extra space between them 3 to 1.
    splitter->setSizes({ 610, 190 });
    setCentralWidget(splitter);

    connect(form_, &GalleryForm::eventRaised, this, &GalleryWindow::appendLog);
    connect(form_, &GalleryForm::problem, this,
        [this](const QString& message) { appendLog(QStringLiteral("!! ") + message); });
    createMenus();
    statusBar()->showMessage(QStringLiteral("Library: %1").arg(library.path()));
    // Built only after the form's signals are connected, so problems met during the first
    // placement reach the log.
    form_->build();
    resize(770, 860);
}

bool GalleryWindow::showPage(const QString& title)
{
    QStringList titles;
    for (int index = 0; index < pages_->count(); ++index) {
        // Ampersands are removed so that a title carrying an access key, such as "&Search", still
        // matches "search".
        const QString pageTitle = pages_->tabText(index).remove(u'&');
        if (pageTitle.compare(title, Qt::CaseInsensitive) == 0) {
            pages_->setCurrentIndex(index);
            return true;
        }
        titles.append(pageTitle);
    }
    QMessageBox::warning(this, windowTitle(),
        QStringLiteral("There is no page \"%1\"; the pages are: %2.")
            .arg(title, titles.join(QStringLiteral(", "))));
    return false;
}

void GalleryWindow::createMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    QAction* save
        = file->addAction(QStringLiteral("&Save Settings..."), this, &GalleryWindow::askAndSave);
    save->setShortcut(QKeySequence::Save);
    QAction* load
        = file->addAction(QStringLiteral("&Load Settings..."), this, &GalleryWindow::askAndLoad);
    load->setShortcut(QKeySequence::Open);
    file->addAction(QStringLiteral("&New Form"), this, [this] {
        form_->build();
        appendLog(QStringLiteral("-- new form"));
    });
    file->addSeparator();
    file->addAction(QStringLiteral("E&xit"), this, &QWidget::close);

    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    // Kept in designMode_ for startInDesignMode; toggled fires only on a real change, so checking
    // an already checked action rebuilds nothing.
    QAction* design = designMode_ = view->addAction(QStringLiteral("&Design Mode"));
    design->setCheckable(true);
    connect(design, &QAction::toggled, this, &GalleryWindow::switchMode);
    // Clearing the screen log leaves the log file as it is.
    view->addAction(QStringLiteral("&Clear Log"), log_, &QPlainTextEdit::clear);

    QToolBar* tools = addToolBar(QStringLiteral("Settings"));
    tools->setObjectName(QStringLiteral("tlbSettings"));
    tools->addAction(save);
    tools->addAction(load);
    tools->addAction(design);
}

void GalleryWindow::startInDesignMode()
{
    // Checking the action emits toggled, which runs switchMode and so rebuilds the form in design
    // mode.
    designMode_->setChecked(true);
}

// The controls read the mode when they are placed, so they are placed again, new, in
// the new mode (as File > New Form would place them).
void GalleryWindow::switchMode(bool design)
{
    form_->setDesignMode(design);
    form_->build();
    appendLog(design ? QStringLiteral("-- design mode (UserMode False)")
                     : QStringLiteral("-- run mode (UserMode True)"));
}

bool GalleryWindow::logToFile(const QString& path)
{
    if (logFile_.open(path)) {
        // The lines logged while the window placed the controls come first.
        const QString earlier = log_->toPlainText();
        // Splitting empty text yields one empty string, so without this check an empty log would
        // write a blank line.
        if (!earlier.isEmpty())
            for (const QString& line : earlier.split(QLatin1Char('\n')))
                logFile_.append(line);
        return true;
    }
    QMessageBox::critical(this, windowTitle(),
        QStringLiteral("The event log cannot be written:\n%1").arg(logFile_.errorString()));
    return false;
}

void GalleryWindow::appendLog(const QString& line)
{
    log_->appendLine(line);
    // The log file ignores the line while no file is open.
    logFile_.append(line);
}

bool GalleryWindow::saveSettings(const QString& path)
{
    try {
        // settings() collects the geometry and properties of every placed control at this moment,
        // and save throws HostError on any file error.
        form_->settings().save(path);
    } catch (const host::HostError& error) {
        QMessageBox::critical(this, windowTitle(), error.description());
        return false;
    }
    appendLog(QStringLiteral("-- settings saved to %1").arg(path));
    return true;
}

bool GalleryWindow::loadSettings(const QString& path)
{
    FormSettings settings;
    try {
        // The file is read completely before the form is touched, so a bad file leaves the current
        // controls in place.
        settings = FormSettings::load(path);
    } catch (const host::HostError& error) {
        QMessageBox::critical(this, windowTitle(), error.description());
        return false;
    }
    // Controls absent from the file are placed new with their first settings.
    form_->build(&settings);
    appendLog(QStringLiteral("-- settings loaded from %1").arg(path));
    return true;
}

void GalleryWindow::askAndSave()
{
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Save Settings"), QString(), SettingsFilter);
    // An empty path means the dialog was cancelled.
    if (!path.isEmpty())
        saveSettings(path);
}

void GalleryWindow::askAndLoad()
{
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Load Settings"), QString(), SettingsFilter);
    if (!path.isEmpty())
        loadSettings(path);
}
