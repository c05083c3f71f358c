/*
 * Builds the modal About dialog. The constructor creates every label and button with its object
 * name and placeholder caption, and wires OK to accept and System Info to SystemInfoLauncher.
 * buildLayout then arranges them on a grid, and fillIdentity replaces the placeholders with the
 * title, version, description and notice from basGlobal. The icon and identity texts sit on top,
 * an engraved separator runs across all three columns, and the disclaimer shares the bottom row
 * with the button column.
 */
#include "frmAbout.h"

#include "SystemInfoLauncher.h"
#include "startup/basGlobal.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A plain line one pixel wide, drawn in its own palette's WindowText colour, so colour sets the
// colour of the line.
QFrame* horizontalLine(const QColor& colour)
{
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setLineWidth(1);
    QPalette palette = line->palette();
    palette.setColor(QPalette::WindowText, colour);
    line->setPalette(palette);
    return line;
}

// A grey line over a white one, the engraved rule between identity and notice.
QWidget* engravedSeparator()
{
    // Zero margins and spacing keep the two lines touching, which gives the engraved look.
    auto* separator = new QWidget;
    separator->setObjectName(QStringLiteral("Line1"));
    auto* lines = new QVBoxLayout(separator);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(0);
    lines->addWidget(horizontalLine(QColor(128, 128, 128)));
    lines->addWidget(horizontalLine(Qt::white));
    return separator;
}

// Makes a label with the given object name and placeholder caption; fillIdentity later sets the
// real text.
QLabel* label(const char* name, const QString& initialCaption)
{
    auto* widget = new QLabel(initialCaption);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QPushButton* button(const char* name, const QString& caption)
{
    auto* widget = new QPushButton(caption);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

frmAbout::frmAbout(QWidget* owner)
    : QDialog(owner)
    , picIcon_(label("picIcon", {}))
    , lblTitle_(label("lblTitle", QStringLiteral("Application Title")))
    , lblVersion_(label("lblVersion", QStringLiteral("Version")))
    , lblDescription_(label("lblDescription", QStringLiteral("App Description")))
    , lblDisclaimer_(label("lblDisclaimer", QStringLiteral("Warning: ...")))
    , cmdOK_(button("cmdOK", QStringLiteral("OK")))
    , cmdSysInfo_(button("cmdSysInfo", QStringLiteral("&System Info...")))
{
    setObjectName(QStringLiteral("frmAbout"));
    setModal(true);
    // Enter presses OK as the default button; Escape rejects, which closes the
    // box just as OK does.
    cmdOK_->setDefault(true);
    // Without this, System Info could become the default button when it has focus, and Enter would
    // start the program instead of closing the box.
    cmdSysInfo_->setAutoDefault(false);
    connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);
    // The dialog is passed as owner, so the unavailable message appears over the About box.
    connect(cmdSysInfo_, &QPushButton::clicked, this,
        [this] { SystemInfoLauncher::StartSysInfo(this); });

    buildLayout();
    fillIdentity();
}

void frmAbout::buildLayout()
{
    // The owner's icon, which is the program's.
    picIcon_->setPixmap(windowIcon().pixmap(48, 48));
    picIcon_->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    QFont titleFont = lblTitle_->font();
    // 1.5 times the label's own size; for example, 9 pt becomes 13.5 pt.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    titleFont.setBold(true);
    lblTitle_->setFont(titleFont);
    lblDescription_->setWordWrap(true);
    lblDisclaimer_->setWordWrap(true);

    auto* identity = new QVBoxLayout;
    identity->addWidget(lblTitle_);
    identity->addWidget(lblVersion_);
    identity->addWidget(lblDescription_);
    identity->addStretch();

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdSysInfo_);

    auto* grid = new QGridLayout(this);
    grid->addWidget(picIcon_, 0, 0);
    // Identity spans columns 1 and 2, and only column 1 stretches, so the button column stays
    // narrow.
    grid->addLayout(identity, 0, 1, 1, 2);
    grid->addWidget(engravedSeparator(), 1, 0, 1, 3);
    // The disclaimer spans columns 0 and 1, and the buttons sit at the bottom of column 2 beside
    // it.
    grid->addWidget(lblDisclaimer_, 2, 0, 1, 2);
    grid->addLayout(buttons, 2, 2, Qt::AlignBottom);
    grid->setColumnStretch(1, 1);
    setMinimumWidth(420);
}

void frmAbout::fillIdentity()
{
    // The basGlobal texts are read as Latin-1.
    const QString title = QLatin1String(basGlobal::ApplicationTitle);
    setWindowTitle(QStringLiteral("About ") + title);
    lblTitle_->setText(title);
    // Major 2, minor 1 and revision 7 give "Version 2.1.7".
    lblVersion_->setText(QStringLiteral("Version %1.%2.%3")
                             .arg(basGlobal::VersionMajor)
                             .arg(basGlobal::VersionMinor)
                             .arg(basGlobal::VersionRevision));
    lblDescription_->setText(QLatin1String(basGlobal::FileDescription));
    lblDisclaimer_->setText(QLatin1String(basGlobal::LegalNotice));
}
