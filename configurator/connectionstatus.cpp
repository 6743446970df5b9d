/*
 * Shows the connection as a lamp and a wrapping label side by side. showConnected lights the lamp
 * and names the module, and showDisconnected puts it out. text and isLit read back what is shown.
 */
#include "connectionstatus.h"

#include "qledindicator.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {
constexpr int kStatusLedSize = 24;
}

ConnectionStatus::ConnectionStatus(QWidget* parent)
    : QWidget(parent), m_led(new QLedIndicator(this, kStatusLedSize)), m_label(new QLabel(this))
{
    auto* layout = new QHBoxLayout(this);
    m_led->setObjectName(QStringLiteral("statusLed"));
    // The lamp only reports; its checked state is set by showConnected and showDisconnected, not
    // by the user.
    m_led->setEnabled(false);
    m_label->setObjectName(QStringLiteral("statusLabel"));
    // A long module text wraps instead of pushing the status out of the tool bar.
    m_label->setWordWrap(true);
    layout->addWidget(m_led);
    layout->addWidget(m_label);
}

void ConnectionStatus::showConnected(const QString& name, const QString& device, const QString& firmware)
{
    m_led->setChecked(true);
    // Example: name "A", device "B" and firmware "1.2" give "Connected: A B, firmware version
    // 1.2".
    m_label->setText(tr("Connected: %1 %2, firmware version %3").arg(name, device, firmware));
}

void ConnectionStatus::showDisconnected()
{
    m_led->setChecked(false);
    m_label->setText(tr("Disconnected"));
}

QString ConnectionStatus::text() const
{
    return m_label->text();
}

bool ConnectionStatus::isLit() const
{
    return m_led->isChecked();
}
