/*
 * Shows one relay's logic tree as a truth table computed by LogicEvaluator and LogicTruthTable:
 * every row when the table is full, otherwise only the minimal sets of conditions that trip the
 * relay. Inputs get letter headers, with the condition text in tooltips and a legend. The tree and
 * the condition names are kept, so csv() can rebuild the evaluator for export on demand.
 */
#include "truthtabledialog.h"

#include "logicevaluator.h"
#include "logictext.h"
#include "logictruthtable.h"
#include "whatifpanel.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TruthTableDialog::TruthTableDialog(std::unique_ptr<LogicNode> tree, const QString& relayName, QWidget* parent)
    : QDialog(parent), m_tree(std::move(tree)), m_relayName(relayName), m_info(new QLabel(this)),
      m_table(new QTableWidget(this)), m_export(new QPushButton(tr("Export CSV…"), this))
{
    setObjectName(QStringLiteral("TruthTableDialog"));
    setWindowTitle(tr("Truth table: %1").arg(relayName));
    const LogicEvaluator evaluator(m_tree.get());
    const LogicTruthTable truth(evaluator);
    const int n = evaluator.inputCount();
    QStringList headers;
    for (int i = 0; i < n; ++i) {
        m_names << LogicText::condition(evaluator.inputs()[i]);
        // One letter per input, counting up from A.
        headers << QString(QChar('A' + i));
    }
    headers << tr("Relay");
    m_table->setObjectName(QStringLiteral("truthTable"));
    m_table->setColumnCount(n + 1);
    m_table->setHorizontalHeaderLabels(headers);
    for (int i = 0; i < n; ++i)
        m_table->horizontalHeaderItem(i)->setToolTip(m_names[i]);
    // Tab leaves the table for the next field; the arrow keys move between cells.
    m_table->setTabKeyNavigation(false);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Input cells show 1 or 0. The result cell shows the value text in WhatIfPanel's colours, so
    // both views read alike.
    const auto cell = [](bool on, bool result) {
        const LogicEvaluator::Value v = on ? LogicEvaluator::True : LogicEvaluator::False;
        auto* item = new QTableWidgetItem(result ? WhatIfPanel::valueText(v) : QString(on ? "1" : "0"));
        item->setTextAlignment(Qt::AlignCenter);
        if (result) {
            item->setBackground(WhatIfPanel::background(v));
            item->setForeground(WhatIfPanel::foreground(v));
        }
        return item;
    };
    if (truth.isFull()) {
        m_info->setText(tr("Inputs: %1, rows: %2.").arg(n).arg(truth.rowCount()));
        m_table->setRowCount(truth.rowCount());
        for (int r = 0; r < truth.rowCount(); ++r) {
            for (int i = 0; i < n; ++i)
                m_table->setItem(r, i, cell(truth.input(r, i), false));
            m_table->setItem(r, n, cell(truth.result(r), true));
        }
    } else {
        // Each set is a bit mask over the inputs, with bit i standing for condition i; with three
        // inputs, 0b101 gives a row of 1, 0, 1 and a TRUE result.
        const QVector<quint64> sets = truth.minimalTripSets();
        m_info->setText(tr("Inputs: %1, too many for a table; the minimal sets of conditions that trip "
                           "the relay on their own are listed.")
                            .arg(n));
        m_table->setRowCount(sets.size());
        for (int r = 0; r < sets.size(); ++r) {
            for (int i = 0; i < n; ++i)
                m_table->setItem(r, i, cell((sets[r] >> i) & 1, false));
            m_table->setItem(r, n, cell(true, true));
        }
    }
    QStringList legend;
    for (int i = 0; i < n; ++i)
        legend << QStringLiteral("%1. %2").arg(QChar('A' + i)).arg(m_names[i]);
    auto* legendLabel = new QLabel(legend.join('\n'), this);
    legendLabel->setObjectName(QStringLiteral("legend"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    m_export->setObjectName(QStringLiteral("exportCsv"));
    buttons->addButton(m_export, QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_export, &QPushButton::clicked, this, &TruthTableDialog::onExport);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_info);
    layout->addWidget(legendLabel);
    layout->addWidget(m_table, 1);
    layout->addWidget(buttons);
    resize(520, 480);
}

TruthTableDialog::~TruthTableDialog() = default;

QString TruthTableDialog::csv() const
{
    // The evaluator is rebuilt from the kept tree on every call; nothing is read back from the
    // shown table.
    const LogicEvaluator evaluator(m_tree.get());
    return LogicTruthTable(evaluator).toCsv(m_names, m_relayName);
}

bool TruthTableDialog::exportTo(const QString& path)
{
    QFile file(path);
    // A failed open or a negative write count both end in the message box with QFile's error text.
    // Truncate drops any longer earlier content at that path.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(csv().toUtf8()) < 0) {
        QMessageBox::critical(this, tr("Export CSV"),
                              tr("Cannot write %1: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

void TruthTableDialog::onExport()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("Export CSV"), QString(),
                                                      tr("CSV files (*.csv);;All files (*)"));
    // An empty path means the save dialog was cancelled, so nothing is written.
    if (!path.isEmpty())
        exportTo(path);
}
