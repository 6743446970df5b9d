#pragma once

#include "alarmboard.h"
#include "flickerhold.h"
#include "nodehealth.h"

#include <QAbstractButton>
#include <QStaticText>
#include <QTime>

#include <array>

// One node in the rack overview: its id and worst state as colour and word,
// its alert and danger counts, its alarms waiting for acknowledgement (an
// alarm that cleared meanwhile outlines the tile in its colour) and whether it
// holds the first alarm; a silent node says since when. A click or the focus
// selects it and asks to show the node's group.
class NodeTile : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int Padding = 4; // left and right of the lines
    static constexpr int LineCount = 5;

    NodeTile(int nodeId, QWidget* parent = nullptr);

    int nodeId() const { return m_nodeId; }
    // The health shown: the last one set, or while it flickers the worst it had.
    const NodeHealth& health() const { return m_shown; }
    void setHealth(const NodeHealth& health);
    const AlarmBoard::NodeSummary& alarm() const { return m_alarm; }
    void setAlarm(const AlarmBoard::NodeSummary& alarm);
    // When the node fell silent; shown while its health is silent.
    void setSilentSince(const QTime& since);
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    // The state the overview ranks the tile by: its health, or the level of an
    // alarm that cleared unacknowledged when that is worse.
    NodeHealth::State rankState() const;
    // The tile's lines as painted (id, present state, counts or time, then the
    // alarms kept: the level that cleared unacknowledged, "not ack."), for checks.
    QStringList lines() const;

    // The state's word as shown on the tile.
    static QString stateText(NodeHealth::State state);
    static QColor stateColor(NodeHealth::State state);

    QSize sizeHint() const override;

signals:
    void focused();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void retranslate();
    bool isCleared() const;
    NodeHealth::State alarmState() const;

    int m_nodeId;
    NodeHealth m_received;
    NodeHealth m_shown;
    FlickerHold m_hold;
    AlarmBoard::NodeSummary m_alarm;
    QTime m_silentSince;
    bool m_selected = false;
    bool m_told = false; // the health has been set at least once
    // The painted lines, laid out once per text: most repaints change one.
    std::array<QStaticText, LineCount> m_painted;
};
