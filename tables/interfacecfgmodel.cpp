/*
 * Shows five interface settings of a VIB_common_settings object as a two-column table: device
 * name, IP address, subnet mask, node id and net master. Each Param turns one setting into display
 * and edit values and turns an edit into a verdict. The edit is accepted, refused with a message
 * giving the expected form, or stored in another form with the rule that changed it. Cell reads,
 * writes, flags, change counts and reverts are forwarded to the row helper. Where marks or reverts
 * need it, the helper also gets the reference set with setReference. setSettings resets the model
 * so views read every row again.
 */
#include "interfacecfgmodel.h"

#include "cellinput.h"
#include "celltext.h"
#include "changemarks.h"

#include <QTableView>

#include <limits>

namespace {

// Only the display and edit roles carry the value; other roles get an invalid QVariant.
QVariant shown(const QVariant& v, int role)
{
    return role == Qt::DisplayRole || role == Qt::EditRole ? v : QVariant();
}

class InterfaceParamDevname : public InterfaceCfgModel::Param
{
public:
    ColumnSettings settings() const override { return {SettingId::DeviceName}; }
    QString name() const override { return InterfaceCfgModel::tr("Custom device name"); }
    QVariant value(VIB_common_settings* s, int role) const override
    {
        return shown(s->customDeviceName(), role);
    }
    CellVerdict setValue(VIB_common_settings* s, const QVariant& value, int role) override
    {
        // Input that cannot become a string is refused with no message.
        if (role != Qt::EditRole || !value.canConvert<QString>())
            return false;
        const QString given = value.toString();
        // When the setter does not take the name, the edit returns a plain false; nameVerdict sees
        // only names the setter took, as they were given.
        if (!s->setCustomDeviceName(given))
            return false;
        return CellInput::nameVerdict(given);
    }
};

class InterfaceParamEthIPAddr : public InterfaceCfgModel::Param
{
public:
    ColumnSettings settings() const override { return {SettingId::IpAddress}; }
    QString name() const override { return InterfaceCfgModel::tr("IP Address"); }
    QVariant value(VIB_common_settings* s, int role) const override
    {
        return shown(s->ipAddressText(), role);
    }
    CellVerdict setValue(VIB_common_settings* s, const QVariant& value, int role) override
    {
        if (role != Qt::EditRole)
            return false;
        if (!s->setIpAddress(value.toString().trimmed()))
            return CellVerdict::refused(
                InterfaceCfgModel::tr(
                    "\"%1\" is not an IPv4 address: four numbers from 0 to 255 separated by "
                    "dots, like 192.168.0.10.")
                    .arg(CellInput::givenText(value)));
        return true;
    }
};

class InterfaceParamEthIPMask : public InterfaceCfgModel::Param
{
public:
    ColumnSettings settings() const override { return {SettingId::IpMask}; }
    QString name() const override { return InterfaceCfgModel::tr("IP Subnet mask"); }
    QVariant value(VIB_common_settings* s, int role) const override { return shown(s->ipMaskText(), role); }
    CellVerdict setValue(VIB_common_settings* s, const QVariant& value, int role) override
    {
        if (role != Qt::EditRole)
            return false;
        // The text is trimmed once and used both for the setter and for the first message.
        const QString text = value.toString().trimmed();
        // A refused mask gets one of two messages. If isAddressText accepts the text, it is in
        // dotted form and only its bits are wrong, such as 255.0.255.0. Otherwise the form itself
        // is wrong.
        if (!s->setIpMask(text))
            return CellVerdict::refused(
                VIB_common_settings::isAddressText(text)
                    ? InterfaceCfgModel::tr(
                          "\"%1\" is not a subnet mask: its bits must be ones followed by "
                          "zeros, like 255.255.255.0; a broken mask can cut the module off its "
                          "network.")
                          .arg(text)
                    : InterfaceCfgModel::tr(
                          "\"%1\" is not a subnet mask: four numbers from 0 to 255 separated by "
                          "dots, like 255.255.255.0.")
                          .arg(CellInput::givenText(value)));
        return true;
    }
};

class InterfaceParamNET_node_id : public InterfaceCfgModel::Param
{
public:
    ColumnSettings settings() const override { return {SettingId::NodeId}; }
    QString name() const override { return InterfaceCfgModel::tr("node id"); }
    QVariant value(VIB_common_settings* s, int role) const override { return shown(s->nodeId(), role); }
    CellVerdict setValue(VIB_common_settings* s, const QVariant& value, int role) override
    {
        if (role != Qt::EditRole)
            return false;
        qint64 v = 0;
        if (!CellInput::toWhole(value, &v))
            return CellInput::refuseWhole(value);
        const QString rule = InterfaceCfgModel::tr("node ids are kept modulo 256");
        // The check runs on the 64-bit value before the uint cast, so a negative number or
        // 5000000000 is refused instead of wrapping around. The same rule text serves the refusal
        // and the stored-as verdict.
        if (v < 0 || v > std::numeric_limits<uint>::max())
            return CellInput::refuseBy(value, rule);
        s->setNodeId(uint(v));
        // Reading back shows whether the setter kept the value. If it keeps node ids modulo 256 as
        // the rule says, then 300 reads back as 44 and the verdict reports 44.
        if (s->nodeId() != v)
            return CellVerdict::storedAs(QString::number(s->nodeId()), rule);
        return true;
    }
};

class InterfaceParamNET_net_master : public InterfaceCfgModel::Param
{
public:
    ColumnSettings settings() const override { return {SettingId::NetMaster}; }
    QString name() const override { return InterfaceCfgModel::tr("Net master"); }
    // Shown as a translated yes or no; edited as a bool.
    QVariant value(VIB_common_settings* s, int role) const override
    {
        if (role == Qt::DisplayRole)
            return CellText::yesNo(s->netMaster());
        return shown(s->netMaster(), role);
    }
    CellVerdict setValue(VIB_common_settings* s, const QVariant& value, int role) override
    {
        bool on = false;
        if (role != Qt::EditRole)
            return false;
        // Input toBool cannot read is refused, and the two translated words are listed as the
        // choices.
        if (!CellInput::toBool(value, &on))
            return CellInput::refuseChoice(value, {CellText::yesNo(true), CellText::yesNo(false)});
        // The setter's bool is the verdict, with no message.
        return s->setNetMaster(on);
    }
};

} // namespace

// rowCount and revertAll use m_rows.count(), so each Param added here is one table row.
InterfaceCfgModel::InterfaceCfgModel(QObject* parent) : QAbstractTableModel(parent)
{
    m_rows.add(new InterfaceParamDevname);
    m_rows.add(new InterfaceParamEthIPAddr);
    m_rows.add(new InterfaceParamEthIPMask);
    m_rows.add(new InterfaceParamNET_node_id);
    m_rows.add(new InterfaceParamNET_net_master);
    m_rows.followNotes(this);
}

// Table cells have no children.
int InterfaceCfgModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.count();
}
int InterfaceCfgModel::columnCount(const QModelIndex& parent) const
{
    // Two columns, name then value, matching the header texts.
    return parent.isValid() ? 0 : 2;
}
QVariant InterfaceCfgModel::data(const QModelIndex& index, int role) const
{
    return m_rows.data(m_settings, m_reference, index, role);
}
bool InterfaceCfgModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    return m_rows.setData(m_settings, this, index, value, role);
}
Qt::ItemFlags InterfaceCfgModel::flags(const QModelIndex& index) const
{
    return m_rows.flags(m_settings, index);
}
QVariant InterfaceCfgModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    // Every section other than 0 is named Value; columnCount keeps sections to 0 and 1.
    return section == 0 ? tr("Parameter Name") : tr("Value");
}

void InterfaceCfgModel::setSettings(VIB_common_settings* settings)
{
    // The reset around the pointer swap makes attached views drop cached rows and editors and read
    // every cell again.
    beginResetModel();
    m_settings = settings;
    endResetModel();
}

void InterfaceCfgModel::attachView(QTableView* view, QSettings& store)
{
    m_rows.attachView(this, view, QStringLiteral("InterfaceConfigView"), store);
}

void InterfaceCfgModel::setReference(VIB_common_settings* reference)
{
    m_reference = reference;
    // Values are unchanged and only the marks can differ, so dataChanged covers all rows and both
    // columns but names only the mark roles.
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), ChangeMarks::markRoles());
}

int InterfaceCfgModel::changedCellCount() const
{
    return m_rows.changedCount(m_settings, m_reference);
}

bool InterfaceCfgModel::isRowChanged(int row) const
{
    return m_rows.isChanged(m_settings, m_reference, row);
}

void InterfaceCfgModel::revertCells(const QModelIndexList& cells)
{
    // Only value-column cells count, and a row selected in both columns is reverted once. For
    // example, cells (2,0), (2,1) and (4,1) give the rows [2, 4].
    QList<int> rows;
    for (const QModelIndex& cell : cells)
        if (cell.column() == ParamRowsHelper<VIB_common_settings>::ValueColumn && !rows.contains(cell.row()))
            rows.append(cell.row());
    m_rows.revert(m_settings, m_reference, rows, this);
}

void InterfaceCfgModel::revertAll()
{
    // Lists every row, the same as reverting the whole value column.
    QList<int> rows;
    for (int row = 0; row < m_rows.count(); ++row)
        rows.append(row);
    m_rows.revert(m_settings, m_reference, rows, this);
}
