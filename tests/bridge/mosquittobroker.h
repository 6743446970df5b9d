#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <pwd.h>
#include <unistd.h>

// A private mosquitto broker on a free loopback port for one test: started
// from Debian's package, stopped or killed on demand, restartable on the
// same port with its persistence file kept.
class MosquittoBroker
{
public:
    MosquittoBroker() { m_port = freeTcpPort(); }
    ~MosquittoBroker() { kill(); }

    static QString program()
    {
        return QStandardPaths::findExecutable(QStringLiteral("mosquitto"),
                                              {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
    }

    static quint16 freeTcpPort()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }

    quint16 port() const { return m_port; }
    QString dir() const { return m_dir.path(); }
    // What the broker logged so far.
    QString log()
    {
        m_log += QString::fromLocal8Bit(m_process.readAll());
        return m_log;
    }
    // The topic filters the client subscribed to, as "QOS FILTER", from the
    // broker's log (setExtraConfig("log_type subscribe\n") first).
    QStringList subscriptions(const QString& clientId)
    {
        QStringList out;
        for (const QString& line : log().split(QLatin1Char('\n'))) {
            const int at = line.indexOf(QStringLiteral(": ") + clientId + QLatin1Char(' '));
            if (at >= 0)
                out.append(line.mid(at + 3 + clientId.size()).trimmed());
        }
        return out;
    }

    // Extra lines for the listener, e.g. "password_file ..." or the TLS files.
    void setExtraConfig(const QString& lines) { m_extra = lines; }
    void setPersistent(bool on) { m_persistent = on; }

    bool start()
    {
        const QString conf = m_dir.filePath(QStringLiteral("mosquitto.conf"));
        QFile f(conf);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        QString text = QStringLiteral("listener %1 127.0.0.1\n").arg(m_port);
        // Started as root, mosquitto would switch to its own user and lose the test's files.
        if (const passwd* pw = getpwuid(getuid()))
            text += QStringLiteral("user %1\n").arg(QString::fromLocal8Bit(pw->pw_name));
        text += m_extra.contains(QLatin1String("password_file")) ? QString()
                                                                 : QStringLiteral("allow_anonymous true\n");
        text += m_extra;
        if (m_persistent)
            text += QStringLiteral("persistence true\npersistence_location %1/\n").arg(m_dir.path());
        f.write(text.toUtf8());
        f.close();
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(program(), {QStringLiteral("-c"), conf});
        if (!m_process.waitForStarted(5000))
            return false;
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 10000) {
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, m_port);
            if (probe.waitForConnected(200))
                return true;
            if (m_process.state() != QProcess::Running)
                break;
            QTest::qWait(50);
        }
        m_log += QString::fromLocal8Bit(m_process.readAll());
        return false;
    }

    // A clean broker shutdown (SIGTERM), which saves the persistence file.
    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        m_process.waitForFinished(5000);
        m_log += QString::fromLocal8Bit(m_process.readAll());
    }

    void kill()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished(5000);
    }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
    QString m_extra;
    QString m_log;
    bool m_persistent = false;
};
