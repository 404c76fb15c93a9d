/*
 * Reads the kernel's peak figure, given in kB, from this process's status and rounds down to whole
 * megabytes.
 */
#include "support/PeakMemory.h"

#include <QByteArray>
#include <QFile>

long PeakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong() / 1024;
    return 0;
}
