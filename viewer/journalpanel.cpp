/*
 * Shows the journal as a dock with filter controls above a read-only table and a status line
 * below. Every filter change, every write while the panel is visible, becoming visible, the
 * journal becoming ready and a language change all end in reload, which reruns the query through
 * the panel's own read-only SQLite connection. That connection exists only after journalReady
 * received a path, so reload and exportTo do nothing before then. The combo indexes are laid out
 * to match JournalFilter's encoding: the node index is the node id and the kind index minus one is
 * the Kind.
 */
#include "journalpanel.h"

#include "journal.h"
#include "journalstore.h"
#include "measurementtype.h"

#include <QAction>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

// The object address in the connection name gives each panel a distinct name, apart from the
// store's own "journal-" connection.
JournalPanel::JournalPanel(Journal* journal, QWidget* parent)
    : QDockWidget(parent), m_journal(journal),
      m_connection(QStringLiteral("journal-view-%1").arg(quintptr(this))), m_node(new QComboBox),
      m_kind(new QComboBox), m_from(new QDateTimeEdit), m_to(new QDateTimeEdit), m_text(new QLineEdit),
      m_export(new QPushButton), m_status(new QLabel), m_table(new QTableWidget)
{
    setObjectName(QStringLiteral("journalDock"));
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    auto* filters = new QHBoxLayout;
    for (QDateTimeEdit* edit : {m_from, m_to}) {
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    // The wide default range leaves the time filter effectively open until the user narrows it.
    m_from->setDateTime(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    m_to->setDateTime(QDateTime(QDate(2100, 1, 1), QTime(0, 0)));
    m_text->setClearButtonEnabled(true);
    for (QWidget* w :
         {static_cast<QWidget*>(m_node), static_cast<QWidget*>(m_kind), static_cast<QWidget*>(m_from),
          static_cast<QWidget*>(m_to), static_cast<QWidget*>(m_text), static_cast<QWidget*>(m_export)})
        filters->addWidget(w);
    layout->addLayout(filters);
    m_table->setColumnCount(7);
    // Tab leaves the table for the next field; the arrow keys move between cells.
    m_table->setTabKeyNavigation(false);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    // Sized from the widest timestamp the column shows, plus padding, so it is not cut off.
    m_table->setColumnWidth(
        0, m_table->fontMetrics().horizontalAdvance(QStringLiteral("2099-12-31 23:59:59.999")) + 16);
    m_table->setColumnWidth(
        2, m_table->fontMetrics().horizontalAdvance(QStringLiteral("Relay physical state")) + 16);
    m_text->setMinimumWidth(m_text->fontMetrics().horizontalAdvance(QStringLiteral("relay fault")) + 24);
    m_node->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_kind->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    layout->addWidget(m_table);
    m_status->setWordWrap(true);
    m_status->setObjectName(QStringLiteral("journalStatus"));
    layout->addWidget(m_status);
    setWidget(body);
    // Fills the combos and labels before the signals below are connected, so filling them triggers
    // no reload.
    retranslateUi();

    // The filter controls carry no apply button: each edit reloads the table at once.
    connect(m_node, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &JournalPanel::reload);
    connect(m_kind, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &JournalPanel::reload);
    connect(m_from, &QDateTimeEdit::dateTimeChanged, this, &JournalPanel::reload);
    connect(m_to, &QDateTimeEdit::dateTimeChanged, this, &JournalPanel::reload);
    connect(m_text, &QLineEdit::textChanged, this, &JournalPanel::reload);
    connect(m_export, &QPushButton::clicked, this, &JournalPanel::exportCsv);
    connect(m_journal, &Journal::ready, this, &JournalPanel::journalReady);
    connect(m_journal, &Journal::writeStatusChanged, this, &JournalPanel::showStatus);
    // New rows are shown while the panel is open; a hidden panel costs nothing.
    connect(m_journal, &Journal::written, this, [this] {
        if (isVisible())
            reload();
    });
    connect(this, &QDockWidget::visibilityChanged, this, [this](bool shown) {
        if (shown)
            reload();
    });
    // A journal that became ready before this panel existed has already emitted ready, so the
    // handler is called directly.
    if (m_journal->isReady())
        journalReady(m_journal->path(), m_journal->problem());
}

JournalPanel::~JournalPanel()
{
    // Closes and removes the connection by its name; nothing happens if journalReady never created
    // it.
    if (QSqlDatabase::contains(m_connection)) {
        QSqlDatabase::database(m_connection, false).close();
        QSqlDatabase::removeDatabase(m_connection);
    }
}

void JournalPanel::journalReady(const QString& path, const QString& problem)
{
    if (!path.isEmpty()) {
        // A second ready, such as after the store moved to a fresh file, reuses the existing
        // connection; it is closed first so the new name and options take effect on open.
        QSqlDatabase db = QSqlDatabase::contains(m_connection)
                              ? QSqlDatabase::database(m_connection, false)
                              : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        db.close();
        db.setDatabaseName(path);
        // Read-only, so the viewer's queries cannot write to the file the store writes.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        db.open();
    }
    // The problem is not used from the signal; showStatus reads it from the journal itself.
    Q_UNUSED(problem)
    showStatus();
    reload();
}

void JournalPanel::showStatus()
{
    QStringList lines;
    // The journal's open problem comes first, the write status second; empty lines are skipped and
    // the label is hidden when both are empty.
    for (const QString& line : {m_journal->problem(), m_journal->writeStatus()})
        if (!line.isEmpty())
            lines << line;
    m_status->setText(lines.join(QLatin1Char('\n')));
    m_status->setVisible(!lines.isEmpty());
}

JournalFilter JournalPanel::filter() const
{
    JournalFilter f;
    // Index 0 is "All nodes", which is node 0 = all; the ids 1..32 follow in order, so index n is
    // node n.
    f.node = m_node->currentIndex();
    // Index 0 is "All kinds", giving -1 = all; the kinds follow in enum order.
    f.kind = m_kind->currentIndex() - 1;
    f.fromMs = m_from->dateTime().toMSecsSinceEpoch();
    f.toMs = m_to->dateTime().toMSecsSinceEpoch();
    f.text = m_text->text().trimmed();
    // The words as the table shows them, in the language shown.
    f.shownKind = &JournalPanel::kindText;
    f.shownState = &JournalPanel::stateText;
    return f;
}

QString JournalPanel::kindText(int kind)
{
    switch (kind) {
    case JournalEntry::Node:
        return tr("Node");
    case JournalEntry::Channel:
        return tr("Channel");
    case JournalEntry::Failure:
        return tr("Failure");
    case JournalEntry::Alert:
        return tr("Alert");
    case JournalEntry::Danger:
        return tr("Danger");
    case JournalEntry::RelayEnabled:
        return tr("Relay enabled");
    case JournalEntry::RelayFault:
        return tr("Relay fault");
    case JournalEntry::RelayPhysical:
        return tr("Relay physical state");
    case JournalEntry::RelayLogic:
        return tr("Relay logic state");
    case JournalEntry::Acknowledge:
        return tr("Acknowledged");
    case JournalEntry::Session:
        return tr("Journal");
    default:
        return QString();
    }
}

QString JournalPanel::stateText(int kind, int state)
{
    if (state == JournalEntry::Unknown)
        return tr("unknown");
    switch (kind) {
    case JournalEntry::Node:
        return state ? tr("sending") : tr("silent");
    case JournalEntry::Channel:
        switch (state) {
        case 0:
            return tr("valid data");
        case 2:
            return tr("short circuit");
        case 3:
            return tr("open circuit");
        default:
            return tr("no valid data");
        }
    case JournalEntry::Failure:
    case JournalEntry::Alert:
    case JournalEntry::Danger:
        // The table says yes and no where the export says true and false; the filter matches
        // either.
        return state == 1 ? tr("yes") : state == 0 ? tr("no") : tr("undetermined");
    case JournalEntry::Acknowledge:
        return tr("alarms: %1").arg(state);
    case JournalEntry::Session:
        return state == JournalEntry::Running  ? tr("running")
               : state == JournalEntry::Closed ? tr("closed")
                                               : tr("ended without closing");
    default:
        return state ? tr("on") : tr("off");
    }
}

void JournalPanel::reload()
{
    // Cleared first, so the table stays empty when no connection exists yet.
    m_table->setRowCount(0);
    if (!QSqlDatabase::contains(m_connection))
        return;
    const QVector<JournalEntry> rows =
        JournalStore::query(QSqlDatabase::database(m_connection, false), filter(), ShownRows);
    // Repaints are held off while up to ShownRows rows of items are created.
    m_table->setUpdatesEnabled(false);
    m_table->setRowCount(rows.size());
    const QLocale locale;
    for (int r = 0; r < rows.size(); ++r) {
        const JournalEntry& e = rows[r];
        QString value;
        // NaN, meaning no value, and any infinite value leave the cell blank.
        if (std::isfinite(e.value)) {
            // Six significant digits in the user's locale: 12.3456789 shows as 12.3457 with a dot
            // decimal separator.
            value = locale.toString(e.value, 'g', 6);
            const QString unit = MeasurementType::unit(e.type);
            if (!unit.isEmpty())
                value += QLatin1Char(' ') + unit;
        }
        const QStringList cells{
            QDateTime::fromMSecsSinceEpoch(e.timeMs).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")),
            e.node > 0 ? QString::number(e.node) : QString(),
            kindText(e.kind),
            e.subject(),
            stateText(e.kind, e.oldState),
            e.kind == JournalEntry::Acknowledge ? tr("acknowledged by %1").arg(e.user)
                                                : stateText(e.kind, e.newState),
            value};
        for (int c = 0; c < cells.size(); ++c)
            m_table->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    m_table->setUpdatesEnabled(true);
}

bool JournalPanel::exportTo(const QString& fileName)
{
    // False without a connection, when the file cannot be opened for writing, or when the export
    // or the final flush fails.
    if (!QSqlDatabase::contains(m_connection))
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return JournalStore::exportCsv(QSqlDatabase::database(m_connection, false), filter(), file) &&
           file.flush();
}

void JournalPanel::exportCsv()
{
    const QString name =
        QFileDialog::getSaveFileName(this, tr("Export journal"), QString(), tr("CSV files (*.csv)"));
    // An empty name means the dialog was cancelled, which gives no warning.
    if (!name.isEmpty() && !exportTo(name))
        QMessageBox::warning(this, tr("Export journal"), tr("Cannot write %1.").arg(name));
}

void JournalPanel::retranslateUi()
{
    setWindowTitle(tr("Journal"));
    // The View menu's entry: the title with a mnemonic, set after the title sets it plain.
    toggleViewAction()->setText(tr("&Journal"));
    // The selections are kept across refilling; qMax turns the -1 of the still-empty combos on the
    // first call into 0.
    const int node = qMax(0, m_node->currentIndex());
    const int kind = qMax(0, m_kind->currentIndex());
    // The blockers stop clearing and refilling from reloading with passing indexes; changeEvent
    // reloads afterwards.
    const QSignalBlocker b1(m_node);
    const QSignalBlocker b2(m_kind);
    m_node->clear();
    m_node->addItem(tr("All nodes"));
    for (int id = 1; id <= 32; ++id)
        m_node->addItem(tr("Node %1").arg(id));
    m_node->setCurrentIndex(node);
    m_kind->clear();
    m_kind->addItem(tr("All kinds"));
    // Added in enum order, so that filter()'s index-minus-one gives the Kind.
    for (int k = 0; k < JournalEntry::KindCount; ++k)
        m_kind->addItem(kindText(k));
    m_kind->setCurrentIndex(kind);
    m_from->setToolTip(tr("From"));
    m_to->setToolTip(tr("To"));
    m_text->setPlaceholderText(tr("Text"));
    m_export->setText(tr("Export CSV..."));
    m_table->setHorizontalHeaderLabels(
        {tr("Time"), tr("Node"), tr("Kind"), tr("Where"), tr("Old state"), tr("New state"), tr("Value")});
}

void JournalPanel::changeEvent(QEvent* event)
{
    QDockWidget::changeEvent(event);
    // The table cells hold translated words, so besides the labels the status and the rows are
    // rebuilt too.
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        showStatus();
        reload();
    }
}
