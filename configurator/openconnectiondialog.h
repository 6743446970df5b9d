#pragma once

#include <QDialog>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;

// Asks for the module's IPv4 address and whether to read its configuration
// after connecting; validates the address while typing and remembers both.
class OpenConnectionDialog : public QDialog
{
    Q_OBJECT

public:
    explicit OpenConnectionDialog(QWidget* parent = nullptr);
    ~OpenConnectionDialog() override;

    QString ipAddress() const;
    bool autoReadConfig() const;
    void setIpAddress(const QString& address);
    static bool isValidAddress(const QString& address);

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void ipTextChanged(QString text);

private:
    void retranslateUi();

    QLabel* m_label;
    QLineEdit* m_ipAddrEdit;
    QCheckBox* m_autoReadConfig;
    QDialogButtonBox* m_buttonBox;
};
