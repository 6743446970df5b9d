/*
 * Builds a commissioning report as a QTextDocument from a module's settings, its identity and,
 * optionally, the settings as found before any change. build sets the default font and wrapping,
 * then appends sections through one cursor in a fixed order: identity, channels, measurements,
 * relays with their event logic schemes, differences from defaults, as-found changes and a
 * sign-off table. addTitle and addTable do the formatting, and each leaves the cursor at the end
 * for the next section. The caller owns the returned document.
 */
#include "reportdocument.h"

#include "channelrecord.h"
#include "eventsettings.h"
#include "littleendian.h"
#include "logicexpression.h"
#include "measurementrecord.h"
#include "modulerelaysettings.h"
#include "relaysettings.h"
#include "reportfont.h"
#include "reportrows.h"
#include "reportschemeobject.h"
#include "setpointconditions.h"
#include "vib_icp_prox_settings.h"
#include "vib_rel_settings.h"

#include <QAbstractTextDocumentLayout>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <memory>

namespace {

// Point sizes for body text and table headers.
constexpr qreal BodyPt = 8.5;
constexpr qreal HeaderPt = 7.5;

} // namespace

ReportDocument::ReportDocument(const SettingsInterface& module, const ReportIdentity& identity,
                               const SettingsInterface* asFound)
    : m_module(module), m_identity(identity), m_asFound(asFound)
{
}

QTextDocument* ReportDocument::build() const
{
    // Held by unique_ptr while the document is built; release hands ownership to the caller.
    auto doc = std::make_unique<QTextDocument>();
    QFont font(ReportFont::family());
    font.setPointSizeF(BodyPt);
    doc->setDefaultFont(font);
    doc->setDocumentMargin(0);
    // Lines break at spaces only: a column is at least as wide as its longest word.
    QTextOption wrap = doc->defaultTextOption();
    wrap.setWrapMode(QTextOption::WordWrap);
    doc->setDefaultTextOption(wrap);
    // The document title carries the same text as the first heading.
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
    // Level 0 has no top margin and a 15 pt size; any other level has a 10 pt top margin, with 11
    // pt for level 1 and 9.5 pt below that.
    block.setTopMargin(level == 0 ? 0 : 10);
    block.setBottomMargin(4);
    block.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
    QTextCharFormat chars;
    chars.setFontWeight(QFont::Bold);
    chars.setFontPointSize(level == 0 ? 15 : level == 1 ? 11 : 9.5);
    // In an empty document the first, empty block takes the title's formats instead of a new block
    // being inserted, so the report does not begin with a blank line.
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
    // One row more than rows for the header, and one column per header entry.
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
        // The light grey background goes on each header cell's format, before its text is
        // inserted.
        shade.setBackground(QColor(0xe8, 0xe8, 0xe8));
        cell.setFormat(shade);
        cell.firstCursorPosition().insertText(header.at(col), bold);
    }
    for (int r = 0; r < rows.size(); ++r)
        for (int col = 0; col < header.size(); ++col)
            table->cellAt(r + 1, col).firstCursorPosition().insertText(rows.at(r).value(col), plain);
    // Moves the cursor past the table, so the next title or table follows it rather than landing
    // in its last cell.
    c.movePosition(QTextCursor::End);
}

void ReportDocument::addIdentity(QTextCursor& c) const
{
    addTitle(c, tr("Module"), 1);
    // Shown only for an empty firmware text; the other identity fields are shown as given.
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
    const t_DRAL_Type type = m_module.moduleType();
    // Module types without channels skip this section and the measurements section.
    if (!SettingCatalogue::hasChannels(type))
        return;
    addTitle(c, tr("Channels"), 1);
    const QVector<SettingId> columns{SettingId::ChannelEnabled,     SettingId::ChannelType,
                                     SettingId::SensorPower,        SettingId::ScaleFactor,
                                     SettingId::PhaseSourceNode,    SettingId::PhaseSourceChannel,
                                     SettingId::PhaseTimer,         SettingId::EventsPerRevolution,
                                     SettingId::Threshold,          SettingId::Hysteresis,
                                     SettingId::Polarity};
    QVector<QStringList> rows;
    // Rows are numbered from 1, while the place uses the zero-based channel index with its other
    // two positions at -1.
    for (int n = 0; n < ChannelRecord::Count; ++n) {
        QStringList row{QString::number(n + 1)};
        for (SettingId id : columns)
            row << shown(id, {n, -1, -1});
        rows.append(row);
    }
    QStringList headers{tr("Channel")};
    for (SettingId id : columns)
        headers << SettingCatalogue::shownLabel(id);
    addTable(c, headers, rows);
}

QString ReportDocument::shown(SettingId id, const SettingPlace& place) const
{
    // The catalogue reads the setting at its place from the module's raw image and formats it for
    // the module's type.
    return SettingCatalogue::shownText({id, place}, m_module.image()->data(), m_module.moduleType());
}

QString ReportDocument::setpointText(SettingId condition, SettingId lower, SettingId upper,
                                     const SettingPlace& place) const
{
    const quint8* image = m_module.image()->data();
    const SettingSpan span = SettingCatalogue::span({condition, place});
    // The condition's raw 16-bit value, read little-endian at the setting's offset, tells which
    // limits it uses. An unknown value leaves just the condition's text, and a condition using
    // both limits gives the condition, then "under" with the lower limit, then "upper" with the
    // upper one.
    const SetpointCondition* kind = SetpointCondition::find(LittleEndian::u16(image + span.offset));
    QString text = shown(condition, place);
    if (kind && kind->usesLower())
        text += ' ' + tr("under %1").arg(shown(lower, place));
    if (kind && kind->usesUpper())
        text += ' ' + tr("upper %1").arg(shown(upper, place));
    return text;
}

void ReportDocument::addMeasurements(QTextCursor& c) const
{
    const t_DRAL_Type type = m_module.moduleType();
    if (!SettingCatalogue::hasChannels(type))
        return;
    addTitle(c, tr("Measurements and setpoints"), 1);
    const quint8* image = m_module.image()->data();
    QVector<QStringList> rows;
    for (int n = 0; n < ChannelRecord::Count; ++n) {
        // One row per channel and measurement, so the table has ChannelRecord::Count times
        // MeasurementRecord::Count rows.
        for (int k = 0; k < MeasurementRecord::Count; ++k) {
            const SettingPlace p{n, k, -1};
            // Shows a filter's on/off setting followed by its frequency.
            const auto filter = [&](SettingId on, SettingId frequency) {
                return shown(on, p) + ' ' + shown(frequency, p);
            };
            rows.append({QString::number(n + 1), QString::number(k + 1), shown(SettingId::MeasurementType, p),
                         SettingCatalogue::unit({SettingId::Minimum, p}, image, type, true),
                         shown(SettingId::Minimum, p) + " \u2026 " + shown(SettingId::Maximum, p),
                         shown(SettingId::Clamp, p), shown(SettingId::ChangeThreshold, p),
                         filter(SettingId::HighPassOn, SettingId::HighPass),
                         filter(SettingId::LowPassOn, SettingId::LowPass),
                         setpointText(SettingId::AlertCondition, SettingId::AlertLower, SettingId::AlertUpper, p),
                         setpointText(SettingId::DangerCondition, SettingId::DangerLower, SettingId::DangerUpper,
                                      p)});
        }
    }
    addTable(c,
             {tr("Channel"), tr("\u2116"), SettingCatalogue::shownLabel(SettingId::MeasurementType), tr("Unit"),
              tr("Range"), SettingCatalogue::shownLabel(SettingId::Clamp),
              SettingCatalogue::shownLabel(SettingId::ChangeThreshold),
              SettingCatalogue::shownLabel(SettingId::HighPassOn),
              SettingCatalogue::shownLabel(SettingId::LowPassOn), tr("Alert"), tr("Danger")},
             rows);
}

void ReportDocument::addRelays(QTextCursor& c) const
{
    addTitle(c, tr("Relays and their event logic"), 1);
    const QVector<SettingId> columns{SettingId::RelayName, SettingId::RelayEnabled, SettingId::Inverse,
                                     SettingId::ActiveStateFix, SettingId::Bounce};
    QVector<QStringList> rows;
    // Setting columns use the place {-1, -1, k}; the last column is the relay event's logic as
    // text.
    for (int k = 0; k < m_module.relays()->count(); ++k) {
        QStringList row{QString::number(k + 1)};
        for (SettingId id : columns)
            row << shown(id, {-1, -1, k});
        row << LogicExpression::text(*m_module.relays()->relay(k)->event());
        rows.append(row);
    }
    QStringList headers{tr("Relay")};
    for (SettingId id : columns)
        headers << SettingCatalogue::shownLabel(id);
    headers << SettingCatalogue::shownLabel(SettingId::EventLogic);
    addTable(c, headers, rows);
    for (int k = 0; k < m_module.relays()->count(); ++k) {
        const EventSettings& event = *m_module.relays()->relay(k)->event();
        // Schemes are drawn only for events whose logic has 1 to 31 elements.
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
        // The object replacement character in a block of its own is where the registered handler
        // draws the scheme.
        c.insertText(QString(QChar::ObjectReplacementCharacter), scheme);
    }
}

void ReportDocument::addDefaultsDiff(QTextCursor& c) const
{
    addTitle(c, tr("Settings that differ from the defaults"), 1);
    std::unique_ptr<SettingsInterface> defaults;
    // Defaults come from a fresh settings object of the module's type: VIB_rel_Settings for REL,
    // VIB_icp_prox_Settings for every other type.
    if (m_module.moduleType() == DRAL_TYPE_REL)
        defaults = std::make_unique<VIB_rel_Settings>();
    else
        defaults = std::make_unique<VIB_icp_prox_Settings>(m_module.moduleType());
    const QVector<ReportRows::Change> changes = ReportRows::changes(*defaults, m_module);
    // With no difference the section still appears, with one sentence instead of a table.
    if (changes.isEmpty()) {
        QTextCharFormat plain;
        plain.setFontWeight(QFont::Normal);
        plain.setFontPointSize(BodyPt);
        // The explicit plain format replaces the title's bold and size, which the new block would
        // otherwise carry on.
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
    // Compared only when as-found settings exist and are of the module's type, and the section
    // appears only when something changed.
    if (!m_asFound || m_asFound->moduleType() != m_module.moduleType())
        return;
    const QVector<ReportRows::Change> changes = ReportRows::changes(*m_asFound, m_module);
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
    // Two line breaks in the Name cell make each role's row three lines tall, leaving room to fill
    // in by hand.
    for (const QString& role : {tr("Prepared"), tr("Checked"), tr("Approved")})
        rows.append({role, "\n\n", QString(), QString()});
    addTable(c, {tr("Role"), tr("Name"), tr("Signature"), tr("Date")}, rows);
}
