/*
 * Fills a combo box with drives: the mounted volumes it follows, or a fixed set, followed by
 * drives given by an optional opener whose entry comes last. Every refill goes through fill, which
 * rebuilds the items with signals blocked and selects the preferred index. That index is the drive
 * last wanted, else the latest mounted removable one, else the first. fill then announces Change
 * only when the medium differs, while user picks announce even without a change, detected through
 * a counter. Holds defer mount-table refills until the last hold ends, and painting elides the
 * mount path but keeps the label.
 */
#include "DriveList.h"

#include "MountedVolumes.h"
#include "WidgetError.h"
#include "recordset/Error.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QToolTip>
#include <algorithm>

namespace wdg {

DriveList::DriveList(QWidget* parent)
    : QComboBox(parent)
    , volumes_(new MountedVolumes(this))
{
    // Long designations in the open popup lose their middle, not their end.
    view()->setTextElideMode(Qt::ElideMiddle);
    connect(volumes_, &MountedVolumes::changed, this, &DriveList::followVolumes);
    // activated comes only from user choices, so the setCurrentIndex calls made here never reach
    // pickedByUser.
    connect(this, &QComboBox::activated, this, &DriveList::pickedByUser);
    fill(volumes_->drives());
}

void DriveList::setDrives(const QList<DriveInfo>& drives)
{
    // Nothing here sets following_ back to true, so later mount-table signals and refreshDrives
    // are ignored.
    following_ = false;
    // Without a wanted root, preferredIndex falls back to the latest removable drive or the first.
    wantedRoot_.clear();
    fill(drives);
}

void DriveList::refreshDrives()
{
    if (following_)
        volumes_->reread();
}

void DriveList::followVolumes()
{
    if (!following_)
        return;
    // A change during a hold is only noted; setChangesHeld refills once the count returns to zero.
    if (holds_ > 0) {
        changedWhileHeld_ = true;
        return;
    }
    fill(volumes_->drives());
}

void DriveList::setChangesHeld(bool held)
{
    if (held) {
        ++holds_;
        return;
    }
    // An unmatched release at zero is ignored, and the decrement runs only when holds_ was
    // positive. With two holds and a change, the first release leaves 1 and returns, and the
    // second reaches 0 and refills.
    if (holds_ == 0 || --holds_ > 0 || !changedWhileHeld_)
        return;
    // Cleared before followVolumes, which refills at once now that holds_ is zero.
    changedWhileHeld_ = false;
    followVolumes();
}

void DriveList::fill(const QList<DriveInfo>& drives)
{
    {
        // Blocks clear, addItem and setCurrentIndex from emitting index signals mid-rebuild;
        // Change goes out only after the block ends.
        const QSignalBlocker quiet(this);
        base_ = drives;
        // Opened drives stay after the base list, so the opener entry's index equals
        // drives_.size().
        drives_ = base_ + opened_;
        clear();
        for (const DriveInfo& drive : drives_)
            addItem(drive.designation);
        if (opener_)
            addItem(openerText_);
        // preferredIndex reads drives_, which is already rebuilt at this point.
        setCurrentIndex(preferredIndex());
    }
    fitPopupToItems();
    // Compares with announced_, so a refill that keeps the same medium selected emits nothing.
    announceIfChanged();
}

int DriveList::preferredIndex() const
{
    if (drives_.isEmpty())
        return -1;
    auto byRoot = [this](const QByteArray& root) {
        for (int index = 0; index < drives_.size(); ++index) {
            if (drives_[index].nativeRoot == root)
                return index;
        }
        return -1;
    };
    // The wanted drive is matched by nativeRoot, so a pick survives refills for as long as that
    // root is listed.
    if (!wantedRoot_.isEmpty()) {
        if (const int wanted = byRoot(wantedRoot_); wanted >= 0)
            return wanted;
    }
    int latestMedium = -1;
    for (int index = 0; index < drives_.size(); ++index) {
        // Strict > keeps the earlier of equal mountOrders. For example, removable drives at index
        // 1 (order 5) and index 3 (order 7) give 3.
        if (drives_[index].removable
            && (latestMedium < 0 || drives_[index].mountOrder > drives_[latestMedium].mountOrder))
            latestMedium = index;
    }
    return latestMedium >= 0 ? latestMedium : 0;
}

void DriveList::offerOpenedDrives(const QString& entryText, DriveOpener open)
{
    openerText_ = entryText;
    opener_ = std::move(open);
    // Passes a copy, since fill assigns the list it gets to base_.
    fill(QList<DriveInfo>(base_));
}

void DriveList::openOtherDrive()
{
    // Only reached from pickedByUser when opener_ is set.
    const std::optional<DriveInfo> drive = opener_();
    if (!drive) {
        const QSignalBlocker quiet(this);
        // The box already shows the opener entry; the previous preferred drive is restored
        // silently, without Change.
        setCurrentIndex(preferredIndex());
        return;
    }
    // A drive opened again moves to the end instead of appearing twice.
    opened_.removeIf(
        [&drive](const DriveInfo& other) { return other.nativeRoot == drive->nativeRoot; });
    opened_.append(*drive);
    wantedRoot_ = drive->nativeRoot;
    // Opened again, the same file may hold another disc: the lists read it afresh.
    const quint64 before = announcements_;
    fill(QList<DriveInfo>(base_));
    // fill announces only on a medium change, so this keeps Change to one per successful open.
    if (announcements_ == before)
        announce();
}

void DriveList::pickedByUser(int index)
{
    // The opener entry follows all drives_, so its index is drives_.size().
    if (opener_ && index == drives_.size()) {
        openOtherDrive();
        return;
    }
    if (index < 0 || index >= drives_.size())
        return;
    wantedRoot_ = drives_[index].nativeRoot;
    // A pick, even of the drive already selected, reads the drive again: the disc
    // in it may have been swapped.
    const quint64 before = announcements_;
    // While held, the drive is not reread, but the pick is still announced.
    if (holds_ == 0)
        refreshDrives();
    // If the reread already announced, a second Change is not sent.
    if (announcements_ == before)
        announce();
}

void DriveList::announceIfChanged()
{
    if (!currentDriveInfo().sameMedium(announced_))
        announce();
}

void DriveList::announce()
{
    // announced_ is what later refills compare against; the counter lets callers see whether a
    // call emitted Change.
    announced_ = currentDriveInfo();
    ++announcements_;
    emit Change();
}

QString DriveList::Drive() const
{
    return currentDriveInfo().designation;
}

DriveInfo DriveList::currentDriveInfo() const
{
    const int index = currentIndex();
    // A current index of -1, or the opener entry, yields an empty DriveInfo.
    if (index < 0 || index >= drives_.size())
        return {};
    return drives_.at(index);
}

void DriveList::setDrive(const QString& designation)
{
    // The first drive in list order whose designation or root path matches wins.
    auto matches = [&](const DriveInfo& drive) {
        return drive.designation == designation || drive.rootPath == designation;
    };
    const auto found = std::find_if(drives_.begin(), drives_.end(), matches);
    // Throws before any state changes, so the selection stays as it was.
    if (found == drives_.end())
        throw rec::Error(WidgetError::DeviceUnavailable, QStringLiteral("Device unavailable"));
    wantedRoot_ = found->nativeRoot;
    {
        const QSignalBlocker quiet(this);
        setCurrentIndex(int(found - drives_.begin()));
    }
    announceIfChanged();
}

void DriveList::fitPopupToItems()
{
    int widest = 0;
    for (const DriveInfo& drive : drives_)
        widest = std::max(widest, fontMetrics().horizontalAdvance(drive.designation));
    const int frame = 2 * view()->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The width is capped at half the screen width; without a screen, the content width is the
    // limit.
    const int limit = screen() ? screen()->availableGeometry().width() / 2 : widest + frame;
    // For example, widest 300, frame 2×1+16 and average character 7 give 325, under the 960 limit
    // of a 1920-pixel screen.
    view()->setMinimumWidth(std::min(widest + frame + fontMetrics().averageCharWidth(), limit));
}

QString DriveList::shownText() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect field
        = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    const DriveInfo drive = currentDriveInfo();
    // The opener entry's text, or a drive without a label, is elided as a whole.
    if (drive.designation != option.currentText || drive.label.isEmpty())
        return fontMetrics().elidedText(option.currentText, Qt::ElideMiddle, field.width());
    // The label is what the user recognises the disc by: the mount path gives way.
    const QString label = drive.designation.mid(drive.rootPath.size());
    const int roomForPath = field.width() - fontMetrics().horizontalAdvance(label);
    // If less than one ellipsis of room is left for the path, the whole text is elided instead.
    if (roomForPath < fontMetrics().horizontalAdvance(QChar(0x2026)))
        return fontMetrics().elidedText(option.currentText, Qt::ElideMiddle, field.width());
    return fontMetrics().elidedText(drive.rootPath, Qt::ElideMiddle, roomForPath) + label;
}

QString DriveList::toolTipShown() const
{
    if (shownText() == currentText())
        return toolTip();
    return toolTip().isEmpty() ? currentText() : toolTip() + u'\n' + currentText();
}

bool DriveList::event(QEvent* event)
{
    // When nothing is cut, the default handling shows the ordinary tool tip.
    if (event->type() == QEvent::ToolTip && shownText() != currentText()) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), toolTipShown(), this);
        return true;
    }
    return QComboBox::event(event);
}

void DriveList::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The frame is drawn first and the label separately, so the label can carry shownText instead
    // of currentText.
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    option.currentText = shownText();
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

} // namespace wdg
