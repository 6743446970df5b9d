#pragma once

#include "alarmboard.h"
#include "firstframe.h"
#include "seenalarms.h"
#include "vieweroptions.h"

#include <QBitArray>
#include <QByteArray>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QTime>

#include <array>
#include <memory>

class NodeGroup;
class NodeStatusTracker;
class Journal;
class Trends;
class TrendWindow;
class JournalPanel;
class QAction;
class QLabel;
class QMenu;
class RackOverview;
class QScrollArea;
class QTimer;
class DatagramSocket;
class ConfiguratorLauncher;
class QVBoxLayout;

// The status viewer's window: receives the modules' status datagrams and shows
// one group per sending module node.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // Port 0 binds any free port (see boundPort()).
    // journalPath empty: the default file in the user's data folder.
    explicit MainWindow(quint16 udpPort = ViewerOptions::DefaultUdpPort, QWidget* parent = nullptr,
                        const QString& journalPath = QString(), WindowBuild build = WindowBuild::Whole);
    ~MainWindow() override;

    // Builds what VisibleFirst left for later (a journal panel not shown), if not built yet.
    void completeBuild();

    quint16 boundPort() const;
    const NodeStatusTracker* nodes() const { return m_nodes; }
    // Node index i = node id - 1; nullptr while the node is not shown.
    const NodeGroup* group(int i) const;
    RackOverview* overview() const { return m_overview; }
    // Starts the configurator from a tile's context menu.
    ConfiguratorLauncher* launcher() const { return m_launcher; }
    QScrollArea* scrollArea() const { return m_scrollArea; }
    QAction* keepSilentAction() const { return m_keepSilent; }
    QAction* worstFirstAction() const { return m_worstFirst; }
    QAction* acknowledgeNodeAction() const { return m_ackNode; }
    QAction* acknowledgeAllAction() const { return m_ackAll; }
    // The note shown while no node is: the port listened on, or why none is.
    QLabel* waitingNote() const { return m_waiting; }
    const AlarmBoard& alarms() const { return m_alarms; }
    // What the operator could see of the alarms: what Ctrl+K acknowledges.
    const SeenAlarms& seenAlarms() const { return m_seenAlarms; }
    // The user name acknowledgements are recorded with.
    static QString sessionUser();
    Journal* journal() const { return m_journal; }
    JournalPanel* journalPanel() const { return m_journalPanel; }
    // The status bar's line about the journal: rows not stored, an earlier run not closed.
    QLabel* journalStatus() const { return m_journalStatus; }
    const Trends* trends() const { return m_trends.get(); }
    // Opens a trend of node i, channel k, measurement m; several may be open.
    TrendWindow* openTrend(int i, int k, int m);
    // Scrolls node i's group to the top of the view.
    void showNode(int i);

    // Datagrams are read this long after the first of a burst: one wake-up
    // for many datagrams, far below what the eye or the watchdog notices.
    static constexpr int ReadDelayMs = 20;
    // The window is painted at most this often: the many small changes of a
    // rack's states show together, far more often than anyone reads them.
    static constexpr int FrameMs = SeenAlarms::FrameMs;

public slots:
    // Reads the datagrams waiting on the socket; how many.
    int readPendingDatagrams();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void rebuildGroups();
    void refreshNode(int i);
    void nodeAppeared(int i);
    void nodeSilent(int i);
    void setKeepSilent(bool keep);
    void showJournalStatus();
    void acknowledgeNode();
    void acknowledgeAll();
    // From the tile's menu: every alarm of node i.
    void acknowledgeWholeNode(int i);

private:
    void setupUi();
    void setupLanguage();
    void readSettings();
    void buildJournalPanel(bool afterRestore);
    void retranslateUi();
    void showWaiting();

    bool isShown(int i) const;
    // Acknowledges node i's alarms that the last frame showed, or all of them,
    // and records which; how many there were.
    int acknowledge(int i, qint64 timeMs, bool all);
    void tellAcknowledged(int i, int count);
    // The node whose tile or group holds the keyboard focus; -1 for none.
    int focusedNode() const;
    void showAlarms(int i);

    QMenu* m_languageMenu = nullptr;
    QMenu* m_viewMenu = nullptr;
    QAction* m_keepSilent = nullptr;
    QAction* m_worstFirst = nullptr;
    QMenu* m_alarmMenu = nullptr;
    QAction* m_ackNode = nullptr;
    QAction* m_ackAll = nullptr;
    AlarmBoard m_alarms;
    SeenAlarms m_seenAlarms{m_alarms};
    std::array<quint32, 32> m_alarmsShown{}; // per node, the alarm board's revision shown
    RackOverview* m_overview = nullptr;
    Journal* m_journal = nullptr;
    JournalPanel* m_journalPanel = nullptr;
    QLabel* m_journalStatus = nullptr;
    QLabel* m_waiting = nullptr; // what the window waits for while no node is shown
    quint16 m_askedPort = 0;
    int m_bindError = 0;      // errno of a failed bind, 0 when bound
    qint64 m_unclosedAt = -1; // the last entry of a run before that did not close the journal
    QScrollArea* m_scrollArea = nullptr;
    QWidget* m_contents = nullptr;
    QVBoxLayout* m_groupsLayout = nullptr;
    NodeStatusTracker* m_nodes;
    DatagramSocket* m_socket;
    ConfiguratorLauncher* m_launcher = nullptr;
    QTimer* m_readDelay;
    QTimer* m_frameDelay;
    QElapsedTimer m_clock; // steady, for the frame pace
    std::array<std::unique_ptr<NodeGroup>, 32> m_groups;
    bool m_batching = false;   // reading the datagrams waiting on the socket
    bool m_rebuildDue = false; // a rebuild was asked for meanwhile
    QBitArray m_refreshSkipped;
    // Invalid while the node is sending or was never seen.
    std::array<QTime, 32> m_silentSince;
    std::unique_ptr<Trends> m_trends;
};
