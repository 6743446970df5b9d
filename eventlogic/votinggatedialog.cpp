/*
 * Collects k, n and up to MaxConditions condition rows for a voting gate and shows what the gate
 * would take against the limit one event stores. Every field change runs update. update caps k at
 * n, enables only the first n rows, rebuilds the conditions, then sets the message, its colour and
 * the OK button from VotingGate's validity and cost. Channel and measurement appear 1-based in the
 * spin boxes and are stored 0-based.
 */
#include "votinggatedialog.h"

#include "eventrecord.h"
#include "logicelementrecord.h"
#include "logictext.h"
#include "votinggate.h"
#include "wholespinbox.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

VotingGateDialog::VotingGateDialog(const QVector<LogicElement>& suggested, QWidget* parent)
    : QDialog(parent), m_k(new WholeSpinBox(this)), m_n(new WholeSpinBox(this)), m_cost(new QLabel(this)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setObjectName(QStringLiteral("VotingGateDialog"));
    setWindowTitle(tr("Insert k of n"));
    auto* form = new QFormLayout;
    m_k->setObjectName(QStringLiteral("kSpin"));
    m_n->setObjectName(QStringLiteral("nSpin"));
    // n has a floor of 2 and k of 1; update then lowers k's maximum to the current n.
    m_n->setRange(2, MaxConditions);
    m_k->setRange(1, MaxConditions);
    form->addRow(tr("Trip when at least"), m_k);
    form->addRow(tr("of the conditions"), m_n);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Source"), this), 0, 1);
    grid->addWidget(new QLabel(tr("Channel"), this), 0, 2);
    grid->addWidget(new QLabel(tr("Measurement"), this), 0, 3);
    grid->addWidget(new QLabel(tr("Condition"), this), 0, 4);
    for (int r = 0; r < MaxConditions; ++r) {
        // All rows are built, even past n. Rows beyond n are only disabled, so their values come
        // back when n grows again.
        Row row{new QComboBox(this), new WholeSpinBox(this), new WholeSpinBox(this), new QComboBox(this)};
        row.source->addItem(tr("Self"), LogicElementRecord::SourceSelf);
        for (int id = 1; id <= LogicElement::MaxNodeId; ++id)
            row.source->addItem(tr("Node %1").arg(id), id);
        row.channel->setRange(1, LogicElement::ChannelCount);
        row.measurement->setRange(1, LogicElement::MeasurementCount);
        for (int code = LOGIC_ELEMENT_FAILURE; code <= LOGIC_ELEMENT_CHANGE_THRESHOLD; ++code)
            row.kind->addItem(LogicText::conditionKind(quint8(code)), code);
        // Starts on the danger kind; the index holds because the kinds were added in code order
        // from LOGIC_ELEMENT_FAILURE.
        row.kind->setCurrentIndex(LOGIC_ELEMENT_DANGER - LOGIC_ELEMENT_FAILURE);
        grid->addWidget(new QLabel(QString(QChar('A' + r)), this), r + 1, 0);
        grid->addWidget(row.source, r + 1, 1);
        grid->addWidget(row.channel, r + 1, 2);
        grid->addWidget(row.measurement, r + 1, 3);
        grid->addWidget(row.kind, r + 1, 4);
        connect(row.source, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &VotingGateDialog::update);
        connect(row.kind, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &VotingGateDialog::update);
        connect(row.channel, QOverload<int>::of(&QSpinBox::valueChanged), this, &VotingGateDialog::update);
        connect(row.measurement, QOverload<int>::of(&QSpinBox::valueChanged), this,
                &VotingGateDialog::update);
        // The row is in m_rows before its defaults are set, so the update runs those value changes
        // trigger already see it.
        m_rows.append(row);
        // Distinct defaults: one channel after another.
        row.channel->setValue(r % LogicElement::ChannelCount + 1);
        // Row r takes channel r mod ChannelCount + 1 and measurement r / ChannelCount + 1; were
        // ChannelCount 4, row 5 would get channel 2, measurement 2.
        row.measurement->setValue(r / LogicElement::ChannelCount + 1);
    }
    // Suggestions beyond MaxConditions are ignored; setCondition also skips any that are not
    // conditions.
    for (int r = 0; r < suggested.size() && r < MaxConditions; ++r)
        setCondition(r, suggested[r]);
    m_cost->setObjectName(QStringLiteral("costLabel"));
    m_cost->setWordWrap(true);
    connect(m_k, QOverload<int>::of(&QSpinBox::valueChanged), this, &VotingGateDialog::update);
    connect(m_n, QOverload<int>::of(&QSpinBox::valueChanged), this, &VotingGateDialog::update);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(grid);
    layout->addWidget(m_cost);
    layout->addWidget(m_buttons);
    // n is set before k, so k's maximum already follows n. The explicit update covers the case
    // where neither setValue changes a value and so neither emits.
    m_n->setValue(3);
    m_k->setValue(2);
    update();
    // Tab goes as the dialog reads: the counts, the conditions row by row, then the buttons
    // (made first of all, they would come right after the counts).
    QWidget* previous = m_n;
    for (const Row& row : qAsConst(m_rows))
        for (QWidget* field : {static_cast<QWidget*>(row.source), static_cast<QWidget*>(row.channel),
                               static_cast<QWidget*>(row.measurement), static_cast<QWidget*>(row.kind)}) {
            setTabOrder(previous, field);
            previous = field;
        }
    setTabOrder(previous, m_buttons);
}

int VotingGateDialog::k() const
{
    return m_k->value();
}

int VotingGateDialog::n() const
{
    return m_n->value();
}

void VotingGateDialog::setK(int k)
{
    m_k->setValue(k);
}

void VotingGateDialog::setN(int n)
{
    m_n->setValue(n);
}

void VotingGateDialog::setCondition(int row, const LogicElement& c)
{
    if (row < 0 || row >= m_rows.size() || !c.isCondition())
        return;
    const Row& r = m_rows[row];
    // findData returns -1 for an unknown source or kind, and qMax then falls back to the first
    // item.
    r.source->setCurrentIndex(qMax(0, r.source->findData(int(c.source))));
    // Stored channel and measurement are 0-based; the spin boxes show them 1-based.
    r.channel->setValue(c.channel + 1);
    r.measurement->setValue(c.measurement + 1);
    r.kind->setCurrentIndex(qMax(0, r.kind->findData(int(c.code))));
}

QVector<LogicElement> VotingGateDialog::conditions() const
{
    QVector<LogicElement> out;
    // Only the first n rows count, each turned back into a 0-based condition.
    for (int r = 0; r < n() && r < m_rows.size(); ++r) {
        const Row& row = m_rows[r];
        out.append(LogicElement::condition(
            quint8(row.kind->currentData().toInt()), quint8(row.channel->value() - 1),
            quint8(row.measurement->value() - 1), quint8(row.source->currentData().toInt())));
    }
    return out;
}

int VotingGateDialog::cost() const
{
    // Validity depends on the rows' conditions, the count only on k and n.
    return VotingGate::isValid(k(), conditions()) ? VotingGate::cost(k(), n()) : 0;
}

bool VotingGateDialog::canInsert() const
{
    const int c = cost();
    // A cost of 0 marks an invalid choice; above EventRecord::MaxLogicCount the gate does not fit
    // in an event.
    return c > 0 && c <= EventRecord::MaxLogicCount;
}

void VotingGateDialog::update()
{
    m_k->setMaximum(n());
    for (int r = 0; r < m_rows.size(); ++r) {
        const bool on = r < n();
        m_rows[r].source->setEnabled(on);
        m_rows[r].channel->setEnabled(on);
        m_rows[r].measurement->setEnabled(on);
        m_rows[r].kind->setEnabled(on);
    }
    const int limit = EventRecord::MaxLogicCount;
    QString text;
    // Validity is checked first, so equal conditions among the active rows give the difference
    // message whatever the cost.
    if (!VotingGate::isValid(k(), conditions()))
        text = tr("The conditions must differ from each other.");
    else if (cost() > limit)
        text = tr("%1 of %2 takes %3 logic elements, more than the limit of %4.")
                   .arg(k())
                   .arg(n())
                   .arg(cost())
                   .arg(limit);
    else
        text = tr("%1 of %2 takes %3 of %4 logic elements.").arg(k()).arg(n()).arg(cost()).arg(limit);
    m_cost->setText(text);
    // The red bold text and the OK button both follow canInsert, so OK is enabled only for a valid
    // gate within the limit.
    m_cost->setStyleSheet(canInsert() ? QString()
                                      : QStringLiteral("QLabel { color: #B00000; font-weight: bold; }"));
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(canInsert());
}
