#include "reportdocument.h"

#include "acqsettings.h"
#include "channelsettings.h"
#include "eventsettings.h"
#include "floattext.h"
#include "logicexpression.h"
#include "meassettings.h"
#include "meassettingstype.h"
#include "modulerelaysettings.h"
#include "relaysettings.h"
#include "reportfont.h"
#include "reportrows.h"
#include "reportschemeobject.h"
#include "setpointconditions.h"
#include "setpointsettings.h"
#include "vib_icp_prox_settings.h"
#include "vib_rel_settings.h"

#include <QAbstractTextDocumentLayout>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <memory>

namespace {

constexpr qreal BodyPt = 8.5;
constexpr qreal HeaderPt = 7.5;

QString withUnit(float value, const QString& unit)
{
    const QString number = FloatText::shortest(value);
    return unit.isEmpty() ? number : number + ' ' + unit;
}

} // namespace

ReportDocument::ReportDocument(const SettingsInterface& module, const ReportIdentity& identity,
                               const SettingsInterface* asFound)
    : m_module(module), m_identity(identity), m_asFound(asFound)
{
}

QTextDocument* ReportDocument::build() const
{
    auto doc = std::make_unique<QTextDocument>();
    QFont font(ReportFont::family());
    font.setPointSizeF(BodyPt);
    doc->setDefaultFont(font);
    doc->setDocumentMargin(0);
    // Lines break at spaces only: a column is at least as wide as its longest word.
    QTextOption wrap = doc->defaultTextOption();
    wrap.setWrapMode(QTextOption::WordWrap);
    doc->setDefaultTextOption(wrap);
    doc->setMetaInformation(QTextDocument::DocumentTitle, tr("Commissioning report"));
    QTextCursor c(doc.get());
    addTitle(c, tr("Commissioning report"), 0);
    addIdentity(c);
    addChannels(c);
    addMeasurements(c);
    addRelays(c);
    addDefaultsDiff(c);
    addAsFound(c);
    addSignOff(c);
    // Only now: a layout present while the text is inserted would be redone on every insertion.
    doc->documentLayout()->registerHandler(ReportSchemeObject::Type, new ReportSchemeObject(doc.get()));
    return doc.release();
}

void ReportDocument::addTitle(QTextCursor& c, const QString& text, int level) const
{
    QTextBlockFormat block;
    block.setTopMargin(level == 0 ? 0 : 10);
    block.setBottomMargin(4);
    block.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
    QTextCharFormat chars;
    chars.setFontWeight(QFont::Bold);
    chars.setFontPointSize(level == 0 ? 15 : level == 1 ? 11 : 9.5);
    if (!c.block().text().isEmpty() || c.position() > 0)
        c.insertBlock(block, chars);
    else {
        c.setBlockFormat(block);
        c.setCharFormat(chars);
    }
    c.insertText(text, chars);
}

void ReportDocument::addTable(QTextCursor& c, const QStringList& header,
                              const QVector<QStringList>& rows) const
{
    QTextTableFormat format;
    format.setHeaderRowCount(1);
    format.setCellPadding(2);
    format.setCellSpacing(0);
    format.setBorder(0.5);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderBrush(Qt::gray);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    format.setTopMargin(2);
    QTextTable* table = c.insertTable(rows.size() + 1, header.size(), format);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    // Narrower than the body: a header's longest word sets its column's least width.
    bold.setFontPointSize(HeaderPt);
    QTextCharFormat plain;
    plain.setFontWeight(QFont::Normal);
    for (int col = 0; col < header.size(); ++col) {
        QTextTableCell cell = table->cellAt(0, col);
        QTextCharFormat shade = cell.format();
        shade.setBackground(QColor(0xe8, 0xe8, 0xe8));
        cell.setFormat(shade);
        cell.firstCursorPosition().insertText(header.at(col), bold);
    }
    for (int r = 0; r < rows.size(); ++r)
        for (int col = 0; col < header.size(); ++col)
            table->cellAt(r + 1, col).firstCursorPosition().insertText(rows.at(r).value(col), plain);
    c.movePosition(QTextCursor::End);
}

void ReportDocument::addIdentity(QTextCursor& c) const
{
    addTitle(c, tr("Module"), 1);
    const QString none = tr("not known");
    const QVector<QStringList> rows{
        {tr("Module type"), m_identity.moduleType},
        {tr("Device text"), m_identity.deviceText},
        {tr("Firmware"), m_identity.firmware.isEmpty() ? none : m_identity.firmware},
        {tr("Address"), m_identity.address},
        {tr("Node id"), QString::number(m_identity.nodeId)},
        {tr("Configuration fingerprint (CRC-32)"), m_identity.fingerprint},
        {tr("Date"), m_identity.date.toString("yyyy-MM-dd HH:mm")}};
    addTable(c, {tr("Item"), tr("Value")}, rows);
}

void ReportDocument::addChannels(QTextCursor& c) const
{
    const auto* s = dynamic_cast<const VIB_icp_prox_Settings*>(&m_module);
    if (!s)
        return;
    addTitle(c, tr("Channels"), 1);
    QVector<QStringList> rows;
    const QString on = tr("On"), off = tr("Off");
    for (int n = 0; n < AcqSettings::ChannelCount; ++n) {
        const ChannelSettings& ch = *s->acqSettings()->channel(n);
        const QString unit = ch.channelType() == 0 ? "mV/g" : "V/mm";
        rows.append({ch.numberText(), ch.isEnabled() ? on : off, ch.currentChannelTypeName(),
                     ch.sensorPower() ? on : off, withUnit(ch.scaleFactor(), unit),
                     ch.currentPhaseSourceName(), ch.currentPhaseSourceChannelName(),
                     QString::number(ch.phaseTimer()) + " ms", QString::number(ch.eventsPerRevolution()),
                     withUnit(ch.threshold(), "V"), withUnit(ch.hysteresis(), "V"),
                     ch.currentPolarityName()});
    }
    addTable(c,
             {tr("Channel"), tr("En"), tr("Channel Type"), tr("SensorPower"), tr("Scale factor"),
              tr("Phase Trigger Source Node"), tr("Phase Trigger Source Chan Num"), tr("Self phase timer"),
              tr("Events per Revolution"), tr("Threshold"), tr("Hysteresis"), tr("Phase Trigger Polarity")},
             rows);
}

QString ReportDocument::setpointText(const SetpointSettings& sp, const QString& unit)
{
    QString text = sp.type()->name();
    if (sp.hasLower())
        text += ' ' + tr("under %1").arg(withUnit(sp.lower(), unit));
    if (sp.hasUpper())
        text += ' ' + tr("upper %1").arg(withUnit(sp.upper(), unit));
    return text;
}

void ReportDocument::addMeasurements(QTextCursor& c) const
{
    const auto* s = dynamic_cast<const VIB_icp_prox_Settings*>(&m_module);
    if (!s)
        return;
    addTitle(c, tr("Measurements and setpoints"), 1);
    QVector<QStringList> rows;
    const QString on = tr("On"), off = tr("Off");
    for (int n = 0; n < AcqSettings::ChannelCount; ++n) {
        const ChannelSettings& ch = *s->acqSettings()->channel(n);
        for (int k = 0; k < ChannelSettings::MeasurementCount; ++k) {
            const MeasSettings& m = *ch.measurement(k);
            const QString unit = m.unitText();
            const auto filter = [&](bool isOn, double hz) {
                return (isOn ? on : off) + ' ' + QString::number(hz, 'g', 10) + " Hz";
            };
            rows.append({ch.numberText(), m.numberText(), m.type()->name(), unit,
                         withUnit(m.minimum(), unit) + " \u2026 " + withUnit(m.maximum(), unit),
                         withUnit(m.clamp(), unit), withUnit(m.changeThreshold(), "%"),
                         filter(m.highPassOn(), m.highPass()), filter(m.lowPassOn(), m.lowPass()),
                         setpointText(*m.alert(), unit), setpointText(*m.danger(), unit)});
        }
    }
    addTable(c,
             {tr("Channel"), tr("\u2116"), tr("Measurement"), tr("Unit"), tr("Range"), tr("Clamp value"),
              tr("Change threshold"), tr("High Pass"), tr("Low Pass"), tr("Alert"), tr("Danger")},
             rows);
}

void ReportDocument::addRelays(QTextCursor& c) const
{
    addTitle(c, tr("Relays and their event logic"), 1);
    QVector<QStringList> rows;
    const QString on = tr("On"), off = tr("Off");
    for (int k = 0; k < m_module.relays()->count(); ++k) {
        const RelaySettings& r = *m_module.relays()->relay(k);
        rows.append({r.numberText(), r.name(), r.isEnabled() ? on : off, r.inverse() ? on : off,
                     r.activeStateFix() ? on : off, QString::number(r.bounceMs()) + " ms",
                     LogicExpression::text(*r.event())});
    }
    addTable(
        c,
        {tr("Relay"), tr("Name"), tr("En"), tr("Inverse"), tr("ActiveStateFix"), tr("Bounce"), tr("Logic")},
        rows);
    for (int k = 0; k < m_module.relays()->count(); ++k) {
        const EventSettings& event = *m_module.relays()->relay(k)->event();
        if (event.logicCount() <= 0 || event.logicCount() >= 32)
            continue;
        addTitle(c, tr("Event logic of %1").arg(event.displayName()), 2);
        QTextCharFormat scheme;
        scheme.setObjectType(ReportSchemeObject::Type);
        scheme.setProperty(
            ReportSchemeObject::Elements,
            QByteArray(reinterpret_cast<const char*>(event.logicElement(0)), 6 * event.logicCount()));
        scheme.setProperty(ReportSchemeObject::RelayText, event.displayName());
        c.insertBlock();
        c.insertText(QString(QChar::ObjectReplacementCharacter), scheme);
    }
}

void ReportDocument::addDefaultsDiff(QTextCursor& c) const
{
    addTitle(c, tr("Settings that differ from the defaults"), 1);
    std::unique_ptr<SettingsInterface> defaults;
    if (m_module.moduleType() == DRAL_TYPE_REL)
        defaults = std::make_unique<VIB_rel_Settings>();
    else
        defaults = std::make_unique<VIB_icp_prox_Settings>(m_module.moduleType());
    const QVector<ReportRows::Change> changes =
        ReportRows::changes(ReportRows::of(*defaults), ReportRows::of(m_module));
    if (changes.isEmpty()) {
        QTextCharFormat plain;
        plain.setFontWeight(QFont::Normal);
        plain.setFontPointSize(BodyPt);
        c.insertBlock(QTextBlockFormat(), plain);
        c.insertText(tr("All settings have their default values."), plain);
        return;
    }
    QVector<QStringList> rows;
    for (const ReportRows::Change& ch : changes)
        rows.append({ch.before.shownPlace, ch.before.shownSetting, ch.before.shownValue, ch.shownAfter});
    addTable(c, {tr("Place"), tr("Setting"), tr("Default"), tr("Value")}, rows);
}

void ReportDocument::addAsFound(QTextCursor& c) const
{
    if (!m_asFound || m_asFound->moduleType() != m_module.moduleType())
        return;
    const QVector<ReportRows::Change> changes =
        ReportRows::changes(ReportRows::of(*m_asFound), ReportRows::of(m_module));
    if (changes.isEmpty())
        return;
    addTitle(c, tr("As found / as left"), 1);
    QVector<QStringList> rows;
    for (const ReportRows::Change& ch : changes)
        rows.append({ch.before.shownPlace, ch.before.shownSetting, ch.before.shownValue, ch.shownAfter});
    addTable(c, {tr("Place"), tr("Setting"), tr("As found"), tr("As left")}, rows);
}

void ReportDocument::addSignOff(QTextCursor& c) const
{
    addTitle(c, tr("Sign-off"), 1);
    QVector<QStringList> rows;
    for (const QString& role : {tr("Prepared"), tr("Checked"), tr("Approved")})
        rows.append({role, "\n\n", QString(), QString()});
    addTable(c, {tr("Role"), tr("Name"), tr("Signature"), tr("Date")}, rows);
}
