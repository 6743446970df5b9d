/*
 * Writes every settings object of a VIBSettings tree as consecutive fixed-size records and reads
 * them back. Each record holds a header with magic, tag and size, then the object's image, then a
 * CRC over all earlier bytes of the record. Loading matches records by tag and by position among
 * the objects sharing that tag. The order of fileOrder() therefore decides both writing and
 * reading.
 */
#include "configfile.h"

#include "configfilerecord.h"
#include "configrecordscan.h"
#include "littleendian.h"
#include "settingsinterface.h"
#include "vibsettings.h"

#include <QFile>
#include <QSaveFile>

#include <vector>

QByteArray ConfigFile::record(const SettingsInterface& settings)
{
    using namespace ConfigFileRecord;
    // Zero-filled, so any bytes the image does not cover stay 0.
    std::vector<quint8> out(Size, 0);
    quint8* p = out.data();
    LittleEndian::setU32(p + MagicAt, Magic);
    LittleEndian::setU32(p + TagAt, settings.tag());
    LittleEndian::setU32(p + SizeAt, Size);
    const QByteArray image = settings.toBytes();
    std::copy(image.begin(), image.end(), p + HeaderSize);
    // The CRC covers header and image, that is, everything before the record's last CrcSize bytes.
    LittleEndian::setU32(p + Size - CrcSize, ConfigRecordScan::crc(p, Size - CrcSize));
    return QByteArray(reinterpret_cast<const char*>(p), Size);
}

bool ConfigFile::save(const VIBSettings& root, const QString& path, QString& errorText)
{
    errorText.clear();
    QByteArray content;
    for (SettingsInterface* settings : root.fileOrder())
        content += record(*settings);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        errorText = tr("Cannot open configuration file for write");
        return false;
    }
    // A short write or a failed commit discards the temporary file, and the existing file keeps
    // its contents.
    if (file.write(content) != content.size() || !file.commit()) {
        file.cancelWriting();
        errorText = tr("File write error");
    }
    return errorText.isEmpty();
}

bool ConfigFile::load(VIBSettings& root, const QString& path, QString& errorText, QByteArray* content)
{
    errorText.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        errorText = tr("Cannot open configuration file for read");
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (content)
        *content = bytes;
    return loadBytes(root, bytes, errorText);
}

bool ConfigFile::loadBytes(VIBSettings& root, const QByteArray& file, QString& errorText,
                           QVector<int>* results)
{
    errorText.clear();
    if (results)
        results->clear();
    const QList<SettingsInterface*> objects = root.fileOrder();
    for (int i = 0; i < objects.size() && errorText.isEmpty(); ++i) {
        int ordinal = 0;
        // ordinal counts the earlier objects with the same tag: the third object of a tag searches
        // for that tag's record number 2.
        for (int j = 0; j < i; ++j)
            ordinal += objects.at(j)->tag() == objects.at(i)->tag() ? 1 : 0;
        const int result = search(file, *objects.at(i), ordinal);
        if (results)
            results->append(result);
        // NotFound gives an empty error, so the loop goes on; any other failure sets the text and
        // stops it.
        errorText = ConfigFile::errorText(result);
    }
    return errorText.isEmpty();
}

int ConfigFile::search(const QByteArray& file, SettingsInterface& settings, int ordinal)
{
    // The file is scanned again for every object searched.
    const ConfigRecordScan scan = ConfigRecordScan::of(file);
    int seen = 0;
    for (const ConfigRecordScan::Record& record : scan.records) {
        if (record.tag != settings.tag() || seen++ != ordinal)
            continue;
        // A matched but unusable record leaves the object's current values untouched.
        if (!record.usable())
            return NotFound;
        settings.fromBytes(file.constData() + record.imageOffset(), int(record.imageLength()));
        return Found;
    }
    // When no record matches, the scan's end value becomes the result, and errorText maps it.
    return scan.end;
}

QString ConfigFile::errorText(int result)
{
    switch (result) {
    case Found:
    case NotFound:
        return QString();
    case WrongHeaderType:
        return tr("ERROR: Wrong Header Type");
    case WrongHeaderSize:
        return tr("ERROR: Wrong Header Size");
    case WrongDataSize:
        return tr("ERROR:Wrong data size");
    default:
        return tr("ERROR: Unknown error num ") + QString::number(result);
    }
}
