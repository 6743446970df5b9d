#pragma once

#include "dral_icpmeaspoller.h"
#include "statusproto.h"
#include "t_dral_settings.h"

#include <QElapsedTimer>
#include <QGroupBox>
#include <QSharedPointer>

#include <memory>
#include <vector>

class AlarmBoard;
class AlarmLatch;
class MeasCondLedIndicator;
class QLocale;
class QTableWidget;
class QTableWidgetItem;
class QTimer;

// One module node's channels as a table: per enabled channel its measurements
// with value, full-scale percentages and condition lamps, and per channel a
// status lamp and the time of the last received state.
class ChannelStateView : public QGroupBox
{
    Q_OBJECT

public:
    enum Column {
        ColNumber,
        ColTime,
        ColFailure,
        ColAlert,
        ColDanger,
        ColAlarm,
        ColBase,
        ColDelta,
        ColFs,
        ColValue,
        ColumnCount
    };
    static constexpr quint16 NoValidData = 65535;
    // A channel without states for (enabled channels * this + ChannelTimeoutBaseMs) is shown as without data.
    static constexpr int ChannelTimeoutPerChannelMs = 11000;
    static constexpr int ChannelTimeoutBaseMs = 5000;

    ChannelStateView(QWidget* parent, const QString& title);
    ~ChannelStateView() override;

    QTableWidget* table() const { return m_table; }
    // Shows node i's latched alarms and the first alarm in the measurement rows.
    void showAlarms(const AlarmBoard& board, int i);
    // The state's text of channel status code as a lamp's tool tip says it.
    static QString statusText(quint16 status);
    // The Alarm column's words for a latch: the present state first, then
    // what it went through and was not acknowledged.
    static QString alarmText(const AlarmLatch& latch);

    // The status lamp and timer of channel n (0..3), for inspection.
    MeasCondLedIndicator* channelLamp(int n) const;
    QTimer* channelTimer(int n) const;

    // Shows every channel a status message carries, as setChState with each
    // channel's status block; while the view is out of sight only the message
    // is kept, and the states are made when it comes into view.
    void setChannels(const NodeStatus& msg);

public slots:
    // Rebuilds the table from the image; true when any channel is enabled.
    bool setSettings(QSharedPointer<t_dral_settings> settings);
    void setChState(QSharedPointer<Dral_ICPMeasPoller::ChState> state);

signals:
    // A measurement row was double-clicked: channel k (0..3), measurement m (0..7).
    void measurementActivated(int k, int m);

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void chStatusTimeout();

private:
    struct MeasRow;
    struct ChannelRow;
    struct DirtyCells;

    void retranslateUi();
    void clearRows();
    void addChannel(int n, const quint8* image, int enabledChannels);
    void addMeasRow(ChannelRow& ch, int n, int m, int type);
    void fitColumns();
    static int localSecondOfDay();
    // Shown, but scrolled out of sight.
    bool isOutOfSight() const;
    DirtyCells showState(ChannelRow& ch, const Dral_ICPMeasPoller::ChState& state, int second);
    void showMessage(const NodeStatus& msg, int second);
    // Keeps a channel that received a state from timing out.
    void heard(ChannelRow& ch);
    // Both return the columns (bit 1 << Column) whose text changed.
    unsigned showEntry(MeasRow& row, const Dral_ICPMeasPoller::MeasState& e, const QLocale& locale);
    unsigned clearRow(MeasRow& row);
    void showValueText(MeasRow& row, const QLocale& locale);
    void showChannelStatus(ChannelRow& ch);
    void showTypeTexts(ChannelRow& ch);
    void showRowTips(ChannelRow& ch);
    void showAlarmText(MeasRow& row);
    // Asks for the trend of the measurement in table row r, if it is one.
    void activateRow(int r);
    void repaintCells(const DirtyCells& dirty);
    QString percentText(double scaled, const QLocale& locale) const;

    QString m_title;
    QTableWidget* m_table;
    QElapsedTimer m_clock;
    int m_scaledCode = -1;
    std::vector<std::unique_ptr<ChannelRow>> m_channels;
    // The alarms to show when the view comes into sight.
    const AlarmBoard* m_pendingAlarms = nullptr;
    int m_pendingAlarmsNode = -1;
    // The last message received while out of sight, and the second of the day it came.
    NodeStatus m_pendingMessage = NodeStatus_init_zero;
    bool m_hasPendingMessage = false;
    int m_pendingMessageSecond = -1;
};
