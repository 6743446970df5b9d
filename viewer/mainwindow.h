#pragma once

#include <QMainWindow>

class QMenu;

// The status viewer's window: one group per sending module node.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(quint16 udpPort = 49153, QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();

    QMenu* m_languageMenu;
    quint16 m_udpPort;
};
