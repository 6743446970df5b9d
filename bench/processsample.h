/*
 * Reads the CPU time and resident memory of one process from Linux /proc for the bench programs.
 * Each call to of() opens the process's stat and status files afresh. Any field it cannot read
 * stays 0, so a process that has exited yields an all-zero sample.
 */
#pragma once

#include <QFile>
#include <QList>
#include <QString>

#include <unistd.h>

// CPU time, peak and present resident memory of a process, from /proc.
struct ProcessSample
{
    // User plus system CPU time of the process, in seconds.
    double cpuSeconds = 0;
    // VmHWM, the peak resident size, in KiB as the kernel reports it.
    qint64 peakKiB = 0;
    // VmRSS, the present resident size, in KiB.
    qint64 rssKiB = 0;

    static ProcessSample of(qint64 pid)
    {
        ProcessSample s;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (stat.open(QIODevice::ReadOnly)) {
            const QByteArray text = stat.readAll();
            // Fields after the command name, which ends with the last ')'.
            const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
            if (fields.size() > 12)
                s.cpuSeconds =
                    (fields[11].toLongLong() + fields[12].toLongLong()) / double(sysconf(_SC_CLK_TCK));
        }
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (status.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : status.readAll().split('\n'))
                if (line.startsWith("VmHWM:"))
                    s.peakKiB = line.mid(6).trimmed().split(' ').first().toLongLong();
                else if (line.startsWith("VmRSS:"))
                    s.rssKiB = line.mid(6).trimmed().split(' ').first().toLongLong();
        }
        return s;
    }
};
