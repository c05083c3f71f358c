/*
 * Builds the main window. The constructor makes the controls on a fixed-size FormBackground and
 * places them with FormLayout, adds the menus, wires the handlers and helper objects, and finally
 * opens the library in Form_Load. The order matters: wireHandlers needs every control and action,
 * and Form_Load fills Label2 and the grid. The library data control adoSoftwares_ is shared by the
 * grid, LibraryCommands, UpdateCommand and LibraryCheck. updating_ is true only while an Update
 * runs, and closeEvent refuses to close the window then; any other close shuts an open connection.
 */
#include "frmMabrix.h"

#include "FormBackground.h"
#include "FormLayout.h"
#include "GridPopupMenu.h"
#include "LibraryCommands.h"
#include "ScanProgressDialog.h"
#include "StatusHints.h"
#include "about/frmAbout.h"
#include "catalogue/DiscImageChoice.h"
#include "catalogue/ListCoupling.h"
#include "catalogue/TitleRegistry.h"
#include "catalogue/UpdateCommand.h"
#include "dialogs/Dialogs.h"
#include "host/Twips.h"
#include "recordset/Error.h"
#include "startup/LibraryAddress.h"
#include "startup/LibraryCheck.h"
#include "startup/LibraryOpening.h"
#include "startup/LibrarySchema.h"
#include "startup/TrappedError.h"
#include "startup/basGlobal.h"
#include "widgets/DriveList.h"
#include "widgets/FileList.h"
#include "widgets/FlexGrid.h"
#include "widgets/FolderList.h"
#include "widgets/RecordsetTableModel.h"
#include "widgets/StatusBar.h"

#include <QCloseEvent>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

// Outside any namespace, as the resource initialiser requires.
static void initMabrixResources()
{
    // Makes the resources compiled in under this name available, so the :/mabrix paths below
    // resolve.
    Q_INIT_RESOURCE(mabrix);
}

namespace {

constexpr qreal DefaultPointSize = 8.25;
constexpr qreal HeadingPointSize = 9.75;

// The object name is the key FormLayout::apply looks children up by, so a control whose name has
// no placement entry keeps its default geometry.
template <typename Widget> Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Headings do not wrap, so FormLayout::apply widens them to their text where the recorded width is
// too small.
QLabel* heading(QWidget* form, const char* name, const QString& text)
{
    auto* label = named(new QLabel(text, form), name);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(HeadingPointSize);
    label->setFont(font);
    return label;
}

// Wrapped guide lines keep their recorded width and are pushed down by FormLayout when a line
// above them wraps.
QLabel* guideLine(QWidget* form, const char* name, const QString& text)
{
    auto* label = named(new QLabel(text, form), name);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QFrame* shape(QWidget* form, const char* name)
{
    auto* frame = named(new QFrame(form), name);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Plain);
    return frame;
}

// The lists and the title box wear the tool-tip colour, as a hint that they take
// part in cataloguing.
void useTipBackground(QWidget* control)
{
    QPalette palette = control->palette();
    // Only Base and Text change, so the lists' fields take the tool-tip colours while buttons and
    // frames keep theirs.
    palette.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
    palette.setColor(QPalette::Text, palette.color(QPalette::ToolTipText));
    control->setPalette(palette);
}

QString countLine(long count)
{
    // For example, a count of 42 gives "Library Having List of 42 Records".
    return QStringLiteral("Library Having List of ") + QString::number(count)
        + QStringLiteral(" Records");
}

} // namespace

frmMabrix::frmMabrix(QWidget* parent)
    : QMainWindow(parent)
{
    // The resources must be registered before the icon and pictures are loaded from them.
    initMabrixResources();
    setObjectName(QStringLiteral("frmMabrix"));
    setWindowTitle(QLatin1String(basGlobal::MainWindowCaption));
    setWindowIcon(QIcon(QStringLiteral(":/mabrix/icon.svg")));

    buildControls();
    buildMenus();
    wireHandlers();
    Form_Load();
}

frmMabrix::~frmMabrix() = default;

void frmMabrix::buildControls()
{
    // setCentralWidget below gives the window ownership of the parentless form.
    form_ = named(new FormBackground(QPixmap(QStringLiteral(":/mabrix/form.svg"))), "form");
    QFont font = form_->font();
    font.setPointSizeF(DefaultPointSize);
    form_->setFont(font);
    // The status bar sits outside the form, so its height is taken off: 15240 by 10140 twips come
    // to 1016 by 676 pixels.
    form_->setFixedSize(Twips::toPixels(FormLayout::FormWidth),
        Twips::toPixels(FormLayout::FormHeight - FormLayout::StatusBarHeight));
    setCentralWidget(form_);

    // Frames first, so that the title box and buttons lie on top of them.
    Shape2 = shape(form_, "Shape2");
    Shape1 = shape(form_, "Shape1");

    Label4 = heading(form_, "Label4", QStringLiteral("Drive"));
    Drive1 = named(new wdg::DriveList(form_), "Drive1");
    Drive1->setToolTip(QStringLiteral("Select Drive from List"));
    Label3 = heading(form_, "Label3", QStringLiteral("Select  Folder"));
    drDirs = named(new wdg::FolderList(form_), "drDirs");
    drDirs->setToolTip(QStringLiteral("Select Folder From the List"));
    Label5 = heading(form_, "Label5", QStringLiteral("Files List"));
    flFiles = named(new wdg::FileList(form_), "flFiles");

    Label11 = heading(form_, "Label11", QStringLiteral("How to Use"));
    Label6 = guideLine(form_, "Label6", QStringLiteral("1. Insert the CD/Media in the Drive"));
    Label7 = guideLine(form_, "Label7", QStringLiteral("2. Select the Drive"));
    Label8 = guideLine(form_, "Label8",
        QStringLiteral("3. Edit the CD Volume and Mark the Same on the CD/Media "
                       "for ex. Vol-1 Vol-2....etc"));
    Label9 = guideLine(form_, "Label9", QStringLiteral("4. Press Update Button."));
    Label10 = guideLine(
        form_, "Label10", QStringLiteral("5. Eject the Media and follow 1-4 for the next media."));

    Label1 = heading(form_, "Label1", QStringLiteral("CD Volume"));
    txtVolume = named(new QLineEdit(form_), "txtVolume");
    txtVolume->setToolTip(QStringLiteral("Enter The CD Title Here"));
    cmdUPdate = named(new QPushButton(QStringLiteral("&Update"), form_), "cmdUPdate");
    cmdUPdate->setToolTip(QStringLiteral("Click for Update the CD Volume"));
    cmdsearch = named(new QPushButton(QStringLiteral("&Search"), form_), "cmdsearch");
    cmdsearch->setToolTip(QStringLiteral("Click Button and find the Softwares"));
    cmdExportCSV = named(new QPushButton(QStringLiteral("Export to CSV"), form_), "cmdExportCSV");
    cmdExportText
        = named(new QPushButton(QStringLiteral("Export to Text"), form_), "cmdExportText");

    Label2 = heading(form_, "Label2", QStringLiteral("Library"));
    grdSoftwares = named(new wdg::FlexGrid(form_), "grdSoftwares");
    grdSoftwares->setToolTip(
        QStringLiteral("List from software-To sort,Find and filters from the Right Click"));
    grdSoftwares->setBackgroundPicture(QPixmap(QStringLiteral(":/mabrix/grid.svg")));
    // The grid is given the library's recordset, the same one that the commands filter and sort.
    grdSoftwares->setRecordset(&adoSoftwares_.recordset());

    for (QWidget* control : { static_cast<QWidget*>(Drive1), static_cast<QWidget*>(drDirs),
             static_cast<QWidget*>(flFiles), static_cast<QWidget*>(txtVolume) })
        useTipBackground(control);

    // The status bar belongs to the window, not the form, so FormLayout never places it.
    StBar = named(new wdg::StatusBar(this), "StBar");
    // 375 twips come to 25 pixels.
    StBar->setFixedHeight(Twips::toPixels(FormLayout::StatusBarHeight));
    setStatusBar(StBar);

    // Runs last, because it finds each control by its object name.
    FormLayout::apply(*form_);
}

void frmMabrix::buildMenus()
{
    mnuFile = named(menuBar()->addMenu(QStringLiteral("File")), "mnuFile");
    mnuExit = named(mnuFile->addAction(QStringLiteral("E&xit")), "mnuExit");

    // The Edit menu doubles as the grid's right-click menu, so the Find, Filter and Sort texts
    // GridPopupMenu sets show here too.
    mnuPopup = named(menuBar()->addMenu(QStringLiteral("Edit")), "mnuPopup");
    mnuFind = named(mnuPopup->addAction(QStringLiteral("Find")), "mnuFind");
    mnuFind->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    mnuFilter = named(mnuPopup->addAction(QStringLiteral("Filter")), "mnuFilter");
    mnuSort = named(mnuPopup->addAction(QStringLiteral("Sort")), "mnuSort");
    mnuClearFilter = named(mnuPopup->addAction(QStringLiteral("Clear Filter")), "mnuClearFilter");
    mnuFindNext = named(mnuPopup->addAction(QStringLiteral("Find Next")), "mnuFindNext");
    mnuFindNext->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));

    mnuHelp = named(menuBar()->addMenu(QStringLiteral("Help")), "mnuHelp");
    mnuHelpIndex = named(mnuHelp->addAction(QStringLiteral("Index")), "mnuHelpIndex");
    mnuAbout = named(mnuHelp->addAction(QStringLiteral("About Mabrix")), "mnuAbout");
}

void frmMabrix::wireHandlers()
{
    // Receives the window and the drive, folder and file lists together with the volume box.
    coupling_ = new ListCoupling(this, *Drive1, *drDirs, *flFiles, *txtVolume);
    // The drive list gets an extra entry with the disc image text, and the lambda lets
    // DiscImageChoice::choose answer with this window as its owner.
    Drive1->offerOpenedDrives(QString::fromUtf8(DiscImageChoice::EntryText),
        [this] { return DiscImageChoice::choose(this); });

    hints_ = new StatusHints(*StBar, this);
    hints_->onPointerMove(txtVolume, QStringLiteral("Insert the CD volume"));
    hints_->onPointerMove(cmdUPdate, QStringLiteral("Click for Update the CD Volume"));
    hints_->onPointerMove(cmdsearch, QStringLiteral("Click this button and find the softwares"));
    hints_->onPointerMove(drDirs, QStringLiteral("Select Folder from the List"));
    // The drive list's hint follows the keyboard focus instead of the pointer.
    hints_->onFocus(Drive1, QStringLiteral("Select Drive from the List"));
    hints_->onPointerMove(grdSoftwares,
        QStringLiteral("List from software-To sort,Find and filters from the Right Click"));

    // commands_ and popupMenu_ must exist before the connections below call them.
    commands_ = std::make_unique<LibraryCommands>(
        this, *grdSoftwares, adoSoftwares_, [this] { LoadTitleList(); });
    popupMenu_ = std::make_unique<GridPopupMenu>(
        *grdSoftwares, GridPopupMenu::Items { *mnuPopup, *mnuFind, *mnuFilter, *mnuSort });
    // The factory makes a new ScanProgressDialog on each call, and LoadNewTitles is handed over as
    // the callback that merges new titles into the grid.
    update_ = std::make_unique<UpdateCommand>(
        UpdateCommand::Controls {
            this, *txtVolume, *Drive1, *drDirs, *flFiles, *StBar, adoSoftwares_ },
        [this] { return std::make_unique<ScanProgressDialog>(this, *StBar); },
        [this] { LoadNewTitles(); });

    connect(cmdUPdate, &QPushButton::clicked, this, &frmMabrix::cmdUPdate_Click);
    // The Search button and the Find menu item run the same command.
    connect(cmdsearch, &QPushButton::clicked, this, [this] { commands_->Find(); });
    connect(cmdExportCSV, &QPushButton::clicked, this, [this] { commands_->ExportCSV(); });
    connect(cmdExportText, &QPushButton::clicked, this, [this] { commands_->ExportText(); });
    connect(mnuFind, &QAction::triggered, this, [this] { commands_->Find(); });
    connect(mnuFindNext, &QAction::triggered, this, [this] { commands_->FindNext(); });
    connect(mnuFilter, &QAction::triggered, this, [this] { commands_->Filter(); });
    connect(mnuSort, &QAction::triggered, this, [this] { commands_->Sort(); });
    connect(mnuClearFilter, &QAction::triggered, this, [this] { commands_->ClearFilter(); });
    connect(mnuExit, &QAction::triggered, this, &QWidget::close);
    connect(mnuAbout, &QAction::triggered, this, &frmMabrix::mnuAbout_Click);
    // Whether the menu popped up is not used here.
    connect(grdSoftwares, &wdg::FlexGrid::mouseReleased, this,
        [this](Qt::MouseButton button, QPoint posInGrid) {
            popupMenu_->onMouseReleased(button, posInGrid);
        });

    connect(grdSoftwares, &wdg::FlexGrid::recordsetError, this,
        [this](long number, const QString& description) {
            // Recordset failures inside the grid are reported by number and description, like
            // trapped errors.
            TrappedError::show(this, number, description);
        });

    // The lists open on the selected drive and its label is proposed as the title.
    const wdg::DriveInfo drive = Drive1->currentDriveInfo();
    try {
        drDirs->openDrive(drive);
        // The drive label is proposed as the title only when the drive opened.
        txtVolume->setText(drive.label);
    } catch (const rec::Error&) {
        // An unreadable first drive leaves the lists empty until the user picks one.
    }
}

void frmMabrix::Form_Load()
{
    // The connection string and the record source must be set before openAndRead uses them.
    adoSoftwares_.setConnectionString(LibraryAddress::current().connectionText());
    adoSoftwares_.setRecordSource(QLatin1String(LibrarySchema::SelectAllSoftwares));
    // One message either way: the library's damage once everything shows, or why
    // it could not be shown.
    LibraryOpening::Finding finding;
    try {
        // Set inside the try block, so a failure here is reported like a failed open.
        adoSoftwares_.connection().setCursorLocation(rec::UseClient);
        // If openAndRead throws, finding keeps its default state; a later failure (the count or
        // the title list) still has the damage that was read.
        finding = LibraryOpening::openAndRead(adoSoftwares_);
        Label2->setText(countLine(adoSoftwares_.recordset().RecordCount()));
        // Label2 is placed with width 0, so after its text changes it is resized to the new text
        // width and keeps its height.
        Label2->resize(Label2->sizeHint().width(), Label2->height());
        LoadTitleList();
    } catch (const rec::Error& error) {
        // The return skips both the finding message and the check, so the grid stays empty.
        showLibraryUnavailable(LibraryOpening::withDamage(finding.damage, error.description()));
        return;
    }
    LibraryOpening::tell(finding, this);
    if (!finding.uncheckedFile.isEmpty())
        checkLibrary(finding.uncheckedFile);
}

// The rows show before the file is checked; nothing is written to the library
// until the check is acted on.
void frmMabrix::checkLibrary(const QString& file)
{
    // The grid stays read-only from here until the check signals heeded, when writing is allowed
    // again and the outcome is told.
    check_ = std::make_unique<LibraryCheck>(adoSoftwares_.connection());
    grdSoftwares->setReadOnly(true);
    connect(
        check_.get(), &LibraryCheck::heeded, this, [this](const LibraryOpening::Finding& finding) {
            grdSoftwares->setReadOnly(false);
            LibraryOpening::tell(finding, this);
        });
    check_->start(file, grdSoftwares->viewport());
}

void frmMabrix::showLibraryUnavailable(const QString& reason)
{
    dlg::Dialogs::current().message(this,
        { QStringLiteral("The Software Library could not be opened, so the list stays "
                         "empty.\r\n")
                + reason,
            dlg::Buttons::Ok, dlg::Icon::Critical, {} });
}

void frmMabrix::LoadTitleList()
{
    // The list for column 1 is replaced with the titles read from the connection.
    grdSoftwares->setColumnList(1, TitleRegistry::keyedTitles(adoSoftwares_.connection()));
}

void frmMabrix::LoadNewTitles()
{
    // The grid may have no list for column 1 yet; an empty list is passed then.
    const wdg::ColumnValueList* shown = grdSoftwares->tableModel()->columnList(1);
    grdSoftwares->setColumnList(1,
        TitleRegistry::withNewerTitles(
            adoSoftwares_.connection(), shown ? shown->entries() : wdg::KeyTextList()));
}

void frmMabrix::cmdUPdate_Click()
{
    // An Update waits for the library's check; one that finds the library
    // damaged has just told the user, and nothing is updated.
    if (check_ && !check_->finish())
        return;
    // updating_ is true while run executes, and closeEvent refuses to close the window during that
    // time.
    updating_ = true;
    update_->run();
    updating_ = false;
}

void frmMabrix::mnuAbout_Click()
{
    // exec blocks until the About box is closed.
    frmAbout about(this);
    about.exec();
}

void frmMabrix::closeEvent(QCloseEvent* event)
{
    // A scan in progress is stopped with its Cancel button, never by closing.
    if (updating_) {
        // The ignored event leaves the window open and the scan running.
        event->ignore();
        return;
    }
    Form_Unload();
    event->accept();
}

void frmMabrix::Form_Unload()
{
    rec::Connection& connection = adoSoftwares_.connection();
    // Close is called only on an open connection, so unloading after a failed open does nothing.
    if (connection.State() == rec::StateOpen)
        connection.Close();
}
