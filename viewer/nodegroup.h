#pragma once

#include "statusproto.h"
#include "t_dral_settings.h"

#include <QSharedPointer>
#include <QString>

class AlarmBoard;
class ChannelStateView;
class QVBoxLayout;
class QWidget;
class RelayStateView;

// The views of one shown module node, stacked in one layout; a view with
// nothing to show is not created.
class NodeGroup
{
public:
    NodeGroup(const QSharedPointer<t_dral_settings>& image, QWidget* contents, const QString& channelTitle,
              const QString& relayTitle);
    ~NodeGroup();
    NodeGroup(const NodeGroup&) = delete;
    NodeGroup& operator=(const NodeGroup&) = delete;

    QVBoxLayout* layout() const { return m_layout; }
    ChannelStateView* channelView() const { return m_channelView; }
    RelayStateView* relayView() const { return m_relayView; }

    // Shows the node's message: every present channel and the relay word.
    void refresh(const NodeStatus& msg);
    // Shows node i's latched alarms in its measurement rows.
    void showAlarms(const AlarmBoard& board, int i);
    // Greys the views of a node that went silent.
    void setSilent(bool silent);
    // The topmost view, for scrolling to the group.
    QWidget* firstView() const;

private:
    QVBoxLayout* m_layout;
    ChannelStateView* m_channelView;
    RelayStateView* m_relayView;
};
