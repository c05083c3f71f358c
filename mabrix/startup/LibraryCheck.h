// Checks a library file whose rows show already (LibraryHealth, on a worker
// thread), so that the check costs the start nothing, then acts on what it
// found (LibraryOpening::heedLateCheck) back on the owner's thread. Whatever
// is about to write to the library first waits for the check with finish().
#pragma once

#include "LibraryHealth.h"
#include "LibraryOpening.h"

#include <QObject>
#include <atomic>
#include <mutex>
#include <optional>
#include <thread>

class QWidget;
namespace rec {
class Connection;
}

class LibraryCheck : public QObject
{
    Q_OBJECT
public:
    explicit LibraryCheck(rec::Connection& connection, QObject* parent = nullptr);
    // A check under way is stopped and its finding dropped.
    ~LibraryCheck() override;

    // The check begins on the worker once paintedFirst has been painted, so
    // that it takes nothing from the first paint; with no widget, once the
    // owner's thread next takes its events.
    void start(const QString& file, QWidget* paintedFirst = nullptr);
    // Waits for a check under way and acts on it now. Returns false when the
    // check waited for found the library damaged, which the user has just
    // been told, and true otherwise.
    bool finish();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The check is acted on: notice is what to tell the user, empty when sound.
    void heeded(const LibraryOpening::Finding& finding);

private:
    void launch();
    void heed();

    rec::Connection& connection_;
    QString file_;
    bool pending_ = false; // started and not yet acted on
    bool writable_ = true; // what the last check acted on found
    std::atomic<bool> stop_ = false;
    std::mutex mutex_;
    std::optional<LibraryHealth> found_; // guarded by mutex_
    std::thread worker_;
};
