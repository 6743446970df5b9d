/*
 * Turns a settings image into a table of relays and then keeps its lamps current. setSettings
 * empties the table and, through appendRow, adds one row for each relay whose event record is
 * marked listed, in relay order; each row holds a number cell and four lamp widgets.
 * updateRelayState then sets every row's lamps from one 32-bit status word, which holds one byte
 * per lamp column and one bit per relay. retranslateUi sets the header texts and column widths,
 * both at construction and on every language change.
 */
#include "relaystateview.h"

#include "eventrecord.h"
#include "meascondledindicator.h"
#include "tablefit.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Per lamp column: the first status bit of its relay group and the colour a set bit shows.
struct LampBit
{
    // Bit offset of this column's byte in the status word; relay r's bit is shift + r, so the
    // fault bit of relay 3 is bit 19.
    int shift;
    int litState;
};

// Listed in the order ColEnabled..ColLogic, so entry c belongs to column ColEnabled + c, as in
// Row::lamps.
const LampBit kLampBits[] = {
    {24, MeasCondLedIndicator::Green}, // enabled
    {16, MeasCondLedIndicator::Red},   // fault
    {8, MeasCondLedIndicator::Green},  // physical state
    {0, MeasCondLedIndicator::Green},  // logic state
};

} // namespace

RelayStateView::RelayStateView(QWidget* parent, const QString& title)
    : QGroupBox(parent), m_title(title), m_table(new QTableWidget(this))
{
    resize(400, 300);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_table);
    m_table->setColumnCount(ColumnCount);
    // Tab leaves the table for the next one; the arrow keys move between cells.
    m_table->setTabKeyNavigation(false);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->horizontalHeader()->setDefaultSectionSize(40);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->hide();
    for (int c = 0; c < ColumnCount; ++c)
        m_table->setHorizontalHeaderItem(c, new QTableWidgetItem);
    retranslateUi();
}

MeasCondLedIndicator* RelayStateView::lamp(int row, Column column) const
{
    // Returns null for a row past the table and for ColNumber, which holds text rather than a
    // lamp.
    if (row < 0 || row >= int(m_rows.size()) || column < ColEnabled || column > ColLogic)
        return nullptr;
    return m_rows[row].lamps[column - ColEnabled];
}

void RelayStateView::retranslateUi()
{
    // The texts follow the order of the Column enum.
    const QString texts[ColumnCount] = {tr("№"), tr("En"), tr("Fault"), tr("PhysState"), tr("LogicState")};
    for (int c = 0; c < ColumnCount; ++c)
        m_table->horizontalHeaderItem(c)->setText(texts[c]);
    for (int c = ColNumber; c < ColLogic; ++c) // the last column stretches
        fitColumn(m_table, c, 40, QStringLiteral("8"));
    setTitle(m_title);
}

void RelayStateView::changeEvent(QEvent* event)
{
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

bool RelayStateView::setSettings(QSharedPointer<t_dral_settings> settings)
{
    // Removing the rows also removes their cell widgets, so m_rows is cleared at the same time to
    // drop the lamp pointers it holds.
    m_table->setRowCount(0);
    m_rows.clear();
    m_table->hide();
    // A null image leaves the table empty, and the method returns false.
    if (settings) {
        for (int r = 0; r < RelayCount; ++r) {
            const quint8 status = settings->bytes[EventRecord::at(r) + EventRecord::Status];
            // Every bit of StatusListed must be set; a status byte with only some of them does not
            // list the relay.
            if ((status & EventRecord::StatusListed) == EventRecord::StatusListed)
                appendRow(r);
        }
    }
    m_table->show();
    fitGroupHeight(this, m_table); // a hidden table takes no room in the layout
    return !m_rows.empty();
}

void RelayStateView::appendRow(int relay)
{
    Row row;
    row.relay = relay;
    // The new row goes at the end, so table row r matches m_rows[r].
    const int r = m_table->rowCount();
    m_table->setRowCount(r + 1);
    auto* number = new QTableWidgetItem(QString::number(relay + 1));
    number->setTextAlignment(Qt::AlignCenter);
    m_table->setItem(r, ColNumber, number);
    for (int c = ColEnabled; c <= ColLogic; ++c) {
        // Created without a parent; setCellWidget hands the lamp to the table.
        auto* lamp = new MeasCondLedIndicator;
        m_table->setCellWidget(r, c, lamp);
        row.lamps[c - ColEnabled] = lamp;
    }
    m_rows.push_back(row);
}

void RelayStateView::updateRelayState(uint relay_status)
{
    for (const Row& row : m_rows) {
        // One pass per lamp column. For example, status bit 26 turns on the enabled lamp of relay
        // 2, but only if relay 2 has a row; bits of relays that are not listed are ignored.
        for (int c = 0; c < 4; ++c) {
            const bool set = relay_status & (1u << (kLampBits[c].shift + row.relay));
            // A clear bit turns the lamp off. A set bit shows the column's colour, which is red
            // for fault and green for the others.
            row.lamps[c]->setState(set ? kLampBits[c].litState : MeasCondLedIndicator::Off);
        }
    }
}
