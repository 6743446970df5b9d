#pragma once

#include "dral_type.h"
#include "t_dral_settings.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// Settings images of single modules against configuration files: saving one
// image under its type, finding a type's record in a file, and naming the
// settings in which two images differ.
namespace ModuleConfig {

// What a configuration file holds for the three module types.
struct FileContents
{
    QString path;
    QHash<int, t_dral_settings> images; // per type: its record, or its defaults when it has none
    QList<t_DRAL_Type> found;           // types with a usable, whole record
    QList<t_DRAL_Type> modified;        // types whose record differs from their defaults

    // Empty when the file holds a configuration for type; otherwise why it does not.
    QString typeProblem(t_DRAL_Type type) const;
};

QString typeName(t_DRAL_Type type);
// "mode 2 (work mode)", "mode 3 (not in work mode)", "mode unknown" for -1.
QString modeText(int mode);

// Writes a configuration file holding image under type and the defaults of the
// other two types; the previous file stays whole when this fails.
bool save(const t_dral_settings& image, t_DRAL_Type type, const QString& path, QString& error);

// Reads a configuration file. Fails for an unreadable or malformed file, for one
// without any usable record and for records that are not whole images.
bool load(const QString& path, FileContents& out, QString& error);

// One line per differing setting, "path: old -> new", named as dral-vcfg diff names them.
QStringList differences(const t_dral_settings& from, const t_dral_settings& to, t_DRAL_Type type);

// The first differing setting, or the first differing byte when only reserved bytes differ;
// empty when the images are equal.
QString firstDifference(const t_dral_settings& expected, const t_dral_settings& actual, t_DRAL_Type type);

} // namespace ModuleConfig
