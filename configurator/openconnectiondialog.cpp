/*
 * Builds the connection dialog and keeps the address and port fields checked as they are typed,
 * enabling OK only when both pass. Each edit of either field runs ipTextChanged or
 * portTextChanged. These color the field, put the reason from whyNotAnAddress or whyNotAPort into
 * the hint label and tooltip, and call updateOk. The constructor restores the last address, port
 * and check box from the QSettings group kGroup, and the destructor writes them back. A row of the
 * recent-modules list or a network-search result fills both fields; activating a row or picking a
 * result accepts the dialog at once when the address is valid.
 */
#include "openconnectiondialog.h"

#include "moduleaddress.h"
#include "moduleregisters.h"
#include "recentmodules.h"
#include "scandialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSettings>
#include <QSpacerItem>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QValidator>

namespace {
const char kGroup[] = "OpenConnectionDialog";
const char kDefaultAddress[] = "192.168.0.1";
// Columns of the recent-modules tree, shared by fillRecent, takeRecent and retranslateUi.
// RecentWhen also keeps the raw date-time under Qt::UserRole, so the shown text can be formatted
// again for another locale.
enum RecentColumn { RecentAddress, RecentPort, RecentType, RecentName, RecentWhen };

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

    // Acceptable for a complete address. Intermediate for anything that can still grow or be
    // corrected, like "192.168." or "300.1", so typing can go on. Invalid for a letter, a fifth
    // part or a fourth digit in a part, like "1234"; QLineEdit then drops the key and emits
    // inputRejected.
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
      m_portLabel(new QLabel(this)), m_portEdit(new QLineEdit(this)), m_portHint(new QLabel(this)),
      m_recentLabel(new QLabel(this)), m_recent(new QTreeWidget(this)), m_search(new QPushButton(this)),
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
    m_portEdit->setObjectName(QStringLiteral("portEdit"));
    // Digits only; a number above 65535 stays as typed and is refused with a word.
    m_portEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), m_portEdit));
    m_portLabel->setBuddy(m_portEdit);
    m_portHint->setObjectName(QStringLiteral("portHint"));
    m_portHint->setWordWrap(true);
    m_portHint->setStyleSheet(QStringLiteral("QLabel { color: darkRed }"));
    m_recent->setObjectName(QStringLiteral("recentModules"));
    m_recent->setRootIsDecorated(false);
    m_recent->setUniformRowHeights(true);
    m_recent->setAllColumnsShowFocus(true);
    m_recent->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_recentLabel->setBuddy(m_recent);
    m_search->setObjectName(QStringLiteral("searchButton"));
    // Not auto-default, so when it has the focus it does not take the default-button role away
    // from OK.
    m_search->setAutoDefault(false);

    auto* formLayout = new QFormLayout;
    formLayout->setObjectName(QStringLiteral("formLayout"));
    formLayout->addRow(m_label, m_ipAddrEdit);
    // An empty label, so the hint sits under the address field in the field column.
    formLayout->addRow(QString(), m_hint);
    formLayout->addRow(m_portLabel, m_portEdit);
    formLayout->addRow(QString(), m_portHint);
    m_label->setBuddy(m_ipAddrEdit);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(m_recentLabel, 1);
    searchRow->addWidget(m_search);
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->addLayout(formLayout);
    verticalLayout->addWidget(m_autoReadConfig);
    verticalLayout->addLayout(searchRow);
    verticalLayout->addWidget(m_recent, 1);
    // Takes up the spare height when fillRecent hides the recent list, keeping the button box at
    // the bottom.
    verticalLayout->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    verticalLayout->addWidget(m_buttonBox);
    setTabOrder(m_ipAddrEdit, m_portEdit);
    setTabOrder(m_portEdit, m_autoReadConfig);
    setTabOrder(m_autoReadConfig, m_search);
    setTabOrder(m_search, m_recent);
    setTabOrder(m_recent, m_buttonBox);
    resize(640, 360);
    // Sets every text once; later runs come from changeEvent on a language change.
    retranslateUi();

    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // From here on, a key that AddressValidator calls Invalid never reaches the field and raises
    // inputRejected instead.
    m_ipAddrEdit->setValidator(new AddressValidator(this));
    QSettings settings;
    settings.beginGroup(kGroup);
    // Falls back to kDefaultAddress on the first run.
    m_ipAddrEdit->setText(settings.value(QStringLiteral("IPAddr"), kDefaultAddress).toString());
    m_autoReadConfig->setChecked(settings.value(QStringLiteral("AutoReadConfig"), false).toBool());
    // The stored value goes through toInt and back to text, so the field holds only digits; with
    // nothing stored it shows ModuleRegisters::DefaultPort.
    m_portEdit->setText(
        QString::number(settings.value(QStringLiteral("Port"), ModuleRegisters::DefaultPort).toInt()));
    // Filled before the selection handler below is connected, so building the rows cannot reach
    // takeRecent and overwrite the restored address.
    fillRecent();
    // A row chosen with the arrows or the mouse, not one the focus merely lands on, fills in the fields.
    connect(m_recent, &QTreeWidget::itemSelectionChanged, this, [this] {
        const QList<QTreeWidgetItem*> chosen = m_recent->selectedItems();
        if (!chosen.isEmpty())
            takeRecent(chosen.first());
    });
    // Fills the fields from the activated row and accepts at once when its address passes
    // isValidAddress; otherwise the dialog stays open with the hint showing.
    connect(m_recent, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        takeRecent(item);
        if (isValidAddress(ipAddress()))
            accept();
    });
    connect(m_search, &QPushButton::clicked, this, &OpenConnectionDialog::searchNetwork);
    connect(m_ipAddrEdit, &QLineEdit::textChanged, this, &OpenConnectionDialog::ipTextChanged);
    // A rejected key leaves the text unchanged, so textChanged does not run; the hint is shown
    // here instead.
    connect(m_ipAddrEdit, &QLineEdit::inputRejected, this, [this] {
        showHint(tr("Only digits and dots: an address is four numbers from 0 to 255, like 192.168.0.10."));
    });
    connect(m_portEdit, &QLineEdit::textChanged, this, &OpenConnectionDialog::portTextChanged);
    // Sets the port label directly for the same reason; the next change to the text replaces it or
    // hides it.
    connect(m_portEdit, &QLineEdit::inputRejected, this, [this] {
        m_portHint->setText(tr("Only digits: a port is a number from 1 to 65535."));
        m_portHint->setVisible(true);
    });
    // The texts above were set before any handler was connected, so both handlers run once here to
    // bring colors, hints and OK in line with the restored values.
    ipTextChanged(m_ipAddrEdit->text());
    portTextChanged(m_portEdit->text());
}

// Runs whether the dialog was accepted or cancelled. The address is stored as typed, even when
// invalid, but the port only when whyNotAPort finds nothing wrong. The stored port is therefore
// always between 1 and 65535.
OpenConnectionDialog::~OpenConnectionDialog()
{
    QSettings settings;
    settings.beginGroup(kGroup);
    settings.setValue(QStringLiteral("IPAddr"), m_ipAddrEdit->text());
    settings.setValue(QStringLiteral("AutoReadConfig"), m_autoReadConfig->isChecked());
    if (whyNotAPort(m_portEdit->text()).isEmpty())
        settings.setValue(QStringLiteral("Port"), port());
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

// The field's text as a number; an empty field gives 0. updateOk and the destructor check the text
// with whyNotAPort before relying on it.
quint16 OpenConnectionDialog::port() const
{
    return quint16(m_portEdit->text().toUInt());
}

void OpenConnectionDialog::setPort(quint16 port)
{
    m_portEdit->setText(QString::number(port));
}

// Adds one row per module, in the order RecentModules::load returns them. The list and its label
// are hidden when there are none, leaving only the fields.
void OpenConnectionDialog::fillRecent()
{
    const QList<RecentModule> modules = RecentModules::load();
    for (const RecentModule& m : modules) {
        auto* item = new QTreeWidgetItem(m_recent);
        item->setText(RecentAddress, m.address);
        item->setText(RecentPort, QString::number(m.port));
        item->setText(RecentType, dralTypeName(m.type));
        item->setText(RecentName, m.deviceName);
        item->setData(RecentWhen, Qt::UserRole, m.when);
        item->setText(RecentWhen, QLocale().toString(m.when, QLocale::ShortFormat));
    }
    m_recent->setVisible(!modules.isEmpty());
    m_recentLabel->setVisible(!modules.isEmpty());
}

// Setting the two texts emits textChanged, so the address and port handlers recolor the fields and
// update OK.
void OpenConnectionDialog::takeRecent(QTreeWidgetItem* item)
{
    if (!item)
        return;
    m_ipAddrEdit->setText(item->text(RecentAddress));
    m_portEdit->setText(item->text(RecentPort));
}

// The scan starts with the current port, and with m_scanRange when one was set. A cancelled scan,
// or one with no address chosen, changes nothing. Otherwise the address and port are filled in and
// the dialog is accepted when the address is valid.
void OpenConnectionDialog::searchNetwork()
{
    ScanDialog scan(port(), this);
    if (!m_scanRange.isEmpty())
        scan.setRange(m_scanRange);
    if (scan.exec() != QDialog::Accepted || scan.selectedAddress().isEmpty())
        return;
    m_ipAddrEdit->setText(scan.selectedAddress());
    setPort(scan.selectedPort());
    if (isValidAddress(ipAddress()))
        accept();
}

QString OpenConnectionDialog::hint() const
{
    return m_hint->text();
}

// Needs three things: the text matches the pattern, parses to a number, and
// ModuleAddress::isHostAddress accepts that number. whyNotAnAddress relies on the first check to
// tell a malformed text from an address that is no host.
bool OpenConnectionDialog::isValidAddress(const QString& address)
{
    quint32 host = 0;
    return addressPattern().match(address).hasMatch() && ModuleAddress::parseIPv4(address, host) &&
           ModuleAddress::isHostAddress(host);
}

QString OpenConnectionDialog::whyNotAnAddress(const QString& text)
{
    if (isValidAddress(text))
        return QString();
    if (addressPattern().match(text).hasMatch())
        return tr("%1 is no module's address: 0.0.0.0 stands for no address and 255.255.255.255 for every "
                  "host.")
            .arg(text);
    const QStringList parts = text.split(QLatin1Char('.'));
    for (int i = 0; i < parts.size(); ++i) {
        bool number = false;
        const int value = parts.at(i).toInt(&number);
        if (number && value > 255)
            return tr("Part %1 is %2: each part of an address is 0 to 255.").arg(i + 1).arg(parts.at(i));
    }
    return tr("An address is four numbers from 0 to 255 separated by dots, like 192.168.0.10.");
}

// Green when usable, red otherwise; an empty reason from whyNotAnAddress hides the hint.
void OpenConnectionDialog::ipTextChanged(QString text)
{
    const bool acceptable = isValidAddress(text);
    m_ipAddrEdit->setStyleSheet(acceptable ? QStringLiteral("QLineEdit { color: darkGreen }")
                                           : QStringLiteral("QLineEdit { color: darkRed }"));
    showHint(whyNotAnAddress(text));
    updateOk();
}

// The default style when the port is fine, red otherwise; the tooltip and the hint label carry the
// same reason.
void OpenConnectionDialog::portTextChanged(const QString& text)
{
    const QString why = whyNotAPort(text);
    m_portEdit->setStyleSheet(why.isEmpty() ? QString() : QStringLiteral("QLineEdit { color: darkRed }"));
    m_portEdit->setToolTip(why);
    m_portHint->setText(why);
    m_portHint->setVisible(!why.isEmpty());
    updateOk();
}

// Called by both text handlers, so either field alone can keep OK disabled.
void OpenConnectionDialog::updateOk()
{
    m_buttonBox->button(QDialogButtonBox::Ok)
        ->setEnabled(isValidAddress(m_ipAddrEdit->text()) && whyNotAPort(m_portEdit->text()).isEmpty());
}

// Reports the label's text only while the label is shown.
QString OpenConnectionDialog::portHint() const
{
    return m_portHint->isHidden() ? QString() : m_portHint->text();
}

// "502" gives an empty reason; "0" and "99999" give "does not exist"; an empty field asks for a
// port. The validator's five-digit limit keeps toUInt in range.
QString OpenConnectionDialog::whyNotAPort(const QString& text)
{
    bool number = false;
    const uint port = text.toUInt(&number);
    if (number && port >= 1 && port <= 65535)
        return QString();
    if (text.isEmpty())
        return tr("Type the module's port, a number from 1 to 65535 (Modbus TCP: 502).");
    return tr("Port %1 does not exist: a port is a number from 1 to 65535.").arg(text);
}

// One text feeds both the label and the field's tooltip; an empty text hides the label.
void OpenConnectionDialog::showHint(const QString& text)
{
    m_hint->setText(text);
    m_hint->setVisible(!text.isEmpty());
    m_ipAddrEdit->setToolTip(text);
}

// A LanguageChange arrives when the application's translators change, so every text is set again.
void OpenConnectionDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

// Besides the fixed texts, it reformats each recent row's date from the stored QDateTime in the
// current locale. It recomputes only the hints that are showing, so a hidden hint stays hidden. A
// port hint left by a rejected key is replaced by whyNotAPort's reason, which may be empty and
// hide it.
void OpenConnectionDialog::retranslateUi()
{
    setWindowTitle(tr("Open Connection"));
    m_label->setText(tr("IP &Address"));
    m_autoReadConfig->setText(tr("Automatically &read module configuration"));
    m_portLabel->setText(tr("&Port"));
    m_recentLabel->setText(tr("Recent &modules"));
    m_search->setText(tr("Search &network..."));
    m_recent->setHeaderLabels({tr("Address"), tr("Port"), tr("Type"), tr("Device name"), tr("Connected")});
    const QLocale locale;
    for (int i = 0; i < m_recent->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_recent->topLevelItem(i);
        item->setText(RecentWhen, locale.toString(item->data(RecentWhen, Qt::UserRole).toDateTime(),
                                                  QLocale::ShortFormat));
    }
    if (!m_hint->text().isEmpty())
        showHint(whyNotAnAddress(m_ipAddrEdit->text()));
    if (!m_portHint->isHidden())
        portTextChanged(m_portEdit->text());
}
