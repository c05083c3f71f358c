/*
 * Builds a page that shows the search control from the control library in a scroll area. Two boxes
 * are prefilled with the sample file's connection text and record source, and an Open button
 * passes them to the control. Nothing is opened at construction: the first showEvent makes the
 * sample file and calls openRecordset. Record-layer errors from those calls end in
 * showRecordError's warning box, as do those the control reports through its recordErrors child.
 * When the control cannot be made, the library's error text fills the scroll area and Open is
 * disabled.
 */
#include "SearchPage.h"

#include "ControlLibrary.h"
#include "SampleTable.h"
#include "host/UserControl.h"
#include "recordset/Error.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

const QString SearchControlClassId = QStringLiteral("{65E29630-A963-43B4-AE7E-C36C3FCCA922}");
const QString ErrorCaption = QStringLiteral("Search Control");

} // namespace

SearchPage::SearchPage(ControlLibrary& library, QWidget* parent)
    : QWidget(parent)
    , connection_(new QLineEdit(SampleTable::connectionText(SampleTable::defaultPath())))
    , query_(new QLineEdit(SampleTable::recordSource()))
{
    connection_->setObjectName(QStringLiteral("txtConnection"));
    query_->setObjectName(QStringLiteral("txtQuery"));
    auto* open = new QPushButton(QStringLiteral("&Open"));
    open->setObjectName(QStringLiteral("cmdOpen"));
    auto* texts = new QFormLayout;
    texts->addRow(QStringLiteral("&Connection:"), connection_);
    texts->addRow(QStringLiteral("&Query:"), query_);
    texts->addRow(QString(), open);

    auto* surface = new QWidget;
    QWidget* created = library.create(SearchControlClassId, surface);
    // The library has its own copy of the container classes, so the class is
    // recognised by name.
    if (created && created->inherits("host::UserControl"))
        control_ = static_cast<host::UserControl*>(created);
    auto* scroller = new QScrollArea;
    scroller->setWidget(surface);
    if (control_) {
        control_->setObjectName(QStringLiteral("SearchControl1"));
        control_->InitProperties();
        // The surface keeps at least the control's size, so the scroll area scrolls rather than
        // squeezing it.
        surface->setMinimumSize(control_->size());
        // Connected by signature string, since the error object's type is not known here. Without
        // that child, errors from the user's work in the control are not shown by the page.
        if (QObject* errors = control_->findChild<QObject*>(QStringLiteral("recordErrors")))
            connect(
                errors, SIGNAL(raised(long, QString)), this, SLOT(showRecordError(long, QString)));
    } else {
        delete created;
        auto* problem = new QLabel(library.errorString(), surface);
        problem->setWordWrap(true);
        surface->setMinimumSize(problem->sizeHint());
        open->setEnabled(false);
    }

    auto* page = new QVBoxLayout(this);
    page->addLayout(texts);
    page->addWidget(scroller, 1);
    connect(open, &QPushButton::clicked, this, &SearchPage::openRecordset);
}

bool SearchPage::openRecordset()
{
    if (!control_)
        return false;
    // Only rec::Error is caught; other exceptions pass to the caller.
    try {
        control_->putProperty(QStringLiteral("ConnectionString"), connection_->text());
        control_->putProperty(QStringLiteral("SQLString"), query_->text());
        control_->invoke(QStringLiteral("OpenRecordset"));
        return true;
    } catch (const rec::Error& error) {
        showRecordError(error.number(), error.description());
        return false;
    }
}

// The sample table is made, and the control opened over it, when the page is
// first shown, so that a window that never shows the page writes nothing.
void SearchPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (shownBefore_)
        return;
    // Set before the work, so a failure is not retried on a later show.
    shownBefore_ = true;
    try {
        // If this fails, the error is shown and no open is tried.
        SampleTable::ensure(SampleTable::defaultPath());
    } catch (const rec::Error& error) {
        showRecordError(error.number(), error.description());
        return;
    }
    openRecordset();
}

void SearchPage::showRecordError(long number, const QString& description)
{
    // The number and description go on separate lines, split by a CR LF pair.
    QMessageBox::warning(
        this, ErrorCaption, QStringLiteral("Error Number %1\r\n%2").arg(number).arg(description));
}
