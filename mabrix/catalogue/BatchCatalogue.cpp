/*
 * Catalogues each given path in turn and sums up the outcomes. run numbers the discs and sorts
 * each one into recorded, refused or failed by what catalogue returns. catalogue turns the path
 * into a drive through driveOf and refuses a disc with no title or a taken one. It then walks the
 * disc and hands the entries to DiscRecorder, which may wait up to two minutes for a locked
 * library. ReportedProgress turns the walk's and the wait's notices into report lines that start
 * with "disc N of M". Image and library errors become a Failed reason instead of leaving run.
 */
#include "BatchCatalogue.h"

#include "DiscRecorder.h"
#include "DiscScanner.h"
#include "ImageScanner.h"
#include "ScanProgress.h"
#include "TitleRegistry.h"
#include "UpdateCommand.h"
#include "images/DiscImage.h"
#include "images/ImageError.h"
#include "recordset/Error.h"
#include "widgets/FileList.h"
#include "widgets/FolderList.h"
#include "widgets/MountedVolumes.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocale>
#include <thread>

namespace {

QString counted(qint64 number)
{
    // The English locale groups digits the same way whatever the user's locale is, so 12345 files
    // are told as "12,345".
    return QLocale(QLocale::English).toString(number);
}

// Tells how far the walk of one disc has come, about once a second and at the end.
class ReportedProgress : public ScanProgress
{
public:
    ReportedProgress(const BatchCatalogue::Report& report, QString disc)
        : report_(report)
        , disc_(std::move(disc))
    {
        sinceReport_.start();
    }

    void fileVisited(const QString&) override
    {
        // The clock is read every so many files only: a file costs less than reading it.
        if (++files_ % FilesPerClockReading == 0 && sinceReport_.hasExpired(ReportEveryMs)) {
            tell();
            sinceReport_.restart();
        }
    }
    // The batch offers no Cancel, so a walk always runs to its end.
    bool cancelRequested() override { return false; }
    void waitingForLibrary(const QString& notice) override
    {
        // Only the first wait is told, so a long lock with many retries gives one line instead of
        // one per retry.
        if (!waited_)
            report_(disc_ + QStringLiteral(": ") + notice);
        waited_ = true;
    }
    void foldersNotRead(const QString& summary, const QStringList& firstFolders) override
    {
        report_(disc_ + QStringLiteral(": ") + summary + QStringLiteral(": ")
            + firstFolders.join(QStringLiteral(", ")));
    }
    void tell() { report_(QStringLiteral("%1: %2 files").arg(disc_, counted(files_))); }

private:
    static constexpr qint64 ReportEveryMs = 1000;
    static constexpr qint64 FilesPerClockReading = 256;
    // This is held by reference, so the BatchCatalogue's report must outlive this object; that
    // holds because the object lives only inside catalogue.
    const BatchCatalogue::Report& report_;
    QString disc_;
    QElapsedTimer sinceReport_;
    qint64 files_ = 0;
    bool waited_ = false;
};

} // namespace

BatchCatalogue::BatchCatalogue(rec::Connection& library, Report report)
    : library_(library)
    , report_(std::move(report))
{ }

int BatchCatalogue::run(const QStringList& paths, const QString& title)
{
    QStringList recorded, refused, failed;
    for (int index = 0; index < paths.size(); ++index) {
        // Numbers are one-based: the second of three paths is disc 2 of 3.
        const Disc disc { index + 1, int(paths.size()), paths[index] };
        QString reason;
        switch (catalogue(disc, title, reason)) {
        case Result::Recorded:
            recorded << disc.path;
            break;
        case Result::Refused:
            refused << disc.path + QStringLiteral(": ") + reason;
            break;
        case Result::Failed:
            failed << disc.path + QStringLiteral(": ") + reason;
            break;
        }
    }
    report_(QStringLiteral("Recorded %1, refused %2, failed %3.")
                .arg(recorded.size())
                .arg(refused.size())
                .arg(failed.size()));
    for (const QString& line : std::as_const(refused))
        report_(QStringLiteral("Refused ") + line);
    for (const QString& line : std::as_const(failed))
        report_(QStringLiteral("Failed ") + line);
    return refused.isEmpty() && failed.isEmpty() ? 0 : 1;
}

BatchCatalogue::Result BatchCatalogue::catalogue(
    const Disc& disc, const QString& title, QString& reason)
{
    const QString name = QStringLiteral("disc %1 of %2").arg(disc.number).arg(disc.count);
    try {
        wdg::DriveInfo drive = driveOf(disc.path);
        // A title given for several paths is recorded for the first disc that succeeds and refused
        // as taken for every later one.
        const QString discTitle = title.isEmpty() ? drive.label : title;
        if (discTitle.isEmpty()) {
            reason = QStringLiteral("the disc has no label; give its title with --title");
            return Result::Refused;
        }
        // This is built before the check so that the same text serves the early refusal and
        // TitleTaken, when another program registered the title during the walk.
        const QString taken
            = QStringLiteral("the title \"%1\" is in the library already").arg(discTitle);
        // This early check spares a long walk of a disc that would be refused; the recorder checks
        // again inside its transaction.
        if (TitleRegistry::TitleExists(library_, discTitle)) {
            reason = taken;
            return Result::Refused;
        }

        ReportedProgress progress(report_, name);
        DiscEntries found;
        QStringList unreadFolders;
        // Freeing an image's folder tree takes a while: it is done on another
        // thread while the disc is recorded.
        std::jthread imageTreeFreed;
        if (drive.folders) {
            ImageScanner(progress).ScanFolder(drive, found);
            // The tree is moved out of drive, so drive no longer holds it. The jthread joins when
            // the try block ends, whether normally or by a throw.
            imageTreeFreed = std::jthread(
                [tree = std::exchange(drive.folders, {})]() mutable { tree.reset(); });
        } else {
            // These lists exist only for this walk. The connection makes the file list follow the
            // folder list, as DiscScanner requires.
            wdg::FolderList drDirs;
            wdg::FileList flFiles;
            QObject::connect(
                &drDirs, &wdg::FolderList::Change, &flFiles, [&] { flFiles.follow(drDirs); });
            const wdg::ViewSuspension foldersStill(&drDirs);
            const wdg::ViewSuspension filesStill(&flFiles);
            DiscScanner scanner(drDirs, flFiles, progress);
            scanner.ScanFolder(drive, found);
            unreadFolders = scanner.unreadFolders();
        }
        progress.tell();

        // keepWaiting tells the wait, and returns false once 120000 ms have passed since here; the
        // recorder then returns GaveUpWaiting.
        constexpr int MostWaitMs = 120 * 1000;
        const QDeadlineTimer giveUp(MostWaitMs);
        DiscRecorder recorder(library_);
        const auto keepWaiting = [&giveUp, &progress] {
            progress.waitingForLibrary(UpdateCommand::waitingText());
            return !giveUp.hasExpired();
        };
        switch (recorder.record(discTitle, found, keepWaiting)) {
        case DiscRecorder::Outcome::Recorded:
            // Only a folder walk fills unreadFolders; the names passed are capped at
            // NamedUnreadFolders, or fewer if fewer were skipped.
            if (!unreadFolders.isEmpty())
                progress.foldersNotRead(UpdateCommand::completedText(unreadFolders.size()),
                    unreadFolders.first(
                        qMin(unreadFolders.size(), UpdateCommand::NamedUnreadFolders)));
            return Result::Recorded;
        case DiscRecorder::Outcome::TitleTaken:
            reason = taken;
            return Result::Refused;
        case DiscRecorder::Outcome::GaveUpWaiting:
            reason = QStringLiteral("another program kept the library locked for two minutes");
            return Result::Failed;
        }
    } catch (const ImageError& error) {
        // Either error leaves its reason here and falls through to Failed below.
        reason = error.cause();
    } catch (const rec::Error& error) {
        reason = error.description();
    }
    return Result::Failed;
}

wdg::DriveInfo BatchCatalogue::driveOf(const QString& path) const
{
    const QFileInfo file(path);
    if (!file.exists())
        throw ImageError(path, QStringLiteral("there is no such file or folder"));
    // Any existing path that is not a folder is opened as a disc image.
    if (!file.isDir())
        return DiscImage::open(path);
    const QString root = file.absoluteFilePath();
    const wdg::MountedVolumes volumes;
    // The folder takes the label of a volume mounted exactly there. Any other folder gets an empty
    // label, so without a given title it is refused at the title check.
    for (const wdg::DriveInfo& drive : volumes.drives()) {
        if (drive.rootPath == root)
            return drive;
    }
    return wdg::DriveInfo::fromRoot(root, QString());
}
