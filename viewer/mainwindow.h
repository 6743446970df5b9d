#pragma once

#include "vieweroptions.h"

#include <QBitArray>
#include <QByteArray>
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
class QMenu;
class RackOverview;
class QScrollArea;
class QUdpSocket;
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
                        const QString& journalPath = QString());
    ~MainWindow() override;

    quint16 boundPort() const;
    const NodeStatusTracker* nodes() const { return m_nodes; }
    // Node index i = node id - 1; nullptr while the node is not shown.
    const NodeGroup* group(int i) const;
    RackOverview* overview() const { return m_overview; }
    QScrollArea* scrollArea() const { return m_scrollArea; }
    QAction* keepSilentAction() const { return m_keepSilent; }
    Journal* journal() const { return m_journal; }
    JournalPanel* journalPanel() const { return m_journalPanel; }
    const Trends* trends() const { return m_trends.get(); }
    // Opens a trend of node i, channel k, measurement m; several may be open.
    TrendWindow* openTrend(int i, int k, int m);
    // Scrolls node i's group to the top of the view.
    void showNode(int i);

public slots:
    void readPendingDatagrams();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void rebuildGroups();
    void refreshNode(int i);
    void nodeAppeared(int i);
    void nodeSilent(int i);
    void setKeepSilent(bool keep);

private:
    void setupUi();
    void setupLanguage();
    void readSettings();
    void retranslateUi();

    bool isShown(int i) const;

    QMenu* m_languageMenu = nullptr;
    QMenu* m_viewMenu = nullptr;
    QAction* m_keepSilent = nullptr;
    RackOverview* m_overview = nullptr;
    Journal* m_journal = nullptr;
    JournalPanel* m_journalPanel = nullptr;
    QScrollArea* m_scrollArea = nullptr;
    QWidget* m_contents = nullptr;
    QVBoxLayout* m_groupsLayout = nullptr;
    NodeStatusTracker* m_nodes;
    QUdpSocket* m_socket;
    std::array<std::unique_ptr<NodeGroup>, 32> m_groups;
    QByteArray m_datagram;
    bool m_batching = false;   // reading the datagrams waiting on the socket
    bool m_rebuildDue = false; // a rebuild was asked for meanwhile
    QBitArray m_refreshSkipped;
    // Invalid while the node is sending or was never seen.
    std::array<QTime, 32> m_silentSince;
    std::unique_ptr<Trends> m_trends;
};
