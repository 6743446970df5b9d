/*
 * Compares a report's settings CSV with one module of a configuration file. parse accepts exactly
 * two file names and an optional --type. differences first requires the CSV to list the same
 * places and settings in the same order as the module; if it does not, the message names the
 * module types it does fit. It then lists the values that differ. When some values differ and the
 * Russian catalogue loads, it builds the rows again under that translator and keeps whichever list
 * is shorter.
 */
#include "vcfgcsvdiff.h"

#include "reportrows.h"
#include "settingsinterface.h"
#include "vcfgdump.h"
#include "vcfgreport.h"
#include "vib_icp_prox_settings.h"
#include "vib_rel_settings.h"

#include <QCoreApplication>
#include <QTranslator>

namespace {

// Same settings in the same order: the values aside, the CSV describes such a module.
bool sameSettings(const QVector<ReportRow>& a, const QVector<ReportRow>& b)
{
    // The sizes are compared first, so the loop below indexes both vectors within range.
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (a.at(i).place != b.at(i).place || a.at(i).setting != b.at(i).setting)
            return false;
    return true;
}

QString quoted(const QString& value)
{
    return '"' + value + '"';
}

// Pairs rows by index, which sameSettings has already shown to be the same setting. An example
// line is: Relay 1 / Mode: "On" -> "Off".
QStringList changedLines(const QVector<ReportRow>& csv, const QVector<ReportRow>& file)
{
    QStringList lines;
    for (int i = 0; i < csv.size(); ++i)
        if (csv.at(i).value != file.at(i).value)
            lines << QString("%1 / %2: %3 -> %4")
                         .arg(csv.at(i).place, csv.at(i).setting, quoted(csv.at(i).value),
                              quoted(file.at(i).value));
    return lines;
}

// The module types whose settings list the CSV follows.
QStringList fittingTypes(const QVector<ReportRow>& csv)
{
    QStringList names;
    // Default modules of each type are built only for their settings lists, tried in the order
    // ICP, REL, PROX.
    const VIB_icp_prox_Settings icp(DRAL_TYPE_ICP), prox(DRAL_TYPE_PROX);
    const VIB_rel_Settings rel;
    for (const SettingsInterface* m :
         {static_cast<const SettingsInterface*>(&icp), static_cast<const SettingsInterface*>(&rel),
          static_cast<const SettingsInterface*>(&prox)})
        if (sameSettings(csv, ReportRows::of(*m)))
            names << VcfgDump::moduleName(m->moduleType());
    return names;
}

} // namespace

bool VcfgCsvDiff::parse(const QStringList& args, Options& options, QString& problem)
{
    QStringList files;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        // A --type with no value after it starts with '-', so it falls to the error branch.
        if (a == "--type" && i + 1 < args.size())
            options.type = args.at(++i).toUpper();
        else if (!a.startsWith('-'))
            files << a;
        else {
            problem = QString("cannot understand: csvdiff %1").arg(args.join(' '));
            return false;
        }
    }
    if (files.size() != 2) {
        problem = "csvdiff needs OUT.csv and FILE";
        return false;
    }
    options.csv = files.at(0);
    options.input = files.at(1);
    if (!options.type.isEmpty() && options.type != "ICP" && options.type != "REL" && options.type != "PROX") {
        problem = QString("unknown module type %1 (ICP, REL or PROX)").arg(options.type);
        return false;
    }
    return true;
}

bool VcfgCsvDiff::differences(const QVector<ReportRow>& csv, const SettingsInterface& module,
                              QStringList& lines, QString& error)
{
    // No translator is installed yet, so these rows carry the untranslated texts.
    const QVector<ReportRow> english = ReportRows::of(module);
    if (!sameSettings(csv, english)) {
        const QStringList fits = fittingTypes(csv);
        error = QString("the CSV does not list the settings of a %1 module (%2)")
                    .arg(VcfgDump::moduleName(module.moduleType()),
                         fits.isEmpty() ? QString("nor of any other type")
                                        : QString("it fits %1; choose with --type").arg(fits.join(" or ")));
        return false;
    }
    lines = changedLines(csv, english);
    if (lines.isEmpty())
        return true;
    // The names of choices (types, conditions) follow the language the report was written in.
    QTranslator translator;
    // Without the catalogue the untranslated lines stand, and the comparison still succeeds.
    if (!VcfgReport::loadRussian(translator))
        return true;
    QCoreApplication::installTranslator(&translator);
    const QStringList russian = changedLines(csv, ReportRows::of(module));
    QCoreApplication::removeTranslator(&translator);
    // Russian wins only with strictly fewer differences. For example, 3 lines in English that
    // shrink to 1 in Russian show that the CSV names its choices in Russian. On a tie the English
    // lines stay.
    if (russian.size() < lines.size())
        lines = russian;
    return true;
}
