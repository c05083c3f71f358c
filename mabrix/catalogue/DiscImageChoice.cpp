/*
 * Asks for an image file and opens it. A cancel gives nothing, and so does a read error after a
 * critical message box built from the error's message.
 */
#include "DiscImageChoice.h"

#include "dialogs/Dialogs.h"
#include "images/DiscImage.h"
#include "images/ImageError.h"

#include <QApplication>

namespace DiscImageChoice {

std::optional<wdg::DriveInfo> choose(QWidget* owner)
{
    const QString file = dlg::Dialogs::current().openFile(owner,
        { QStringLiteral("Disc images (*.iso *.img *.udf)|*.iso;*.img;*.udf|All files (*)|*"),
            QStringLiteral("Disc image") });
    if (file.isEmpty())
        return std::nullopt;
    try {
        // The wait cursor is restored on both paths, because DiscImage::open may throw.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        wdg::DriveInfo drive = DiscImage::open(file);
        QApplication::restoreOverrideCursor();
        return drive;
    } catch (const ImageError& error) {
        QApplication::restoreOverrideCursor();
        dlg::Dialogs::current().message(owner,
            { error.message(), dlg::Buttons::Ok, dlg::Icon::Critical, QStringLiteral("Error") });
        return std::nullopt;
    }
}

} // namespace DiscImageChoice
