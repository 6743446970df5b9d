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
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kInitialWidth = 900;
constexpr int kInitialHeight = 500;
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
    m_proxy->setFilterKeyColumn(-1);
    m_proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_proxy->setSortLocaleAware(true);
    m_view->setModel(m_proxy);
    m_view->setSortingEnabled(true);
    m_view->sortByColumn(-1, Qt::AscendingOrder); // the engine's order until the user sorts
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setWordWrap(false);
    m_view->horizontalHeader()->setStretchLastSection(true);
    m_view->verticalHeader()->hide();

    m_buttons->addButton(m_take, QDialogButtonBox::ActionRole);
    m_take->setVisible(false);
    m_take->setEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_subject);
    layout->addWidget(m_summary);
    layout->addWidget(m_filter);
    layout->addWidget(m_view);
    layout->addWidget(m_buttons);

    connect(m_filter, &QLineEdit::textChanged, m_proxy, &QSortFilterProxyModel::setFilterFixedString);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CompareDialog::updateTakeButton);
    connect(m_proxy, &QAbstractItemModel::modelReset, this, &CompareDialog::updateTakeButton);
    connect(m_take, &QPushButton::clicked, this, [this] {
        const QVector<SettingDifference> chosen = selectedDifferences();
        if (!chosen.isEmpty())
            emit takeRequested(chosen);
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
    m_view->resizeColumnsToContents();
    retranslate();
}

void CompareDialog::setSubject(const QString& subject)
{
    m_subject->setText(subject);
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
    QModelIndexList rows = m_view->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QVector<SettingDifference> out;
    for (const QModelIndex& index : rows) {
        const SettingDifference& d = m_model->difference(m_proxy->mapToSource(index).row());
        if (SettingTransfer::canTake(d))
            out.append(d);
    }
    return out;
}

void CompareDialog::updateTakeButton()
{
    m_take->setEnabled(m_takeEnabled && !selectedDifferences().isEmpty());
}

void CompareDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        m_model->retranslate();
    }
}

void CompareDialog::retranslate()
{
    setWindowTitle(tr("Compare configurations"));
    m_filter->setPlaceholderText(tr("Filter: page, item, setting or value"));
    m_take->setText(tr("&Take selected values"));
    m_take->setToolTip(tr("Set the selected settings of the edited configuration to the file's values"));
    m_summary->setText(tr("Settings that differ: %1, equal: %2.").arg(m_changed).arg(m_unchanged));
}
