#pragma once

#include <QDialog>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;

// Asks for the module's IPv4 address and whether to read its configuration
// after connecting; validates the address while typing, says what is wrong with
// it, and remembers both.
class OpenConnectionDialog : public QDialog
{
    Q_OBJECT

public:
    explicit OpenConnectionDialog(QWidget* parent = nullptr);
    ~OpenConnectionDialog() override;

    QString ipAddress() const;
    bool autoReadConfig() const;
    void setIpAddress(const QString& address);
    // Why the field's address cannot be used; empty when it can.
    QString hint() const;
    static bool isValidAddress(const QString& address);
    static QString whyNotAnAddress(const QString& text);

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void ipTextChanged(QString text);

private:
    void retranslateUi();
    void showHint(const QString& text);

    QLabel* m_label;
    QLineEdit* m_ipAddrEdit;
    QLabel* m_hint;
    QCheckBox* m_autoReadConfig;
    QDialogButtonBox* m_buttonBox;
};
