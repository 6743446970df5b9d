/*
 * Converts module settings images to and from configuration files and describes how two images
 * differ. save puts one image under its type in an otherwise default settings tree and writes it.
 * load parses a file, refuses damaged files and files without a found record, and returns every
 * type's image along with the sets of found and modified types. typeProblem uses those sets to say
 * why a file cannot serve a given type.
 */
#include "moduleconfig.h"

#include "configfile.h"
#include "configfilecheck.h"
#include "imagediff.h"
#include "moduleregisters.h"
#include "settingsinterface.h"
#include "vcfgdump.h"
#include "vibsettings.h"

#include <QFile>
#include <QJsonObject>

namespace ModuleConfig {

namespace {

QByteArray bytesOf(const t_dral_settings& image)
{
    return QByteArray(reinterpret_cast<const char*>(image.data()), t_dral_settings::Size);
}
} // namespace

QString typeName(t_DRAL_Type type)
{
    return VcfgDump::moduleName(type);
}

QString modeText(int mode)
{
    // A negative mode means the device mode was never read.
    if (mode < 0)
        return "mode unknown";
    return QString("mode %1 (%2)")
        .arg(mode)
        .arg(mode == ModuleRegisters::WorkMode ? "work mode" : "not in work mode");
}

bool save(const t_dral_settings& image, t_DRAL_Type type, const QString& path, QString& error)
{
    VIBSettings root;
    SettingsInterface* settings = root.settings(type);
    if (!settings) {
        error = "no module type to save";
        return false;
    }
    *settings->image() = image;
    return root.saveToFile(path, error);
}

bool load(const QString& path, FileContents& out, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QString("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    const QByteArray bytes = file.readAll();
    VIBSettings root;
    const VIBSettings defaults;
    QVector<int> results;
    QString loadError;
    if (!ConfigFile::loadBytes(root, bytes, loadError, &results)) {
        error = QString("%1 is not a valid configuration file: %2").arg(path, loadError);
        return false;
    }
    // Nothing of a damaged file goes to a module, whichever type it is written to.
    const QStringList damage = ConfigFileCheck::damage(bytes);
    if (!damage.isEmpty()) {
        error = QString("%1: %2").arg(path, damage.join("; "));
        return false;
    }
    // Loading can succeed with no record found, and such a file has nothing to give a module.
    if (!results.contains(ConfigFile::Found)) {
        error = QString("%1 holds no usable configuration record").arg(path);
        return false;
    }
    const QList<SettingsInterface*> objects = root.fileOrder();
    out = FileContents();
    out.path = path;
    for (int i = 0; i < objects.size(); ++i) {
        const t_DRAL_Type t = objects.at(i)->moduleType();
        out.images.insert(t, *objects.at(i)->image());
        // The results follow fileOrder. Images of every type are kept, but only types whose result
        // is Found count as found or modified.
        if (i >= results.size() || results.at(i) != ConfigFile::Found)
            continue;
        out.found << t;
        // Modified means the loaded bytes differ from those of a fresh default tree.
        if (root.imageBytes(t) != defaults.imageBytes(t))
            out.modified << t;
    }
    return true;
}

QString FileContents::typeProblem(t_DRAL_Type type) const
{
    QStringList names;
    for (t_DRAL_Type t : modified)
        names << typeName(t);
    if (!found.contains(type))
        return QString("%1 has no usable %2 record").arg(path, typeName(type));
    // When other types were changed but this one holds only defaults, the file is refused for this
    // type; a found record passes when no type was changed at all.
    if (!modified.isEmpty() && !modified.contains(type))
        return QString("%1 holds a configuration for %2, its %3 record holds only defaults")
            .arg(path, names.join(", "), typeName(type));
    return QString();
}

QStringList differences(const t_dral_settings& from, const t_dral_settings& to, t_DRAL_Type type)
{
    // Named under the type, so paths read as in dral-vcfg diff.
    QStringList lines = ImageDiff::settingDifferences(type, bytesOf(from), bytesOf(to));
    for (QString& line : lines)
        line.prepend(typeName(type) + QStringLiteral(" / "));
    return lines;
}

QString firstDifference(const t_dral_settings& expected, const t_dral_settings& actual, t_DRAL_Type type)
{
    const QStringList named = differences(expected, actual, type);
    if (!named.isEmpty())
        return named.first();
    // When the named comparison finds nothing, the first differing raw byte is reported, e.g.
    // "image byte 12: 0x0a -> 0x0b"; equal images give an empty string.
    for (int i = 0; i < t_dral_settings::Size; ++i) {
        if (expected.bytes[size_t(i)] != actual.bytes[size_t(i)])
            return QString("image byte %1: 0x%2 -> 0x%3")
                .arg(i)
                .arg(expected.bytes[size_t(i)], 2, 16, QChar('0'))
                .arg(actual.bytes[size_t(i)], 2, 16, QChar('0'));
    }
    return QString();
}

} // namespace ModuleConfig
