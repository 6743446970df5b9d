/*
 * Explains, object by object, why a configuration file would not load fully. It scans the file
 * with the same record scan and the same tag-and-ordinal matching as ConfigFile. Each expected
 * object's record is then classed as loaded, cut, bad CRC, wrong size or missing. unusable and
 * damage filter these entries, and reasonText turns them into translated sentences.
 */
#include "configfilecheck.h"

#include "configfilerecord.h"
#include "configrecordscan.h"
#include "settingsinterface.h"
#include "vibsettings.h"

QVector<ConfigFileCheck::Entry> ConfigFileCheck::of(const QByteArray& file)
{
    const ConfigRecordScan scan = ConfigRecordScan::of(file);
    // A last record that is incomplete means the file ends inside it; objects without a record
    // then count as Cut instead of Missing.
    const bool cut = !scan.records.isEmpty() && !scan.records.last().complete;
    // A default tree supplies only the expected objects, their tags and their module types.
    const VIBSettings root;
    const QList<SettingsInterface*> objects = root.fileOrder();
    QVector<Entry> entries;
    for (int i = 0; i < objects.size(); ++i) {
        // The reader's choice: an object's record is the n-th of its tag, n its place among objects sharing
        // it.
        int ordinal = 0;
        for (int j = 0; j < i; ++j)
            ordinal += objects.at(j)->tag() == objects.at(i)->tag() ? 1 : 0;
        Entry entry{objects.at(i)->moduleType(), file.isEmpty() ? FileEmpty : cut ? Cut : Missing, 0};
        int seen = 0;
        for (const ConfigRecordScan::Record& record : scan.records) {
            if (record.tag != objects.at(i)->tag() || seen++ != ordinal)
                continue;
            entry.imageBytes = record.imageLength();
            // The checks go in this order: an incomplete record is Cut whatever its CRC, and its
            // size is judged only after a good CRC.
            entry.reason = !record.complete                                ? Cut
                           : !record.crcGood                               ? BadCrc
                           : record.imageLength() != t_dral_settings::Size ? WrongSize
                                                                           : Loaded;
            break;
        }
        entries.append(entry);
    }
    return entries;
}

QVector<ConfigFileCheck::Entry> ConfigFileCheck::unusable(const QByteArray& file)
{
    QVector<Entry> entries;
    for (const Entry& entry : of(file))
        if (entry.reason != Loaded)
            entries.append(entry);
    return entries;
}

QString ConfigFileCheck::reasonText(const Entry& entry)
{
    switch (entry.reason) {
    case Loaded:
        break;
    case FileEmpty:
        return tr("the file is empty");
    case Missing:
        return tr("the file holds no record of this type");
    case Cut:
        return tr("the file is cut short before the end of this type's record");
    case BadCrc:
        return tr("the record is damaged: its CRC does not match");
    case WrongSize:
        return tr("the record is damaged: it holds %1 bytes of settings instead of %2")
            .arg(entry.imageBytes)
            .arg(t_dral_settings::Size);
    }
    // Loaded has no reason text.
    return QString();
}

QStringList ConfigFileCheck::damage(const QByteArray& file)
{
    // An empty file gives a single line instead of one line per object.
    if (file.isEmpty())
        return {tr("the file is empty")};
    QStringList lines;
    for (const Entry& entry : of(file))
        if (entry.reason == Cut || entry.reason == BadCrc || entry.reason == WrongSize)
            lines << QStringLiteral("%1: %2").arg(dralTypeName(entry.type), reasonText(entry));
    return lines;
}
