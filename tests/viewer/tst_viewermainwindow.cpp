/*
 * Runs MainWindow end to end over UDP on localhost. init gives each test a fresh window on a port
 * the system picks. The tests send encoded NodeStatus datagrams through m_sender or a
 * DatagramPump, and QTRY waits let the window's event loop read them before groups, tiles, journal
 * rows or trend windows are checked. initTestCase must run first: it puts settings and the journal
 * in the test data folder, clears what an earlier run stored and loads the catalog for the Russian
 * rows. The language and stored settings are shared by all tests, so tests that switch the
 * language or the worst-first order switch them back.
 */
#include "channelstateview.h"
#include "configuratorlauncher.h"
#include "fsbardelegate.h"
#include "journal.h"
#include "journalpanel.h"
#include "journalstore.h"
#include "mainwindow.h"
#include "meascondledindicator.h"
#include "modalanswerer.h"
#include "nodegroup.h"
#include "nodestatustracker.h"
#include "nodetile.h"
#include "qtlingo.h"
#include "rackoverview.h"
#include "relaystateview.h"
#include "statusfixture.h"
#include "statussender.h"
#include "taborder.h"
#include "trendwindow.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtTest>

#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

using namespace StatusFixture;

namespace {

// Sends its datagrams every 50 ms from a thread of its own: the nodes keep
// sending while the window is busy, as a rack does (building 32 groups of 32
// rows under the sanitizers takes longer than the watchdog time).
class DatagramPump
{
public:
    // The lambda captures the datagrams by value, so the thread keeps its own copy. It starts at
    // once, and sends the whole list each round until m_stop is set.
    DatagramPump(const QVector<QByteArray>& datagrams, quint16 port)
        : m_thread([this, datagrams, port] {
              // The socket is made inside the thread and lives only as long as the loop.
              QUdpSocket socket;
              while (!m_stop) {
                  for (const QByteArray& d : datagrams)
                      socket.writeDatagram(d, QHostAddress::LocalHost, port);
                  std::this_thread::sleep_for(std::chrono::milliseconds(50));
              }
          })
    {
    }
    // Setting the flag and joining ensures no datagram is sent after destruction; the loop notices
    // within one 50 ms sleep. Resetting a pump before making the next one stops the old sender
    // first.
    ~DatagramPump()
    {
        m_stop = true;
        m_thread.join();
    }

private:
    // Atomic because the owner's thread writes it and the pump's thread reads it. It is declared
    // before m_thread so it is initialised before the thread can read it.
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace

// The viewer window fed over UDP: groups per node, rebuilds, removal, language.
class TestViewerMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void emptyWindowSaysWhatItWaitsFor();
    void groupsForValidNodesOnly();
    void relayBit25Only();
    void refreshShowsTheState();
    void rackStartingUpAtOnce();
    void droppedChannelRebuilds();
    void silentNodeIsRemoved();
    void keepSilentNodes_data();
    void keepSilentNodes();
    void tilesShowTheWorstState();
    void flickeringTileShowsItsWorst();
    void worstFirstOrder();
    void acknowledgeWithKeys();
    void configureFromTileMenu_data();
    void configureFromTileMenu();
    void journalWriteFailureIsShown();
    void previousRunNotClosedIsTold();
    void tileClickScrollsToGroup();
    void overviewFitsTheWindow_data();
    void overviewFitsTheWindow();
    void journalPanelShowsChanges();
    void journalTextInEitherLanguage_data();
    void journalTextInEitherLanguage();
    void doubleClickOpensTrends();
    void journalTabOrder();
    void titlesFollowTheLanguage();
    void windowStateIsKept();
    void journalPanelAfterFirstFrame_data();
    void journalPanelAfterFirstFrame();
    void fedBySimulator();

private:
    // Datagrams go to the window's bound port. A short write fails the current test; the QCOMPARE
    // returns from this helper only, and the caller goes on.
    void send(const QByteArray& datagram);
    void send(const NodeStatus& msg) { send(encode(msg)); }
    // Lists the channel and relay view titles in node order, skipping nodes without a group and
    // groups without that view.
    QStringList shownNodes() const;

    // Held by pointer so init and single tests can destroy one window before building another on a
    // new port or journal.
    std::unique_ptr<MainWindow> m_window;
    QUdpSocket m_sender;
};

// With test mode on, QSettings and Journal::defaultPath resolve to test locations. The C locale
// fixes number texts such as "1.500000" and "50.00". The catalog comes from DRAL_TRANSLATIONS_DIR
// for the Russian rows.
void TestViewerMainWindow::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true); // the journal goes to a test data folder
    QFile::remove(Journal::defaultPath());
    // Window size and panels as a first run has them, whatever an earlier run stored.
    QSettings().remove(QStringLiteral("MainWindow"));
    QLocale::setDefault(QLocale::c());
    QtLingo* lingo = QtLingo::instance();
    lingo->setTranslationsDirectory(qEnvironmentVariable("DRAL_TRANSLATIONS_DIR"));
    lingo->addCatalog(QStringLiteral("dral_rodUded"));
}

// Port 0 leaves the choice to the system. boundPort() reports the port actually bound, which
// send() then targets.
void TestViewerMainWindow::init()
{
    m_window.reset(); // frees the port before the next window binds one
    m_window = std::make_unique<MainWindow>(0);
    QVERIFY(m_window->boundPort() != 0);
}

void TestViewerMainWindow::send(const QByteArray& datagram)
{
    QCOMPARE(m_sender.writeDatagram(datagram, QHostAddress::LocalHost, m_window->boundPort()),
             qint64(datagram.size()));
}

QStringList TestViewerMainWindow::shownNodes() const
{
    QStringList titles;
    // Group index i holds node id i + 1, as group(2) does for typicalNode(3).
    for (int i = 0; i < NodeStatusTracker::NodeCount; ++i) {
        const NodeGroup* g = m_window->group(i);
        if (g && g->channelView())
            titles << g->channelView()->title();
        if (g && g->relayView())
            titles << g->relayView()->title();
    }
    return titles;
}

void TestViewerMainWindow::emptyWindowSaysWhatItWaitsFor()
{
    m_window->show();
    const QLabel* note = m_window->waitingNote();
    QVERIFY(note->isVisible());
    QVERIFY2(note->text().startsWith(
                 QStringLiteral("Listening on UDP port %1 and waiting").arg(m_window->boundPort())),
             qPrintable(note->text()));
    // A port another program holds: said, with the way out.
    MainWindow second(m_window->boundPort());
    QVERIFY2(second.waitingNote()->text().startsWith(
                 QStringLiteral("Cannot listen on UDP port %1").arg(m_window->boundPort())),
             qPrintable(second.waitingNote()->text()));
    QVERIFY(second.waitingNote()->text().contains(QStringLiteral("--udp-port")));
    send(typicalNode(3));
    // Once a node reports, its group appears and the waiting note hides.
    QTRY_VERIFY(m_window->group(2));
    QVERIFY(!note->isVisible());
}

void TestViewerMainWindow::groupsForValidNodesOnly()
{
    // Of these six datagrams, only the two typical nodes, 32 and 1, end up shown. They are listed
    // in node order, not the order they were sent in.
    send(node(0));
    send(node(33));
    send(QByteArray("\x08\x01\x10\x02\x18", 5));
    send(QByteArray());
    send(typicalNode(32));
    send(typicalNode(1));
    QTRY_COMPARE(
        shownNodes(),
        (QStringList{"Module node id 1:", "Relay node id 1:", "Module node id 32:", "Relay node id 32:"}));
    // Group 31 is node 32. Its view sits in the scroll area's contents widget.
    const ChannelStateView* view = m_window->group(31)->channelView();
    QCOMPARE(view->parentWidget(), m_window->findChild<QWidget*>(QStringLiteral("scrollAreaWidgetContents")));
    QVERIFY(m_window->findChild<QMenu*>(QStringLiteral("menuLanguage")));
}

void TestViewerMainWindow::relayBit25Only()
{
    // A node with only relay bit 25 set gets a relay view of one row, numbered 2, and no channel
    // view.
    NodeStatus msg = node(7);
    relays(msg, 1u << 25);
    send(msg);
    QTRY_VERIFY(m_window->group(6));
    const NodeGroup* g = m_window->group(6);
    QVERIFY(!g->channelView());
    QVERIFY(g->relayView());
    QCOMPARE(g->relayView()->table()->rowCount(), 1);
    QCOMPARE(g->relayView()->table()->item(0, RelayStateView::ColNumber)->text(), QStringLiteral("2"));
}

// The first datagram builds the groups with empty value cells. Only a later datagram fills them,
// hence the second send.
void TestViewerMainWindow::refreshShowsTheState()
{
    NodeStatus msg = typicalNode(5);
    msg.relays.bits |= (1u << 16) | 1u;
    send(msg);
    QTRY_VERIFY(m_window->group(4));
    const ChannelStateView* view = m_window->group(4)->channelView();
    QCOMPARE(view->table()->item(0, ChannelStateView::ColValue)->text(), QString());
    send(msg); // the first datagram after the rebuild refreshes
    QTRY_COMPARE(view->table()->item(0, ChannelStateView::ColValue)->text(), QStringLiteral("1.500000 m/s²"));
    QCOMPARE(view->table()->item(0, ChannelStateView::ColFs)->text(), QStringLiteral("50.00"));
    QCOMPARE(view->table()->item(0, ChannelStateView::ColFs)->data(FsBarDelegate::FractionRole).toDouble(),
             32767.0 / 65535.0);
    QCOMPARE(view->channelLamp(0)->state(), int(MeasCondLedIndicator::Green));
    const RelayStateView* relays = m_window->group(4)->relayView();
    QCOMPARE(relays->lamp(0, RelayStateView::ColEnabled)->state(), int(MeasCondLedIndicator::Green));
    QCOMPARE(relays->lamp(0, RelayStateView::ColFault)->state(), int(MeasCondLedIndicator::Red));
    QCOMPARE(relays->lamp(0, RelayStateView::ColPhysical)->state(), int(MeasCondLedIndicator::Off));
    QCOMPARE(relays->lamp(0, RelayStateView::ColLogic)->state(), int(MeasCondLedIndicator::Green));
}

// All 64 datagrams are queued before the window reads any. The test expects one build for all
// groups, and that each value cell shows the refresh that fell due.
void TestViewerMainWindow::rackStartingUpAtOnce()
{
    // Every node's first two datagrams waiting together: the groups are built
    // once for all, and the refreshes that fell due meanwhile are shown.
    for (int round = 0; round < 2; ++round)
        for (quint32 id = 1; id <= 32; ++id)
            send(typicalNode(id));
    QTRY_VERIFY(m_window->group(31));
    for (int i = 0; i < NodeStatusTracker::NodeCount; ++i) {
        const NodeGroup* g = m_window->group(i);
        QVERIFY2(g && g->channelView(), qPrintable(QString::number(i + 1)));
        QCOMPARE(g->channelView()->table()->item(0, ChannelStateView::ColValue)->text(),
                 QStringLiteral("1.500000 m/s²"));
    }
}

// Index 2 is channel 3, which carries the 3/4 row of the typical node. After the rebuild, rows 1/1
// and 1/2 remain.
void TestViewerMainWindow::droppedChannelRebuilds()
{
    NodeStatus msg = typicalNode(5);
    send(msg);
    QTRY_VERIFY(m_window->group(4));
    QCOMPARE(m_window->group(4)->channelView()->table()->rowCount(), 3);
    StatusProto::clearChannel(msg, 2);
    send(msg);
    QTRY_COMPARE(m_window->group(4)->channelView()->table()->rowCount(), 2);
    QCOMPARE(m_window->group(4)->channelView()->table()->item(1, 0)->text(), QStringLiteral("1/2"));
}

void TestViewerMainWindow::silentNodeIsRemoved()
{
    send(typicalNode(3));
    send(typicalNode(5));
    // From node 5's last datagram: its watchdog starts when that one is read, no earlier.
    QElapsedTimer clock;
    clock.start();
    QTRY_VERIFY(m_window->group(2) && m_window->group(4));
    // Node 3 is resent every 100 ms, so only node 5 crosses the watchdog. The loop ends when group
    // 4 goes, or after 4 s.
    while (m_window->group(4) && clock.elapsed() < 4000) {
        send(typicalNode(3));
        QTest::qWait(100);
    }
    // About a second; a loaded machine may deliver the timer late.
    QVERIFY2(clock.elapsed() >= 900 && clock.elapsed() < 2500, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!m_window->group(4));
    QVERIFY(m_window->group(2));
}

void TestViewerMainWindow::keepSilentNodes_data()
{
    QTest::addColumn<bool>("keep");
    QTest::newRow("off: removed") << false;
    QTest::newRow("on: kept greyed") << true;
}

void TestViewerMainWindow::keepSilentNodes()
{
    QFETCH(bool, keep);
    // The choice is made before node 5 first reports. The wait allows up to 4 s for it to go
    // inactive.
    m_window->keepSilentAction()->setChecked(keep);
    send(typicalNode(5));
    QTRY_VERIFY(m_window->group(4));
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->nodes()->isActive(4), 4000);
    QCOMPARE(bool(m_window->group(4)), keep);
    // The tile stays either way, saying since when the node is silent.
    const NodeTile* tile = m_window->overview()->tile(4);
    QVERIFY(tile->isVisibleTo(m_window->overview()));
    QCOMPARE(tile->health().state(), NodeHealth::Silent);
    QCOMPARE(tile->lines().mid(1, 2),
             (QStringList{QStringLiteral("Silent since"), m_window->overview()->tile(4)->lines().at(2)}));
    QVERIFY(QTime::fromString(tile->lines().at(2), QStringLiteral("hh:mm:ss")).isValid());
    QVERIFY2(tile->toolTip().startsWith(QStringLiteral("Node 5: silent since ")),
             qPrintable(tile->toolTip()));
    if (keep) {
        const ChannelStateView* view = m_window->group(4)->channelView();
        QVERIFY(!view->isEnabled());
        QVERIFY2(view->title().startsWith(QStringLiteral("Module node id 5: silent since ")),
                 qPrintable(view->title()));
        QCOMPARE(m_window->overview()->tile(4)->health().state(), NodeHealth::Silent);
        // Unticking drops the silent group at once.
        m_window->keepSilentAction()->setChecked(false);
        QVERIFY(!m_window->group(4));
        m_window->keepSilentAction()->setChecked(true);
        QVERIFY(m_window->group(4));
    }
    // Datagrams bring the node back to life.
    send(typicalNode(5));
    QTRY_VERIFY(m_window->nodes()->isActive(4));
    QVERIFY(m_window->group(4)->channelView()->isEnabled());
    QCOMPARE(m_window->group(4)->channelView()->title(), QStringLiteral("Module node id 5:"));
}

void TestViewerMainWindow::tilesShowTheWorstState()
{
    // Node 9 has two measurements in alert and one of them in danger, hence alert count 2 and
    // danger count 1. Node 1 never reports, so tile 0 stays hidden.
    NodeStatus calm = typicalNode(2);
    NodeStatus alarmed = typicalNode(9);
    alarmed.channel_1.meas_1.status = 0x14; // alert and danger
    alarmed.channel_1.meas_2.status = 0x04; // alert
    send(calm);
    send(alarmed);
    QTRY_VERIFY(m_window->group(1) && m_window->group(8));
    send(calm); // the first datagram after a rebuild refreshes the tile
    send(alarmed);
    const RackOverview* overview = m_window->overview();
    QTRY_COMPARE(overview->tile(8)->health().state(), NodeHealth::Danger);
    QCOMPARE(overview->tile(8)->health().alertCount(), 2);
    QCOMPARE(overview->tile(8)->health().dangerCount(), 1);
    QTRY_COMPARE(overview->tile(1)->health().state(), NodeHealth::Normal);
    QVERIFY(overview->tile(1)->isVisibleTo(overview));
    QVERIFY(!overview->tile(0)->isVisibleTo(overview));
}

void TestViewerMainWindow::flickeringTileShowsItsWorst()
{
    NodeTile tile(4);
    NodeStatus calm = typicalNode(4);
    NodeStatus alert = calm;
    alert.channel_1.meas_1.status = 0x04;
    // n = 0 to 4 gives calm, alert, calm, alert, calm. The tile still shows Alert, the worst state
    // seen in that run.
    for (int n = 0; n < 5; ++n) // four changes within a second, ending calm
        tile.setHealth(NodeHealth::of(n % 2 ? alert : calm));
    QCOMPARE(tile.health().state(), NodeHealth::Alert);
    QCOMPARE(tile.health().alertCount(), 1);
    // A silent node is told at once, and a steady state once the hold is over.
    tile.setHealth(NodeHealth::silent());
    QCOMPARE(tile.health().state(), NodeHealth::Silent);
    tile.setHealth(NodeHealth::of(calm));
    QCOMPARE(tile.health().state(), NodeHealth::Normal);
}

void TestViewerMainWindow::worstFirstOrder()
{
    QVERIFY(!m_window->worstFirstAction()->isChecked()); // node order unless asked for
    m_window->worstFirstAction()->setChecked(true);
    NodeStatus normal = typicalNode(1);
    NodeStatus alert = typicalNode(2);
    alert.channel_1.meas_2.status = 0x04;
    NodeStatus firstDanger = typicalNode(3);
    firstDanger.channel_1.meas_1.status = 0x14;
    NodeStatus failure = typicalNode(4);
    failure.channel_3.state = 3;
    NodeStatus laterDanger = typicalNode(5);
    laterDanger.channel_3.meas_4.status = 0x10;
    // The rack keeps sending, however long a step takes: only node 6 falls silent, when told to.
    std::unique_ptr<DatagramPump> pump;
    // Each call replaces the pump, and the old thread stops before the new one starts. The
    // datagrams are encoded at call time from the NodeStatus values captured by reference, so
    // later changes to firstDanger reach the next call.
    auto sendRack = [&](bool withLater, bool withSix) {
        QVector<QByteArray> datagrams;
        for (const NodeStatus& msg : {normal, alert, firstDanger, failure})
            datagrams << encode(msg);
        if (withLater)
            datagrams << encode(laterDanger);
        if (withSix)
            datagrams << encode(typicalNode(6));
        pump.reset();
        pump = std::make_unique<DatagramPump>(datagrams, m_window->boundPort());
    };
    const auto order = [this] {
        QVector<int> ids;
        for (int i : m_window->overview()->shownOrder())
            ids << i + 1;
        return ids;
    };
    // Node 5 is left out at first, so node 3 enters danger first. The wait for its rank and the 50
    // ms pause give node 5's danger a later time.
    sendRack(false, true);
    QTRY_VERIFY(m_window->group(3) && m_window->group(5));
    QTRY_COMPARE(m_window->overview()->tile(2)->rankState(), NodeHealth::Danger);
    QTest::qWait(50);
    sendRack(true, true); // node 5 enters danger after node 3
    QTRY_VERIFY(m_window->group(4));
    // Danger nodes come first, by the time they entered danger (3, then 5), then alert (2),
    // failure (4) and normal (1, 6).
    QTRY_COMPARE(order(), (QVector<int>{3, 5, 2, 4, 1, 6}));
    // Node 6 is dropped from the pump, and the wait allows up to 5 s for it to fall silent. Silent
    // then ranks ahead of normal.
    sendRack(true, false);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->nodes()->isActive(5), 5000);
    // Danger, alert, failure, silent, normal; by time within a state.
    QTRY_COMPARE(order(), (QVector<int>{3, 5, 2, 4, 6, 1}));
    // Node 3's danger clears unacknowledged: still ranked a danger.
    firstDanger.channel_1.meas_1.status = 0;
    sendRack(true, false);
    QTRY_COMPARE(m_window->overview()->tile(2)->lines().at(3), QStringLiteral("D cleared"));
    QCOMPARE(order(), (QVector<int>{3, 5, 2, 4, 6, 1}));
    pump.reset();
    m_window->worstFirstAction()->setChecked(false);
    QCOMPARE(order(), (QVector<int>{1, 2, 3, 4, 5, 6}));
    m_window->worstFirstAction()->setChecked(true);
    // Remembered.
    m_window->close();
    // A new window reads the worst-first choice back from settings. Unticking it there stores node
    // order for the later tests.
    MainWindow again(0);
    QVERIFY(again.worstFirstAction()->isChecked());
    QCOMPARE(again.overview()->order(), RackOverview::WorstFirst);
    again.worstFirstAction()->setChecked(false); // the tests after this one see node order
    again.close();
}

void TestViewerMainWindow::acknowledgeWithKeys()
{
    m_window->setWindowState(Qt::WindowNoState);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_window->journalPanel()->show();
    NodeStatus nine = typicalNode(9);
    NodeStatus ten = typicalNode(10);
    // Both nodes keep sending, as a rack does, however long a step takes (under
    // valgrind a step may take longer than a node's second of silence).
    std::unique_ptr<DatagramPump> pump;
    // Replaces the pump so both nodes are sent with their current status values.
    auto sendBoth = [&] {
        pump.reset();
        pump = std::make_unique<DatagramPump>(QVector<QByteArray>{encode(nine), encode(ten)},
                                              m_window->boundPort());
    };
    // Ctrl+K acknowledges what the last painted frame showed of a node.
    auto seenWaiting = [this](int i) {
        const auto& rises = m_window->seenAlarms().seen(i).rises;
        return int(std::count_if(rises.begin(), rises.end(), [](quint32 r) { return r != 0; }));
    };
    auto message = [this] {
        return m_window->statusBar()->currentMessage();
    };
    sendBoth();
    QTRY_VERIFY(m_window->group(8) && m_window->group(9));
    nine.channel_1.meas_1.status = 0x14; // danger, the first
    sendBoth();
    QTRY_COMPARE(m_window->alarms().latch(8, 0, 0).latched(), AlarmLatch::Danger);
    nine.channel_1.meas_1.status = 0; // and cleared
    ten.channel_3.meas_4.status = 0x04;
    sendBoth();
    const NodeTile* tile = m_window->overview()->tile(8);
    // Node 9's danger came on and cleared without acknowledgement. Its tile reads Normal with zero
    // counts, but still "D cleared" and "not ack.", and it holds the first-alarm mark.
    QTRY_COMPARE(tile->lines().mid(1), (QStringList{"Normal", "A 0  D 0", "D cleared", "not ack."}));
    QVERIFY(tile->alarm().first);
    QTableWidget* table = m_window->group(8)->channelView()->table();
    QTRY_COMPARE(table->item(0, ChannelStateView::ColAlarm)->text(),
                 QStringLiteral("Normal, danger cleared, not ack., first"));
    QTRY_COMPARE(m_window->overview()->tile(9)->lines().mid(1, 3),
                 (QStringList{"ALERT", "A 1  D 0", "not ack."}));
    QTRY_VERIFY(seenWaiting(8) == 1 && seenWaiting(9) == 1);

    // Nothing selected, the focus in no node: Ctrl+K says what it needs.
    QVERIFY(m_window->acknowledgeNodeAction()->isEnabled());
    QCOMPARE(m_window->overview()->selectedNode(), -1);
    auto* text = m_window->journalPanel()->findChild<QLineEdit*>();
    // With the focus in the journal's text field and no tile selected, Ctrl+K picks no node. It
    // reports this in the status bar and leaves the tile unacknowledged.
    text->setFocus(Qt::TabFocusReason);
    QTest::keyClick(m_window.get(), Qt::Key_K, Qt::ControlModifier);
    QVERIFY2(message().startsWith(QStringLiteral("Select a node first")), qPrintable(message()));
    QCOMPARE(tile->lines().at(4), QStringLiteral("not ack."));

    // The focus in node 10's table: Ctrl+K acknowledges node 10.
    QTableWidget* tenTable = m_window->group(9)->channelView()->table();
    tenTable->setFocus(Qt::TabFocusReason);
    QTest::keyClick(m_window.get(), Qt::Key_K, Qt::ControlModifier);
    QCOMPARE(message(), QStringLiteral("Node 10 acknowledged; alarms: 1."));
    QCOMPARE(m_window->overview()->tile(9)->lines().at(3), QString());
    // The group's rows update only once it is in sight, so it is shown before its cell is read.
    m_window->showNode(9); // a group out of sight shows its rows when it comes into sight
    QTRY_COMPARE(tenTable->item(2, ChannelStateView::ColAlarm)->text(), QStringLiteral("Alert"));

    // Enter on a measurement row opens its trend, as a double click does.
    tenTable->setCurrentCell(2, ChannelStateView::ColValue);
    QTest::keyClick(tenTable, Qt::Key_Return);
    QTRY_COMPARE(m_window->findChildren<TrendWindow*>().size(), 1);
    QVERIFY(m_window->findChildren<TrendWindow*>().first()->windowTitle().contains(
        QStringLiteral("node 10, measurement 3/4")));
    // The trend window is closed and the main window reactivated, so the key clicks that follow
    // reach the main window.
    m_window->findChildren<TrendWindow*>().first()->close();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));

    // Shift+F10 and the menu key open the tile's menu with its first item current.
    NodeTile* nineTile = m_window->overview()->tile(8);
    nineTile->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(m_window->overview()->selectedNode(), 8);
    // Shift+F10's menu is closed with Escape, and the wait lets it go. The Menu key's menu is left
    // open by the break, and that is the menu picked up next.
    for (const QKeySequence& key : {QKeySequence(Qt::SHIFT + Qt::Key_F10), QKeySequence(Qt::Key_Menu)}) {
        QTest::keySequence(nineTile, key);
        QTRY_VERIFY2(qobject_cast<QMenu*>(QApplication::activePopupWidget()), qPrintable(key.toString()));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QCOMPARE(menu->activeAction(), menu->actions().first());
        if (key == QKeySequence(Qt::Key_Menu))
            break;
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }
    // Its Acknowledge node takes every alarm of the node, and the first.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // Down moves from the first item to the tile's Acknowledge node action.
    QTest::keyClick(menu, Qt::Key_Down);
    QCOMPARE(menu->activeAction()->objectName(), QStringLiteral("actionAcknowledgeTile"));
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_COMPARE(tile->lines().at(3), QString());
    QVERIFY(!tile->alarm().first);
    QCOMPARE(message(), QStringLiteral("Node 9 acknowledged; alarms: 1."));
    m_window->showNode(8);
    QTRY_COMPARE(table->item(0, ChannelStateView::ColAlarm)->text(), QString());

    // Acknowledge all says how many, and of how many nodes.
    nine.channel_1.meas_2.status = 0x04;
    ten.channel_3.meas_4.status = 0x14;
    sendBoth();
    QTRY_VERIFY(seenWaiting(8) == 1 && seenWaiting(9) == 1);
    m_window->activateWindow(); // the offscreen platform leaves none active after a popup
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // Ctrl+Shift+K acknowledges both nodes' waiting alarms: 1/2 on node 9 and 3/4 on node 10.
    QTest::keyClick(m_window.get(), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(message(), QStringLiteral("All nodes acknowledged; alarms: 2, nodes: 2."));
    QCOMPARE(m_window->overview()->tile(9)->lines().at(3), QString());
    m_window->showNode(9);
    QTRY_COMPARE(tenTable->item(2, ChannelStateView::ColAlarm)->text(), QStringLiteral("Danger"));

    // The journal records who acknowledged which alarms, and when.
    JournalPanel* panel = m_window->journalPanel();
    // The kind box's entries are offset by one from the JournalEntry kinds.
    panel->kindBox()->setCurrentIndex(1 + JournalEntry::Acknowledge);
    QTRY_COMPARE(panel->table()->rowCount(), 4);
    const auto cells = [panel](int row) {
        QStringList out;
        for (int c = 1; c <= 5; ++c)
            out << panel->table()->item(row, c)->text();
        return out;
    };
    // The newest row is at the top. Row 3 is node 10's Ctrl+K, row 2 node 9's acknowledgement from
    // the menu, and rows 0 and 1 the Acknowledge all pair, of which only node, kind and
    // measurement are compared.
    const QString by = QStringLiteral("acknowledged by %1").arg(MainWindow::sessionUser());
    QCOMPARE(cells(3), (QStringList{"10", "Acknowledged", "3/4", "alarms: 1", by}));
    QCOMPARE(cells(2), (QStringList{"9", "Acknowledged", "1/1", "alarms: 1", by}));
    QCOMPARE(cells(0).mid(0, 3) + cells(1).mid(0, 3),
             (QStringList{"10", "Acknowledged", "3/4", "9", "Acknowledged", "1/2"}));
}

void TestViewerMainWindow::configureFromTileMenu_data()
{
    // The sender address is what launcher->senderOf reports and what follows --connect when the
    // configurator starts.
    QTest::addColumn<QString>("sender");    // the address node 5 sends from
    QTest::addColumn<QString>("installed"); // where the configurator is: "beside", "path" or ""
    QTest::addColumn<bool>("startFails");
    QTest::addColumn<QString>("message"); // a part of the box's text; empty: none

    QTest::newRow("next to the viewer") << "127.0.0.23"
                                        << "beside" << false << "";
    QTest::newRow("in PATH") << "127.0.0.24"
                             << "path" << false << "";
    QTest::newRow("nowhere: said so") << "127.0.0.25"
                                      << "" << false << "is neither next to this program in";
    QTest::newRow("cannot be started: said so") << "127.0.0.26"
                                                << "beside" << true << "could not be started";
}

void TestViewerMainWindow::configureFromTileMenu()
{
    QFETCH(QString, sender);
    QFETCH(QString, installed);
    QFETCH(bool, startFails);
    QFETCH(QString, message);

    QTemporaryDir beside, inPath;
    const QString program = QStringLiteral("DRAL_Configurator");
    const QString where = installed == "beside" ? beside.path() : inPath.path();
    // The configurator is an executable shell script in the chosen folder. With installed empty,
    // no file is written anywhere.
    if (!installed.isEmpty()) {
        QFile file(QDir(where).filePath(program));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }
    const QByteArray oldPath = qgetenv("PATH");
    // PATH holds only the inPath folder, so the lookup finds the script there or nothing.
    qputenv("PATH", inPath.path().toLocal8Bit());
    ConfiguratorLauncher* launcher = m_window->launcher();
    launcher->setProgramDirectory(beside.path());
    QStringList started;
    // The real process start is replaced. The lambda records program and arguments, and its result
    // says whether the start worked.
    launcher->setStart([&](const QString& program, const QStringList& args) {
        started << program << args;
        return !startFails;
    });

    // Node 5's datagrams come from the module's own address.
    QUdpSocket module;
    // Binding to this loopback address makes it the datagram's source address, which the window
    // then records for node 5.
    QVERIFY(module.bind(QHostAddress(sender), 0));
    QByteArray datagram = encode(typicalNode(5));
    module.writeDatagram(datagram, QHostAddress::LocalHost, m_window->boundPort());
    QTRY_VERIFY(m_window->group(4));
    QCOMPARE(launcher->senderOf(4), sender);

    m_window->setWindowState(Qt::WindowNoState);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // The menu key on the tile opens its menu; Enter on its first item starts the configurator.
    NodeTile* tile = m_window->overview()->tile(4);
    tile->setFocus(Qt::TabFocusReason);
    // A keyboard context-menu event is sent directly, as the menu key would deliver it.
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, tile->rect().center());
    QApplication::sendEvent(tile, &menuKey);
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QCOMPARE(menu->actions().first()->text(), QStringLiteral("&Configure this module..."));
    QCOMPARE(m_window->overview()->selectedNode(), 4);
    QString told;
    // The handler is set before Return because the box is modal. It records the text and accepts
    // the box so the test can go on.
    if (!message.isEmpty())
        answerNextModal<QMessageBox>([&](QMessageBox* box) {
            told = box->text();
            box->accept();
        });
    QCOMPARE(menu->activeAction(), menu->actions().first()); // opened by a key: Enter takes it
    QTest::keyClick(menu, Qt::Key_Return);
    // The box or the start follow once the menu has closed.
    QTRY_VERIFY(message.isEmpty() ? !started.isEmpty() : !told.isEmpty());
    qputenv("PATH", oldPath);

    // With no script installed, nothing is started. Otherwise the launcher starts the full path
    // with --connect and the sender.
    if (installed.isEmpty()) {
        QVERIFY(started.isEmpty());
    } else {
        QCOMPARE(started, (QStringList{QDir(where).filePath(program), "--connect", sender}));
    }
    // An empty message is contained in any text, so rows without a box pass here.
    QVERIFY2(told.contains(message), qPrintable(told));
    if (!message.isEmpty())
        QVERIFY2(told.contains(sender) || startFails, qPrintable(told));
}

void TestViewerMainWindow::journalWriteFailureIsShown()
{
    // A file-size limit stands in for a full disk, for this process a while.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
    m_window.reset();
    m_window = std::make_unique<MainWindow>(0, nullptr, path);
    m_window->show();
    m_window->journalPanel()->show();
    QTRY_VERIFY(m_window->journal()->isReady());
    // With SIGXFSZ ignored, writes beyond the limit fail with an error instead of ending the
    // process. Restore puts the old limit back on any exit from the test, including a failed
    // check.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct Restore
    {
        rlimit limit;
        ~Restore() { setrlimit(RLIMIT_FSIZE, &limit); }
    } restore{saved};
    rlimit low = saved;
    // The limit is set to the present size of the database and its WAL file plus 65536 bytes of
    // room to grow.
    low.rlim_cur = rlim_t(QFileInfo(path).size() + QFileInfo(path + QStringLiteral("-wal")).size() + 65536);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &low), 0);
    // Every datagram of node 1 switches every condition of its measurements.
    NodeStatus msg = node(1);
    for (int k = 0; k < StatusProto::ChannelCount; ++k)
        for (int m = 0; m < StatusProto::MeasCount; ++m)
            meas(channel(msg, k), m, 1, 0.5f, 0.25f, 0);
    int sent = 0;
    // Each call flips every measurement's status between 0x15 and 0, so every datagram adds
    // journal rows. Datagrams are 5 ms apart, and the loops allow 30 s to reach each state.
    const auto flood = [&] {
        for (int k = 0; k < StatusProto::ChannelCount; ++k)
            for (int m = 0; m < StatusProto::MeasCount; ++m)
                const_cast<MeasStatus*>(StatusProto::meas(*StatusProto::channel(msg, k), m))->status =
                    sent % 2 ? 0x15 : 0;
        ++sent;
        send(msg);
        QTest::qWait(5);
    };
    const QLabel* bar = m_window->journalStatus();
    const QLabel* panel = m_window->journalPanel()->statusLabel();
    QElapsedTimer clock;
    clock.start();
    while (!m_window->journal()->isFailing() && clock.elapsed() < 30000)
        flood();
    QVERIFY(m_window->journal()->isFailing());
    QTRY_VERIFY(bar->isVisible());
    // The lost-row count is read at this moment, and both the status bar and the panel must end
    // with or contain it.
    const QString count = QStringLiteral("; rows not stored: %1.").arg(m_window->journal()->lostRows());
    QVERIFY2(bar->text().startsWith(QStringLiteral("The journal cannot store rows since ")) &&
                 bar->text().endsWith(count),
             qPrintable(bar->text()));
    QVERIFY2(panel->text().contains(count), qPrintable(panel->text()));
    // Space again: the journal stores rows again and says how many were lost.
    setrlimit(RLIMIT_FSIZE, &saved);
    clock.restart();
    while (m_window->journal()->isFailing() && clock.elapsed() < 30000)
        flood();
    QVERIFY(!m_window->journal()->isFailing());
    const QString lost = QStringLiteral("; rows not stored: %1.").arg(m_window->journal()->lostRows());
    QVERIFY2(bar->text().startsWith(QStringLiteral("The journal stores rows again since ")) &&
                 bar->text().endsWith(lost),
             qPrintable(bar->text()));
    QVERIFY2(panel->text().contains(lost), qPrintable(panel->text()));
    // The window closes before dir is destroyed, so the journal is closed before its files are
    // removed.
    m_window.reset(); // closes the journal before its folder goes
}

void TestViewerMainWindow::previousRunNotClosedIsTold()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
    const qint64 lastMs = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)).toMSecsSinceEpoch();
    {
        JournalStore store(path);
        store.open();
        JournalEntry e;
        e.timeMs = lastMs;
        e.node = 4;
        e.kind = JournalEntry::Danger;
        // A real store writes one danger entry at lastMs and closes normally.
        store.append({e});
    }
    {
        // As a run that was killed leaves it: marked open, its end not recorded.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("killed"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        // These two queries leave the file as a killed run does: the Session entry with the Closed
        // value removed, and the meta row marked open.
        QVERIFY(q.exec(QStringLiteral("DELETE FROM journal WHERE kind = %1 AND new = %2")
                           .arg(int(JournalEntry::Session))
                           .arg(int(JournalEntry::Closed))));
        QVERIFY(q.exec(QStringLiteral("INSERT OR REPLACE INTO meta VALUES ('open_since', 1)")));
        q.finish();
        db.close();
    }
    // Called after db and q have gone out of scope, as QSqlDatabase needs no live handle when a
    // connection is removed.
    QSqlDatabase::removeDatabase(QStringLiteral("killed"));
    m_window.reset();
    // Opening the prepared journal makes the window report the unclosed run, with its last entry's
    // time in yyyy-MM-dd hh:mm:ss form.
    m_window = std::make_unique<MainWindow>(0, nullptr, path);
    QTRY_VERIFY(m_window->journalStatus()->isVisibleTo(m_window.get()));
    QCOMPARE(
        m_window->journalStatus()->text(),
        QStringLiteral("The previous run ended without closing the journal; its last entry was at %1.")
            .arg(QDateTime::fromMSecsSinceEpoch(lastMs).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))));
    m_window.reset();
}

void TestViewerMainWindow::tileClickScrollsToGroup()
{
    m_window->setWindowState(Qt::WindowNoState);
    m_window->resize(1280, 800);
    m_window->show();
    auto sendAll = [this] {
        for (int id = 1; id <= 32; ++id)
            send(typicalNode(quint32(id)));
    };
    sendAll();
    QTRY_VERIFY(m_window->group(0) && m_window->group(31));
    // The second round keeps every node active, so no group is removed and the scroll positions
    // hold while the clicks are checked.
    sendAll(); // keeps every node alive, and so the groups in place, for the next second
    const RackOverview* overview = m_window->overview();
    // 32 tiles fit the window's width: the overview needs no scrolling.
    QTRY_VERIFY(overview->tile(31)->isVisible() &&
                overview->tile(31)->geometry().right() < overview->width());
    // Group 20's view starts below the top, so clicking its tile must move the scroll bar from 0
    // to that view's y. Clicking tile 0 moves it back.
    QTRY_VERIFY(m_window->group(19)->firstView()->y() > 0);
    QScrollBar* bar = m_window->scrollArea()->verticalScrollBar();
    QCOMPARE(bar->value(), 0);
    QTest::mouseClick(overview->tile(19), Qt::LeftButton);
    QCOMPARE(bar->value(), m_window->group(19)->firstView()->y());
    QTest::mouseClick(overview->tile(0), Qt::LeftButton);
    QCOMPARE(bar->value(), m_window->group(0)->firstView()->y());
}

void TestViewerMainWindow::overviewFitsTheWindow_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QSize>("size");
    QTest::newRow("English, 1280 x 800") << QStringLiteral("en") << QSize(1280, 800);
    QTest::newRow("Russian, 1280 x 800") << QStringLiteral("ru") << QSize(1280, 800);
}

void TestViewerMainWindow::overviewFitsTheWindow()
{
    QFETCH(QString, language);
    QFETCH(QSize, size);
    // Its alarms go to a journal of its own, not the one the other tests read.
    QTemporaryDir journalDir;
    m_window.reset();
    m_window =
        std::make_unique<MainWindow>(0, nullptr, journalDir.filePath(QStringLiteral("journal.sqlite")));
    QtLingo::instance()->setLanguage(language);
    m_window->setWindowState(Qt::WindowNoState);
    m_window->resize(size);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // Every measurement in alert and danger: the longest counts a tile shows.
    auto full = [](quint32 id) {
        NodeStatus msg = node(id);
        for (int k = 0; k < StatusProto::ChannelCount; ++k) {
            ChannelStatus& ch = channel(msg, k);
            for (int m = 0; m < StatusProto::MeasCount; ++m)
                meas(ch, m, 1).status = 0x14;
        }
        return msg;
    };
    QVector<QByteArray> datagrams;
    for (int id = 1; id <= 32; ++id)
        datagrams << encode(full(quint32(id)));
    DatagramPump pump(datagrams, m_window->boundPort());
    QTRY_VERIFY_WITH_TIMEOUT(m_window->group(0) && m_window->group(31), 10000);
    const RackOverview* overview = m_window->overview();
    QTRY_COMPARE(overview->tile(31)->health().dangerCount(), 32);
    // Pending layout requests are handled now, so tile geometry is final before it is measured.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QRect window = m_window->rect();
    for (int i = 0; i < RackOverview::NodeCount; ++i) {
        const NodeTile* tile = overview->tile(i);
        QVERIFY2(tile->isVisible(), qPrintable(QString::number(i + 1)));
        // Inside the window, width and height alike: no part of the rack needs scrolling.
        const QRect r(tile->mapTo(m_window.get(), QPoint(0, 0)), tile->size());
        QVERIFY2(window.contains(r), qPrintable(QStringLiteral("tile %1 at %2,%3 %4x%5")
                                                    .arg(i + 1)
                                                    .arg(r.x())
                                                    .arg(r.y())
                                                    .arg(r.width())
                                                    .arg(r.height())));
    }
    // Every word and the counts fit a tile, in this language.
    const NodeTile* tile = overview->tile(0);
    // Each string a tile shows must fit within its width, with Padding on both sides, in the
    // current language. The counts use two-digit values.
    QStringList texts{QCoreApplication::translate("NodeTile", "A %1  D %2").arg(32).arg(32)};
    for (NodeHealth::State state :
         {NodeHealth::Danger, NodeHealth::Alert, NodeHealth::Failure, NodeHealth::Normal, NodeHealth::Silent})
        texts << NodeTile::stateText(state);
    for (const char* line : {"Silent since", "D cleared", "A cleared", "not ack."})
        texts << QCoreApplication::translate("NodeTile", line);
    texts << QStringLiteral("23:59:59");
    for (const QString& text : texts)
        QVERIFY2(tile->fontMetrics().horizontalAdvance(text) + 2 * NodeTile::Padding <= tile->width(),
                 qPrintable(text));
    // The id and the first alarm's badge share the top line.
    QFont bold = tile->font();
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    const QString badge = QCoreApplication::translate("NodeTile", "FIRST");
    QVERIFY2(boldMetrics.horizontalAdvance(QStringLiteral("32")) + 4 + boldMetrics.horizontalAdvance(badge) +
                     6 + 12 <=
                 tile->width(),
             qPrintable(badge));
    // The groups below keep most of the window.
    QVERIFY2(m_window->scrollArea()->height() >= size.height() / 2,
             qPrintable(QString::number(m_window->scrollArea()->height())));
    // The language goes back to English before the window and its journal folder go.
    QtLingo::instance()->setLanguage(QStringLiteral("en"));
    m_window.reset(); // closes the journal before its folder goes
}

void TestViewerMainWindow::journalPanelShowsChanges()
{
    JournalPanel* panel = m_window->journalPanel();
    // The panel starts hidden. It is shown so its table fills as entries arrive.
    QVERIFY(!panel->isVisibleTo(m_window.get())); // hidden unless asked for
    m_window->show();
    panel->show();
    NodeStatus msg = typicalNode(12);
    send(msg);
    msg.channel_1.meas_1.status = 0x10;
    send(msg);
    // The node box's index equals the node id, and the kind box is offset by one, as in the
    // acknowledgement test.
    panel->nodeBox()->setCurrentIndex(12);
    panel->kindBox()->setCurrentIndex(1 + JournalEntry::Danger);
    QTRY_COMPARE(panel->table()->rowCount(), 1);
    QCOMPARE(panel->table()->item(0, 1)->text(), QStringLiteral("12"));
    QCOMPARE(panel->table()->item(0, 3)->text(), QStringLiteral("1/1"));
    QCOMPARE(panel->table()->item(0, 5)->text(), QStringLiteral("yes"));
    QCOMPARE(panel->table()->item(0, 6)->text(), QStringLiteral("1.5 m/s²")); // the value with its unit
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("danger.csv"));
    QVERIFY(panel->exportTo(csv));
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The export holds one header line and one row, each ending in a newline, so the count is 2.
    QCOMPARE(file.readAll().count('\n'), 2); // header and the one row
}

// Russian shown, the text filter matches a word in either language. English shown, it does not
// match a Russian word.
void TestViewerMainWindow::journalTextInEitherLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("rows"); // of node 14: it appears, enters danger, falls silent

    QTest::newRow("Russian shown, Russian state word") << "ru"
                                                       << "молчит" << 1;
    QTest::newRow("Russian shown, English state word") << "ru"
                                                       << "silent" << 1;
    QTest::newRow("Russian shown, Russian kind word") << "ru"
                                                      << "авария" << 1;
    QTest::newRow("English shown, English state word") << "en"
                                                       << "Silent" << 1;
    QTest::newRow("English shown, a word it does not show") << "en"
                                                            << "молчит" << 0;
}

void TestViewerMainWindow::journalTextInEitherLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, text);
    QTemporaryDir journalDir; // this node's rows only
    m_window.reset();
    m_window =
        std::make_unique<MainWindow>(0, nullptr, journalDir.filePath(QStringLiteral("journal.sqlite")));
    m_window->show();
    JournalPanel* panel = m_window->journalPanel();
    panel->show();
    NodeStatus msg = typicalNode(14);
    send(msg);
    msg.channel_1.meas_1.status = 0x10;
    send(msg);
    // The node must first appear, enter danger and fall silent, within 5 s, before its three rows
    // are counted.
    QTRY_VERIFY(m_window->group(13));
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->nodes()->isActive(13), 5000);
    QtLingo* lingo = QtLingo::instance();
    struct Restore
    {
        QString language;
        ~Restore() { QtLingo::instance()->setLanguage(language); }
    } restore{lingo->language()};
    lingo->setLanguage(language);
    panel->nodeBox()->setCurrentIndex(14);
    QTRY_COMPARE(panel->table()->rowCount(), 3);
    panel->textEdit()->setText(text);
    QFETCH(int, rows);
    QTRY_COMPARE(panel->table()->rowCount(), rows);
}

void TestViewerMainWindow::doubleClickOpensTrends()
{
    m_window->show();
    NodeStatus msg = typicalNode(6);
    send(msg);
    QTRY_VERIFY(m_window->group(5));
    msg.channel_1.meas_2.status = 0x04; // alert on 1/2
    send(msg);
    QTableWidget* table = m_window->group(5)->channelView()->table();
    // Double clicks are emitted directly for rows 1 and 2, the 1/2 and 3/4 rows, so two trend
    // windows open together.
    for (int row : {1, 2}) // 1/2, then 3/4: two windows at once
        emit table->cellDoubleClicked(row, ChannelStateView::ColValue);
    QTRY_COMPARE(m_window->findChildren<TrendWindow*>().size(), 2);
    const TrendWindow* first = m_window->findChildren<TrendWindow*>().first();
    QVERIFY(first->windowTitle().contains(QStringLiteral("node 6, measurement 1/2")));
    QTRY_VERIFY(first->pointCount() >= 1);
    // Measurement 1/2 got one condition change, the alert coming on, so its trend has one mark.
    QTRY_COMPARE(first->markCount(), 1); // the alert coming on
}

void TestViewerMainWindow::journalTabOrder()
{
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    auto* journal = m_window->findChild<JournalPanel*>();
    journal->show();
    // The journal panel's Tab chain must visit its widgets in reading order.
    QCOMPARE(TabOrder::names(TabOrder::tabChain(journal)), TabOrder::names(TabOrder::readingOrder(journal)));
}

void TestViewerMainWindow::titlesFollowTheLanguage()
{
    send(typicalNode(5));
    QTRY_VERIFY(m_window->group(4));
    QtLingo::instance()->setLanguage(QStringLiteral("ru"));
    // After a switch to Russian, group titles, menus, the window title and tile tooltips are all
    // re-translated. Switching back to English restores the English texts.
    QTRY_COMPARE(shownNodes(),
                 (QStringList{QStringLiteral("Модуль, узел 5:"), QStringLiteral("Реле, узел 5:")}));
    QCOMPARE(m_window->menuBar()->actions().first()->text(), QStringLiteral("&Язык"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Dral_ICP — просмотр состояния"));
    // Every entry of the View menu has its own mnemonic, in Russian too.
    QStringList viewEntries;
    for (const QAction* entry : m_window->menuBar()->actions().at(1)->menu()->actions())
        viewEntries << entry->text();
    QCOMPARE(viewEntries, (QStringList{QStringLiteral("&Оставлять молчащие узлы"),
                                       QStringLiteral("Сначала &худшие"), QStringLiteral("&Журнал")}));
    // The tile's health did not change, its words did.
    QTRY_VERIFY2(m_window->overview()->tile(4)->toolTip().startsWith(QStringLiteral("Узел 5: ")),
                 qPrintable(m_window->overview()->tile(4)->toolTip()));
    QtLingo::instance()->setLanguage(QStringLiteral("en"));
    QTRY_COMPARE(shownNodes(), (QStringList{"Module node id 5:", "Relay node id 5:"}));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Dral_ICP View"));
    QTRY_VERIFY(m_window->overview()->tile(4)->toolTip().startsWith(QStringLiteral("Node 5: ")));
}

void TestViewerMainWindow::windowStateIsKept()
{
    {
        QSettings settings;
        // With settings cleared, a new window starts maximized.
        settings.clear();
    }
    MainWindow fresh(0);
    QVERIFY(fresh.windowState() & Qt::WindowMaximized); // no stored state yet
    QtLingo::instance()->setLanguage(QStringLiteral("en"));
    m_window->resize(640, 480);
    // Closing stores size, state, position and language, read back below from the same settings.
    m_window->close();
    QSettings settings;
    QCOMPARE(settings.value("MainWindow/size").toSize(), QSize(640, 480));
    QVERIFY(settings.contains("MainWindow/state"));
    QVERIFY(settings.contains("MainWindow/pos"));
    QCOMPARE(settings.value("lang").toString(), QStringLiteral("en"));
}

void TestViewerMainWindow::journalPanelAfterFirstFrame_data()
{
    QTest::addColumn<bool>("wasOpen");
    QTest::newRow("closed last time: built after the first frame") << false;
    QTest::newRow("open last time: part of the first frame") << true;
}

// A window built for a quick first frame ends up as the whole one, the journal
// panel where the last run left it.
void TestViewerMainWindow::journalPanelAfterFirstFrame()
{
    QFETCH(bool, wasOpen);
    m_window->show();
    // The panel's visibility at close is stored, and the next window reads it back.
    m_window->journalPanel()->setVisible(wasOpen);
    m_window->close();
    m_window.reset();

    // Built with VisibleFirst, the window has a journal panel before its first frame only if the
    // panel was open last time. Otherwise it is built after the first frame.
    MainWindow window(0, nullptr, QString(), WindowBuild::VisibleFirst);
    QCOMPARE(window.journalPanel() != nullptr, wasOpen);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(window.journalPanel());
    QCOMPARE(window.journalPanel()->isVisible(), wasOpen);
    // The panel's toggle action is in the View menu and flips its visibility.
    QAction* toggle = window.journalPanel()->toggleViewAction();
    QVERIFY(window.findChild<QMenu*>(QStringLiteral("menuView"))->actions().contains(toggle));
    toggle->trigger();
    QCOMPARE(window.journalPanel()->isVisible(), !wasOpen);
    window.close();
    // m_window is rebuilt only after window has closed and stored its settings.
    m_window = std::make_unique<MainWindow>(0);
}

void TestViewerMainWindow::fedBySimulator()
{
    // The simulator sends nodes 1 to 3, with rate 50, to the window's port. Six titles mean a
    // channel view and a relay view for each node.
    StatusSender::Config config;
    config.nodes = {1, 2, 3};
    config.rate = 50;
    config.port = m_window->boundPort();
    StatusSender sender(config);
    sender.start();
    QTRY_COMPARE(shownNodes().size(), 6);
    // Lamps lit in both colours somewhere within a few seconds of moving values.
    auto litStates = [this] {
        QSet<int> states;
        for (int i = 0; i < 3; ++i) {
            for (const MeasCondLedIndicator* led :
                 m_window->group(i)->channelView()->findChildren<MeasCondLedIndicator*>())
                if (led->isLit())
                    states << led->state();
            for (const MeasCondLedIndicator* led :
                 m_window->group(i)->relayView()->findChildren<MeasCondLedIndicator*>())
                if (led->isLit())
                    states << led->state();
        }
        return states;
    };
    QTRY_VERIFY_WITH_TIMEOUT(litStates().contains(MeasCondLedIndicator::Green) &&
                                 litStates().contains(MeasCondLedIndicator::Red),
                             8000);
    // Node 1's table must hold one row for each measurement that the simulator's model gives it,
    // over all its channels.
    const SimStatusModel model;
    int rows = 0;
    for (int k = 0; k < model.channelCount(1); ++k)
        rows += model.measCount(1, k);
    QCOMPARE(m_window->group(0)->channelView()->table()->rowCount(), rows);
}

// QTEST_MAIN creates the application object that the widgets need.
QTEST_MAIN(TestViewerMainWindow)
#include "tst_viewermainwindow.moc"
