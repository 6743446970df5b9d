/*
 * Drives a ModuleScanner over an address range that is typed or picked in an editable combo box,
 * and lists each module it reports as a sortable row. The range is parsed on every edit into
 * m_problem, which blocks Search and takes over the status label. The scanner's progress and
 * finished signals rebuild the status text through describe. updateButtons keeps the controls in
 * line with whether a search runs. Choosing a row cancels the scan and accepts, after which
 * selectedAddress and selectedPort read the current row. The range is kept in QSettings on
 * destruction when it parses.
 */
#include "scandialog.h"

#include "addressrange.h"
#include "modulescanner.h"
#include "modulescanresult.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHostAddress>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkInterface>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
const char kGroup[] = "ScanDialog";
// Each row keeps the number behind a column's text under this role; ResultItem sorts by it and
// selectedPort reads it.
constexpr int SortRole = Qt::UserRole;

// Rows sort by the numbers behind their texts: 127.0.0.9 before 127.0.0.10.
class ResultItem : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override
    {
        // An item not yet in a tree compares by column 0.
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        const QVariant a = data(column, SortRole);
        const QVariant b = other.data(column, SortRole);
        // Columns without a stored number, such as type, firmware or name, fall back to comparing
        // text.
        if (a.isValid() && b.isValid())
            return a.toLongLong() < b.toLongLong();
        return QTreeWidgetItem::operator<(other);
    }
};
} // namespace

ScanDialog::ScanDialog(quint16 port, QWidget* parent)
    : QDialog(parent), m_scanner(new ModuleScanner(this)), m_rangeLabel(new QLabel(this)),
      m_range(new QComboBox(this)), m_portLabel(new QLabel(this)), m_port(new QSpinBox(this)),
      m_start(new QPushButton(this)), m_progress(new QProgressBar(this)), m_status(new QLabel(this)),
      m_results(new QTreeWidget(this)), m_buttons(new QDialogButtonBox(QDialogButtonBox::Close, this)),
      m_connect(m_buttons->addButton(QString(), QDialogButtonBox::AcceptRole))
{
    m_range->setObjectName(QStringLiteral("rangeEdit"));
    m_range->setEditable(true);
    // Typed ranges are not added to the list; the saved range reaches it only at the next opening.
    m_range->setInsertPolicy(QComboBox::NoInsert);
    m_range->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_rangeLabel->setBuddy(m_range);
    m_port->setObjectName(QStringLiteral("scanPort"));
    m_port->setRange(1, 65535);
    // The spin box clamps, so a port of 0 shows as 1.
    m_port->setValue(port);
    m_portLabel->setBuddy(m_port);
    m_start->setObjectName(QStringLiteral("startButton"));
    m_progress->setObjectName(QStringLiteral("progress"));
    // No percentage before there is a search to count.
    m_progress->setTextVisible(false);
    // Enter in the port searches, as it does in the addresses.
    m_port->installEventFilter(this);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setWordWrap(true);
    m_results->setObjectName(QStringLiteral("results"));
    m_results->setRootIsDecorated(false);
    m_results->setUniformRowHeights(true);
    m_results->setAllColumnsShowFocus(true);
    m_results->setSortingEnabled(true);
    // With sorting on, rows added during a search move into place as they arrive.
    m_results->sortByColumn(AddressColumn, Qt::AscendingOrder);
    m_results->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_results->header()->setStretchLastSection(false);
    m_buttons->setObjectName(QStringLiteral("buttonBox"));
    m_connect->setObjectName(QStringLiteral("connectButton"));
    // Enter belongs to the field or the row it is pressed in, never to a default button.
    for (QPushButton* button : {m_start, m_connect, m_buttons->button(QDialogButtonBox::Close)}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    auto* rangeRow = new QHBoxLayout;
    rangeRow->addWidget(m_rangeLabel);
    rangeRow->addWidget(m_range, 1);
    rangeRow->addWidget(m_portLabel);
    rangeRow->addWidget(m_port);
    rangeRow->addWidget(m_start);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(rangeRow);
    layout->addWidget(m_progress);
    layout->addWidget(m_status);
    layout->addWidget(m_results, 1);
    layout->addWidget(m_buttons);
    setTabOrder(m_range, m_port);
    setTabOrder(m_port, m_start);
    setTabOrder(m_start, m_results);
    setTabOrder(m_results, m_connect);

    QStringList ranges = localNetworks();
    // With several networks, an entry joining all of them with ", " is offered first.
    if (ranges.size() > 1)
        ranges.prepend(ranges.join(QStringLiteral(", ")));
    const QString last = QSettings().value(QLatin1String(kGroup) + QStringLiteral("/Range")).toString();
    if (!last.isEmpty()) {
        // The saved range moves to the top without a duplicate, even when it equals a local
        // network.
        ranges.removeAll(last);
        ranges.prepend(last);
    }
    m_range->addItems(ranges);
    m_range->setCurrentIndex(0);

    connect(m_range, &QComboBox::editTextChanged, this, &ScanDialog::rangeChanged);
    connect(m_range->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        if (!isSearching())
            startOrStop();
    });
    connect(m_start, &QPushButton::clicked, this, &ScanDialog::startOrStop);
    connect(m_scanner, &ModuleScanner::moduleFound, this, &ScanDialog::addRow);
    connect(m_scanner, &ModuleScanner::progress, this, &ScanDialog::progress);
    connect(m_scanner, &ModuleScanner::finished, this, &ScanDialog::finished);
    connect(m_results, &QTreeWidget::itemActivated, this, &ScanDialog::choose);
    connect(m_results, &QTreeWidget::currentItemChanged, this, &ScanDialog::updateButtons);
    connect(m_connect, &QPushButton::clicked, this, [this] { choose(m_results->currentItem()); });
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    resize(880, 420);
    retranslateUi();
    // Called once by hand because the item was set before editTextChanged was connected, so the
    // buttons and status match the starting text.
    rangeChanged();
    m_progress->setValue(0);
}

ScanDialog::~ScanDialog()
{
    // Disconnected first so no scanner signal, including any that cancel may send, reaches slots
    // of the dialog being destroyed.
    m_scanner->disconnect(this);
    m_scanner->cancel();
    // Only a range that parses is saved, so a mistyped one is not offered first next time.
    if (m_problem.isEmpty())
        QSettings().setValue(QLatin1String(kGroup) + QStringLiteral("/Range"), range());
}

QStringList ScanDialog::localNetworks()
{
    QStringList networks;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& nic : interfaces) {
        const auto flags = nic.flags();
        if (!(flags & QNetworkInterface::IsUp) || (flags & QNetworkInterface::IsLoopBack))
            continue;
        const auto entries = nic.addressEntries();
        for (const QNetworkAddressEntry& entry : entries) {
            if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol)
                continue;
            const QString network = AddressRange::network24(entry.ip().toIPv4Address());
            if (!networks.contains(network))
                networks << network;
        }
    }
    return networks;
}

QString ScanDialog::range() const
{
    return m_range->currentText();
}

void ScanDialog::setRange(const QString& text)
{
    m_range->setEditText(text);
}

quint16 ScanDialog::port() const
{
    return quint16(m_port->value());
}

QString ScanDialog::selectedAddress() const
{
    const QTreeWidgetItem* item = m_results->currentItem();
    return item ? item->text(AddressColumn) : QString();
}

quint16 ScanDialog::selectedPort() const
{
    const QTreeWidgetItem* item = m_results->currentItem();
    // The port comes from the number under SortRole, not from the text; 0 when no row is current.
    return item ? quint16(item->data(PortColumn, SortRole).toUInt()) : 0;
}

bool ScanDialog::isSearching() const
{
    return m_scanner->isRunning();
}

QString ScanDialog::rangeProblem() const
{
    return m_problem;
}

void ScanDialog::rangeChanged()
{
    AddressRange parsed;
    m_problem.clear();
    // parse may fail without giving a reason, so a generic text makes sure a failed parse never
    // leaves m_problem empty.
    if (!AddressRange::parse(range(), parsed, m_problem) && m_problem.isEmpty())
        m_problem = tr("These addresses cannot be searched.");
    m_range->setToolTip(m_problem);
    if (!m_problem.isEmpty()) {
        m_status->setText(m_problem);
        m_status->setStyleSheet(QStringLiteral("QLabel { color: darkRed }"));
    } else {
        // A valid range brings back the last search description that the problem text had covered.
        m_status->setText(m_statusText);
        m_status->setStyleSheet(QString());
    }
    updateButtons();
}

void ScanDialog::startOrStop()
{
    if (isSearching()) {
        m_scanner->cancel();
        return;
    }
    AddressRange parsed;
    QString error;
    // Parsed again because Enter in either field reaches here whatever the button state; a bad
    // range then does nothing.
    if (!AddressRange::parse(range(), parsed, error))
        return;
    m_results->clear();
    // m_searched lets retranslateUi rewrite the status only once a search has happened.
    m_searched = true;
    m_stopped = false;
    m_scanner->setPort(port());
    // The maximum starts at the address count; progress later replaces it with the scanner's
    // total.
    m_progress->setRange(0, parsed.count());
    m_progress->setTextVisible(true);
    m_scanner->start(parsed);
    updateButtons();
}

bool ScanDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_port && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // interpretText commits a number typed but not yet accepted, so the search uses it.
            m_port->interpretText();
            if (!isSearching())
                startOrStop();
            // The key is consumed even while a search runs, when it does nothing, so Enter never
            // stops a search from the port field.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ScanDialog::addRow(const ModuleScanResult& m)
{
    auto* item = new ResultItem;
    const quint32 address = QHostAddress(m.address).toIPv4Address();
    item->setText(AddressColumn, m.address);
    item->setData(AddressColumn, SortRole, qlonglong(address) << 16 | m.port);
    item->setText(PortColumn, QString::number(m.port));
    item->setData(PortColumn, SortRole, m.port);
    item->setText(TypeColumn, m.typeText());
    item->setText(FirmwareColumn, m.firmware);
    // A negative node id shows as an empty cell but still sorts by its number.
    item->setText(NodeColumn, m.nodeId < 0 ? QString() : QString::number(m.nodeId));
    item->setData(NodeColumn, SortRole, m.nodeId);
    item->setText(NameColumn, m.deviceName);
    // The mode is stored as a number and its text is left to showMode, so a language change can
    // rewrite it.
    item->setData(ModeColumn, SortRole, m.deviceMode);
    showMode(item);
    m_results->addTopLevelItem(item);
    updateButtons();
}

void ScanDialog::progress(int done, int total)
{
    // qMax keeps a total of 0 from making a 0..0 range, which QProgressBar draws as a busy
    // indicator.
    m_progress->setMaximum(qMax(1, total));
    m_progress->setValue(done);
    describe();
}

void ScanDialog::finished(bool cancelled)
{
    // Kept so describe can tell a stopped search from a finished one.
    m_stopped = cancelled;
    describe();
    // The first row stands ready for Enter once the rows stop moving.
    if (!m_results->currentItem() && m_results->topLevelItemCount() > 0)
        m_results->setCurrentItem(m_results->topLevelItem(0));
    // Read before updateButtons, which may disable the button and so move the focus.
    const bool hadFocus = m_start->hasFocus();
    updateButtons();
    // Focus moves to the rows only from the Search/Stop button, so Enter then picks the first row;
    // focus elsewhere is left alone.
    if (m_results->topLevelItemCount() > 0 && hadFocus)
        m_results->setFocus();
}

// The state of the search in words, under the range unless the range is wrong.
void ScanDialog::describe()
{
    const int found = m_results->topLevelItemCount();
    // Running takes precedence, then stopped, then whether anything was found; the counts come
    // from the scanner, the found number from the rows.
    if (isSearching())
        m_statusText = tr("Searched %1 of %2 addresses on port %3, modules found: %4.")
                           .arg(m_scanner->done())
                           .arg(m_scanner->total())
                           .arg(port())
                           .arg(found);
    else if (m_stopped)
        m_statusText = tr("Stopped after %1 of %2 addresses, modules found: %3.")
                           .arg(m_scanner->done())
                           .arg(m_scanner->total())
                           .arg(found);
    else if (found == 0)
        m_statusText = tr("No module answered on port %1 at the %2 addresses searched.")
                           .arg(port())
                           .arg(m_scanner->total());
    else
        m_statusText = tr("Modules found: %1 at %2 addresses. Choose one with the arrow keys and Enter.")
                           .arg(found)
                           .arg(m_scanner->total());
    // The text is kept even while a range problem hides it; rangeChanged shows it once the range
    // is fixed.
    if (m_problem.isEmpty())
        m_status->setText(m_statusText);
}

void ScanDialog::showMode(QTreeWidgetItem* item)
{
    // A result that carries only the mode lets modeText and inWorkMode serve a row already in the
    // tree.
    ModuleScanResult m;
    m.deviceMode = item->data(ModeColumn, SortRole).toInt();
    item->setText(ModeColumn, m.modeText());
    item->setToolTip(ModeColumn, m.inWorkMode() ? QString()
                                                : tr("The module is not in work mode: a connection to it is "
                                                     "refused until it is back in work mode."));
}

void ScanDialog::updateButtons()
{
    const bool searching = isSearching();
    m_start->setText(searching ? tr("S&top") : tr("&Search"));
    // Stop stays enabled throughout a search; Search needs a range without a problem.
    m_start->setEnabled(searching || m_problem.isEmpty());
    // Range and port are locked during a search, so the port in the status text is the one being
    // searched.
    m_range->setEnabled(!searching);
    m_port->setEnabled(!searching);
    m_connect->setEnabled(m_results->currentItem() != nullptr);
}

void ScanDialog::choose(QTreeWidgetItem* item)
{
    if (!item)
        return;
    // Made current first because selectedAddress and selectedPort read the current row after
    // accept, also when the item came from activation.
    m_results->setCurrentItem(item);
    m_scanner->cancel();
    accept();
}

void ScanDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

void ScanDialog::retranslateUi()
{
    setWindowTitle(tr("Search Network"));
    m_rangeLabel->setText(tr("&Addresses"));
    m_range->lineEdit()->setPlaceholderText(tr("e.g. 192.168.0.0/24 or 192.168.0.1-254"));
    m_portLabel->setText(tr("&Port"));
    m_connect->setText(tr("&Connect"));
    m_buttons->button(QDialogButtonBox::Close)->setText(tr("Close"));
    m_results->setHeaderLabels({tr("Address"), tr("Port"), tr("Type"), tr("Firmware"), tr("Node id"),
                                tr("Device name"), tr("Mode")});
    updateButtons();
    // Mode texts are rebuilt from the stored numbers, since they were translated when set.
    for (int i = 0; i < m_results->topLevelItemCount(); ++i)
        showMode(m_results->topLevelItem(i));
    // Before any search describe would report that no module answered, so it waits for a first
    // search.
    if (m_searched)
        describe();
}
