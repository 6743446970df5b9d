#pragma once

#include <QDialog>
#include <QPair>

class QDialogButtonBox;
class QLabel;
class QListWidget;

// Chooses one measurement: a channel on the left, its eight measurements on the right.
class MeasurementSelctionDialog : public QDialog
{
    Q_OBJECT

public:
    explicit MeasurementSelctionDialog(QWidget* parent = nullptr);

    void preselect(int channel, int measurement);
    // (channel 0..3, measurement 0..7) of the current rows.
    QPair<int, int> result() const;

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void onInChannelChanged(int idx);

private:
    void retranslateUi();
    static QString channelText(int channel);

    int m_channel = 0;
    int m_measurement = 0;
    QLabel* m_channelLabel;
    QLabel* m_measurementLabel;
    QListWidget* m_channels;
    QListWidget* m_measurements;
    QDialogButtonBox* m_buttons;
};
