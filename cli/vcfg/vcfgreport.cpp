/*
 * Implements the report command. parse checks the options and settles the output name. module
 * picks the settings object by type name. write builds the report's document and the settings CSV
 * while the Russian translator, when chosen, is installed, then saves both files side by side. The
 * translator is removed once all texts are built, before any file is written.
 */
#include "vcfgreport.h"

#include "reportcsv.h"
#include "reportdocument.h"
#include "reportidentity.h"
#include "reportpdf.h"
#include "reportrows.h"
#include "vib_icp_prox_settings.h"
#include "vib_rel_settings.h"
#include "vibsettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTextDocument>
#include <QTranslator>

#include <memory>

// Searches the directories in order: DRAL_TRANSLATIONS_DIR, translations beside the program, then
// ../share/dral-tools/translations. The first one that loads the catalogue wins. An unset variable
// gives an empty entry, which is skipped.
bool VcfgReport::loadRussian(QTranslator& translator)
{
    const QString appDir = QCoreApplication::applicationDirPath();
    const QStringList dirs{qEnvironmentVariable("DRAL_TRANSLATIONS_DIR"), appDir + "/translations",
                           appDir + "/../share/dral-tools/translations"};
    for (const QString& dir : dirs)
        if (!dir.isEmpty() && translator.load("DRAL_configurator_ru", dir))
            return true;
    return false;
}

bool VcfgReport::parse(const QStringList& args, Options& options, QString& problem)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        // An option that needs a value but comes last falls through to the error branch.
        const bool hasValue = i + 1 < args.size();
        if (a == "-o" && hasValue)
            options.output = args.at(++i);
        else if (a == "--html")
            options.html = true;
        else if (a == "--type" && hasValue)
            options.type = args.at(++i).toUpper();
        else if (a == "--as-found" && hasValue)
            options.asFound = args.at(++i);
        else if (a == "--lang" && hasValue)
            options.language = args.at(++i);
        else if (!a.startsWith('-') && options.input.isEmpty())
            options.input = a;
        else {
            problem = QString("cannot understand: report %1").arg(args.join(' '));
            return false;
        }
    }
    if (options.input.isEmpty() || options.output.isEmpty()) {
        problem = "report needs FILE and -o OUT";
        return false;
    }
    if (!options.type.isEmpty() && options.type != "ICP" && options.type != "REL" && options.type != "PROX") {
        problem = QString("unknown module type %1 (ICP, REL or PROX)").arg(options.type);
        return false;
    }
    if (!options.language.isEmpty() && options.language != "ru" && options.language != "en") {
        problem = QString("unknown language %1 (ru or en)").arg(options.language);
        return false;
    }
    // Refused when the CSV written beside the report would take the report's own path, as with -o
    // OUT.csv. The message suggests the base name with .pdf or .html.
    if (ReportPdf::csvWouldReplace(options.output)) {
        problem = QString("-o %1: the CSV of every setting is written beside the report as %2 and would "
                          "replace the report; name the report %3")
                      .arg(options.output, ReportPdf::csvPathFor(options.output),
                           QFileInfo(options.output).completeBaseName() + (options.html ? ".html" : ".pdf"));
        return false;
    }
    // The report suffix is added when the output name lacks it.
    options.output = ReportPdf::withReportSuffix(options.output, options.html);
    return true;
}

SettingsInterface* VcfgReport::module(const VIBSettings& root, const QString& type)
{
    if (type == "REL")
        return root.relSettings().data();
    if (type == "PROX")
        return root.proxSettings().data();
    if (type == "ICP")
        return root.icpSettings().data();
    // Any string other than the three type names, including empty, gives the file's current
    // module, and ICP when the file names no current module.
    SettingsInterface* current = root.settings(root.moduleType());
    return current ? current : root.icpSettings().data();
}

bool VcfgReport::write(const SettingsInterface& module, const SettingsInterface* asFound,
                       const Options& options, QStringList& written, QString& error)
{
    // --lang wins. Without it, a Russian system locale chooses Russian.
    const bool russian = options.language.isEmpty() ? QLocale::system().language() == QLocale::Russian
                                                    : options.language == "ru";
    QTranslator translator;
    if (russian) {
        // When Russian was asked for and the catalogue is missing, the command fails rather than
        // writing an English report.
        if (!loadRussian(translator)) {
            error = "the Russian catalog DRAL_configurator_ru.qm was not found";
            return false;
        }
        QCoreApplication::installTranslator(&translator);
    }
    // Built after the translator so that every name comes out in the report's language.
    VIBSettings copy(module.moduleType() == DRAL_TYPE_ICP ? module.toBytes() : QByteArray(),
                     module.moduleType() == DRAL_TYPE_REL ? module.toBytes() : QByteArray(),
                     module.moduleType() == DRAL_TYPE_PROX ? module.toBytes() : QByteArray());
    const SettingsInterface& shown = *copy.settings(module.moduleType());
    const ReportIdentity identity = ReportIdentity::of(shown);
    std::unique_ptr<VIB_icp_prox_Settings> foundIcpProx;
    std::unique_ptr<VIB_rel_Settings> foundRel;
    const SettingsInterface* found = nullptr;
    // The as-found settings are rebuilt from bytes, as the shown module is, so their names also
    // come out in the report's language. A REL module needs its own class, and ICP and PROX share
    // one that is given the type.
    if (asFound && asFound->moduleType() == DRAL_TYPE_REL) {
        foundRel = std::make_unique<VIB_rel_Settings>();
        const QByteArray bytes = asFound->toBytes();
        foundRel->fromBytes(bytes.constData(), bytes.size());
        found = foundRel.get();
    } else if (asFound) {
        foundIcpProx = std::make_unique<VIB_icp_prox_Settings>(asFound->moduleType());
        const QByteArray bytes = asFound->toBytes();
        foundIcpProx->fromBytes(bytes.constData(), bytes.size());
        found = foundIcpProx.get();
    }
    std::unique_ptr<QTextDocument> doc(ReportDocument(shown, identity, found).build());
    // --html selects HTML, otherwise the document is rendered as PDF with the identity.
    const QByteArray bytes = options.html ? ReportPdf::html(*doc) : ReportPdf::render(*doc, identity);
    const QByteArray csv = ReportCsv::write(ReportRows::of(shown));
    QCoreApplication::removeTranslator(&translator);
    // saveWithCsv writes both files, and its error is prefixed here.
    if (!ReportPdf::saveWithCsv(options.output, bytes, csv, error)) {
        error = "cannot write " + error;
        return false;
    }
    // Both paths are reported, the report first and the CSV second.
    written << options.output << ReportPdf::csvPathFor(options.output);
    return true;
}
