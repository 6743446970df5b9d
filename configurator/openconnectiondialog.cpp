#include "openconnectiondialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegExpValidator>
#include <QSettings>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
const char kGroup[] = "OpenConnectionDialog";
const char kDefaultAddress[] = "192.168.0.1";
constexpr int kStoredPort = 502;

// Four dot-separated parts of one to three digits, each at most 255.
const QString kAddressPattern =
    QStringLiteral("^((25[0-5]|2[0-4][0-9]|[01]?[0-9]?[0-9])\\.){3}(25[0-5]|2[0-4][0-9]|[01]?[0-9]?[0-9])$");
} // namespace

OpenConnectionDialog::OpenConnectionDialog(QWidget* parent)
    : QDialog(parent), m_label(new QLabel(this)), m_ipAddrEdit(new QLineEdit(this)),
      m_autoReadConfig(new QCheckBox(this)),
      m_buttonBox(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this))
{
    m_label->setObjectName(QStringLiteral("label"));
    m_ipAddrEdit->setObjectName(QStringLiteral("ipAddrEdit"));
    m_autoReadConfig->setObjectName(QStringLiteral("autoReadConfig"));
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));

    auto* formLayout = new QFormLayout;
    formLayout->setObjectName(QStringLiteral("formLayout"));
    formLayout->addRow(m_label, m_ipAddrEdit);
    m_label->setBuddy(m_ipAddrEdit);
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->addLayout(formLayout);
    verticalLayout->addWidget(m_autoReadConfig);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    verticalLayout->addWidget(m_buttonBox);
    resize(400, 98);
    retranslateUi();

    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    m_ipAddrEdit->setValidator(new QRegExpValidator(QRegExp(kAddressPattern, Qt::CaseSensitive), this));
    QSettings settings;
    settings.beginGroup(kGroup);
    m_ipAddrEdit->setText(settings.value(QStringLiteral("IPAddr"), kDefaultAddress).toString());
    m_autoReadConfig->setChecked(settings.value(QStringLiteral("AutoReadConfig"), false).toBool());
    connect(m_ipAddrEdit, &QLineEdit::textChanged, this, &OpenConnectionDialog::ipTextChanged);
    ipTextChanged(m_ipAddrEdit->text());
}

OpenConnectionDialog::~OpenConnectionDialog()
{
    QSettings settings;
    settings.beginGroup(kGroup);
    settings.setValue(QStringLiteral("IPAddr"), m_ipAddrEdit->text());
    settings.setValue(QStringLiteral("AutoReadConfig"), m_autoReadConfig->isChecked());
    settings.setValue(QStringLiteral("Port"), kStoredPort);
}

QString OpenConnectionDialog::ipAddress() const
{
    return m_ipAddrEdit->text();
}

bool OpenConnectionDialog::autoReadConfig() const
{
    return m_autoReadConfig->isChecked();
}

void OpenConnectionDialog::setIpAddress(const QString& address)
{
    m_ipAddrEdit->setText(address);
}

bool OpenConnectionDialog::isValidAddress(const QString& address)
{
    return QRegExp(kAddressPattern, Qt::CaseSensitive).exactMatch(address);
}

void OpenConnectionDialog::ipTextChanged(QString text)
{
    int pos = 0;
    const bool acceptable = m_ipAddrEdit->validator()->validate(text, pos) == QValidator::Acceptable;
    m_ipAddrEdit->setStyleSheet(acceptable ? QStringLiteral("QLineEdit { color: darkGreen }")
                                           : QStringLiteral("QLineEdit { color: darkRed }"));
    m_buttonBox->button(QDialogButtonBox::Ok)->setEnabled(acceptable);
}

void OpenConnectionDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

void OpenConnectionDialog::retranslateUi()
{
    setWindowTitle(tr("Open Connection"));
    m_label->setText(tr("IP Address"));
    m_autoReadConfig->setText(tr("Automatically read module configuration"));
}
