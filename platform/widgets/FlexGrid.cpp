/*
 * Shows a recordset through RecordsetTableModel with a per-column key-to-text delegate, and keeps
 * the current cell and the recordset position in step both ways. moveComplete moves the cell, user
 * moves set the recordset's absolute position, and followingRecordset_ stops the echo. On each
 * reload, the column order returns when the names are unchanged, columns are sized from a sample
 * of rows, and the sort indicator is rebuilt from the recordset's Sort text; heading clicks write
 * a new Sort. Row/TextMatrix treat row 0 as the heading, so data rows start at 1. saveGrid exports
 * visible columns in visual order through a save file that replaces the target only on commit.
 */
#include "FlexGrid.h"

#include "ColumnListDelegate.h"
#include "RecordsetTableModel.h"
#include "WidgetError.h"
#include "recordset/BracketedName.h"
#include "recordset/CriteriaText.h"
#include "recordset/Error.h"
#include "recordset/Recordset.h"

#include <QFile>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSaveFile>
#include <QToolTip>
#include <optional>

namespace wdg {

namespace {

// Rows measured when columns size themselves; the library may hold a million.
constexpr int SizingSampleRows = 200;

constexpr QAbstractItemView::EditTriggers EditingTriggers = QAbstractItemView::DoubleClicked
    | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
    | QAbstractItemView::SelectedClicked;

// bracketedName's form of the column, then " ASC" or " DESC".
QString sortTextFor(const QString& column, Qt::SortOrder order)
{
    return rec::bracketedName(column)
        + (order == Qt::AscendingOrder ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
}

struct SortKey
{
    QString column;
    Qt::SortOrder order;
};

// The column and direction of a sort text that orders by exactly one column. The
// name is bare or in square brackets, where "]]" stands for a "]" of the name.
std::optional<SortKey> singleSortKey(const QString& sort)
{
    const QString text = sort.trimmed();
    SortKey key { QString(), Qt::AscendingOrder };
    qsizetype end = 0;
    if (text.startsWith(u'[')) {
        const rec::BracketedName name = rec::readBracketedName(text, 0);
        // A negative end means the bracket is never closed, so the sort cannot be read.
        if (name.end < 0)
            return std::nullopt;
        key.column = name.name;
        end = name.end;
    } else {
        // A bare name runs to the first blank. "Title, Year DESC" gives column "Title," and
        // direction "Year DESC", which is rejected.
        while (end < text.size() && !text.at(end).isSpace())
            ++end;
        key.column = text.left(end);
    }
    const QString direction = text.mid(end).trimmed();
    // An empty direction keeps ascending.
    if (direction.compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0)
        key.order = Qt::DescendingOrder;
    else if (!direction.isEmpty()
        && direction.compare(QLatin1String("ASC"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return key;
}

[[noreturn]] void raiseSaveError(const QString& path, const QString& reason)
{
    throw rec::Error(WidgetError::PathFileAccessError,
        QStringLiteral("Path/File access error: cannot write \"%1\": %2").arg(path, reason));
}

// Writes out what the file still buffers. A write that fills the disc is cut
// short without a reason, so flushing goes on while it makes progress: the
// attempt that writes nothing leaves the reason (a full disk) in errorString().
bool flushCompletely(QSaveFile& file)
{
    for (;;) {
        const qint64 pending = file.bytesToWrite();
        if (file.flush())
            return true;
        // For example, with 64 KB pending, a failed flush that writes 40 KB leaves 24 KB and
        // loops; the next attempt writes nothing and returns false.
        if (file.bytesToWrite() >= pending)
            return false;
    }
}

// Writing goes through a new file renamed over the old one, which would replace even
// a file the user may not write or has marked read-only (no write bit at all, which
// also holds for an administrator).
bool isReadOnlyFile(const QString& path)
{
    if (!QFile::exists(path))
        return false;
    const QFile::Permissions permissions = QFile::permissions(path);
    constexpr QFile::Permissions anyWrite
        = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    // The file counts as read-only when this user may not write it, or when it has no write bit at
    // all.
    return !(permissions & QFileDevice::WriteUser) || !(permissions & anyWrite);
}

} // namespace

FlexGrid::FlexGrid(QWidget* parent)
    : QTableView(parent)
    , model_(new RecordsetTableModel(this))
{
    setModel(model_);
    setItemDelegate(new ColumnListDelegate(model_, this));
    setSelectionMode(ExtendedSelection);
    setSelectionBehavior(SelectItems);
    setEditTriggers(EditingTriggers);

    verticalHeader()->hide();
    // Row heights come from fitRowsToFont, not from contents.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    fitRowsToFont();
    QHeaderView* heading = horizontalHeader();
    // Column widths are set only by the sizing code here, and by the user.
    heading->setSectionResizeMode(QHeaderView::Fixed);
    heading->setSectionsMovable(true);
    heading->setSectionsClickable(true);
    heading->setSortIndicatorShown(true);
    // -1 shows no indicator until a recordset's sort is known.
    heading->setSortIndicator(-1, Qt::AscendingOrder);
    heading->setHighlightSections(false);
    // The filter reports mouse releases over the heading as well as over the cells.
    heading->viewport()->installEventFilter(this);

    connect(heading, &QHeaderView::sectionClicked, this, &FlexGrid::onHeadingClicked);
    // The order is taken before the reset and restored on reloaded.
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, &FlexGrid::rememberColumnOrder);
    connect(model_, &RecordsetTableModel::reloaded, this, &FlexGrid::onReloaded);
    connect(model_, &QAbstractItemModel::rowsInserted, this,
        [this](const QModelIndex&, int first, int last) { widenColumnsToRows(first, last); });
    connect(model_, &RecordsetTableModel::writeFailed, this, &FlexGrid::recordsetError);
}

void FlexGrid::setRecordset(rec::Recordset* recordset)
{
    // Drops every connection from the previous recordset to this grid, not only moveComplete.
    if (rec::Recordset* old = model_->recordset())
        disconnect(old, nullptr, this, nullptr);
    if (recordset)
        connect(recordset, &rec::Recordset::moveComplete, this, &FlexGrid::followRecordsetRow);
    model_->setRecordset(recordset);
}

rec::Recordset* FlexGrid::recordset() const
{
    return model_->recordset();
}

void FlexGrid::setColumnList(int column, const KeyTextList& keyToText)
{
    model_->setColumnList(column, keyToText);
    // The column now shows texts instead of keys: it is as wide as they need.
    if (column >= 0 && column < Cols())
        sizeColumnToContents(column);
}

void FlexGrid::clearColumnList(int column)
{
    model_->clearColumnList(column);
}

int FlexGrid::Col() const
{
    const QModelIndex current = currentIndex();
    if (current.isValid())
        return current.column();
    // Without rows there is no current cell, but the column stays the one chosen.
    return Cols() > 0 ? qBound(0, currentColumn_, Cols() - 1) : 0;
}

int FlexGrid::Row() const
{
    const QModelIndex current = currentIndex();
    // The number is 1-based; 0 means there is no current cell.
    return current.isValid() ? current.row() + 1 : 0;
}

void FlexGrid::setCol(int column)
{
    if (column < 0 || column >= Cols())
        throw rec::Error(
            WidgetError::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    currentColumn_ = column;
    // With no current cell, the first data row is used.
    const int row = currentIndex().isValid() ? currentIndex().row() : 0;
    setCurrentIndex(model_->index(row, column));
}

void FlexGrid::setRow(int row)
{
    // Row 0 is the heading, so only 1..Rows()-1 can be current.
    if (row < 1 || row >= Rows())
        throw rec::Error(
            WidgetError::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    setCurrentIndex(model_->index(row - 1, Col()));
}

int FlexGrid::Rows() const
{
    // One more than the data rows, for the heading row.
    return model_->rowCount() + 1;
}

int FlexGrid::Cols() const
{
    return model_->columnCount();
}

QString FlexGrid::TextMatrix(int row, int column) const
{
    if (row < 0 || row >= Rows() || column < 0 || column >= Cols())
        throw rec::Error(
            WidgetError::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    if (row == 0)
        return model_->columnName(column);
    return model_->index(row - 1, column).data(Qt::DisplayRole).toString();
}

QString FlexGrid::ColumnName(int column) const
{
    return model_->columnName(column);
}

void FlexGrid::setViewSuspended(bool suspended)
{
    if (suspended) {
        // Holds nest; a release at zero is ignored.
        ++suspensions_;
    } else if (suspensions_ > 0) {
        --suspensions_;
    }
    model_->setNotificationsSuspended(suspended);
    // After the last release, the current cell catches up with the recordset.
    if (suspensions_ == 0)
        followRecordsetRow();
}

void FlexGrid::setHeaderSorting(int enabled)
{
    headerSorting_ = enabled;
    horizontalHeader()->setSectionsClickable(enabled != 0);
}

void FlexGrid::setWholeRowSelection(bool wholeRows)
{
    setSelectionMode(wholeRows ? SingleSelection : ExtendedSelection);
    setSelectionBehavior(wholeRows ? SelectRows : SelectItems);
}

void FlexGrid::setReadOnly(bool readOnly)
{
    setEditTriggers(readOnly ? NoEditTriggers : EditingTriggers);
}

void FlexGrid::rememberColumnOrder()
{
    const QHeaderView* heading = horizontalHeader();
    namesBeforeReload_.clear();
    orderBeforeReload_.clear();
    // Visual slots are kept as logical indexes, and names in logical order.
    for (int visual = 0; visual < heading->count(); ++visual)
        orderBeforeReload_.append(heading->logicalIndex(visual));
    for (int column = 0; column < heading->count(); ++column)
        namesBeforeReload_.append(model_->columnName(column));
}

void FlexGrid::restoreColumnOrder()
{
    QHeaderView* heading = horizontalHeader();
    // The remembered order is used only when the columns and their names are unchanged.
    if (heading->count() != namesBeforeReload_.size())
        return;
    for (int column = 0; column < heading->count(); ++column) {
        if (model_->columnName(column) != namesBeforeReload_.at(column))
            return;
    }
    // Columns are placed left to right. For [2,0,1], logical 2 moves to slot 0 and then logical 0
    // to slot 1, and each move shifts only unplaced columns.
    for (int visual = 0; visual < orderBeforeReload_.size(); ++visual)
        heading->moveSection(heading->visualIndex(orderBeforeReload_.at(visual)), visual);
}

void FlexGrid::onReloaded()
{
    // Order matters: columns are placed before sizing, and the indicator reads the new layout.
    restoreColumnOrder();
    sizeColumnsToContents();
    showSortOrderOfRecordset();
    followRecordsetRow();
    emit rowsReread();
}

void FlexGrid::sizeColumnsToContents()
{
    for (int column = 0; column < model_->columnCount(); ++column)
        sizeColumnToContents(column);
}

void FlexGrid::sizeColumnToContents(int column)
{
    horizontalHeader()->resizeSection(column, fittedWidth(column, 0, model_->rowCount()));
}

int FlexGrid::fittedWidth(int column, int firstRow, int endRow) const
{
    const QHeaderView* heading = horizontalHeader();
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int headingWidth = heading->sectionSizeHint(column);
    int width = headingWidth;
    // Only the first SizingSampleRows rows of the range are measured. Rows 150 to 400 measure 150
    // to 199.
    for (int row = firstRow; row < qMin(endRow, SizingSampleRows); ++row) {
        const QModelIndex index = model_->index(row, column);
        width = qMax(width, itemDelegateForIndex(index)->sizeHint(option, index).width());
    }
    // The cap is a third of the viewport, never below the heading's own width, plus 2 pixels for
    // grid lines.
    const int widest = qMax(headingWidth, viewport()->width() / 3);
    return qMin(width, widest) + 2 * showGrid();
}

void FlexGrid::widenColumnsToRows(int firstRow, int lastRow)
{
    // Rows past the sample never affect width; columns only widen here.
    if (firstRow >= SizingSampleRows)
        return;
    QHeaderView* heading = horizontalHeader();
    for (int column = 0; column < model_->columnCount(); ++column) {
        const int needed = fittedWidth(column, firstRow, lastRow + 1);
        if (needed > heading->sectionSize(column))
            heading->resizeSection(column, needed);
    }
}

QString FlexGrid::cellToolTip(const QModelIndex& index) const
{
    if (!index.isValid())
        return {};
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int needed = itemDelegateForIndex(index)->sizeHint(option, index).width();
    // The tool tip appears only when the cell's text is cut.
    if (needed <= columnWidth(index.column()))
        return {};
    return index.data(Qt::DisplayRole).toString();
}

bool FlexGrid::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString text = cellToolTip(indexAt(help->pos()));
        if (!text.isEmpty()) {
            QToolTip::showText(help->globalPos(), text, viewport());
            return true;
        }
    }
    return QTableView::viewportEvent(event);
}

void FlexGrid::showSortOrderOfRecordset()
{
    // Shown only when the rows are ordered by exactly one column.
    rec::Recordset* recordset = model_->recordset();
    // -1 removes the indicator when the sort is not a single column.
    int column = -1;
    Qt::SortOrder order = Qt::AscendingOrder;
    if (recordset && recordset->State() == rec::StateOpen) {
        if (const std::optional<SortKey> key = singleSortKey(recordset->Sort())) {
            column = recordset->fieldIndex(key->column);
            order = key->order;
        }
    }
    horizontalHeader()->setSortIndicator(column, order);
}

void FlexGrid::onHeadingClicked(int logicalColumn)
{
    rec::Recordset* recordset = model_->recordset();
    if (headerSorting_ == 0 || !recordset || recordset->State() != rec::StateOpen)
        return;
    // The heading has already turned its indicator: ascending on a new column, the
    // other way on the same one.
    const Qt::SortOrder order = horizontalHeader()->sortIndicatorOrder();
    try {
        recordset->setSort(sortTextFor(model_->columnName(logicalColumn), order));
    } catch (const rec::Error& error) {
        // The heading has already flipped its indicator, so it is reset to the recordset's actual
        // sort.
        showSortOrderOfRecordset();
        emit recordsetError(error.number(), error.description());
    }
}

void FlexGrid::followRecordsetRow()
{
    rec::Recordset* recordset = model_->recordset();
    // Suspended views skip this; setViewSuspended resyncs after the last release.
    if (suspensions_ > 0 || !recordset || recordset->State() != rec::StateOpen)
        return;
    const long row = recordset->currentViewRow();
    // The recordset row is 0-based, like the model row.
    if (row < 0 || row >= model_->rowCount() || row == currentIndex().row())
        return;
    const int column = currentIndex().isValid() ? currentIndex().column()
                                                : qMin(currentColumn_, model_->columnCount() - 1);
    const QModelIndex target = model_->index(int(row), column);
    // The flag keeps currentChanged from moving the recordset back to the row it came from.
    followingRecordset_ = true;
    // In whole-row mode, the full row is selected, not one cell.
    const QItemSelectionModel::SelectionFlags wholeRows = selectionBehavior() == SelectRows
        ? QItemSelectionModel::Rows
        : QItemSelectionModel::NoUpdate;
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect | wholeRows);
    followingRecordset_ = false;
    scrollTo(target);
}

void FlexGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // Kept so Col() stays stable while there is no current cell.
    if (current.isValid())
        currentColumn_ = current.column();
    if (!followingRecordset_)
        moveRecordsetToCurrentRow();
    emit currentCellChanged();
}

void FlexGrid::moveRecordsetToCurrentRow()
{
    rec::Recordset* recordset = model_->recordset();
    const QModelIndex current = currentIndex();
    if (!current.isValid() || !recordset || recordset->State() != rec::StateOpen
        || current.row() == recordset->currentViewRow())
        return;
    try {
        // setAbsolutePosition is 1-based; the model row is 0-based.
        recordset->setAbsolutePosition(current.row() + 1);
    } catch (const rec::Error& error) {
        emit recordsetError(error.number(), error.description());
    }
}

void FlexGrid::mousePressEvent(QMouseEvent* event)
{
    // The right button opens the window's menu for the current cell; it must not
    // move the current cell first.
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
    // After a search that ran past the last row the grid still marks its old
    // cell; a click on that very cell must bring the recordset back to it.
    moveRecordsetToCurrentRow();
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    // Mapped to grid coordinates, as in eventFilter, so both sources of mouseReleased agree.
    emit mouseReleased(event->button(), viewport()->mapTo(this, event->position().toPoint()));
}

bool FlexGrid::eventFilter(QObject* watched, QEvent* event)
{
    QWidget* headingArea = horizontalHeader()->viewport();
    if (watched == headingArea && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        emit mouseReleased(mouse->button(), headingArea->mapTo(this, mouse->position().toPoint()));
    }
    // The event is only observed; the heading still handles it.
    return QTableView::eventFilter(watched, event);
}

// Rows are one line of text high, as in a list; the style's default leaves room
// for two.
void FlexGrid::fitRowsToFont()
{
    constexpr int RowPaddingPixels = 3;
    // For example, a font 16 pixels high gives rows of 22 pixels.
    const int height = fontMetrics().height() + 2 * RowPaddingPixels;
    verticalHeader()->setMinimumSectionSize(height);
    verticalHeader()->setDefaultSectionSize(height);
}

void FlexGrid::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitRowsToFont();
}

void FlexGrid::setBackgroundPicture(const QPixmap& picture)
{
    picture_ = picture;
    applyBackgroundPalette();
    viewport()->update();
}

void FlexGrid::applyBackgroundPalette()
{
    QPalette colours = palette();
    // The default palette's colour, since the widget's own Base may already be transparent.
    const QColor base = QPalette().color(QPalette::Base);
    // Transparent cells let the picture drawn in paintEvent show through.
    colours.setColor(QPalette::Base, picture_.isNull() ? base : QColor(Qt::transparent));
    colours.setColor(QPalette::AlternateBase,
        picture_.isNull() ? QPalette().color(QPalette::AlternateBase) : QColor(Qt::transparent));
    setPalette(colours);
}

void FlexGrid::paintEvent(QPaintEvent* event)
{
    if (!picture_.isNull()) {
        // The painter belongs to this block and ends before the table paints the viewport.
        QPainter painter(viewport());
        const QRect area = viewport()->rect();
        painter.drawPixmap(area, picture_);
        // A light wash keeps the text readable over any picture.
        QColor wash = QPalette().color(QPalette::Base);
        // 170 of 255 leaves the picture about a third visible.
        wash.setAlpha(170);
        painter.fillRect(area, wash);
    }
    QTableView::paintEvent(event);
}

bool FlexGrid::saveGrid(
    const QString& path, ExportKind kind, const RecordsetExport::Progress& progress) const
{
    // Checked before QSaveFile, whose rename would replace even a read-only file.
    if (isReadOnlyFile(path))
        raiseSaveError(path, QStringLiteral("the file is read-only"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        raiseSaveError(path, file.errorString());

    const QHeaderView* heading = horizontalHeader();
    QList<RecordsetExport::Column> columns;
    // Columns follow the on-screen order, and hidden ones are skipped.
    for (int visual = 0; visual < heading->count(); ++visual) {
        const int logical = heading->logicalIndex(visual);
        if (!heading->isSectionHidden(logical))
            columns.append({ logical, model_->columnList(logical) });
    }

    GridTextWriter writer(file, kind);
    // No columns: an empty file rather than a blank heading line.
    if (!columns.isEmpty()) {
        for (const RecordsetExport::Column& column : columns)
            writer.writeCell(model_->columnName(column.field));
        writer.endRow();
        if (!RecordsetExport::writeRows(
                *model_->recordset(), model_->rowCount(), columns, writer, progress)) {
            file.cancelWriting();
            return false;
        }
    }
    // The last bytes leave Qt's buffer only when it is flushed, and commit() would
    // not report that failing, so the flush is checked here. Cancelling replaces
    // the error text, so the cause (a full disk, say) is taken first.
    if (!writer.finish() || !flushCompletely(file)) {
        const QString cause = file.errorString();
        file.cancelWriting();
        raiseSaveError(path, cause);
    }
    // commit renames the new file over the old one; before this point, the target is unchanged.
    if (!file.commit())
        raiseSaveError(path, file.errorString());
    return true;
}

} // namespace wdg
