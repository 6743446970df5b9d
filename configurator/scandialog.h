#pragma once

#include <QDialog>

class ModuleScanner;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;
struct ModuleScanResult;

// Searches the network for modules when the user asks: an editable range
// (the local /24 of each interface to start with), the port, rows appearing as
// modules are found, progress and Stop. Enter on a row, or Connect, chooses it.
class ScanDialog : public QDialog
{
    Q_OBJECT

public:
    enum Column { AddressColumn, PortColumn, TypeColumn, FirmwareColumn, NodeColumn, NameColumn, ModeColumn };

    explicit ScanDialog(quint16 port, QWidget* parent = nullptr);
    ~ScanDialog() override;

    QString range() const;
    void setRange(const QString& text);
    quint16 port() const;
    // The chosen module's address and port; valid once the dialog was accepted.
    QString selectedAddress() const;
    quint16 selectedPort() const;
    bool isSearching() const;
    // Why the range cannot be searched; empty when it can.
    QString rangeProblem() const;

    // The /24 network of each IPv4 address of this machine's interfaces that are up,
    // without loopback: "192.168.4.0/24".
    static QStringList localNetworks();

public slots:
    // Starts a search of the range, or stops the one under way.
    void startOrStop();

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void retranslateUi();
    void rangeChanged();
    void addRow(const ModuleScanResult& module);
    void progress(int done, int total);
    void finished(bool cancelled);
    void describe();
    void showMode(QTreeWidgetItem* item);
    void updateButtons();
    void choose(QTreeWidgetItem* item);

    ModuleScanner* m_scanner;
    QLabel* m_rangeLabel;
    QComboBox* m_range;
    QLabel* m_portLabel;
    QSpinBox* m_port;
    QPushButton* m_start;
    QProgressBar* m_progress;
    QLabel* m_status;
    QTreeWidget* m_results;
    QDialogButtonBox* m_buttons;
    QPushButton* m_connect;
    QString m_problem;
    QString m_statusText; // what the last search did, kept to be translated again
    bool m_stopped = false;
    bool m_searched = false;
};
