#include "openconnectiondialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QValidator>

namespace {
const char kGroup[] = "OpenConnectionDialog";
const char kDefaultAddress[] = "192.168.0.1";
constexpr int kStoredPort = 502;

// Four dot-separated parts of one to three digits, each at most 255.
const QRegularExpression& addressPattern()
{
    static const QRegularExpression re(QStringLiteral(
        "^((25[0-5]|2[0-4][0-9]|[01]?[0-9]?[0-9])\\.){3}(25[0-5]|2[0-4][0-9]|[01]?[0-9]?[0-9])$"));
    return re;
}

// What may stand in the field while an address is typed: up to four parts of up to
// three digits. A part above 255 is let through, shown in red and refused with a
// word, never cut to fit.
class AddressValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override
    {
        static const QRegularExpression typing(QStringLiteral("^([0-9]{1,3}\\.){0,3}[0-9]{0,3}$"));
        if (addressPattern().match(input).hasMatch())
            return Acceptable;
        return typing.match(input).hasMatch() ? Intermediate : Invalid;
    }
};
} // namespace

OpenConnectionDialog::OpenConnectionDialog(QWidget* parent)
    : QDialog(parent), m_label(new QLabel(this)), m_ipAddrEdit(new QLineEdit(this)), m_hint(new QLabel(this)),
      m_autoReadConfig(new QCheckBox(this)),
      m_buttonBox(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this))
{
    m_label->setObjectName(QStringLiteral("label"));
    m_ipAddrEdit->setObjectName(QStringLiteral("ipAddrEdit"));
    m_hint->setObjectName(QStringLiteral("hint"));
    m_hint->setWordWrap(true);
    m_hint->setStyleSheet(QStringLiteral("QLabel { color: darkRed }"));
    m_autoReadConfig->setObjectName(QStringLiteral("autoReadConfig"));
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));

    auto* formLayout = new QFormLayout;
    formLayout->setObjectName(QStringLiteral("formLayout"));
    formLayout->addRow(m_label, m_ipAddrEdit);
    formLayout->addRow(QString(), m_hint);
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

    m_ipAddrEdit->setValidator(new AddressValidator(this));
    QSettings settings;
    settings.beginGroup(kGroup);
    m_ipAddrEdit->setText(settings.value(QStringLiteral("IPAddr"), kDefaultAddress).toString());
    m_autoReadConfig->setChecked(settings.value(QStringLiteral("AutoReadConfig"), false).toBool());
    connect(m_ipAddrEdit, &QLineEdit::textChanged, this, &OpenConnectionDialog::ipTextChanged);
    connect(m_ipAddrEdit, &QLineEdit::inputRejected, this, [this] {
        showHint(tr("Only digits and dots: an address is four numbers from 0 to 255, like 192.168.0.10."));
    });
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

QString OpenConnectionDialog::hint() const
{
    return m_hint->text();
}

bool OpenConnectionDialog::isValidAddress(const QString& address)
{
    return addressPattern().match(address).hasMatch();
}

QString OpenConnectionDialog::whyNotAnAddress(const QString& text)
{
    if (isValidAddress(text))
        return QString();
    const QStringList parts = text.split(QLatin1Char('.'));
    for (int i = 0; i < parts.size(); ++i) {
        bool number = false;
        const int value = parts.at(i).toInt(&number);
        if (number && value > 255)
            return tr("Part %1 is %2: each part of an address is 0 to 255.").arg(i + 1).arg(parts.at(i));
    }
    return tr("An address is four numbers from 0 to 255 separated by dots, like 192.168.0.10.");
}

void OpenConnectionDialog::ipTextChanged(QString text)
{
    const bool acceptable = isValidAddress(text);
    m_ipAddrEdit->setStyleSheet(acceptable ? QStringLiteral("QLineEdit { color: darkGreen }")
                                           : QStringLiteral("QLineEdit { color: darkRed }"));
    m_buttonBox->button(QDialogButtonBox::Ok)->setEnabled(acceptable);
    showHint(whyNotAnAddress(text));
}

void OpenConnectionDialog::showHint(const QString& text)
{
    m_hint->setText(text);
    m_hint->setVisible(!text.isEmpty());
    m_ipAddrEdit->setToolTip(text);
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
    m_label->setText(tr("IP &Address"));
    m_autoReadConfig->setText(tr("Automatically &read module configuration"));
    if (!m_hint->text().isEmpty())
        showHint(whyNotAnAddress(m_ipAddrEdit->text()));
}
