/*
 * Shows a node's channels in a table, with one row per configured measurement holding lamps,
 * values, full-scale bars and latched alarm text. setSettings builds the rows from a settings
 * image. States then arrive either as whole status datagrams through setChannels or as single
 * channel states through setChState, and alarms come from an AlarmBoard through showAlarms. While
 * the view is scrolled out of sight these inputs are only stored, and the viewport's next paint
 * applies them in eventFilter. Changed cells are collected in DirtyCells and repainted as one
 * region, and a single-shot timer per channel clears its rows when no state comes in time.
 */
#include "channelstateview.h"

#include "alarmboard.h"
#include "fsbardelegate.h"
#include "littleendian.h"
#include "meascondledindicator.h"
#include "measurementtype.h"
#include "settingslayout.h"
#include "statetextdelegate.h"
#include "statusdatagram.h"
#include "tablefit.h"

#include <QDateTime>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QRegion>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

#include <array>
#include <limits>

namespace {

QTableWidgetItem* newItem(Qt::Alignment alignment)
{
    auto* item = new QTableWidgetItem;
    item->setTextAlignment(int(alignment | Qt::AlignVCenter));
    return item;
}

} // namespace

// One table row for a measurement whose configured type is nonzero, kept in ChannelRow::meas in
// table order.
struct ChannelStateView::MeasRow
{
    int type = 0;
    int index = 0;
    int tableRow = 0;
    bool hasData = false;
    bool greyed = false; // the channel has no valid data: the values are not to be trusted
    // The level last stored in the FS item's LevelRole, compared so that the bar's colour is set
    // only when it changes.
    int fsLevel = FsBarDelegate::Normal;
    AlarmLatch alarm; // as shown
    bool first = false;
    // Forces the next showAlarms to write this row even when the latch compares equal, as a new
    // row's default latch would.
    bool alarmOutdated = true;
    QString unit; // translated
    double value = 0;
    // Compared with the next entry in showEntry to decide which texts to set again.
    Dral_ICPMeasPoller::MeasState shown; // the entry the texts show, while hasData
    bool outdated = true;                // the texts are to be made again, e.g. in another language
    QTableWidgetItem* number = nullptr;  // the items and lamps belong to the table
    QTableWidgetItem* valueItem = nullptr;
    QTableWidgetItem* fs = nullptr;
    QTableWidgetItem* base = nullptr;
    QTableWidgetItem* delta = nullptr;
    QTableWidgetItem* alarmItem = nullptr;
    MeasCondLedIndicator* alert = nullptr;
    MeasCondLedIndicator* danger = nullptr;
};

struct ChannelStateView::ChannelRow
{
    // Once placed, the lamp and time item belong to the table; before that they are deleted here.
    // The timer has no parent, so it is deleted in either case.
    ~ChannelRow()
    {
        if (!placed) {
            delete lamp;
            delete time;
        }
        delete timer;
    }

    std::vector<MeasRow> meas;
    int index = 0;
    // Starts as no valid data, so a new channel shows its lamp off and its rows greyed until a
    // state arrives.
    quint16 status = NoValidData;
    MeasCondLedIndicator* lamp = new MeasCondLedIndicator;
    QTableWidgetItem* time = newItem(Qt::AlignHCenter);
    QTimer* timer = new QTimer;
    // Set by addChannel; chStatusTimeout allows this much silence before the rows are cleared.
    int timeoutMs = 0;
    qint64 lastStateMs = 0;
    int shownSecond = -1; // of the day, in the time cell
    // The last state received while the view was scrolled out of sight, and the
    // second of the day it came; shown when the view is next painted.
    QSharedPointer<Dral_ICPMeasPoller::ChState> pending;
    int pendingSecond = -1;
    bool placed = false; // lamp and time item handed to the table
};

// The cells whose text changed in one refresh: per column, the rows they span.
struct ChannelStateView::DirtyCells
{
    DirtyCells()
    {
        first.fill(std::numeric_limits<int>::max());
        last.fill(-1);
    }
    // Widens the column's row range: marking rows 5 and then 2 leaves first 2 and last 5, while an
    // unmarked column keeps last at -1.
    void mark(int row, int column)
    {
        first[size_t(column)] = qMin(first[size_t(column)], row);
        last[size_t(column)] = qMax(last[size_t(column)], row);
    }
    std::array<int, ColumnCount> first;
    std::array<int, ColumnCount> last;
};

ChannelStateView::ChannelStateView(QWidget* parent, const QString& title)
    : QGroupBox(parent), m_title(title), m_table(new QTableWidget(this))
{
    m_clock.start();
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ChannelStateView"));
    resize(501, 152);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_table);
    m_table->setMinimumSize(420, 0);
    // Tab leaves the table for the next one; the arrow keys move between cells.
    m_table->setTabKeyNavigation(false);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setColumnCount(ColumnCount);
    QHeaderView* header = m_table->horizontalHeader();
    header->setMinimumSectionSize(30);
    header->setDefaultSectionSize(30);
    header->setStretchLastSection(true);
    m_table->verticalHeader()->hide();
    // Every column draws text through StateTextDelegate except the FS column, which draws from
    // FractionRole and LevelRole.
    m_table->setItemDelegate(new StateTextDelegate(m_table));
    m_table->setItemDelegateForColumn(ColFs, new FsBarDelegate(m_table));
    // The viewport's paint events are where stored states and alarms get applied; see eventFilter.
    m_table->viewport()->installEventFilter(this);
    // Enter on a row as a double click: the trend is there for the keyboard too.
    m_table->installEventFilter(this);
    connect(m_table, &QTableWidget::cellDoubleClicked, this, &ChannelStateView::activateRow);
    // Header items are made once here; retranslateUi only sets their texts and tips.
    for (int c = 0; c < ColumnCount; ++c)
        m_table->setHorizontalHeaderItem(c, new QTableWidgetItem);
    retranslateUi();
}

ChannelStateView::~ChannelStateView() = default;

MeasCondLedIndicator* ChannelStateView::channelLamp(int n) const
{
    // After setSettings, m_channels holds a row for every channel index, disabled ones too, so n
    // is the channel number; any other n gives null.
    return n >= 0 && n < int(m_channels.size()) ? m_channels[n]->lamp : nullptr;
}

QTimer* ChannelStateView::channelTimer(int n) const
{
    return n >= 0 && n < int(m_channels.size()) ? m_channels[n]->timer : nullptr;
}

// Sets every text that depends on the language (headers, units, type names, status tips, alarm
// texts), then refits the columns, whose sample texts depend on it too.
void ChannelStateView::retranslateUi()
{
    const QString legend =
        QStringLiteral("  %1\n  %2\n  %3").arg(tr("Green - False"), tr("Red - True"), tr("Off - Z"));
    const QString lampTip = QStringLiteral("%1:\n%2");
    const struct
    {
        int column;
        QString text;
        QString tip;
    } headers[] = {
        {ColNumber, tr("№"), tr("Channel number/Measurement number")},
        {ColTime, tr("Time"), QString()},
        {ColFailure, tr("F"), lampTip.arg(QStringLiteral("Failure"), legend)},
        {ColAlert, tr("A"), lampTip.arg(QStringLiteral("Alert"), legend)},
        {ColDanger, tr("D"), lampTip.arg(QStringLiteral("Danger"), legend)},
        {ColAlarm, tr("Alarm"), tr("Alarms kept until acknowledged")},
        {ColBase, tr("Base"), tr("Baseline value in full-scale percent")},
        {ColDelta, tr("Delta"), tr("Baseline deviation in full-scale percent")},
        {ColFs, tr("FS %"), tr("Full-scale percent")},
        {ColValue, tr("Value"), tr("Measurement value")},
    };
    for (const auto& h : headers) {
        QTableWidgetItem* item = m_table->horizontalHeaderItem(h.column);
        item->setText(h.text);
        item->setToolTip(h.tip);
    }
    for (auto& ch : m_channels) {
        // showTypeTexts also marks the rows outdated, so the next state rewrites their numbers in
        // the new locale.
        showTypeTexts(*ch);
        showChannelStatus(*ch);
        for (MeasRow& row : ch->meas)
            showAlarmText(row);
    }
    fitColumns();
    setTitle(m_title);
}

void ChannelStateView::changeEvent(QEvent* event)
{
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

void ChannelStateView::clearRows()
{
    // Emptying the table deletes the items and lamps it holds; the rows then delete only what was
    // never placed, and their timers.
    m_table->setRowCount(0);
    m_channels.clear();
}

bool ChannelStateView::setSettings(QSharedPointer<t_dral_settings> settings)
{
    // Hidden while the rows are rebuilt; null settings leave no rows and give false.
    m_table->hide();
    clearRows();
    quint16 mask = 0;
    if (settings) {
        const quint8* image = settings->data();
        m_scaledCode = LittleEndian::u16(image + ModbusRecord::Offset + ModbusRecord::ScaledCode);
        mask =
            LittleEndian::u16(image + AcquisitionRecord::Offset + AcquisitionRecord::ChannelEnableMask) & 0xF;
        // The count of enabled channels lengthens each channel's timeout; mask 0b0101 gives 2.
        const int enabled = qPopulationCount(mask);
        for (int n = 0; n < ChannelRecord::Count; ++n) {
            // Every channel number gets a ChannelRow, enabled or not, so m_channels[n] is always
            // channel n; disabled ones keep no rows.
            m_channels.push_back(std::make_unique<ChannelRow>());
            m_channels.back()->index = n;
            if (mask & (1u << n))
                addChannel(n, image, enabled);
        }
    }
    m_table->show();
    fitGroupHeight(this, m_table); // a hidden table takes no room in the layout
    // True when any channel is enabled, even if none of its measurements has a type.
    return mask != 0;
}

void ChannelStateView::addChannel(int n, const quint8* image, int enabledChannels)
{
    ChannelRow& ch = *m_channels[n];
    // The channel's rows start where the table ends; its time and lamp cells go in that first row.
    const int first = m_table->rowCount();
    for (int m = 0; m < MeasurementRecord::Count; ++m) {
        const int type = LittleEndian::u16(image + MeasurementRecord::at(n, m) + MeasurementRecord::Type);
        if (type != 0)
            addMeasRow(ch, n, m, type);
    }
    const int rows = int(ch.meas.size());
    // With no typed measurement nothing is placed, and the ChannelRow destructor deletes the lamp
    // and time item.
    if (rows > 0) {
        m_table->setItem(first, ColTime, ch.time);
        m_table->setCellWidget(first, ColFailure, ch.lamp);
        ch.placed = true;
        if (rows > 1) {
            // The time and failure cells span all of the channel's rows, so one lamp and one time
            // serve every measurement.
            m_table->setSpan(first, ColTime, rows, 1);
            m_table->setSpan(first, ColFailure, rows, 1);
        }
    }
    showTypeTexts(ch);
    showChannelStatus(ch);
    ch.timer->setSingleShot(true);
    // The allowed silence grows with the enabled channels: with 3 enabled it is 3 *
    // ChannelTimeoutPerChannelMs + ChannelTimeoutBaseMs.
    ch.timeoutMs = enabledChannels * ChannelTimeoutPerChannelMs + ChannelTimeoutBaseMs;
    ch.timer->setInterval(ch.timeoutMs);
    connect(ch.timer, &QTimer::timeout, this, &ChannelStateView::chStatusTimeout);
    // The clock starts as if a state had just arrived, giving the channel one full timeout before
    // it is cleared.
    ch.lastStateMs = m_clock.elapsed();
    ch.timer->start();
}

void ChannelStateView::addMeasRow(ChannelRow& ch, int n, int m, int type)
{
    const int r = m_table->rowCount();
    m_table->insertRow(r);
    MeasRow row;
    row.type = type;
    row.index = m;
    row.tableRow = r;
    row.number = newItem(Qt::AlignHCenter);
    // The label is the 1-based channel and measurement: n 1 and m 0 give "2/1".
    row.number->setText(QStringLiteral("%1/%2").arg(n + 1).arg(m + 1));
    row.valueItem = newItem(Qt::AlignRight);
    row.fs = newItem(Qt::AlignRight);
    row.base = newItem(Qt::AlignRight);
    row.delta = newItem(Qt::AlignRight);
    row.alarmItem = newItem(Qt::AlignLeft);
    row.alert = new MeasCondLedIndicator;
    row.danger = new MeasCondLedIndicator;
    m_table->setItem(r, ColNumber, row.number);
    m_table->setItem(r, ColValue, row.valueItem);
    m_table->setItem(r, ColFs, row.fs);
    m_table->setItem(r, ColBase, row.base);
    m_table->setItem(r, ColDelta, row.delta);
    m_table->setItem(r, ColAlarm, row.alarmItem);
    m_table->setCellWidget(r, ColAlert, row.alert);
    m_table->setCellWidget(r, ColDanger, row.danger);
    ch.meas.push_back(row);
}

void ChannelStateView::fitColumns()
{
    // The designed widths, widened where the font or the language needs more.
    const QLocale locale;
    // The widest percent text in this locale, e.g. "-100.00" in English.
    const QString percent = locale.toString(-100.0, 'f', 2);
    fitColumn(m_table, ColNumber, 30, QStringLiteral("4/8"));
    fitColumn(m_table, ColTime, 70, QTime(23, 59, 59).toString(QStringLiteral("H:mm:ss")));
    for (int c : {ColBase, ColDelta, ColFs})
        fitColumn(m_table, c, 47, percent);
    QString alarm;
    // A danger that fell back to alert or cleared: the longest words.
    AlarmLatch toAlert, toNormal;
    // A danger that fell back to alert and one that fell to normal, both unacknowledged, show as
    // cleared, e.g. "ALERT, danger cleared, not ack.".
    toAlert.update(AlarmLatch::Danger);
    toAlert.update(AlarmLatch::Alert);
    toNormal.update(AlarmLatch::Danger);
    toNormal.update(AlarmLatch::None);
    for (const QString& text : {alarmText(toAlert), alarmText(toNormal), tr("DANGER")})
        if (m_table->fontMetrics().horizontalAdvance(text) > m_table->fontMetrics().horizontalAdvance(alarm))
            alarm = text;
    // The first-out suffix goes on the widest text, as showAlarmText adds it.
    fitColumn(m_table, ColAlarm, 60, tr("%1, first").arg(alarm));
}

void ChannelStateView::heard(ChannelRow& ch)
{
    ch.lastStateMs = m_clock.elapsed();
    // A running timer is left alone: when it fires, chStatusTimeout measures the silence from
    // lastStateMs. Only a timer that already expired starts again here.
    if (!ch.timer->isActive())
        ch.timer->start(ch.timeoutMs);
}

void ChannelStateView::setChannels(const NodeStatus& msg)
{
    // Most of a rack's groups are out of sight: the message is kept as it is,
    // rather than turned into states nobody sees.
    if (isOutOfSight()) {
        // Channels present in the stored message count as heard, so their silence is measured from
        // now, and any per-channel state stored before it is dropped as older.
        for (auto& ch : m_channels)
            if (!ch->meas.empty() && StatusProto::channel(msg, ch->index)) {
                heard(*ch);
                ch->pending.reset();
            }
        // A newer message replaces the stored one whole, together with the second it arrived.
        m_pendingMessage = msg;
        m_hasPendingMessage = true;
        m_pendingMessageSecond = localSecondOfDay();
        return;
    }
    m_hasPendingMessage = false;
    // -1 marks a live message: its channels are heard and the time cell shows the present second.
    showMessage(msg, -1);
}

void ChannelStateView::showMessage(const NodeStatus& msg, int second)
{
    for (int k = 0; k < StatusProto::ChannelCount && k < int(m_channels.size()); ++k) {
        const ChannelStatus* status = StatusProto::channel(msg, k);
        ChannelRow& ch = *m_channels[size_t(k)];
        // Channels absent from the message, or without rows, keep what they show.
        if (!status || ch.meas.empty())
            continue;
        const StatusDatagram::ChannelBlock block = StatusDatagram::channelBlock(*status);
        const Dral_ICPMeasPoller::ChState state(k, block.data());
        // A replay from eventFilter passes the stored second and skips heard, which already ran
        // when the message arrived.
        if (second < 0) {
            heard(ch);
            ch.pending.reset();
        }
        repaintCells(showState(ch, state, second < 0 ? localSecondOfDay() : second));
    }
}

void ChannelStateView::setChState(QSharedPointer<Dral_ICPMeasPoller::ChState> state)
{
    // A state for a channel that has no rows here has nothing to show.
    if (!state || state->channel < 0 || state->channel >= int(m_channels.size()))
        return;
    ChannelRow& ch = *m_channels[state->channel];
    if (ch.meas.empty())
        return;
    heard(ch);
    const int second = localSecondOfDay();
    // Most of a rack's groups are scrolled out of sight: their texts are made
    // when they come into view rather than on every state.
    if (isOutOfSight()) {
        // Only the latest state per channel is kept; an earlier stored one is replaced.
        ch.pending = std::move(state);
        ch.pendingSecond = second;
        return;
    }
    ch.pending.reset();
    repaintCells(showState(ch, *state, second));
}

bool ChannelStateView::isOutOfSight() const
{
    // Far cheaper than visibleRegion(), which also takes away the siblings
    // covering it: only the clip of the widgets it sits in counts.
    if (!isVisible())
        return false;
    // A hidden view returns false above and is updated at once. The rectangle starts in the view's
    // own coordinates, then is moved into each parent's and clipped by it: a 100-pixel-high view
    // at y 500 in a 400-pixel-high parent clips to nothing.
    QRect seen = rect();
    for (const QWidget* w = this; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        seen.translate(w->pos());
        seen &= w->parentWidget()->rect();
        if (seen.isEmpty())
            return true;
    }
    return false;
}

int ChannelStateView::localSecondOfDay()
{
    // Local time asks the time zone, costly at the rate states come: once a
    // second is enough. Zones differ from UTC by whole minutes, so local
    // seconds turn with UTC ones.
    static qint64 lastUtcSecond = -1;
    // Shared by every view: the cached second is refreshed only when the UTC second turns, so
    // every call within one second returns the same value.
    static int second = 0;
    const qint64 utcSecond = QDateTime::currentMSecsSinceEpoch() / 1000;
    if (utcSecond != lastUtcSecond) {
        lastUtcSecond = utcSecond;
        second = QTime::currentTime().msecsSinceStartOfDay() / 1000;
    }
    return second;
}

void ChannelStateView::activateRow(int r)
{
    // Each table row belongs to one measurement, so at most one signal is sent, with the channel
    // index and the measurement index.
    for (size_t k = 0; k < m_channels.size(); ++k)
        for (const MeasRow& row : m_channels[k]->meas)
            if (row.tableRow == r)
                emit measurementActivated(int(k), row.index);
}

bool ChannelStateView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_table && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter is consumed only while a row is current; otherwise it goes on to the table.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_table->currentRow() >= 0) {
            activateRow(m_table->currentRow());
            return true;
        }
    }
    if (watched == m_table->viewport() && event->type() == QEvent::Paint) {
        // Stored inputs are applied in arrival order: the whole message, then the alarms, then the
        // per-channel states. Those states are all newer than the message, since storing a message
        // drops them.
        if (m_hasPendingMessage) {
            m_hasPendingMessage = false;
            showMessage(m_pendingMessage, m_pendingMessageSecond);
        }
        if (m_pendingAlarms) {
            // The board is kept only by pointer, so it must outlive the next paint; the pointer is
            // cleared before use.
            const AlarmBoard* board = m_pendingAlarms;
            m_pendingAlarms = nullptr;
            showAlarms(*board, m_pendingAlarmsNode);
        }
        for (auto& ch : m_channels) {
            if (!ch->pending)
                continue;
            const QSharedPointer<Dral_ICPMeasPoller::ChState> state = std::move(ch->pending);
            repaintCells(showState(*ch, *state, ch->pendingSecond));
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

ChannelStateView::DirtyCells ChannelStateView::showState(ChannelRow& ch,
                                                         const Dral_ICPMeasPoller::ChState& state, int second)
{
    DirtyCells dirty;
    // States arrive often and mostly repeat what is shown: only the cells whose
    // text changed are set, and repainted together afterwards.
    const QSignalBlocker quiet(m_table->model());
    // The time cell spans the channel's rows, so it is marked at the first row; meas is never
    // empty here, as every caller checks.
    if (second != ch.shownSecond) {
        ch.shownSecond = second;
        ch.time->setText(QTime::fromMSecsSinceStartOfDay(second * 1000).toString(QStringLiteral("H:mm:ss")));
        dirty.mark(ch.meas.front().tableRow, ColTime);
    }
    // The status first: it greys the rows' values.
    const bool statusChanged = ch.status != quint16(state.status);
    // showChannelStatus changes row.greyed, which showEntry reads for the bar's level. A status
    // change also changes the ink of every value cell, so all of them are marked below.
    if (statusChanged) {
        ch.status = quint16(state.status);
        showChannelStatus(ch);
    }
    const QLocale locale;
    for (MeasRow& row : ch.meas) {
        const Dral_ICPMeasPoller::MeasState* e = state.find(row.index);
        // changed holds one bit per column, 1u << column, for each cell whose text was set.
        const unsigned changed = e ? showEntry(row, *e, locale) : clearRow(row);
        for (int c : {ColBase, ColDelta, ColFs, ColValue})
            if (statusChanged || (changed & (1u << c)))
                dirty.mark(row.tableRow, c);
    }
    return dirty;
}

void ChannelStateView::repaintCells(const DirtyCells& dirty)
{
    const QAbstractItemModel* model = m_table->model();
    QRegion region;
    // One rectangle per column spans from the first to the last marked row, so marks at rows 2 and
    // 5 also repaint rows 3 and 4.
    for (int c = 0; c < ColumnCount; ++c) {
        if (dirty.last[c] < 0)
            continue;
        // A spanned cell's rectangle covers its whole span.
        region += m_table->visualRect(model->index(dirty.first[c], c)) |
                  m_table->visualRect(model->index(dirty.last[c], c));
    }
    if (!region.isEmpty())
        m_table->viewport()->update(region);
}

QString ChannelStateView::percentText(double scaled, const QLocale& locale) const
{
    // Without a full-scale code there is no percentage to show.
    if (m_scaledCode <= 0)
        return QString();
    // The scaled value as a percent of the full-scale code: 1500 with a code of 3000 gives "50.00"
    // in English.
    return locale.toString(scaled / m_scaledCode * 100.0, 'f', 2);
}

unsigned ChannelStateView::showEntry(MeasRow& row, const Dral_ICPMeasPoller::MeasState& e,
                                     const QLocale& locale)
{
    const Dral_ICPMeasPoller::MeasState& was = row.shown;
    // Fresh when the row had no data or its texts were outdated by a language or status change;
    // every text is then set again.
    const bool fresh = !row.hasData || row.outdated;
    unsigned changed = 0;
    row.outdated = false;
    row.hasData = true;
    // The lamps are set on every entry; only the texts are compared with what was shown.
    row.alert->setTriState(e.alertState);
    row.danger->setTriState(e.dangerState);
    if (fresh || e.value != was.value) {
        row.value = e.value;
        showValueText(row, locale);
        changed |= 1u << ColValue;
    }
    // Greyed wins over danger and danger over alert: danger and alert both at 1 give Danger.
    const int level = row.greyed           ? FsBarDelegate::NotValid
                      : e.dangerState == 1 ? FsBarDelegate::Danger
                      : e.alertState == 1  ? FsBarDelegate::Alert
                                           : FsBarDelegate::Normal;
    if (fresh || e.scaledValue != was.scaledValue || level != row.fsLevel) {
        row.fsLevel = level;
        row.fs->setText(percentText(e.scaledValue, locale));
        if (m_scaledCode > 0)
            row.fs->setData(FsBarDelegate::FractionRole, double(e.scaledValue) / m_scaledCode);
        row.fs->setData(FsBarDelegate::LevelRole, level);
        changed |= 1u << ColFs;
    }
    // The delta depends on the value as well as the base, so a change of value alone rewrites it.
    if (fresh || e.baseValid != was.baseValid || e.scaledBase != was.scaledBase ||
        e.scaledValue != was.scaledValue || e.firstState != was.firstState) {
        if (e.baseValid) {
            row.base->setText(percentText(e.scaledBase, locale));
            row.delta->setText(e.firstState == 1 ? QString()
                                                 : percentText(double(e.scaledValue) - e.scaledBase, locale));
        } else {
            row.base->setText(QString());
            row.delta->setText(QString());
        }
        // Texts that did not change cost no repaint.
        if (fresh || e.baseValid != was.baseValid || e.scaledBase != was.scaledBase)
            changed |= 1u << ColBase;
        changed |= 1u << ColDelta;
    }
    // Stored last, because was refers to row.shown and the comparisons above read it.
    row.shown = e;
    return changed;
}

unsigned ChannelStateView::clearRow(MeasRow& row)
{
    // The lamps are reset on every call, even when the texts are already empty.
    row.alert->reset();
    row.danger->reset();
    if (!row.hasData && row.valueItem->text().isEmpty())
        return 0;
    row.hasData = false;
    for (QTableWidgetItem* item : {row.valueItem, row.fs, row.base, row.delta})
        item->setText(QString());
    // The bar's fraction is removed; its level stays as it was.
    row.fs->setData(FsBarDelegate::FractionRole, QVariant());
    return (1u << ColValue) | (1u << ColFs) | (1u << ColBase) | (1u << ColDelta);
}

void ChannelStateView::showValueText(MeasRow& row, const QLocale& locale)
{
    if (!row.hasData) {
        row.valueItem->setText(QString());
        return;
    }
    // Six decimals and the unit: 1.5 with unit "mm" gives "1.500000 mm" in English.
    QString text = locale.toString(row.value, 'f', 6);
    if (!row.unit.isEmpty())
        text += QLatin1Char(' ') + row.unit;
    row.valueItem->setText(text);
}

void ChannelStateView::showChannelStatus(ChannelRow& ch)
{
    // Codes other than 0, 1, 2 and NoValidData leave the lamp as it was, with an empty tool tip.
    switch (ch.status) {
    case 0:
        ch.lamp->setState(MeasCondLedIndicator::Green);
        break;
    case 1:
    case 2:
        ch.lamp->setState(MeasCondLedIndicator::Red);
        break;
    case NoValidData:
        ch.lamp->setState(MeasCondLedIndicator::Off);
        break;
    default:
        break;
    }
    ch.lamp->setToolTip(statusText(ch.status));
    // The lamps keep what was received; the values of a channel without
    // valid data are greyed and the tool tips say why.
    const bool greyed = ch.status != 0;
    const QBrush ink = greyed ? palette().brush(QPalette::Disabled, QPalette::Text) : QBrush();
    for (MeasRow& row : ch.meas) {
        // Rows are touched only when their greyed state flips, so a repeated status costs nothing.
        if (row.greyed != greyed) {
            row.greyed = greyed;
            for (QTableWidgetItem* item : {row.valueItem, row.fs, row.base, row.delta})
                item->setForeground(ink);
            // Greying sets the bar to NotValid; ungreying a NotValid bar sets it back to Normal
            // and marks the row outdated.
            if (row.fsLevel == FsBarDelegate::NotValid || greyed) {
                row.fsLevel = greyed ? int(FsBarDelegate::NotValid) : int(FsBarDelegate::Normal);
                row.fs->setData(FsBarDelegate::LevelRole, row.fsLevel);
                row.outdated = true; // the bar takes its colour from the next state
            }
        }
    }
    showRowTips(ch);
}

QString ChannelStateView::statusText(quint16 status)
{
    // An unknown code gives an empty text, which showRowTips replaces with "state" and the number.
    switch (status) {
    case 0:
        return tr("Valid data");
    case 1:
        return tr("Short circuit");
    case 2:
        return tr("Open circuit");
    case NoValidData:
        return tr("No valid data");
    default:
        return QString();
    }
}

void ChannelStateView::showRowTips(ChannelRow& ch)
{
    const QString state = statusText(ch.status);
    for (MeasRow& row : ch.meas) {
        QString tip = MeasurementType::name(row.type);
        // A greyed row's tip names the channel 1-based: index 0 with status 1 reads "Channel 1:
        // Short circuit; ...".
        if (row.greyed)
            tip += QLatin1Char('\n') + tr("Channel %1: %2; the values are not valid data.")
                                           .arg(ch.index + 1)
                                           .arg(state.isEmpty() ? tr("state %1").arg(ch.status) : state);
        for (QTableWidgetItem* item : {row.number, row.valueItem, row.fs, row.base, row.delta})
            item->setToolTip(tip);
    }
}

void ChannelStateView::showTypeTexts(ChannelRow& ch)
{
    const QLocale locale;
    for (MeasRow& row : ch.meas) {
        // The unit follows the type and the language, so the value text is rebuilt with it and the
        // row is marked outdated.
        row.unit = MeasurementType::unit(row.type);
        showValueText(row, locale);
        row.outdated = true;
    }
    showRowTips(ch);
}

void ChannelStateView::showAlarms(const AlarmBoard& board, int i)
{
    // Only the latest board and node are kept; they are shown at the next paint.
    if (isOutOfSight()) {
        m_pendingAlarms = &board;
        m_pendingAlarmsNode = i;
        return;
    }
    m_pendingAlarms = nullptr;
    // Rows whose alarm did not change cost a comparison.
    DirtyCells dirty;
    const QSignalBlocker quiet(m_table->model());
    for (auto& ch : m_channels) {
        for (MeasRow& row : ch->meas) {
            const AlarmLatch& latch = board.latch(i, ch->index, row.index);
            const bool first = board.isFirst(i, ch->index, row.index);
            // Only what is shown is compared: the latch's level, latched level and
            // acknowledgement, and the first-out mark.
            if (!row.alarmOutdated && latch == row.alarm && first == row.first)
                continue;
            row.alarm = latch;
            row.first = first;
            row.alarmOutdated = false;
            showAlarmText(row);
            dirty.mark(row.tableRow, ColAlarm);
        }
    }
    repaintCells(dirty);
}

QString ChannelStateView::alarmText(const AlarmLatch& a)
{
    const bool danger = a.latched() == AlarmLatch::Danger;
    // Normal gives an empty text. A cleared alarm puts its present level first: under a latched
    // danger that level is Alert or None, under a latched alert only None. For example, latched
    // Danger at level Alert gives "ALERT, danger cleared, not ack.".
    switch (a.shown()) {
    case AlarmLatch::Shown::Normal:
        break;
    case AlarmLatch::Shown::Unacknowledged:
        return danger ? tr("DANGER") : tr("ALERT");
    case AlarmLatch::Shown::Acknowledged:
        return danger ? tr("Danger") : tr("Alert");
    case AlarmLatch::Shown::Cleared:
        // The state it is in first, as its lamps show it; what it went through second.
        return tr("%1, %2", "present state, latched history")
            .arg(a.level() == AlarmLatch::Alert ? tr("ALERT") : tr("Normal"),
                 danger ? tr("danger cleared, not ack.") : tr("alert cleared, not ack."));
    }
    return QString();
}

void ChannelStateView::showAlarmText(MeasRow& row)
{
    const AlarmLatch& a = row.alarm;
    const bool danger = a.latched() == AlarmLatch::Danger;
    QString text = alarmText(a);
    QString tip;
    switch (a.shown()) {
    case AlarmLatch::Shown::Normal:
        break;
    case AlarmLatch::Shown::Unacknowledged:
        tip = danger ? tr("In danger, not acknowledged") : tr("In alert, not acknowledged");
        break;
    case AlarmLatch::Shown::Acknowledged:
        tip = danger ? tr("In danger, acknowledged") : tr("In alert, acknowledged");
        break;
    case AlarmLatch::Shown::Cleared:
        tip = danger ? tr("Danger cleared, not acknowledged") : tr("Alert cleared, not acknowledged");
        break;
    }
    // The first-out mark is added to any state's text and tip, e.g. "DANGER, first".
    if (row.first) {
        text = tr("%1, first").arg(text);
        tip +=
            QLatin1Char('\n') + tr("The first measurement to enter danger since the last acknowledgement.");
    }
    row.alarmItem->setText(text);
    row.alarmItem->setToolTip(tip);
    QFont font = m_table->font();
    // Bold while the alarm waits for acknowledgement, italic once its condition has cleared
    // unacknowledged.
    font.setBold(a.needsAcknowledge());
    font.setItalic(a.shown() == AlarmLatch::Shown::Cleared);
    row.alarmItem->setFont(font);
    // In the colour of the state it is in, as its lamps and bar.
    row.alarmItem->setForeground(a.level() == AlarmLatch::Danger  ? QBrush(QColor(178, 24, 43))
                                 : a.level() == AlarmLatch::Alert ? QBrush(QColor(140, 80, 0))
                                                                  : QBrush());
    // A lamp whose condition cleared unacknowledged is ringed in the colour it had.
    const bool cleared = a.needsAcknowledge();
    // Example: latched Danger now at Alert and unacknowledged leaves the lit alert lamp unringed
    // and rings the danger lamp.
    row.alert->setLatched(cleared && a.latched() >= AlarmLatch::Alert && a.level() < AlarmLatch::Alert);
    row.danger->setLatched(cleared && danger && a.level() < AlarmLatch::Danger);
}

void ChannelStateView::chStatusTimeout()
{
    for (auto& ch : m_channels) {
        if (ch->timer != sender())
            continue;
        // The timer is not restarted by every state: it waits again for what is
        // left since the last one. A shorter interval set on the timer counts.
        const qint64 quiet = m_clock.elapsed() - ch->lastStateMs;
        // Example: a 3000 ms timeout that fires 1000 ms after the last state leaves 2000 ms, and
        // the timer waits again.
        const int limit = qMin(ch->timeoutMs, ch->timer->interval());
        if (quiet < limit) {
            ch->timer->start(int(limit - quiet));
            return;
        }
        // Silent long enough: stored states are dropped and the channel is removed from a stored
        // message, so a later paint cannot bring back its old values; the rows are then emptied
        // and the status set to no valid data.
        ch->pending.reset();
        if (m_hasPendingMessage)
            StatusProto::clearChannel(m_pendingMessage, ch->index);
        ch->status = NoValidData;
        for (MeasRow& row : ch->meas)
            clearRow(row);
        showChannelStatus(*ch);
        // The timer stays stopped until heard starts it with the next state.
        return;
    }
}
