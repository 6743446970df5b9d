#pragma once

#include <QDialog>
#include <QList>

class AcqSettings;
class MeasSettings;
class QComboBox;
class QDialogButtonBox;
class QLabel;

// Asks for a channel with a free measurement slot and a measurement type, and puts a
// measurement of that type into the channel's first free slot.
class MeasurementsAddDialog : public QDialog
{
    Q_OBJECT

public:
    // proposedChannel (an index) is offered first when it has a free slot; else
    // the channel chosen last time.
    MeasurementsAddDialog(QWidget* parent, AcqSettings* acqSettings, int proposedChannel = -1);
    ~MeasurementsAddDialog() override;

    // The first slot of the channel that is Disabled or holds a type the channel does
    // not allow; null when all eight are in use.
    static MeasSettings* firstFreeSlot(AcqSettings* acqSettings, int channel);

    QComboBox* channelBox() const { return m_channelNum; }
    QComboBox* typeBox() const { return m_measType; }
    QDialogButtonBox* buttonBox() const { return m_buttonBox; }

public slots:
    void accept() override;

private slots:
    void ChannelChanged();

protected:
    void changeEvent(QEvent* event) override;

private:
    void setupUi();
    void retranslateUi();

    AcqSettings* m_acqSettings;
    QList<int> m_channels;
    QLabel* m_channelLabel = nullptr;
    QLabel* m_typeLabel = nullptr;
    QComboBox* m_channelNum = nullptr;
    QComboBox* m_measType = nullptr;
    QDialogButtonBox* m_buttonBox = nullptr;
};
