#pragma once

#include <QWidget>

class QLabel;
class QLedIndicator;

// The tool bar's lamp and text of the connection: lit with the module's name,
// device and firmware while connected.
class ConnectionStatus : public QWidget
{
    Q_OBJECT

public:
    explicit ConnectionStatus(QWidget* parent = nullptr);

    void showConnected(const QString& name, const QString& device, const QString& firmware);
    void showDisconnected();
    QString text() const;
    bool isLit() const;

private:
    QLedIndicator* m_led;
    QLabel* m_label;
};
