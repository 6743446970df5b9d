#include "mainwindow.h"

#include "channelstateview.h"
#include "journal.h"
#include "journalpanel.h"
#include "journalstore.h"
#include "nodegroup.h"
#include "nodehealth.h"
#include "nodestatustracker.h"
#include "qtlingo.h"
#include "rackoverview.h"
#include "trends.h"
#include "trendwindow.h"
#include "vieweroptions.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QUdpSocket>
#include <QVBoxLayout>

namespace {
const char kWindowGroup[] = "MainWindow";
const char kKeepSilentKey[] = "keepSilentNodes";
} // namespace

MainWindow::MainWindow(quint16 udpPort, QWidget* parent, const QString& journalPath)
    : QMainWindow(parent), m_nodes(new NodeStatusTracker(this)), m_socket(new QUdpSocket(this)),
      m_refreshSkipped(NodeStatusTracker::NodeCount), m_trends(std::make_unique<Trends>())
{
    // The bound is set in the INI file only; a bad or missing value means the default.
    bool boundOk = false;
    const qint64 maxRows = QSettings().value(QStringLiteral("Journal/maxRows")).toLongLong(&boundOk);
    m_journal = new Journal(journalPath.isEmpty() ? Journal::defaultPath() : journalPath,
                            boundOk && maxRows > 0 ? maxRows : JournalStore::DefaultMaxRows, this);
    static_assert(std::tuple_size<decltype(m_groups)>::value == NodeStatusTracker::NodeCount,
                  "one group per node");
    setupUi();
    setupLanguage();
    readSettings();
    connect(m_nodes, &NodeStatusTracker::groupsChanged, this, &MainWindow::rebuildGroups);
    connect(m_nodes, &NodeStatusTracker::refreshDue, this, &MainWindow::refreshNode);
    connect(m_nodes, &NodeStatusTracker::nodeAppeared, this, &MainWindow::nodeAppeared);
    connect(m_nodes, &NodeStatusTracker::nodeSilent, this, &MainWindow::nodeSilent);
    connect(m_overview, &RackOverview::nodeClicked, this, &MainWindow::showNode);
    connect(m_keepSilent, &QAction::toggled, this, &MainWindow::setKeepSilent);
    // A failed bind leaves the window empty; nothing else depends on it.
    m_socket->bind(QHostAddress::Any, udpPort);
    connect(m_socket, &QUdpSocket::readyRead, this, &MainWindow::readPendingDatagrams);
    retranslateUi();
    m_nodes->rebuild();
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
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    m_overview = new RackOverview(central);
    layout->addWidget(m_overview);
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
    m_journalPanel = new JournalPanel(m_journal, this);
    addDockWidget(Qt::BottomDockWidgetArea, m_journalPanel);
    m_journalPanel->hide(); // shown from the View menu; its state is then kept with the window's
    m_viewMenu->addAction(m_journalPanel->toggleViewAction());
    connect(m_journal, &Journal::ready, this, [this](const QString&, const QString& problem) {
        if (!problem.isEmpty())
            statusBar()->showMessage(problem);
    });
}

void MainWindow::setupLanguage()
{
    QtLingo* lingo = QtLingo::instance();
    lingo->setUp(ViewerOptions::catalogs());
    m_languageMenu->addActions(lingo->actions());
}

void MainWindow::readSettings()
{
    QSettings settings;
    settings.beginGroup(kWindowGroup);
    resize(settings.value(QStringLiteral("size"), QSize(800, 700)).toSize());
    move(settings.value(QStringLiteral("pos"), QPoint(200, 100)).toPoint());
    m_keepSilent->setChecked(settings.value(kKeepSilentKey, false).toBool());
    // Maximized after the geometry: resizing a window ends its maximized state.
    const QVariant state = settings.value(QStringLiteral("state"));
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
    return i >= 0 && i < int(m_groups.size()) ? m_groups[i].get() : nullptr;
}

void MainWindow::readPendingDatagrams()
{
    // A rack starting up sends every node's first datagram at once: the
    // groups are rebuilt once for all that were waiting, not once per node.
    m_batching = true;
    while (m_socket->hasPendingDatagrams()) {
        m_datagram.resize(int(qMax<qint64>(m_socket->pendingDatagramSize(), 0)));
        const qint64 size = m_socket->readDatagram(m_datagram.data(), m_datagram.size());
        if (size < 0)
            break;
        if (!m_nodes->handleDatagram(m_datagram.constData(), size))
            continue;
        const int i = m_nodes->lastNode();
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        m_journal->record(i, m_nodes->lastMessage(i), now);
        m_trends->record(i, m_nodes->lastMessage(i), now);
    }
    m_batching = false;
    if (!m_rebuildDue)
        return;
    rebuildGroups();
    // Refreshes that fell due meanwhile show the last messages now.
    for (int i = 0; i < NodeStatusTracker::NodeCount; ++i)
        if (m_refreshSkipped.testBit(i))
            refreshNode(i);
    m_refreshSkipped.fill(false);
}

bool MainWindow::isShown(int i) const
{
    return m_nodes->isActive(i) || (m_keepSilent->isChecked() && m_silentSince[i].isValid());
}

void MainWindow::rebuildGroups()
{
    if (m_batching) {
        m_rebuildDue = true;
        return;
    }
    m_rebuildDue = false;
    for (auto& group : m_groups)
        group.reset();
    for (int i = 0; i < NodeStatusTracker::NodeCount; ++i) {
        m_overview->setShown(i, isShown(i));
        if (!isShown(i))
            continue;
        const bool silent = !m_nodes->isActive(i);
        QString title = tr("Module node id %1:").arg(i + 1);
        if (silent)
            title += QLatin1Char(' ') +
                     tr("silent since %1").arg(m_silentSince[i].toString(QStringLiteral("hh:mm:ss")));
        m_groups[i] = std::make_unique<NodeGroup>(m_nodes->image(i), m_contents, title,
                                                  tr("Relay node id %1:").arg(i + 1));
        m_groupsLayout->addLayout(m_groups[i]->layout());
        if (ChannelStateView* view = m_groups[i]->channelView())
            connect(view, &ChannelStateView::measurementActivated, this,
                    [this, i](int k, int m) { openTrend(i, k, m); });
        m_overview->setHealth(i, silent ? NodeHealth::silent() : NodeHealth::of(m_nodes->lastMessage(i)));
        if (silent) {
            m_groups[i]->refresh(m_nodes->lastMessage(i)); // the last values, greyed
            m_groups[i]->setSilent(true);
        }
    }
}

void MainWindow::refreshNode(int i)
{
    // Groups waiting to be rebuilt may not fit the message yet.
    if (m_rebuildDue) {
        m_refreshSkipped.setBit(i);
        return;
    }
    if (!m_groups[i])
        return;
    m_groups[i]->refresh(m_nodes->lastMessage(i));
    m_overview->setHealth(i, NodeHealth::of(m_nodes->lastMessage(i)));
}

void MainWindow::nodeAppeared(int i)
{
    m_silentSince[i] = QTime();
}

void MainWindow::nodeSilent(int i)
{
    m_journal->nodeSilent(i);
    m_silentSince[i] = QTime::currentTime();
}

void MainWindow::setKeepSilent(bool keep)
{
    Q_UNUSED(keep)
    m_nodes->rebuild();
}

TrendWindow* MainWindow::openTrend(int i, int k, int m)
{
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
    m_scrollArea->verticalScrollBar()->setValue(g->firstView()->y());
}

void MainWindow::retranslateUi()
{
    setWindowTitle(tr("Dral_ICP View"));
    m_languageMenu->setTitle(tr("&Language"));
    m_viewMenu->setTitle(tr("&View"));
    m_keepSilent->setText(tr("&Keep silent nodes"));
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        m_nodes->rebuild(); // group titles follow the language
    }
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    QSettings settings;
    if (!isMinimized()) {
        settings.beginGroup(kWindowGroup);
        settings.setValue(QStringLiteral("state"), saveState(0));
        settings.setValue(QStringLiteral("size"), size());
        settings.setValue(QStringLiteral("pos"), pos());
        settings.endGroup();
    }
    settings.setValue(QStringLiteral("%1/%2").arg(kWindowGroup, kKeepSilentKey), m_keepSilent->isChecked());
    settings.setValue(QStringLiteral("lang"), QtLingo::instance()->language());
    event->accept();
}
