// Writes a walked disc into the library: checks that its title is free, registers
// it and inserts its entries in one short serializable transaction, so that two
// programs cataloguing into one library never record a title twice and a disc is
// recorded whole or not at all.
#pragma once

#include "DiscEntries.h"

#include <QString>
#include <functional>
#include <vector>

namespace rec {
class Connection;
}

class DiscRecorder
{
public:
    enum class Outcome { Recorded, TitleTaken, GaveUpWaiting };

    // Asked each time another program's lock kept the disc out; false gives up.
    using KeepWaiting = std::function<bool()>;

    explicit DiscRecorder(rec::Connection& connection);

    // Tries again for as long as keepWaiting allows while the library is locked
    // by another session; any other failure raises rec::Error with nothing
    // written. Text that not every engine can store as given (StorableText) is
    // refused first, naming what holds it.
    Outcome record(
        const QString& title, const DiscEntries& entries, const KeepWaiting& keepWaiting);

    // Raises rec::Error BadArgument when the title or an entry cannot be stored.
    static void checkStorable(const QString& title, const DiscEntries& entries);

    // After Recorded: the disc's key and the keys its entries were given, in order.
    qint64 discKey() const { return discKey_; }
    const std::vector<qint64>& entryKeys() const { return entryKeys_; }

private:
    Outcome recordOnce(const QString& title, const DiscEntries& entries);
    void rollBackQuietly();

    rec::Connection& connection_;
    qint64 discKey_ = 0;
    std::vector<qint64> entryKeys_;
};
