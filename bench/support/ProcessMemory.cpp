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
    return fields.value(1).toLong() * sysconf(_SC_PAGESIZE);
}

} // namespace bench
