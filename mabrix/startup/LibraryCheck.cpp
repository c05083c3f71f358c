/*
 * Runs LibraryHealth::examine on a worker thread and hands the finding back to the owner's thread
 * through a queued call to heed. pending_ marks a check that has not been acted on yet. The
 * finding passes between the threads in found_, under mutex_, and is acted on only once, whether
 * by the queued heed or by finish().
 */
#include "LibraryCheck.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

LibraryCheck::LibraryCheck(rec::Connection& connection, QObject* parent)
    : QObject(parent)
    , connection_(connection)
{ }

LibraryCheck::~LibraryCheck()
{
    // Set before the join so the worker's examine stops early instead of reading the whole file.
    stop_ = true;
    if (worker_.joinable())
        worker_.join();
}

void LibraryCheck::start(const QString& file, QWidget* paintedFirst)
{
    // A check still pending is waited for and acted on before file_ is replaced.
    finish();
    file_ = file;
    pending_ = true;
    if (paintedFirst)
        paintedFirst->installEventFilter(this);
    else
        QTimer::singleShot(0, this, &LibraryCheck::launch);
}

bool LibraryCheck::eventFilter(QObject* watched, QEvent* event)
{
    // Seen before the widget paints: the check is launched once this paint is done.
    if (event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        // The zero-delay queued call makes launch run after this paint is done.
        QTimer::singleShot(0, this, &LibraryCheck::launch);
    }
    return false;
}

void LibraryCheck::launch()
{
    // Both the timer and finish() can call launch; the joinable check keeps it to one worker.
    if (!pending_ || worker_.joinable())
        return;
    worker_ = std::thread([this] {
        const LibraryHealth health = LibraryHealth::examine(file_, &stop_);
        {
            const std::lock_guard lock(mutex_);
            found_ = health;
        }
        QMetaObject::invokeMethod(this, &LibraryCheck::heed, Qt::QueuedConnection);
    });
}

bool LibraryCheck::finish()
{
    if (!pending_)
        return true;
    launch();
    worker_.join();
    // Acts on the finding now; the queued heed that comes later finds found_ empty and returns.
    heed();
    return writable_;
}

void LibraryCheck::heed()
{
    std::optional<LibraryHealth> health;
    {
        const std::lock_guard lock(mutex_);
        // Swapping empties found_, so the second caller finds nothing to act on.
        health.swap(found_);
    }
    // Already acted on by finish().
    if (!health)
        return;
    // In the queued call the worker may still be running after invokeMethod; the join waits for it
    // to end.
    if (worker_.joinable())
        worker_.join();
    pending_ = false;
    const LibraryOpening::Finding finding = LibraryOpening::heedLateCheck(*health, connection_);
    writable_ = finding.notice.isEmpty();
    emit heeded(finding);
}
