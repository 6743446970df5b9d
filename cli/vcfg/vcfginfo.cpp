/*
 * Builds the text of the info command from two passes over the same bytes. ConfigRecordScan lists
 * every record and how the scan ended. ConfigFile then loads the bytes and gives one result per
 * module type, in file order. Each type's line shows its result, and when the image was found it
 * also shows the image fingerprint. damaged collects unusable records, an unclean end of the scan,
 * and a file from which no type loaded.
 */
#include "vcfginfo.h"

#include "configfile.h"
#include "configfilecheck.h"
#include "configrecordscan.h"
#include "imagefingerprint.h"
#include "settingsinterface.h"
#include "vcfgdump.h"
#include "vib_icp_prox_settings.h"
#include "vib_rel_settings.h"
#include "vibsettings.h"

namespace VcfgInfo {

namespace {

QString tagName(quint32 tag)
{
    switch (tag) {
    case VIB_icp_prox_Settings::Tag:
        return "ICP/PROX settings";
    case VIB_rel_Settings::Tag:
        return "REL settings";
    default:
        return "unknown";
    }
}

QString recordLine(int i, const ConfigRecordScan::Record& r)
{
    // The order sets which fault is named: a cut record before a bad CRC, and a bad CRC before a
    // wrong image size.
    const QString state = !r.complete  ? "cut short by the end of the file"
                          : !r.crcGood ? "CRC BAD"
                          : r.usable() ? "CRC good"
                                       : "CRC good, IMAGE SIZE WRONG";
    // The tag is printed as eight zero-padded hex digits.
    return QString("record %1 at offset %2: tag 0x%3 (%4), size %5, image %6 bytes, %7")
        .arg(i + 1)
        .arg(r.offset)
        .arg(r.tag, 8, 16, QChar('0'))
        .arg(tagName(r.tag))
        .arg(r.size)
        .arg(r.imageLength())
        .arg(state);
}

QString endLine(const ConfigRecordScan& scan, int fileSize)
{
    switch (scan.end) {
    case ConfigRecordScan::WrongHeaderType:
        // The bytes left after the point where no magic was found are the file size minus that
        // offset.
        return QString("offset %1: no record magic (%2 bytes left)")
            .arg(scan.endOffset)
            .arg(fileSize - scan.endOffset);
    case ConfigRecordScan::WrongHeaderSize:
        return QString("offset %1: too few bytes for a record or a size field below a header and CRC")
            .arg(scan.endOffset);
    default:
        return "end of file after the last record";
    }
}

// Found and NotFound get the tool's own words. Any other code is named by ConfigFile's error text.
QString resultText(int result)
{
    switch (result) {
    case ConfigFile::Found:
        return "loaded from the file";
    case ConfigFile::NotFound:
        return "no usable record, defaults";
    default:
        return ConfigFile::errorText(result);
    }
}

} // namespace

Report describe(const QByteArray& file)
{
    Report report;
    const ConfigRecordScan scan = ConfigRecordScan::of(file);
    report.lines << QString("%1 bytes, %2 record(s)").arg(file.size()).arg(scan.records.size());
    for (int i = 0; i < scan.records.size(); ++i) {
        report.lines << recordLine(i, scan.records.at(i));
        report.damaged = report.damaged || !scan.records.at(i).usable();
    }
    report.lines << endLine(scan, file.size());
    report.damaged = report.damaged || scan.end != ConfigRecordScan::CleanEnd;

    VIBSettings root;
    QString error;
    QVector<int> results;
    // The return value is not checked here, because info describes even files that fail to load.
    // Only the per-type results are used.
    ConfigFile::loadBytes(root, file, error, &results);
    const QVector<ConfigFileCheck::Entry> checked = ConfigFileCheck::of(file);
    const QList<SettingsInterface*> objects = root.fileOrder();
    for (int i = 0; i < objects.size(); ++i) {
        const t_DRAL_Type type = objects.at(i)->moduleType();
        // A type with no result of its own is reported as not searched.
        QString result = i < results.size() ? resultText(results.at(i)) : "not searched";
        // A damaged record is named in the configurator's words.
        const ConfigFileCheck::Reason reason = checked.value(i).reason;
        // A NotFound caused by a cut record, a bad CRC or a wrong size is named by that cause.
        // checked.value(i) gives a default entry when the check listed fewer types.
        if (i < results.size() && results.at(i) == ConfigFile::NotFound &&
            (reason == ConfigFileCheck::Cut || reason == ConfigFileCheck::BadCrc ||
             reason == ConfigFileCheck::WrongSize))
            result = ConfigFileCheck::reasonText(checked.value(i)) + ", defaults";
        QString line = QString("%1: %2").arg(VcfgDump::moduleName(type), result);
        // The same fingerprint the configurator shows for the module's image.
        if (i < results.size() && results.at(i) == ConfigFile::Found)
            line += ", image CRC-32 " + ImageFingerprint::of(root.imageBytes(type));
        report.lines << line;
    }
    // A file from which no module type loads anything is no configuration.
    report.damaged = report.damaged || !results.contains(ConfigFile::Found);
    return report;
}

} // namespace VcfgInfo
