/*
 * Shows a settings comparison in a sortable, filterable table. A QSortFilterProxyModel sits
 * between the CompareModel and the view, so every view index must be mapped back to a model row
 * before use. setComparison loads the rows and counts, and setSubject sets the heading. askToWrite
 * turns the Close box into Write and Cancel for a confirmation, while setTakeEnabled shows a
 * button that emits takeRequested with the selected rows SettingTransfer can take. The take
 * button's state follows selection changes and model resets, and retranslate sets every text again
 * on a language change.
 */
#include "comparedialog.h"

#include "comparemodel.h"
#include "settingtransfer.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kInitialWidth = 900;
constexpr int kInitialHeight = 500;
// This is the widest, in pixels, that either value column may start at after sizing to its
// contents.
constexpr int kMaxValueWidth = 240;
} // namespace

CompareDialog::CompareDialog(QWidget* parent)
    : QDialog(parent), m_model(new CompareModel(this)), m_proxy(new QSortFilterProxyModel(this)),
      m_subject(new QLabel(this)), m_summary(new QLabel(this)), m_filter(new QLineEdit(this)),
      m_view(new QTableView(this)), m_take(new QPushButton(this)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Close, this))
{
    setObjectName(QStringLiteral("compareDialog"));
    m_subject->setObjectName(QStringLiteral("compareSubject"));
    m_subject->setWordWrap(true);
    m_summary->setObjectName(QStringLiteral("compareSummary"));
    m_filter->setObjectName(QStringLiteral("compareFilter"));
    m_filter->setClearButtonEnabled(true);
    m_view->setObjectName(QStringLiteral("compareView"));
    m_take->setObjectName(QStringLiteral("takeButton"));

    m_proxy->setSourceModel(m_model);
    // A key column of -1 matches the filter against every column, so a page name, a setting or a
    // value all narrow the rows.
    m_proxy->setFilterKeyColumn(-1);
    m_proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    // Sorting compares text by the locale's rules rather than by character codes.
    m_proxy->setSortLocaleAware(true);
    m_view->setModel(m_proxy);
    m_view->setSortingEnabled(true);
    // Tab leaves the table for the next field; the arrow keys move between cells.
    m_view->setTabKeyNavigation(false);
    m_view->sortByColumn(-1, Qt::AscendingOrder); // the engine's order until the user sorts
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The table is read only: values change only through the take button.
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setWordWrap(false);
    m_view->horizontalHeader()->setStretchLastSection(true);
    m_view->verticalHeader()->hide();

    // Enter in the filter or the table must not take values: Close is the default.
    m_buttons->addButton(m_take, QDialogButtonBox::ActionRole);
    m_take->setAutoDefault(false);
    m_buttons->button(QDialogButtonBox::Close)->setDefault(true);
    // The take button stays hidden and disabled until setTakeEnabled(true).
    m_take->setVisible(false);
    m_take->setEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_subject);
    layout->addWidget(m_summary);
    layout->addWidget(m_filter);
    layout->addWidget(m_view);
    layout->addWidget(m_buttons);

    // Fixed-string filtering matches the typed text literally, so characters such as '.' or '*'
    // have no special meaning.
    connect(m_filter, &QLineEdit::textChanged, m_proxy, &QSortFilterProxyModel::setFilterFixedString);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CompareDialog::updateTakeButton);
    // A model reset clears the selection without emitting selectionChanged, so the button is
    // checked again here as well.
    connect(m_proxy, &QAbstractItemModel::modelReset, this, &CompareDialog::updateTakeButton);
    // The row the keys are on is the row a take takes: the focus arriving in the list selects it.
    m_view->installEventFilter(this);
    connect(m_take, &QPushButton::clicked, this, [this] {
        const QVector<SettingDifference> chosen = selectedDifferences();
        // Selected rows that SettingTransfer cannot take are dropped, so a selection made only of
        // such rows emits nothing.
        if (!chosen.isEmpty())
            emit takeRequested(chosen);
    });

    // The Find shortcut jumps to the filter and selects its text, so the next keystrokes replace
    // the old filter.
    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, [this] {
        m_filter->setFocus();
        m_filter->selectAll();
    });

    resize(kInitialWidth, kInitialHeight);
    retranslate();
}

void CompareDialog::setComparison(const SettingsComparison& comparison, const QString& mineName,
                                  const QString& otherName)
{
    m_changed = comparison.changed();
    m_unchanged = comparison.unchanged();
    m_model->setSideNames(mineName, otherName);
    m_model->setComparison(comparison);
    // Columns are sized to their contents first and then capped, so a short value keeps its
    // natural width.
    m_view->resizeColumnsToContents();
    // A long value (an event scheme) must not push the other side out of sight.
    for (int c : {CompareModel::MineColumn, CompareModel::OtherColumn})
        m_view->setColumnWidth(c, std::min(m_view->columnWidth(c), kMaxValueWidth));
    retranslate();
}

void CompareDialog::setSubject(const QString& subject)
{
    m_subject->setText(subject);
}

void CompareDialog::askToWrite(const QString& title)
{
    m_title = title;
    setObjectName(QStringLiteral("reviewDialog"));
    // Only the standard buttons are replaced; the take button, added with ActionRole, stays in the
    // box.
    m_buttons->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // UniqueConnection keeps a second call to askToWrite from connecting accept twice.
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept, Qt::UniqueConnection);
    QPushButton* cancel = m_buttons->button(QDialogButtonBox::Cancel);
    // With Cancel as the default, Enter rejects instead of writing.
    cancel->setDefault(true);
    cancel->setAutoDefault(true);
    m_buttons->button(QDialogButtonBox::Ok)->setAutoDefault(false);
    m_take->setVisible(m_takeEnabled); // the button box shows every button it lays out again
    retranslate();
}

QString CompareDialog::subjectText() const
{
    return m_subject->text();
}

void CompareDialog::setTakeEnabled(bool on)
{
    m_takeEnabled = on;
    m_take->setVisible(on);
    updateTakeButton();
}

QString CompareDialog::summaryText() const
{
    return m_summary->text();
}

QVector<SettingDifference> CompareDialog::selectedDifferences() const
{
    // selectedRows comes back in the order the rows were selected. Sorting by view row gives the
    // order shown: selecting row 5 and then row 2 yields 2, 5.
    QModelIndexList rows = m_view->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QVector<SettingDifference> out;
    for (const QModelIndex& index : rows) {
        // Sorting and filtering renumber the rows, so each view row is mapped back to its row in
        // the model.
        const SettingDifference& d = m_model->difference(m_proxy->mapToSource(index).row());
        if (SettingTransfer::canTake(d))
            out.append(d);
    }
    return out;
}

bool CompareDialog::eventFilter(QObject* watched, QEvent* event)
{
    // This acts only when focus enters a non-empty table with nothing selected; an existing
    // selection is kept.
    if (watched == m_view && event->type() == QEvent::FocusIn && m_proxy->rowCount() > 0 &&
        !m_view->selectionModel()->hasSelection()) {
        const QModelIndex current = m_view->currentIndex();
        // Without a current cell, the first row and column 0 are used.
        const int row = current.isValid() ? current.row() : 0;
        m_view->setCurrentIndex(m_proxy->index(row, current.isValid() ? current.column() : 0));
        m_view->selectRow(row);
    }
    return QDialog::eventFilter(watched, event);
}

void CompareDialog::updateTakeButton()
{
    // The whole selection is checked each time, so a selection of rows that cannot be taken leaves
    // the button disabled.
    m_take->setEnabled(m_takeEnabled && !selectedDifferences().isEmpty());
}

void CompareDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        // The model is told too, so its headers and cells are fetched again in the new language.
        m_model->retranslate();
    }
}

void CompareDialog::retranslate()
{
    // m_title is empty until askToWrite sets it.
    setWindowTitle(m_title.isEmpty() ? tr("Compare configurations") : m_title);
    // The Ok button exists only after askToWrite, so before that this step is skipped.
    if (QPushButton* write = m_buttons->button(QDialogButtonBox::Ok))
        write->setText(tr("&Write"));
    m_filter->setPlaceholderText(tr("Filter: page, item, setting or value"));
    m_take->setText(tr("&Take selected values"));
    m_take->setToolTip(tr("Set the selected settings of the edited configuration to the file's values"));
    // The counts come from the last setComparison; both read 0 before one is made.
    m_summary->setText(tr("Settings that differ: %1, equal: %2.").arg(m_changed).arg(m_unchanged));
}
