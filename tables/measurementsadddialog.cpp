/*
 * Lets the user add a measurement to a channel that still has a free slot. The constructor builds
 * the form, restores the saved size and last channel from QSettings, and lists each enabled
 * channel with a free slot. Picking a channel refills the type list with the types of that
 * channel's type. accept writes the chosen type into the channel's first free slot. The destructor
 * saves the size and the chosen channel for the next opening.
 */
#include "measurementsadddialog.h"

#include "acqsettings.h"
#include "channelsettings.h"
#include "meassettings.h"
#include "meassettingstype.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>

// Lets the type pointers be kept as item data in the type combo box and read back in accept.
Q_DECLARE_METATYPE(const MeasSettings::Type*)

namespace {
const char kGroup[] = "MeasurementsAddDialog";
const char kSize[] = "DialogSize";
const char kLastChannel[] = "LastChNum";
} // namespace

MeasurementsAddDialog::MeasurementsAddDialog(QWidget* parent, AcqSettings* acqSettings, int proposedChannel)
    : QDialog(parent), m_acqSettings(acqSettings)
{
    setupUi();
    QSettings settings;
    settings.beginGroup(kGroup);
    resize(settings.value(kSize, QSize(300, 150)).toSize());
    const int lastChannel = settings.value(kLastChannel, 0).toInt();
    settings.endGroup();

    connect(m_channelNum, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &MeasurementsAddDialog::ChannelChanged);

    // A proposed channel wins over the last one. Offered 0, 2, 3 with proposed 3 and last 2: n=2
    // sets initial 1, then n=3 sets it to 2. With proposed 0 and last 2, initial stays 0.
    int initial = 0;
    bool proposedOffered = false;
    for (int n = 0; n < AcqSettings::ChannelCount; ++n) {
        if (!m_acqSettings->channel(n)->isEnabled() || !firstFreeSlot(m_acqSettings, n))
            continue;
        if (n == proposedChannel) {
            initial = m_channels.size();
            proposedOffered = true;
        } else if (n == lastChannel && !proposedOffered) {
            initial = m_channels.size();
        }
        m_channels.append(n);
        // Filling the first item would fire ChannelChanged before the list is complete.
        const QSignalBlocker block(m_channelNum);
        m_channelNum->addItem(tr("Channel %1").arg(n + 1), n);
    }
    // With no channel to offer, ChannelChanged never runs, so the type list stays empty and every
    // control is disabled.
    if (m_channels.isEmpty()) {
        m_buttonBox->button(QDialogButtonBox::Ok)->setEnabled(false);
        m_channelNum->setEnabled(false);
        m_measType->setEnabled(false);
        return;
    }
    // The blocked first addItem already made index 0 current, so setCurrentIndex(0) emits nothing
    // and the explicit call below fills the types. Any other index also emits the signal, which
    // only refills the same list.
    m_channelNum->setCurrentIndex(initial);
    ChannelChanged();
}

MeasurementsAddDialog::~MeasurementsAddDialog()
{
    QSettings settings;
    settings.beginGroup(kGroup);
    settings.setValue(kSize, size());
    // Stores the channel index from the item data, not the combo row, and only when there was a
    // channel to choose.
    if (m_channelNum->count() > 0)
        settings.setValue(kLastChannel, m_channelNum->currentData().toInt());
    settings.endGroup();
}

void MeasurementsAddDialog::setupUi()
{
    setObjectName(QStringLiteral("MeasurementsAddDialog"));
    resize(324, 177);
    auto* form = new QFormLayout(this);
    form->setObjectName(QStringLiteral("formLayout"));
    m_channelLabel = new QLabel(this);
    m_channelLabel->setObjectName(QStringLiteral("label"));
    m_channelNum = new QComboBox(this);
    m_channelNum->setObjectName(QStringLiteral("channelNum"));
    form->addRow(m_channelLabel, m_channelNum);
    m_typeLabel = new QLabel(this);
    m_typeLabel->setObjectName(QStringLiteral("label_2"));
    m_measType = new QComboBox(this);
    m_measType->setObjectName(QStringLiteral("measType"));
    form->addRow(m_typeLabel, m_measType);
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    form->addRow(m_buttonBox);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    retranslateUi();
}

void MeasurementsAddDialog::retranslateUi()
{
    setWindowTitle(tr("Measurement Addition"));
    m_channelLabel->setText(tr("Channel"));
    m_typeLabel->setText(tr("Measurement Type"));
}

void MeasurementsAddDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

MeasSettings* MeasurementsAddDialog::firstFreeSlot(AcqSettings* acqSettings, int channel)
{
    ChannelSettings* ch = acqSettings->channel(channel);
    if (!ch)
        return nullptr;
    for (int m = 0; m < ChannelSettings::MeasurementCount; ++m) {
        MeasSettings* meas = ch->measurement(m);
        // A slot holding a type its channel does not allow counts as free and is overwritten by
        // accept.
        if (meas->code() == 0 || !meas->isTypeAllowed())
            return meas;
    }
    return nullptr;
}

void MeasurementsAddDialog::ChannelChanged()
{
    m_measType->clear();
    // -1 when the combo has no current item, which leaves the type list cleared.
    const int channel = m_channelNum->currentData().isValid() ? m_channelNum->currentData().toInt() : -1;
    if (channel < 0 || channel >= AcqSettings::ChannelCount)
        return;
    const int channelType = m_acqSettings->channel(channel)->channelType();
    for (const MeasSettings::Type* type : MeasSettings::typesForChannelType(channelType))
        m_measType->addItem(type->name(), QVariant::fromValue(type));
    m_measType->setCurrentIndex(0);
}

void MeasurementsAddDialog::accept()
{
    const int channel = m_channelNum->currentData().isValid() ? m_channelNum->currentData().toInt() : -1;
    const auto* type = m_measType->currentData().value<const MeasSettings::Type*>();
    // The free slot is looked up again at accept time. The dialog closes as accepted even when
    // nothing was written.
    if (channel >= 0 && m_measType->currentIndex() >= 0 && type) {
        if (MeasSettings* slot = firstFreeSlot(m_acqSettings, channel))
            slot->setType(type->code());
    }
    QDialog::accept();
}
