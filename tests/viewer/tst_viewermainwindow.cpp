#include "channelstateview.h"
#include "fsbardelegate.h"
#include "journal.h"
#include "journalpanel.h"
#include "mainwindow.h"
#include "meascondledindicator.h"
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
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTableWidget>
#include <QUdpSocket>
#include <QtTest>

using namespace StatusFixture;

// The viewer window fed over UDP: groups per node, rebuilds, removal, language.
class TestViewerMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void groupsForValidNodesOnly();
    void relayBit25Only();
    void refreshShowsTheState();
    void rackStartingUpAtOnce();
    void droppedChannelRebuilds();
    void silentNodeIsRemoved();
    void keepSilentNodes_data();
    void keepSilentNodes();
    void tilesShowTheWorstState();
    void tileClickScrollsToGroup();
    void overviewFitsTheWindow_data();
    void overviewFitsTheWindow();
    void journalPanelShowsChanges();
    void doubleClickOpensTrends();
    void journalTabOrder();
    void titlesFollowTheLanguage();
    void windowStateIsKept();
    void fedBySimulator();

private:
    void send(const QByteArray& datagram);
    void send(const NodeStatus& msg) { send(encode(msg)); }
    QStringList shownNodes() const;

    std::unique_ptr<MainWindow> m_window;
    QUdpSocket m_sender;
};

void TestViewerMainWindow::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true); // the journal goes to a test data folder
    QFile::remove(Journal::defaultPath());
    QLocale::setDefault(QLocale::c());
    QtLingo* lingo = QtLingo::instance();
    lingo->setTranslationsDirectory(qEnvironmentVariable("DRAL_TRANSLATIONS_DIR"));
    lingo->addCatalog(QStringLiteral("dral_rodUded"));
}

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
    for (int i = 0; i < NodeStatusTracker::NodeCount; ++i) {
        const NodeGroup* g = m_window->group(i);
        if (g && g->channelView())
            titles << g->channelView()->title();
        if (g && g->relayView())
            titles << g->relayView()->title();
    }
    return titles;
}

void TestViewerMainWindow::groupsForValidNodesOnly()
{
    send(node(0));
    send(node(33));
    send(QByteArray("\x08\x01\x10\x02\x18", 5));
    send(QByteArray());
    send(typicalNode(32));
    send(typicalNode(1));
    QTRY_COMPARE(
        shownNodes(),
        (QStringList{"Module node id 1:", "Relay node id 1:", "Module node id 32:", "Relay node id 32:"}));
    const ChannelStateView* view = m_window->group(31)->channelView();
    QCOMPARE(view->parentWidget(), m_window->findChild<QWidget*>(QStringLiteral("scrollAreaWidgetContents")));
    QVERIFY(m_window->findChild<QMenu*>(QStringLiteral("menuLanguage")));
}

void TestViewerMainWindow::relayBit25Only()
{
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
    QTRY_VERIFY(m_window->group(2) && m_window->group(4));
    QElapsedTimer clock;
    clock.start();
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
    m_window->keepSilentAction()->setChecked(keep);
    send(typicalNode(5));
    QTRY_VERIFY(m_window->group(4));
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->nodes()->isActive(4), 4000);
    QCOMPARE(bool(m_window->group(4)), keep);
    QCOMPARE(m_window->overview()->tile(4)->isVisibleTo(m_window->overview()), keep);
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
    sendAll(); // keeps every node alive, and so the groups in place, for the next second
    const RackOverview* overview = m_window->overview();
    // 32 tiles fit the window's width: the overview needs no scrolling.
    QTRY_VERIFY(overview->tile(31)->isVisible() &&
                overview->tile(31)->geometry().right() < overview->width());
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
    auto sendAll = [&] {
        for (int id = 1; id <= 32; ++id)
            send(full(quint32(id)));
    };
    sendAll();
    QTRY_VERIFY(m_window->group(0) && m_window->group(31));
    sendAll(); // the first datagrams after the rebuild set the tiles
    const RackOverview* overview = m_window->overview();
    QTRY_COMPARE(overview->tile(31)->health().dangerCount(), 32);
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
    QStringList texts{QCoreApplication::translate("NodeTile", "A %1  D %2").arg(32).arg(32)};
    for (NodeHealth::State state :
         {NodeHealth::Danger, NodeHealth::Alert, NodeHealth::Failure, NodeHealth::Normal, NodeHealth::Silent})
        texts << NodeTile::stateText(state);
    for (const QString& text : texts)
        QVERIFY2(tile->fontMetrics().horizontalAdvance(text) + 8 <= tile->width(), qPrintable(text));
    // The groups below keep most of the window.
    QVERIFY2(m_window->scrollArea()->height() >= size.height() / 2,
             qPrintable(QString::number(m_window->scrollArea()->height())));
    QtLingo::instance()->setLanguage(QStringLiteral("en"));
    m_window.reset(); // closes the journal before its folder goes
}

void TestViewerMainWindow::journalPanelShowsChanges()
{
    JournalPanel* panel = m_window->journalPanel();
    QVERIFY(!panel->isVisibleTo(m_window.get())); // hidden unless asked for
    m_window->show();
    panel->show();
    NodeStatus msg = typicalNode(12);
    send(msg);
    msg.channel_1.meas_1.status = 0x10;
    send(msg);
    panel->nodeBox()->setCurrentIndex(12);
    panel->kindBox()->setCurrentIndex(1 + JournalEntry::Danger);
    QTRY_COMPARE(panel->table()->rowCount(), 1);
    QCOMPARE(panel->table()->item(0, 1)->text(), QStringLiteral("12"));
    QCOMPARE(panel->table()->item(0, 3)->text(), QStringLiteral("1/1"));
    QCOMPARE(panel->table()->item(0, 5)->text(), QStringLiteral("yes"));
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("danger.csv"));
    QVERIFY(panel->exportTo(csv));
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll().count('\n'), 2); // header and the one row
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
    for (int row : {1, 2}) // 1/2, then 3/4: two windows at once
        emit table->cellDoubleClicked(row, ChannelStateView::ColValue);
    QTRY_COMPARE(m_window->findChildren<TrendWindow*>().size(), 2);
    const TrendWindow* first = m_window->findChildren<TrendWindow*>().first();
    QVERIFY(first->windowTitle().contains(QStringLiteral("node 6, measurement 1/2")));
    QTRY_VERIFY(first->pointCount() >= 1);
    QTRY_COMPARE(first->markCount(), 1); // the alert coming on
}

void TestViewerMainWindow::journalTabOrder()
{
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    auto* journal = m_window->findChild<JournalPanel*>();
    journal->show();
    QCOMPARE(TabOrder::names(TabOrder::tabChain(journal)), TabOrder::names(TabOrder::readingOrder(journal)));
}

void TestViewerMainWindow::titlesFollowTheLanguage()
{
    send(typicalNode(5));
    QTRY_VERIFY(m_window->group(4));
    QtLingo::instance()->setLanguage(QStringLiteral("ru"));
    QTRY_COMPARE(shownNodes(),
                 (QStringList{QStringLiteral("Модуль, узел 5:"), QStringLiteral("Реле, узел 5:")}));
    QCOMPARE(m_window->menuBar()->actions().first()->text(), QStringLiteral("&Язык"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Dral_ICP — просмотр состояния"));
    // Every entry of the View menu has its own mnemonic, in Russian too.
    QStringList viewEntries;
    for (const QAction* entry : m_window->menuBar()->actions().at(1)->menu()->actions())
        viewEntries << entry->text();
    QCOMPARE(viewEntries,
             (QStringList{QStringLiteral("&Оставлять молчащие узлы"), QStringLiteral("&Журнал")}));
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
        settings.clear();
    }
    MainWindow fresh(0);
    QVERIFY(fresh.windowState() & Qt::WindowMaximized); // no stored state yet
    QtLingo::instance()->setLanguage(QStringLiteral("en"));
    m_window->resize(640, 480);
    m_window->close();
    QSettings settings;
    QCOMPARE(settings.value("MainWindow/size").toSize(), QSize(640, 480));
    QVERIFY(settings.contains("MainWindow/state"));
    QVERIFY(settings.contains("MainWindow/pos"));
    QCOMPARE(settings.value("lang").toString(), QStringLiteral("en"));
}

void TestViewerMainWindow::fedBySimulator()
{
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
    const SimStatusModel model;
    int rows = 0;
    for (int k = 0; k < model.channelCount(1); ++k)
        rows += model.measCount(1, k);
    QCOMPARE(m_window->group(0)->channelView()->table()->rowCount(), rows);
}

QTEST_MAIN(TestViewerMainWindow)
#include "tst_viewermainwindow.moc"
