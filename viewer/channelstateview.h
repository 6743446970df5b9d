#pragma once

#include "dral_icpmeaspoller.h"
#include "t_dral_settings.h"

#include <QGroupBox>
#include <QSharedPointer>

#include <memory>
#include <vector>

class MeasCondLedIndicator;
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
    // The status lamp and timer of channel n (0..3), for inspection.
    MeasCondLedIndicator* channelLamp(int n) const;
    QTimer* channelTimer(int n) const;

    // The value text of a measurement type: unit and name, translated.
    static QString unitText(int type);
    static QString typeName(int type);

public slots:
    // Rebuilds the table from the image; true when any channel is enabled.
    bool setSettings(QSharedPointer<t_dral_settings> settings);
    void setChState(QSharedPointer<Dral_ICPMeasPoller::ChState> state);

signals:
    // A measurement row was double-clicked: channel k (0..3), measurement m (0..7).
    void measurementActivated(int k, int m);

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void chStatusTimeout();

private:
    struct MeasRow;
    struct ChannelRow;

    void retranslateUi();
    void clearRows();
    void addChannel(int n, const quint8* image, int enabledChannels);
    void addMeasRow(ChannelRow& ch, int n, int m, int type);
    void fitColumns();
    void showEntry(MeasRow& row, const Dral_ICPMeasPoller::MeasState& e);
    void clearRow(MeasRow& row);
    void showChannelStatus(ChannelRow& ch);
    void showTypeTexts(ChannelRow& ch);
    void repaintTextCells(const ChannelRow& ch);
    QString percentText(double scaled) const;

    QString m_title;
    QTableWidget* m_table;
    int m_scaledCode = -1;
    std::vector<std::unique_ptr<ChannelRow>> m_channels;
};
