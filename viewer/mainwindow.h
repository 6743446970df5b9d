#pragma once

#include "vieweroptions.h"

#include <QByteArray>
#include <QMainWindow>

#include <array>
#include <memory>

class NodeGroup;
class NodeStatusTracker;
class QMenu;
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
    explicit MainWindow(quint16 udpPort = ViewerOptions::DefaultUdpPort, QWidget* parent = nullptr);
    ~MainWindow() override;

    quint16 boundPort() const;
    const NodeStatusTracker* nodes() const { return m_nodes; }
    // Node index i = node id - 1; nullptr while the node is not shown.
    const NodeGroup* group(int i) const;

public slots:
    void readPendingDatagrams();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void rebuildGroups();
    void refreshNode(int i);

private:
    void setupUi();
    void setupLanguage();
    void readSettings();
    void retranslateUi();

    QMenu* m_languageMenu = nullptr;
    QScrollArea* m_scrollArea = nullptr;
    QWidget* m_contents = nullptr;
    QVBoxLayout* m_groupsLayout = nullptr;
    NodeStatusTracker* m_nodes;
    QUdpSocket* m_socket;
    std::array<std::unique_ptr<NodeGroup>, 32> m_groups;
    QByteArray m_datagram;
};
