/*
 * Builds one node's channel and relay views from its settings image, keeps only the views whose
 * setSettings() reports something to show, and stacks them in one layout. The group owns the
 * layout and both views, so every later call checks which views still exist.
 */
#include "nodegroup.h"

#include "channelstateview.h"
#include "relaystateview.h"
#include "statusdatagram.h"

#include <QVBoxLayout>

NodeGroup::NodeGroup(const QSharedPointer<t_dral_settings>& image, QWidget* contents,
                     const QString& channelTitle, const QString& relayTitle)
    : m_layout(new QVBoxLayout), m_channelView(new ChannelStateView(contents, channelTitle)),
      m_relayView(new RelayStateView(nullptr, relayTitle))
{
    // A view with nothing to show is never used: dropped at once rather than
    // kept hidden until the window closes.
    if (m_channelView->setSettings(image)) {
        m_layout->addWidget(m_channelView);
    } else {
        delete m_channelView;
        m_channelView = nullptr;
    }
    if (m_relayView->setSettings(image)) {
        m_layout->addWidget(m_relayView);
    } else {
        delete m_relayView;
        m_relayView = nullptr;
    }
}

// The layout is created without a parent, so the group must delete it as well as both views.
NodeGroup::~NodeGroup()
{
    delete m_channelView;
    delete m_relayView;
    delete m_layout;
}

void NodeGroup::refresh(const NodeStatus& msg)
{
    if (m_channelView)
        m_channelView->setChannels(msg);
    if (m_relayView)
        m_relayView->updateRelayState(msg.has_relays ? msg.relays.bits : 0);
}

void NodeGroup::showAlarms(const AlarmBoard& board, int i)
{
    if (m_channelView)
        m_channelView->showAlarms(board, i);
}

void NodeGroup::setSilent(bool silent)
{
    // Both pointers are cast to QWidget so they fit one initializer list; a dropped view is
    // skipped.
    for (QWidget* view : {static_cast<QWidget*>(m_channelView), static_cast<QWidget*>(m_relayView)})
        if (view)
            view->setEnabled(!silent);
}

QWidget* NodeGroup::firstView() const
{
    // The channel view is added to the layout first, so when present it is the topmost.
    if (m_channelView)
        return m_channelView;
    return m_relayView;
}
