#pragma once

#include "nodestatustracker.h"

#include <QObject>
#include <QStringList>

#include <array>
#include <functional>

class QWidget;

// Starts the configurator for a module the viewer hears, connected to the
// address its node's datagrams come from; arguments as a list (never through a shell).
// The configurator is looked for next to the viewer's program, then in PATH;
// when it is missing, or cannot be started, the user is told so.
class ConfiguratorLauncher : public QObject
{
    Q_OBJECT

public:
    static constexpr int NodeCount = NodeStatusTracker::NodeCount;
    // Starts program with args; false when it could not be started.
    using Start = std::function<bool(const QString& program, const QStringList& args)>;

    explicit ConfiguratorLauncher(QWidget* window);

    // Tests: where and how the configurator is started.
    void setStart(Start start) { m_start = std::move(start); }
    void setProgramDirectory(const QString& dir) { m_programDir = dir; }

    // Node index i = node id - 1; ipv4 0: not known.
    void noteSender(int i, quint32 ipv4)
    {
        if (i >= 0 && i < NodeCount)
            m_senders[i] = ipv4;
    }
    // The address node i sends from, empty while none is known.
    QString senderOf(int i) const;
    // The configurator's program file; empty when there is none.
    QString configuratorPath() const;

public slots:
    // Starts the configurator for node i; false, after telling the user why, when it cannot.
    bool configure(int i);

signals:
    // A configurator was started for node i with these arguments.
    void started(int i, const QStringList& args);

private:
    QWidget* m_window;
    Start m_start;
    QString m_programDir;
    std::array<quint32, NodeCount> m_senders{};
};
