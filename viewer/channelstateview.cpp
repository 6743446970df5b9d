#include "channelstateview.h"

#include "fsbardelegate.h"
#include "littleendian.h"
#include "meascondledindicator.h"
#include "settingslayout.h"
#include "tablefit.h"

#include <QDateTime>
#include <QEvent>
#include <QHeaderView>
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

struct TypeText
{
    const char* unit;
    const char* name;
};

// Indexed by measurement type code.
const TypeText kTypeTexts[] = {
    {nullptr, nullptr},
    {QT_TRANSLATE_NOOP("ChannelStateView", "m/s²"), QT_TRANSLATE_NOOP("ChannelStateView", "Acceleration")},
    {QT_TRANSLATE_NOOP("ChannelStateView", "mm/s"), QT_TRANSLATE_NOOP("ChannelStateView", "Velocity")},
    {QT_TRANSLATE_NOOP("ChannelStateView", "µm"), QT_TRANSLATE_NOOP("ChannelStateView", "Diplacement")},
    {QT_TRANSLATE_NOOP("ChannelStateView", "V"), QT_TRANSLATE_NOOP("ChannelStateView", "Gap")},
    {QT_TRANSLATE_NOOP("ChannelStateView", "rpm"), QT_TRANSLATE_NOOP("ChannelStateView", "Rotation speed")},
    {QT_TRANSLATE_NOOP("ChannelStateView", "m/s²"),
     QT_TRANSLATE_NOOP("ChannelStateView", "Amplitude of Acceleration")},
    {QT_TRANSLATE_NOOP("ChannelStateView", "°"),
     QT_TRANSLATE_NOOP("ChannelStateView", "Phase of Acceleration")},
    {QT_TRANSLATE_NOOP("ChannelStateView", "m/s"),
     QT_TRANSLATE_NOOP("ChannelStateView", "Amplitude of Velocity")},
    {QT_TRANSLATE_NOOP("ChannelStateView", "°"), QT_TRANSLATE_NOOP("ChannelStateView", "Phase of Velocity")},
    {QT_TRANSLATE_NOOP("ChannelStateView", "µm"),
     QT_TRANSLATE_NOOP("ChannelStateView", "Amplitude of Prox Displacement")},
    {QT_TRANSLATE_NOOP("ChannelStateView", "°"),
     QT_TRANSLATE_NOOP("ChannelStateView", "Phase of Prox Displacement")},
    {QT_TRANSLATE_NOOP("ChannelStateView", "V"), QT_TRANSLATE_NOOP("ChannelStateView", "DC")},
    {QT_TRANSLATE_NOOP("ChannelStateView", "m/s²"),
     QT_TRANSLATE_NOOP("ChannelStateView", "RMS of Acceleration")},
    {QT_TRANSLATE_NOOP("ChannelStateView", "m/s"), QT_TRANSLATE_NOOP("ChannelStateView", "RMS of Velocity")},
    {QT_TRANSLATE_NOOP("ChannelStateView", "µm"),
     QT_TRANSLATE_NOOP("ChannelStateView", "PRM of Prox Displacement")},
    {QT_TRANSLATE_NOOP("ChannelStateView", "µm"),
     QT_TRANSLATE_NOOP("ChannelStateView", "Max Average Deviation")},
};
constexpr int kTypeTextCount = int(sizeof kTypeTexts / sizeof kTypeTexts[0]);

const char* typeText(int type, const char* TypeText::*field)
{
    return type > 0 && type < kTypeTextCount ? kTypeTexts[type].*field : nullptr;
}

QTableWidgetItem* newItem(Qt::Alignment alignment)
{
    auto* item = new QTableWidgetItem;
    item->setTextAlignment(int(alignment | Qt::AlignVCenter));
    return item;
}

} // namespace

struct ChannelStateView::MeasRow
{
    int type = 0;
    int index = 0;
    int tableRow = 0;
    bool hasData = false;
    QString unit; // translated
    double value = 0;
    Dral_ICPMeasPoller::MeasState shown; // the entry the texts show, while hasData
    bool outdated = true;                // the texts are to be made again, e.g. in another language
    QTableWidgetItem* number = nullptr;  // the items and lamps belong to the table
    QTableWidgetItem* valueItem = nullptr;
    QTableWidgetItem* fs = nullptr;
    QTableWidgetItem* base = nullptr;
    QTableWidgetItem* delta = nullptr;
    MeasCondLedIndicator* alert = nullptr;
    MeasCondLedIndicator* danger = nullptr;
};

struct ChannelStateView::ChannelRow
{
    ~ChannelRow()
    {
        if (!placed) {
            delete lamp;
            delete time;
        }
        delete timer;
    }

    std::vector<MeasRow> meas;
    quint16 status = NoValidData;
    MeasCondLedIndicator* lamp = new MeasCondLedIndicator;
    QTableWidgetItem* time = newItem(Qt::AlignHCenter);
    QTimer* timer = new QTimer;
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
    m_table->setItemDelegateForColumn(ColFs, new FsBarDelegate(m_table));
    m_table->viewport()->installEventFilter(this);
    connect(m_table, &QTableWidget::cellDoubleClicked, this, [this](int r) {
        for (size_t k = 0; k < m_channels.size(); ++k)
            for (const MeasRow& row : m_channels[k]->meas)
                if (row.tableRow == r)
                    emit measurementActivated(int(k), row.index);
    });
    for (int c = 0; c < ColumnCount; ++c)
        m_table->setHorizontalHeaderItem(c, new QTableWidgetItem);
    retranslateUi();
}

ChannelStateView::~ChannelStateView() = default;

QString ChannelStateView::unitText(int type)
{
    const char* unit = typeText(type, &TypeText::unit);
    return unit ? tr(unit) : QString();
}

QString ChannelStateView::typeName(int type)
{
    const char* name = typeText(type, &TypeText::name);
    return name ? tr(name) : QString();
}

MeasCondLedIndicator* ChannelStateView::channelLamp(int n) const
{
    return n >= 0 && n < int(m_channels.size()) ? m_channels[n]->lamp : nullptr;
}

QTimer* ChannelStateView::channelTimer(int n) const
{
    return n >= 0 && n < int(m_channels.size()) ? m_channels[n]->timer : nullptr;
}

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
        showTypeTexts(*ch);
        showChannelStatus(*ch);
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
    m_table->setRowCount(0);
    m_channels.clear();
}

bool ChannelStateView::setSettings(QSharedPointer<t_dral_settings> settings)
{
    m_table->hide();
    clearRows();
    quint16 mask = 0;
    if (settings) {
        const quint8* image = settings->data();
        m_scaledCode = LittleEndian::u16(image + ModbusRecord::Offset + ModbusRecord::ScaledCode);
        mask =
            LittleEndian::u16(image + AcquisitionRecord::Offset + AcquisitionRecord::ChannelEnableMask) & 0xF;
        const int enabled = qPopulationCount(mask);
        for (int n = 0; n < ChannelRecord::Count; ++n) {
            m_channels.push_back(std::make_unique<ChannelRow>());
            if (mask & (1u << n))
                addChannel(n, image, enabled);
        }
    }
    m_table->show();
    fitGroupHeight(this, m_table); // a hidden table takes no room in the layout
    return mask != 0;
}

void ChannelStateView::addChannel(int n, const quint8* image, int enabledChannels)
{
    ChannelRow& ch = *m_channels[n];
    const int first = m_table->rowCount();
    for (int m = 0; m < MeasurementRecord::Count; ++m) {
        const int type = LittleEndian::u16(image + MeasurementRecord::at(n, m) + MeasurementRecord::Type);
        if (type != 0)
            addMeasRow(ch, n, m, type);
    }
    const int rows = int(ch.meas.size());
    if (rows > 0) {
        m_table->setItem(first, ColTime, ch.time);
        m_table->setCellWidget(first, ColFailure, ch.lamp);
        ch.placed = true;
        if (rows > 1) {
            m_table->setSpan(first, ColTime, rows, 1);
            m_table->setSpan(first, ColFailure, rows, 1);
        }
    }
    showTypeTexts(ch);
    showChannelStatus(ch);
    ch.timer->setSingleShot(true);
    ch.timeoutMs = enabledChannels * ChannelTimeoutPerChannelMs + ChannelTimeoutBaseMs;
    ch.timer->setInterval(ch.timeoutMs);
    connect(ch.timer, &QTimer::timeout, this, &ChannelStateView::chStatusTimeout);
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
    row.number->setText(QStringLiteral("%1/%2").arg(n + 1).arg(m + 1));
    row.valueItem = newItem(Qt::AlignRight);
    row.fs = newItem(Qt::AlignRight);
    row.base = newItem(Qt::AlignRight);
    row.delta = newItem(Qt::AlignRight);
    row.alert = new MeasCondLedIndicator;
    row.danger = new MeasCondLedIndicator;
    m_table->setItem(r, ColNumber, row.number);
    m_table->setItem(r, ColValue, row.valueItem);
    m_table->setItem(r, ColFs, row.fs);
    m_table->setItem(r, ColBase, row.base);
    m_table->setItem(r, ColDelta, row.delta);
    m_table->setCellWidget(r, ColAlert, row.alert);
    m_table->setCellWidget(r, ColDanger, row.danger);
    ch.meas.push_back(row);
}

void ChannelStateView::fitColumns()
{
    // The designed widths, widened where the font or the language needs more.
    const QLocale locale;
    const QString percent = locale.toString(-100.0, 'f', 2);
    fitColumn(m_table, ColNumber, 30, QStringLiteral("4/8"));
    fitColumn(m_table, ColTime, 70, QTime(23, 59, 59).toString(QStringLiteral("H:mm:ss")));
    for (int c : {ColBase, ColDelta, ColFs})
        fitColumn(m_table, c, 47, percent);
}

void ChannelStateView::setChState(QSharedPointer<Dral_ICPMeasPoller::ChState> state)
{
    // A state for a channel that has no rows here has nothing to show.
    if (!state || state->channel < 0 || state->channel >= int(m_channels.size()))
        return;
    ChannelRow& ch = *m_channels[state->channel];
    if (ch.meas.empty())
        return;
    ch.lastStateMs = m_clock.elapsed();
    if (!ch.timer->isActive())
        ch.timer->start(ch.timeoutMs);
    const int second = localSecondOfDay();
    // Most of a rack's groups are scrolled out of sight: their texts are made
    // when they come into view rather than on every state.
    if (isVisible() && visibleRegion().isEmpty()) {
        ch.pending = std::move(state);
        ch.pendingSecond = second;
        return;
    }
    ch.pending.reset();
    repaintCells(showState(ch, *state, second));
}

int ChannelStateView::localSecondOfDay()
{
    // Local time asks the time zone, costly at the rate states come: once a
    // second is enough. Zones differ from UTC by whole minutes, so local
    // seconds turn with UTC ones.
    static qint64 lastUtcSecond = -1;
    static int second = 0;
    const qint64 utcSecond = QDateTime::currentMSecsSinceEpoch() / 1000;
    if (utcSecond != lastUtcSecond) {
        lastUtcSecond = utcSecond;
        second = QTime::currentTime().msecsSinceStartOfDay() / 1000;
    }
    return second;
}

bool ChannelStateView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_table->viewport() && event->type() == QEvent::Paint) {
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
    if (second != ch.shownSecond) {
        ch.shownSecond = second;
        ch.time->setText(QTime::fromMSecsSinceStartOfDay(second * 1000).toString(QStringLiteral("H:mm:ss")));
        dirty.mark(ch.meas.front().tableRow, ColTime);
    }
    const QLocale locale;
    for (MeasRow& row : ch.meas) {
        const Dral_ICPMeasPoller::MeasState* e = state.find(row.index);
        const unsigned changed = e ? showEntry(row, *e, locale) : clearRow(row);
        for (int c : {ColBase, ColDelta, ColFs, ColValue})
            if (changed & (1u << c))
                dirty.mark(row.tableRow, c);
    }
    if (ch.status != quint16(state.status)) {
        ch.status = quint16(state.status);
        showChannelStatus(ch);
    }
    return dirty;
}

void ChannelStateView::repaintCells(const DirtyCells& dirty)
{
    const QAbstractItemModel* model = m_table->model();
    QRegion region;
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
    return locale.toString(scaled / m_scaledCode * 100.0, 'f', 2);
}

unsigned ChannelStateView::showEntry(MeasRow& row, const Dral_ICPMeasPoller::MeasState& e,
                                     const QLocale& locale)
{
    const Dral_ICPMeasPoller::MeasState& was = row.shown;
    const bool fresh = !row.hasData || row.outdated;
    unsigned changed = 0;
    row.outdated = false;
    row.hasData = true;
    row.alert->setTriState(e.alertState);
    row.danger->setTriState(e.dangerState);
    if (fresh || e.value != was.value) {
        row.value = e.value;
        showValueText(row, locale);
        changed |= 1u << ColValue;
    }
    const int level = e.dangerState == 1  ? FsBarDelegate::Danger
                      : e.alertState == 1 ? FsBarDelegate::Alert
                                          : FsBarDelegate::Normal;
    const int wasLevel = was.dangerState == 1  ? FsBarDelegate::Danger
                         : was.alertState == 1 ? FsBarDelegate::Alert
                                               : FsBarDelegate::Normal;
    if (fresh || e.scaledValue != was.scaledValue || level != wasLevel) {
        row.fs->setText(percentText(e.scaledValue, locale));
        if (m_scaledCode > 0)
            row.fs->setData(FsBarDelegate::FractionRole, double(e.scaledValue) / m_scaledCode);
        row.fs->setData(FsBarDelegate::LevelRole, level);
        changed |= 1u << ColFs;
    }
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
    row.shown = e;
    return changed;
}

unsigned ChannelStateView::clearRow(MeasRow& row)
{
    row.alert->reset();
    row.danger->reset();
    if (!row.hasData && row.valueItem->text().isEmpty())
        return 0;
    row.hasData = false;
    for (QTableWidgetItem* item : {row.valueItem, row.fs, row.base, row.delta})
        item->setText(QString());
    row.fs->setData(FsBarDelegate::FractionRole, QVariant());
    return (1u << ColValue) | (1u << ColFs) | (1u << ColBase) | (1u << ColDelta);
}

void ChannelStateView::showValueText(MeasRow& row, const QLocale& locale)
{
    if (!row.hasData) {
        row.valueItem->setText(QString());
        return;
    }
    QString text = locale.toString(row.value, 'f', 6);
    if (!row.unit.isEmpty())
        text += QLatin1Char(' ') + row.unit;
    row.valueItem->setText(text);
}

void ChannelStateView::showChannelStatus(ChannelRow& ch)
{
    switch (ch.status) {
    case 0:
        ch.lamp->setState(MeasCondLedIndicator::Green);
        ch.lamp->setToolTip(tr("Valid data"));
        break;
    case 1:
        ch.lamp->setState(MeasCondLedIndicator::Red);
        ch.lamp->setToolTip(tr("Short circuit"));
        break;
    case 2:
        ch.lamp->setState(MeasCondLedIndicator::Red);
        ch.lamp->setToolTip(tr("Open circuit"));
        break;
    case NoValidData:
        ch.lamp->setState(MeasCondLedIndicator::Off);
        ch.lamp->setToolTip(tr("No valid data"));
        break;
    default:
        ch.lamp->setToolTip(QString());
        break;
    }
}

void ChannelStateView::showTypeTexts(ChannelRow& ch)
{
    const QLocale locale;
    for (MeasRow& row : ch.meas) {
        row.unit = unitText(row.type);
        const QString name = typeName(row.type);
        for (QTableWidgetItem* item : {row.number, row.valueItem, row.fs, row.base, row.delta})
            item->setToolTip(name);
        showValueText(row, locale);
        row.outdated = true;
    }
}

void ChannelStateView::chStatusTimeout()
{
    for (auto& ch : m_channels) {
        if (ch->timer != sender())
            continue;
        // The timer is not restarted by every state: it waits again for what is
        // left since the last one. A shorter interval set on the timer counts.
        const qint64 quiet = m_clock.elapsed() - ch->lastStateMs;
        const int limit = qMin(ch->timeoutMs, ch->timer->interval());
        if (quiet < limit) {
            ch->timer->start(int(limit - quiet));
            return;
        }
        ch->pending.reset();
        ch->status = NoValidData;
        for (MeasRow& row : ch->meas)
            clearRow(row);
        showChannelStatus(*ch);
        return;
    }
}
