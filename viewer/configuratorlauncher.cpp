/*
 * Turns a node index into a running configurator for that node. It looks up the address noted for
 * the node, finds the program beside the viewer or on PATH, and starts it detached through the
 * replaceable start function with --connect and the address. Each failure stops at its own warning
 * box and returns false, and only a successful start emits started.
 */
#include "configuratorlauncher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>

namespace {
const char kProgram[] = "DRAL_Configurator";
} // namespace

// The launcher is parented to the window, so it lives as long as the window. By default starting
// goes through QProcess::startDetached, which tests replace with setStart.
ConfiguratorLauncher::ConfiguratorLauncher(QWidget* window)
    : QObject(window), m_window(window), m_start([](const QString& program, const QStringList& args) {
          return QProcess::startDetached(program, args);
      }),
      m_programDir(QCoreApplication::applicationDirPath())
{
}

QString ConfiguratorLauncher::senderOf(int i) const
{
    // An index out of range and a zero address both give an empty string, which configure takes as
    // an unknown address.
    if (i < 0 || i >= NodeCount || m_senders[i] == 0)
        return QString();
    return QHostAddress(m_senders[i]).toString();
}

QString ConfiguratorLauncher::configuratorPath() const
{
    const QFileInfo beside(QDir(m_programDir).filePath(QLatin1String(kProgram)));
    if (beside.isFile() && beside.isExecutable())
        return beside.absoluteFilePath();
    return QStandardPaths::findExecutable(QLatin1String(kProgram));
}

bool ConfiguratorLauncher::configure(int i)
{
    const QString address = senderOf(i);
    const QString title = tr("Configure this module");
    if (address.isEmpty()) {
        QMessageBox::warning(
            m_window, title,
            tr("Node %1 has sent no datagram from an IPv4 address yet, so its address is not known.")
                .arg(i + 1));
        return false;
    }
    const QString program = configuratorPath();
    if (program.isEmpty()) {
        QMessageBox::warning(
            m_window, title,
            tr("The configurator (%1) is neither next to this program in %2 nor in any folder of "
               "PATH. Install it, or start it yourself and connect to %3.")
                .arg(QLatin1String(kProgram), QDir::toNativeSeparators(m_programDir), address));
        return false;
    }
    // Connected at once, as Open connection and OK would; the port is the configurator's own choice.
    const QStringList args{QStringLiteral("--connect"), address};
    if (!m_start(program, args)) {
        QMessageBox::warning(
            m_window, title,
            tr("The configurator %1 could not be started.").arg(QDir::toNativeSeparators(program)));
        return false;
    }
    emit started(i, args);
    return true;
}
