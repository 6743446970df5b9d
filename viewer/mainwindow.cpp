/*
 * Receives the modules' status datagrams on a UDP socket and shows them as an overview of tiles
 * plus one group of views per shown node, with menus for language, view options and alarm
 * acknowledgement. Datagrams are read in rounds paced by a single-shot timer, and each accepted
 * one goes to the node tracker, the journal, the trends and the alarm board. The tracker's signals
 * drive rebuildGroups() and refreshNode(); during a round, rebuilds are put off through m_batching
 * and m_rebuildDue and refreshes are marked in m_refreshSkipped, then done once after it. Paint
 * requests are held to a frame pace by SeenAlarms, and Ctrl+K acknowledges what the last painted
 * frame showed.
 */
#include "mainwindow.h"

#include "channelstateview.h"
#include "configuratorlauncher.h"
#include "datagramsocket.h"
#include "journal.h"
#include "journalpanel.h"
#include "journalstore.h"
#include "nodegroup.h"
#include "nodehealth.h"
#include "nodestatustracker.h"
#include "nodetile.h"
#include "qtlingo.h"
#include "rackoverview.h"
#include "relaystateview.h"
#include "tilemenu.h"
#include "trends.h"
#include "trendwindow.h"
#include "vieweroptions.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include <cerrno>
#include <cstring>

namespace {
const char kWindowGroup[] = "MainWindow";
const char kKeepSilentKey[] = "keepSilentNodes";
const char kWorstFirstKey[] = "worstFirst";
// A full key, unlike the three above, which are used inside the MainWindow group or joined with
// it.
const char kJournalShownKey[] = "MainWindow/journalShown";
} // namespace

MainWindow::MainWindow(quint16 udpPort, QWidget* parent, const QString& journalPath, WindowBuild build)
    : QMainWindow(parent), m_nodes(new NodeStatusTracker(this)), m_socket(new DatagramSocket(this)),
      m_readDelay(new QTimer(this)), m_frameDelay(new QTimer(this)),
      m_refreshSkipped(NodeStatusTracker::NodeCount), m_trends(std::make_unique<Trends>())
{
    // The bound is set in the INI file only; a bad or missing value means the default.
    bool boundOk = false;
    const qint64 maxRows = QSettings().value(QStringLiteral("Journal/maxRows")).toLongLong(&boundOk);
    // A value that parses but is zero or negative, such as -5, also falls back to the default, as
    // an empty journalPath falls back to Journal::defaultPath().
    m_journal = new Journal(journalPath.isEmpty() ? Journal::defaultPath() : journalPath,
                            boundOk && maxRows > 0 ? maxRows : JournalStore::DefaultMaxRows, this);
    // m_groups has a fixed size of 32 and is indexed by node index, so it must match the tracker's
    // node count.
    static_assert(std::tuple_size<decltype(m_groups)>::value == NodeStatusTracker::NodeCount,
                  "one group per node");
    // setupUi creates the menus and actions that buildJournalPanel and readSettings use, so it
    // runs before both.
    setupUi();
    setupLanguage();
    // A journal panel left open is part of the first frame; a closed one waits for it.
    if (build == WindowBuild::Whole || QSettings().value(kJournalShownKey, false).toBool())
        buildJournalPanel(false);
    // A panel built just above exists before restoreState runs here and is placed by it; a panel
    // built later places itself through restoreDockWidget.
    readSettings();
    // groupsChanged rebuilds every group; refreshDue updates the views of one node.
    connect(m_nodes, &NodeStatusTracker::groupsChanged, this, &MainWindow::rebuildGroups);
    connect(m_nodes, &NodeStatusTracker::refreshDue, this, &MainWindow::refreshNode);
    connect(m_nodes, &NodeStatusTracker::nodeAppeared, this, &MainWindow::nodeAppeared);
    connect(m_nodes, &NodeStatusTracker::nodeSilent, this, &MainWindow::nodeSilent);
    connect(m_overview, &RackOverview::nodeClicked, this, &MainWindow::showNode);
    connect(m_keepSilent, &QAction::toggled, this, &MainWindow::setKeepSilent);
    connect(m_worstFirst, &QAction::toggled, this, [this](bool worst) {
        m_overview->setOrder(worst ? RackOverview::WorstFirst : RackOverview::NodeOrder);
    });
    connect(m_ackNode, &QAction::triggered, this, &MainWindow::acknowledgeNode);
    connect(m_ackAll, &QAction::triggered, this, &MainWindow::acknowledgeAll);
    // The toggled connection was made after readSettings checked the action, so the restored order
    // is applied here by hand.
    m_overview->setOrder(m_worstFirst->isChecked() ? RackOverview::WorstFirst : RackOverview::NodeOrder);
    m_launcher = new ConfiguratorLauncher(this);
    auto* tileMenu = new TileMenu(m_overview, m_launcher);
    connect(tileMenu, &TileMenu::acknowledgeRequested, this, &MainWindow::acknowledgeWholeNode);
    // event() gives this clock's elapsed time to SeenAlarms::paint for the frame pace; it is
    // started before any update request can arrive.
    m_clock.start();
    // A failed bind leaves the window empty and says so; nothing else depends on it.
    m_askedPort = udpPort;
    // errno is read right after bind returns false, before another call can change it; showWaiting
    // turns it into text.
    m_bindError = m_socket->bind(udpPort) ? 0 : errno;
    // While datagrams keep coming they are read by the timer alone: the socket
    // does not wake the window again until a round finds none.
    m_readDelay->setSingleShot(true);
    m_readDelay->setInterval(ReadDelayMs);
    connect(m_socket, &DatagramSocket::readyRead, this, [this] {
        readPendingDatagrams();
        m_readDelay->start();
    });
    m_frameDelay->setSingleShot(true);
    // When the frame pace held a paint back, event() starts this timer; on timeout the update
    // request is sent to event() again, which either lets it through or waits out the rest.
    connect(m_frameDelay, &QTimer::timeout, this, [this] {
        QEvent frame(QEvent::UpdateRequest);
        event(&frame);
    });
    // Each timeout reads another round; a round that finds nothing ends the burst and lets the
    // socket signal readyRead again.
    connect(m_readDelay, &QTimer::timeout, this, [this] {
        if (readPendingDatagrams() > 0)
            m_readDelay->start();
        else
            m_socket->setNotifying(true);
    });
    // The waiting note's text needs the port bound above, so the texts are set after the bind.
    retranslateUi();
    m_nodes->rebuild();
    // Unless the journal panel was built above, it is built once the first frame is out.
    if (build == WindowBuild::VisibleFirst)
        FirstFrame::then(this, [this] { completeBuild(); });
}

void MainWindow::completeBuild()
{
    // A call after the panel exists, including a second call, does nothing.
    if (!m_journalPanel)
        buildJournalPanel(true);
}

void MainWindow::buildJournalPanel(bool afterRestore)
{
    m_journalPanel = new JournalPanel(m_journal, this);
    // Built after the window's state was restored, it takes its place from that state.
    if (!afterRestore || !restoreDockWidget(m_journalPanel)) {
        addDockWidget(Qt::BottomDockWidgetArea, m_journalPanel);
        m_journalPanel->hide(); // shown from the View menu; its state is then kept with the window's
    }
    // The dock's own toggle action, in the View menu, shows and hides it.
    m_viewMenu->addAction(m_journalPanel->toggleViewAction());
}

MainWindow::~MainWindow() = default;

void MainWindow::setupUi()
{
    resize(800, 600);
    m_languageMenu = menuBar()->addMenu(QString());
    m_languageMenu->setObjectName(QStringLiteral("menuLanguage"));
    m_viewMenu = menuBar()->addMenu(QString());
    m_viewMenu->setObjectName(QStringLiteral("menuView"));
    m_keepSilent = m_viewMenu->addAction(QString());
    m_keepSilent->setCheckable(true);
    m_worstFirst = m_viewMenu->addAction(QString());
    m_worstFirst->setObjectName(QStringLiteral("actionWorstFirst"));
    m_worstFirst->setCheckable(true);
    m_alarmMenu = menuBar()->addMenu(QString());
    m_alarmMenu->setObjectName(QStringLiteral("menuAlarms"));
    m_ackNode = m_alarmMenu->addAction(QString());
    m_ackNode->setObjectName(QStringLiteral("actionAcknowledgeNode"));
    m_ackNode->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_K));
    m_ackAll = m_alarmMenu->addAction(QString());
    m_ackAll->setObjectName(QStringLiteral("actionAcknowledgeAll"));
    m_ackAll->setShortcut(QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_K));
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    m_overview = new RackOverview(central);
    layout->addWidget(m_overview);
    // Until the first node sends, the window says what it waits for.
    m_waiting = new QLabel(central);
    m_waiting->setObjectName(QStringLiteral("waitingNote"));
    m_waiting->setAlignment(Qt::AlignCenter);
    m_waiting->setWordWrap(true);
    m_waiting->setMargin(24);
    layout->addWidget(m_waiting);
    m_scrollArea = new QScrollArea(central);
    m_scrollArea->setObjectName(QStringLiteral("scrollArea"));
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setSizeAdjustPolicy(QAbstractScrollArea::AdjustIgnored);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_contents = new QWidget;
    m_contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    m_contents->setGeometry(0, 0, 766, 558);
    m_groupsLayout = new QVBoxLayout(m_contents);
    m_groupsLayout->setAlignment(Qt::AlignTop); // groups stay together however few they are
    m_scrollArea->setWidget(m_contents);
    layout->addWidget(m_scrollArea);
    setCentralWidget(central);
    setStatusBar(new QStatusBar(this));
    // Only a problem with the file asked for is told, as a passing message.
    connect(m_journal, &Journal::ready, this, [this](const QString&, const QString& problem) {
        if (!problem.isEmpty())
            statusBar()->showMessage(problem);
    });
    // Rows not stored stay in sight: a passing message would be replaced by the next.
    m_journalStatus = new QLabel(this);
    m_journalStatus->setObjectName(QStringLiteral("journalStatus"));
    m_journalStatus->hide();
    statusBar()->addPermanentWidget(m_journalStatus, 1);
    connect(m_journal, &Journal::writeStatusChanged, this, &MainWindow::showJournalStatus);
    // m_unclosedAt keeps its value for the rest of the run, so this note stays beside any later
    // write status.
    connect(m_journal, &Journal::previousRunUnclosed, this, [this](qint64 lastMs) {
        m_unclosedAt = lastMs;
        showJournalStatus();
    });
}

// Also called from retranslateUi so the text follows the language. With m_unclosedAt at -1 and an
// empty write status, the label is hidden.
void MainWindow::showJournalStatus()
{
    QStringList lines;
    if (m_unclosedAt >= 0)
        lines << tr("The previous run ended without closing the journal; its last entry was at %1.")
                     .arg(QDateTime::fromMSecsSinceEpoch(m_unclosedAt)
                              .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    const QString writing = m_journal->writeStatus();
    if (!writing.isEmpty())
        lines << writing;
    m_journalStatus->setText(lines.join(QLatin1Char(' ')));
    m_journalStatus->setVisible(!lines.isEmpty());
}

void MainWindow::setupLanguage()
{
    QtLingo* lingo = QtLingo::instance();
    lingo->setUp(ViewerOptions::catalogs());
    // The language actions QtLingo provides become the Language menu.
    m_languageMenu->addActions(lingo->actions());
}

void MainWindow::readSettings()
{
    QSettings settings;
    settings.beginGroup(kWindowGroup);
    resize(settings.value(QStringLiteral("size"), QSize(800, 700)).toSize());
    move(settings.value(QStringLiteral("pos"), QPoint(200, 100)).toPoint());
    m_keepSilent->setChecked(settings.value(kKeepSilentKey, false).toBool());
    m_worstFirst->setChecked(settings.value(kWorstFirstKey, false).toBool());
    // Maximized after the geometry: resizing a window ends its maximized state.
    const QVariant state = settings.value(QStringLiteral("state"));
    // restoreState with version 0 matches saveState(0) in closeEvent; with no saved state, as on a
    // first run, the window opens maximized.
    if (state.isValid())
        restoreState(state.toByteArray(), 0);
    else
        setWindowState(windowState() | Qt::WindowMaximized);
    settings.endGroup();
}

quint16 MainWindow::boundPort() const
{
    return m_socket->localPort();
}

const NodeGroup* MainWindow::group(int i) const
{
    // An index outside 0 to 31 gives nullptr, as a node without a group does.
    return i >= 0 && i < int(m_groups.size()) ? m_groups[i].get() : nullptr;
}

int MainWindow::readPendingDatagrams()
{
    // A rack starting up sends every node's first datagram at once: the
    // groups are rebuilt once for all that were waiting, not once per node.
    m_batching = true;
    // readAll calls the lambda once for each datagram; one the tracker does not accept goes
    // nowhere else.
    const int count = m_socket->readAll([this](const char* data, int size) {
        if (!m_nodes->handleDatagram(data, size))
            return;
        const int i = m_nodes->lastNode();
        m_launcher->noteSender(i, m_socket->senderIPv4());
        // One timestamp serves the journal and the trends, so both record the datagram at the same
        // time.
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        m_journal->record(i, m_nodes->lastMessage(i), now);
        m_trends->record(i, m_nodes->lastMessage(i), now);
        // Every datagram: an alarm shorter than a refresh is latched too. It is
        // shown with the node's next refresh.
        m_alarms.update(i, m_nodes->lastMessage(i));
    });
    m_batching = false;
    // No rebuild was asked during the round, so refreshes went straight through.
    if (!m_rebuildDue)
        return count;
    rebuildGroups();
    // Refreshes that fell due meanwhile show the last messages now.
    for (int i = 0; i < NodeStatusTracker::NodeCount; ++i)
        if (m_refreshSkipped.testBit(i))
            refreshNode(i);
    m_refreshSkipped.fill(false);
    return count;
}

bool MainWindow::isShown(int i) const
{
    // A silent node keeps a group only with Keep silent nodes on; m_silentSince is invalid for a
    // node never seen, so such a node stays hidden either way.
    return m_nodes->isActive(i) || (m_keepSilent->isChecked() && m_silentSince[i].isValid());
}

void MainWindow::rebuildGroups()
{
    // Within a reading round, only the need is noted; readPendingDatagrams rebuilds once after the
    // round.
    if (m_batching) {
        m_rebuildDue = true;
        return;
    }
    m_rebuildDue = false;
    // Every group is discarded and made again in node order, so the layout lists them by node
    // index.
    for (auto& group : m_groups)
        group.reset();
    bool anyTile = false;
    for (int i = 0; i < NodeStatusTracker::NodeCount; ++i) {
        const bool silent = !m_nodes->isActive(i);
        // A silent node's tile stays, whatever becomes of its group.
        const bool tile = !silent || m_silentSince[i].isValid();
        m_overview->setShown(i, tile);
        anyTile = anyTile || tile;
        if (tile) {
            m_overview->setSilentSince(i, m_silentSince[i]);
            m_overview->setHealth(i, silent ? NodeHealth::silent() : NodeHealth::of(m_nodes->lastMessage(i)));
            m_overview->setAlarm(i, m_alarms.summary(i));
            m_seenAlarms.handed(i);
        }
        if (!isShown(i))
            continue;
        // Titles count node ids from 1: index 0 is id 1.
        QString title = tr("Module node id %1:").arg(i + 1);
        if (silent)
            title += QLatin1Char(' ') +
                     tr("silent since %1").arg(m_silentSince[i].toString(QStringLiteral("hh:mm:ss")));
        m_groups[i] = std::make_unique<NodeGroup>(m_nodes->image(i), m_contents, title,
                                                  tr("Relay node id %1:").arg(i + 1));
        m_groupsLayout->addLayout(m_groups[i]->layout());
        // A node's group may have no channel view. Each connection captures its own i, so a trend
        // opens for the node whose measurement was activated.
        if (ChannelStateView* view = m_groups[i]->channelView())
            connect(view, &ChannelStateView::measurementActivated, this,
                    [this, i](int k, int m) { openTrend(i, k, m); });
        // This also records the alarm revision shown, so the next refreshNode does not redraw the
        // same alarms.
        showAlarms(i);
        if (silent) {
            m_groups[i]->refresh(m_nodes->lastMessage(i)); // the last values, greyed
            m_groups[i]->setSilent(true);
        }
    }
    // The waiting note goes away once any tile is shown, silent ones included.
    m_waiting->setVisible(!anyTile);
}

void MainWindow::showWaiting()
{
    // With a failed bind the note gives the port asked for and the system's reason; otherwise it
    // gives the port actually bound, which differs when 0 was asked.
    if (m_bindError != 0)
        m_waiting->setText(tr("Cannot listen on UDP port %1 (%2): no module can be shown. Another program "
                              "may be listening there; start the viewer with --udp-port N for another port.")
                               .arg(m_askedPort)
                               .arg(QString::fromLocal8Bit(std::strerror(m_bindError))));
    else
        m_waiting->setText(tr("Listening on UDP port %1 and waiting for the modules' status datagrams. "
                              "A module appears here with its first datagram.")
                               .arg(boundPort()));
}

void MainWindow::refreshNode(int i)
{
    // Groups waiting to be rebuilt may not fit the message yet.
    if (m_rebuildDue) {
        m_refreshSkipped.setBit(i);
        return;
    }
    // A node without a group gets no refresh, and its tile's health is not updated either.
    if (!m_groups[i])
        return;
    m_groups[i]->refresh(m_nodes->lastMessage(i));
    m_overview->setHealth(i, NodeHealth::of(m_nodes->lastMessage(i)));
    // Alarms are redrawn only when the board's revision for the node has moved since last shown,
    // for example from 4 to 5.
    if (m_alarmsShown[size_t(i)] != m_alarms.revision(i))
        showAlarms(i);
}

void MainWindow::showAlarms(int i)
{
    m_alarmsShown[size_t(i)] = m_alarms.revision(i);
    if (m_groups[i])
        m_groups[i]->showAlarms(m_alarms, i);
    m_overview->setAlarm(i, m_alarms.summary(i));
    m_seenAlarms.handed(i);
}

QString MainWindow::sessionUser()
{
    // The first non-empty one wins: USER and LOGNAME are the usual Unix names, USERNAME the
    // Windows one.
    for (const char* name : {"USER", "USERNAME", "LOGNAME"}) {
        const QString user = qEnvironmentVariable(name);
        if (!user.isEmpty())
            return user;
    }
    return tr("unknown user");
}

int MainWindow::acknowledge(int i, qint64 timeMs, bool all)
{
    // With all, every alarm the board has seen for the node is taken; otherwise only what
    // SeenAlarms says the last frame showed.
    const QVector<AlarmBoard::Place> done =
        m_alarms.acknowledge(i, all ? m_alarms.seen(i) : m_seenAlarms.seen(i));
    // Nothing is journalled or redrawn when no alarm was acknowledged.
    if (done.isEmpty())
        return 0;
    m_journal->acknowledged(i, done, sessionUser(), timeMs);
    showAlarms(i);
    return done.size();
}

int MainWindow::focusedNode() const
{
    const QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return -1;
    for (int i = 0; i < NodeStatusTracker::NodeCount; ++i) {
        // A tile matches only when it holds the focus itself; a group matches through its channel
        // or relay view.
        if (m_overview->tile(i) == focus)
            return i;
        const NodeGroup* g = m_groups[size_t(i)].get();
        if (!g)
            continue;
        for (const QWidget* view :
             {static_cast<const QWidget*>(g->channelView()), static_cast<const QWidget*>(g->relayView())})
            if (view && view->isAncestorOf(focus))
                return i;
    }
    return -1;
}

void MainWindow::acknowledgeNode()
{
    // A tile selected in the overview takes precedence over the keyboard focus.
    int i = m_overview->selectedNode();
    if (i < 0)
        i = focusedNode();
    if (i < 0) {
        statusBar()->showMessage(tr("Select a node first: click its tile or move to it with Tab."), 5000);
        return;
    }
    tellAcknowledged(i, acknowledge(i, QDateTime::currentMSecsSinceEpoch(), false));
}

void MainWindow::acknowledgeWholeNode(int i)
{
    tellAcknowledged(i, acknowledge(i, QDateTime::currentMSecsSinceEpoch(), true));
}

void MainWindow::tellAcknowledged(int i, int count)
{
    QString text = count > 0 ? tr("Node %1 acknowledged; alarms: %2.").arg(i + 1).arg(count)
                             : tr("Node %1: nothing to acknowledge.").arg(i + 1);
    // Alarms that came after the last frame was drawn were not seen: they stay.
    const int waiting = m_alarms.summary(i).unacknowledged;
    if (waiting > 0)
        text += QLatin1Char(' ') + tr("Not shown yet, still waiting: %1.").arg(waiting);
    statusBar()->showMessage(text, 5000);
}

void MainWindow::acknowledgeAll()
{
    // One timestamp for every node, so all of this round's journal entries carry the same time.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    int count = 0;
    int nodes = 0;
    int waiting = 0;
    for (int i = 0; i < NodeStatusTracker::NodeCount; ++i) {
        const int n = acknowledge(i, now, false);
        count += n;
        // nodes counts only the nodes where something was acknowledged, as in 5 alarms over 2
        // nodes.
        nodes += n > 0 ? 1 : 0;
        waiting += m_alarms.summary(i).unacknowledged;
    }
    QString text = count > 0 ? tr("All nodes acknowledged; alarms: %1, nodes: %2.").arg(count).arg(nodes)
                             : tr("Nothing to acknowledge.");
    if (waiting > 0)
        text += QLatin1Char(' ') + tr("Not shown yet, still waiting: %1.").arg(waiting);
    statusBar()->showMessage(text, 5000);
}

void MainWindow::nodeAppeared(int i)
{
    // An invalid time marks the node as sending again.
    m_silentSince[i] = QTime();
}

void MainWindow::nodeSilent(int i)
{
    m_journal->nodeSilent(i);
    m_silentSince[i] = QTime::currentTime();
    m_overview->setSilentSince(i, m_silentSince[i]);
}

void MainWindow::setKeepSilent(bool keep)
{
    // The action's state is read by isShown during the rebuild, so the value passed in is not
    // needed.
    Q_UNUSED(keep)
    m_nodes->rebuild();
}

TrendWindow* MainWindow::openTrend(int i, int k, int m)
{
    // The trend window is parented to this window and not kept; it goes with the window.
    auto* window =
        new TrendWindow(m_trends.get(), i, k, m,
                        tr("Trend: node %1, measurement %2/%3").arg(i + 1).arg(k + 1).arg(m + 1), this);
    window->show();
    return window;
}

void MainWindow::showNode(int i)
{
    const NodeGroup* g = group(i);
    if (!g || !g->firstView())
        return;
    // Right after a rebuild the contents are not yet laid out and sized: the
    // scroll bar would clamp the position.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // The group's first view sits in m_contents' coordinates, which are what the scroll bar's
    // value counts, since m_contents is the scroll area's widget.
    m_scrollArea->verticalScrollBar()->setValue(g->firstView()->y());
}

void MainWindow::retranslateUi()
{
    // The texts are set here rather than in setupUi so that a language change can set them again.
    setWindowTitle(tr("Dral_ICP View"));
    m_languageMenu->setTitle(tr("&Language"));
    m_viewMenu->setTitle(tr("&View"));
    m_keepSilent->setText(tr("&Keep silent nodes"));
    m_worstFirst->setText(tr("&Worst first"));
    m_worstFirst->setToolTip(tr("Order the overview by state: danger, alert, failure, silent, normal"));
    m_alarmMenu->setTitle(tr("&Alarms"));
    m_ackNode->setText(tr("Acknowledge &node"));
    m_ackAll->setText(tr("Acknowledge &all"));
    showWaiting();
    showJournalStatus();
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        // The group titles are made in rebuildGroups, so a new language needs a rebuild.
        m_nodes->rebuild(); // group titles follow the language
    }
}

bool MainWindow::event(QEvent* event)
{
    // The request to paint what changed is put off until a frame time has
    // passed since the last: whatever changes meanwhile is painted with it.
    if (event->type() == QEvent::UpdateRequest) {
        int delayMs = 0;
        // paint() tells whether a frame may be painted now; if not, delayMs says how long until it
        // may, and the request is swallowed.
        if (!m_seenAlarms.paint(m_clock.elapsed(), &delayMs)) {
            // A timer already running covers this request too.
            if (!m_frameDelay->isActive())
                m_frameDelay->start(delayMs);
            return true;
        }
    }
    return QMainWindow::event(event);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    QSettings settings;
    // Geometry and dock state are saved only from a window that is not minimized; the options,
    // panel visibility and language are saved in any case.
    if (!isMinimized()) {
        settings.beginGroup(kWindowGroup);
        settings.setValue(QStringLiteral("state"), saveState(0));
        settings.setValue(QStringLiteral("size"), size());
        settings.setValue(QStringLiteral("pos"), pos());
        settings.endGroup();
    }
    // The joined key, MainWindow/keepSilentNodes, is the one readSettings reads inside its group.
    settings.setValue(QStringLiteral("%1/%2").arg(kWindowGroup, kKeepSilentKey), m_keepSilent->isChecked());
    settings.setValue(QStringLiteral("%1/%2").arg(kWindowGroup, kWorstFirstKey), m_worstFirst->isChecked());
    // A panel never built counts as hidden.
    settings.setValue(QLatin1String(kJournalShownKey), m_journalPanel && m_journalPanel->isVisible());
    settings.setValue(QStringLiteral("lang"), QtLingo::instance()->language());
    event->accept();
}
