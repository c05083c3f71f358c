/*
 * Reads this process's Linux /proc files for memory and getrusage for processor time. Both memory
 * readers return 0 when their file cannot be read.
 */
#include "ProcessMemory.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <unistd.h>

namespace bench {

long residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // The second field of statm is resident pages, multiplied here by the page size: 1,000 pages
    // of 4,096 bytes give 4,096,000 bytes.
    return fields.value(1).toLong() * sysconf(_SC_PAGESIZE);
}

void resetPeakResident()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

long peakResidentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong() * 1024;
    }
    return 0;
}

long long cpuNanoseconds(int who)
{
    rusage usage {};
    getrusage(who, &usage);
    auto nanoseconds = [](const timeval& time) {
        // Seconds and microseconds are both turned into nanoseconds before the user and system
        // times are added.
        return (long long)time.tv_sec * 1000000000 + (long long)time.tv_usec * 1000;
    };
    return nanoseconds(usage.ru_utime) + nanoseconds(usage.ru_stime);
}

} // namespace bench
