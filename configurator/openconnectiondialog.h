#pragma once

#include <QDialog>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// Asks for the module's IPv4 address, port and whether to read its
// configuration after connecting; validates the address while typing, says
// what is wrong with it, and remembers the answers. A module may also be chosen
// from the modules connected before or found by a network search.
class OpenConnectionDialog : public QDialog
{
    Q_OBJECT

public:
    explicit OpenConnectionDialog(QWidget* parent = nullptr);
    ~OpenConnectionDialog() override;

    QString ipAddress() const;
    bool autoReadConfig() const;
    void setIpAddress(const QString& address);
    quint16 port() const;
    void setPort(quint16 port);
    // The range the network search starts with; empty: the local networks.
    void setScanRange(const QString& range) { m_scanRange = range; }
    // Why the field's address cannot be used; empty when it can.
    QString hint() const;
    // Why the port field's port cannot be used; empty when it can.
    QString portHint() const;
    static bool isValidAddress(const QString& address);
    static QString whyNotAnAddress(const QString& text);
    static QString whyNotAPort(const QString& text);

protected:
    void changeEvent(QEvent* event) override;

public slots:
    // Opens the network search; a module chosen there is connected to.
    void searchNetwork();

private slots:
    void ipTextChanged(QString text);
    void portTextChanged(const QString& text);

private:
    void retranslateUi();
    void showHint(const QString& text);
    void updateOk();
    void fillRecent();
    void takeRecent(QTreeWidgetItem* item);

    QLabel* m_label;
    QLineEdit* m_ipAddrEdit;
    QLabel* m_hint;
    QLabel* m_portLabel;
    QLineEdit* m_portEdit;
    QLabel* m_portHint;
    QLabel* m_recentLabel;
    QTreeWidget* m_recent;
    QPushButton* m_search;
    QString m_scanRange;
    QCheckBox* m_autoReadConfig;
    QDialogButtonBox* m_buttonBox;
};
