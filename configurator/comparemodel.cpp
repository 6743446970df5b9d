#include "comparemodel.h"

#include <QCoreApplication>
#include <QStringList>

namespace {
// The names the difference engine uses, for the translation catalog; a name
// with " / " or ": " is translated part by part.
const char* const kSettingNames[] = {
    QT_TRANSLATE_NOOP("CompareModel", "Custom device name"),
    QT_TRANSLATE_NOOP("CompareModel", "IP Address"),
    QT_TRANSLATE_NOOP("CompareModel", "IP Subnet mask"),
    QT_TRANSLATE_NOOP("CompareModel", "Modbus TCP port"),
    QT_TRANSLATE_NOOP("CompareModel", "node id"),
    QT_TRANSLATE_NOOP("CompareModel", "Net master"),
    QT_TRANSLATE_NOOP("CompareModel", "Modbus: scaled value"),
    QT_TRANSLATE_NOOP("CompareModel", "Waveform acquisition time (ms)"),
    QT_TRANSLATE_NOOP("CompareModel", "En"),
    QT_TRANSLATE_NOOP("CompareModel", "Channel Type"),
    QT_TRANSLATE_NOOP("CompareModel", "SensorPower"),
    QT_TRANSLATE_NOOP("CompareModel", "Scale factor"),
    QT_TRANSLATE_NOOP("CompareModel", "Phase Trigger Source Node"),
    QT_TRANSLATE_NOOP("CompareModel", "Phase Trigger Source Chan Num"),
    QT_TRANSLATE_NOOP("CompareModel", "Self phase timer"),
    QT_TRANSLATE_NOOP("CompareModel", "Events per Revolution"),
    QT_TRANSLATE_NOOP("CompareModel", "Threshold"),
    QT_TRANSLATE_NOOP("CompareModel", "Hysteresis"),
    QT_TRANSLATE_NOOP("CompareModel", "Phase Trigger Polarity"),
    QT_TRANSLATE_NOOP("CompareModel", "Measurement"),
    QT_TRANSLATE_NOOP("CompareModel", "Type code"),
    QT_TRANSLATE_NOOP("CompareModel", "Allowed for the channel type"),
    QT_TRANSLATE_NOOP("CompareModel", "nX"),
    QT_TRANSLATE_NOOP("CompareModel", "MaxDeviationSecondChan"),
    QT_TRANSLATE_NOOP("CompareModel", "Unit"),
    QT_TRANSLATE_NOOP("CompareModel", "Minimum"),
    QT_TRANSLATE_NOOP("CompareModel", "Maximum"),
    QT_TRANSLATE_NOOP("CompareModel", "Clamp value"),
    QT_TRANSLATE_NOOP("CompareModel", "Change threshold"),
    QT_TRANSLATE_NOOP("CompareModel", "High Pass"),
    QT_TRANSLATE_NOOP("CompareModel", "Low Pass"),
    QT_TRANSLATE_NOOP("CompareModel", "On"),
    QT_TRANSLATE_NOOP("CompareModel", "Frequency"),
    QT_TRANSLATE_NOOP("CompareModel", "Alert"),
    QT_TRANSLATE_NOOP("CompareModel", "Danger"),
    QT_TRANSLATE_NOOP("CompareModel", "Condition"),
    QT_TRANSLATE_NOOP("CompareModel", "Under"),
    QT_TRANSLATE_NOOP("CompareModel", "Upper"),
    QT_TRANSLATE_NOOP("CompareModel", "Name"),
    QT_TRANSLATE_NOOP("CompareModel", "Inverse"),
    QT_TRANSLATE_NOOP("CompareModel", "ActiveStateFix"),
    QT_TRANSLATE_NOOP("CompareModel", "Bounce(ms)"),
    QT_TRANSLATE_NOOP("CompareModel", "Event logic"),
};

QString translatedParts(const QString& text, const QString& separator)
{
    QStringList parts = text.split(separator);
    for (QString& part : parts)
        part = CompareModel::tr(part.toUtf8().constData());
    return parts.join(separator);
}
} // namespace

CompareModel::CompareModel(QObject* parent)
    : QAbstractTableModel(parent), m_mine(tr("This configuration")), m_other(tr("Other"))
{
    Q_UNUSED(kSettingNames);
}

void CompareModel::setComparison(const SettingsComparison& comparison)
{
    beginResetModel();
    m_rows = comparison.rows();
    endResetModel();
}

void CompareModel::setSideNames(const QString& mine, const QString& other)
{
    m_mine = mine;
    m_other = other;
    emit headerDataChanged(Qt::Horizontal, MineColumn, OtherColumn);
}

void CompareModel::retranslate()
{
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(m_rows.size() - 1, ColumnCount - 1), {Qt::DisplayRole});
}

int CompareModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

int CompareModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CompareModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::DisplayRole)
        return QVariant();
    const SettingDifference& d = m_rows.at(index.row());
    const bool reserved = d.page == SettingDifference::Reserved;
    switch (index.column()) {
    case PageColumn:
        return pageName(d.page);
    case ItemColumn:
        return itemText(d);
    case SettingColumn:
        return reserved ? tr("Reserved bytes from offset %1").arg(d.offset) : settingName(d.setting);
    case MineColumn:
        return reserved ? QString() : valueText(d.mine);
    case OtherColumn:
        return reserved ? QString() : valueText(d.other);
    default:
        return QVariant();
    }
}

QVariant CompareModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return section + 1;
    switch (section) {
    case PageColumn:
        return tr("Page");
    case ItemColumn:
        return tr("Item");
    case SettingColumn:
        return tr("Setting");
    case MineColumn:
        return m_mine;
    case OtherColumn:
        return m_other;
    default:
        return QVariant();
    }
}

// The names of the tabs that show each page.
QString CompareModel::pageName(SettingDifference::Page page)
{
    switch (page) {
    case SettingDifference::Interface:
        return QCoreApplication::translate("MainWindow", "Interface");
    case SettingDifference::General:
        return QCoreApplication::translate("MainWindow", "General");
    case SettingDifference::Channels:
        return QCoreApplication::translate("MainWindow", "Channels");
    case SettingDifference::Measurements:
        return QCoreApplication::translate("MainWindow", "Measurements");
    case SettingDifference::Relays:
        return QCoreApplication::translate("MainWindow", "Relay");
    case SettingDifference::Events:
        return QCoreApplication::translate("MainWindow", "Events");
    case SettingDifference::Reserved:
        break;
    }
    return tr("Reserved");
}

QString CompareModel::itemText(const SettingDifference& d)
{
    if (d.page == SettingDifference::Measurements)
        return tr("Channel %1, measurement %2").arg(d.channel + 1).arg(d.measurement + 1);
    if (d.channel >= 0)
        return tr("Channel %1").arg(d.channel + 1);
    if (d.relay >= 0)
        return tr("Relay %1").arg(d.relay + 1);
    return QString();
}

QString CompareModel::settingName(const QString& setting)
{
    const QString whole = tr(setting.toUtf8().constData());
    if (whole != setting)
        return whole;
    if (setting.contains(QLatin1String(" / ")))
        return translatedParts(setting, QStringLiteral(" / "));
    return translatedParts(setting, QStringLiteral(": "));
}

QString CompareModel::valueText(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool() ? tr("Yes") : tr("No");
    case QJsonValue::Double:
        return QString::number(value.toDouble(), 'g', 10);
    case QJsonValue::String:
        return value.toString().isEmpty() ? tr("(none)") : value.toString();
    default:
        return tr("(absent)");
    }
}
