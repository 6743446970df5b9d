/*
 * Builds the dialog in code: a channel list whose items carry their channel index under
 * Qt::UserRole, and a measurement list rebuilt whenever the current channel changes. preselect()
 * chooses the channel first, which rebuilds the measurements, and then the measurement. result()
 * reads the two current rows back, falling back to 0 for anything out of range.
 */
#include "measurementselctiondialog.h"

#include "logicelement.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

MeasurementSelctionDialog::MeasurementSelctionDialog(QWidget* parent)
    : QDialog(parent), m_channelLabel(new QLabel(this)), m_measurementLabel(new QLabel(this)),
      m_channels(new QListWidget(this)), m_measurements(new QListWidget(this)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setObjectName(QStringLiteral("MeasurementSelctionDialog"));
    resize(406, 347);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    m_channels->setObjectName(QStringLiteral("channelsList"));
    m_channels->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_channels->setMaximumWidth(100);
    m_measurements->setObjectName(QStringLiteral("measurementsList"));
    grid->addWidget(m_channelLabel, 0, 0);
    grid->addWidget(m_measurementLabel, 0, 1);
    grid->addWidget(m_channels, 1, 0);
    grid->addWidget(m_measurements, 1, 1);
    layout->addLayout(grid);
    m_buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    retranslateUi();

    for (int channel = 0; channel < LogicElement::ChannelCount; ++channel) {
        auto* item = new QListWidgetItem(channelText(channel), m_channels);
        item->setData(Qt::UserRole, channel);
    }
    // OK stays disabled until onInChannelChanged() has filled the measurements; the slot is
    // connected before row 0 is made current so that this change fills them.
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(false);
    connect(m_channels, SIGNAL(currentRowChanged(int)), this, SLOT(onInChannelChanged(int)));
    m_channels->setCurrentRow(0);
}

void MeasurementSelctionDialog::preselect(int channel, int measurement)
{
    m_channel = channel;
    m_measurement = measurement;
    // Setting the channel can rebuild the measurements and select their row 0, so the measurement
    // row is set afterwards or it would be lost.
    m_channels->setCurrentRow(channel);
    m_measurements->setCurrentRow(measurement);
}

QPair<int, int> MeasurementSelctionDialog::result() const
{
    const QListWidgetItem* item = m_channels->currentItem();
    // No current item or a bad index gives channel 0; a measurement row of -1, when nothing is
    // current, also gives 0.
    int channel = item ? item->data(Qt::UserRole).toInt() : 0;
    if (channel < 0 || channel >= LogicElement::ChannelCount)
        channel = 0;
    int measurement = m_measurements->currentRow();
    if (measurement < 0 || measurement >= LogicElement::MeasurementCount)
        measurement = 0;
    return {channel, measurement};
}

void MeasurementSelctionDialog::onInChannelChanged(int idx)
{
    m_measurements->clear();
    // Row -1, which a list reports when no row is current, is shown as channel 0.
    const int channel = idx >= 0 && idx < LogicElement::ChannelCount ? idx : 0;
    for (int m = 0; m < LogicElement::MeasurementCount; ++m)
        m_measurements->addItem(QCoreApplication::translate("EventSettings", "Chan %1: measure num %2")
                                    .arg(channel + 1)
                                    .arg(m + 1));
    m_measurements->setCurrentRow(0);
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(m_measurements->count() > 0);
}

void MeasurementSelctionDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

void MeasurementSelctionDialog::retranslateUi()
{
    setWindowTitle(tr("Measurement Selection"));
    m_channelLabel->setText(tr("Channel"));
    m_measurementLabel->setText(tr("Measurement"));
}

QString MeasurementSelctionDialog::channelText(int channel)
{
    // Channel 0 is shown as "Channel 1".
    return QStringLiteral("%1 %2").arg(tr("Channel")).arg(channel + 1);
}
