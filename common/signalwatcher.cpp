/*
 * Turns POSIX termination signals into Qt signals through one file-level socket pair shared by
 * every watcher. The handler writes the signal number as a single byte to one end. A
 * QSocketNotifier on the other end wakes readSignal in the event loop, and readSignal emits
 * terminationRequested.
 */
#include "signalwatcher.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_fds[2] = {-1, -1};

void handler(int signal)
{
    // The signal numbers handled here fit in one byte.
    const unsigned char byte = static_cast<unsigned char>(signal);
    const ssize_t written = ::write(g_fds[0], &byte, 1);
    (void)written; // nothing else is safe in a signal handler
}

} // namespace

SignalWatcher::SignalWatcher(QObject* parent) : QObject(parent)
{
    // If the pair cannot be made, no notifier or handler is installed and the watcher never emits.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_fds) != 0)
        return;
    m_notifier = new QSocketNotifier(g_fds[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SignalWatcher::readSignal);
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls interrupted by these signals resume instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

SignalWatcher::~SignalWatcher()
{
    // The default handlers come back before the descriptors are closed, so no handler writes to a
    // closed socket.
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        std::signal(signal, SIG_DFL);
    delete m_notifier;
    for (int& fd : g_fds) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

void SignalWatcher::readSignal()
{
    unsigned char byte = 0;
    if (::read(g_fds[1], &byte, 1) == 1)
        emit terminationRequested(byte);
}
