/*
 * Dispatches the dral-vcfg commands and turns each into an exit code. Every command reads its
 * files through read. Commands that need settings go through load, which rejects a file that fails
 * to parse, is damaged, or has no usable record, and warns for each type that falls back to
 * defaults. Results go to m_out and diagnostics to m_err, each diagnostic prefixed with the
 * program name. info instead describes the raw records, so even a damaged file is shown before it
 * is reported as damaged.
 */
#include "vcfgtool.h"

#include "configfile.h"
#include "configfilecheck.h"
#include "imagediff.h"
#include "logiclint.h"
#include "reportcsv.h"
#include "settingsinterface.h"
#include "vcfgcsvdiff.h"
#include "vcfgdiff.h"
#include "vcfgdump.h"
#include "vcfginfo.h"
#include "vcfgreport.h"
#include "vibsettings.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

namespace {

const char* const UsageText =
    "usage: dral-vcfg info FILE      records, tags, sizes and CRCs of a configuration file\n"
    "       dral-vcfg dump FILE      every setting of the three module types as JSON\n"
    "       dral-vcfg diff A B       settings that differ between two files (exit 1 if any)\n"
    "       dral-vcfg new [--force] FILE   write the default configuration\n"
    "       dral-vcfg check FILE     warnings about the relays' event logic (exit 1 if any)\n"
    "       dral-vcfg report FILE -o OUT.pdf [--html] [--type ICP|REL|PROX] [--lang ru|en]\n"
    "                        [--as-found FOUND]\n"
    "                                commissioning report of one module, with OUT.csv beside it\n"
    "                                (.pdf or .html added when missing; OUT.csv itself is refused)\n"
    "       dral-vcfg csvdiff OUT.csv FILE [--type ICP|REL|PROX]\n"
    "                                settings where a report's CSV and a file differ (exit 1 if any)\n"
    "exit codes: 0 done / no differences / no warnings, 1 files differ or warnings,\n"
    "            2 usage error,\n"
    "            3 file unreadable, empty, damaged, malformed or not written\n";

} // namespace

int VcfgTool::run(const QStringList& args)
{
    // value(0) gives an empty command when no arguments are given.
    const QString command = args.value(0);
    if (command == "info" && args.size() == 2)
        return info(args.at(1));
    if (command == "dump" && args.size() == 2)
        return dump(args.at(1));
    if (command == "diff" && args.size() == 3)
        return diff(args.at(1), args.at(2));
    if (command == "check" && args.size() == 2)
        return check(args.at(1));
    // report and csvdiff check their own arguments. The commands above need an exact count.
    if (command == "report")
        return report(args.mid(1));
    if (command == "csvdiff")
        return csvdiff(args.mid(1));
    if (command == "new" && args.size() == 2)
        return create(args.at(1), false);
    // --force is accepted only before the file name.
    if (command == "new" && args.size() == 3 && args.at(1) == "--force")
        return create(args.at(2), true);
    if (command == "--help" || command == "-h" || command == "help") {
        m_out << UsageText;
        return Ok;
    }
    if (command == "--version") {
        m_out << "dral-vcfg " << DRAL_VERSION << '\n';
        return Ok;
    }
    // The commands reach these lines only with the wrong number of arguments, and each gets a
    // message saying what it needs.
    if (command.isEmpty())
        return usage("no command given");
    if (command == "diff")
        return usage("diff needs two files A B");
    if (command == "new")
        return usage("new needs FILE, with --force before it to replace it");
    if (command == "info" || command == "dump" || command == "check")
        return usage(QString("%1 needs one FILE").arg(command));
    return usage(QString("unknown command \"%1\"").arg(command));
}

// One line, as dral-module says it: a usage error in a script's mail is read at a glance.
int VcfgTool::usage(const QString& problem)
{
    m_err << "dral-vcfg: " << problem << " (dral-vcfg --help shows the usage)\n";
    return Usage;
}

// Reads the whole file into memory. On failure it prints the path and the system's reason and
// returns false.
bool VcfgTool::read(const QString& path, QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_err << "dral-vcfg: cannot read " << path << ": " << file.errorString() << "\n";
        return false;
    }
    bytes = file.readAll();
    return true;
}

bool VcfgTool::load(const QByteArray& file, const QString& name, VIBSettings& root)
{
    QString error;
    QVector<int> results;
    if (!ConfigFile::loadBytes(root, file, error, &results)) {
        m_err << "dral-vcfg: " << name << " is not a valid configuration file: " << error << "\n";
        return false;
    }
    // A damaged file is an error for every command: its defaults are not what the file meant.
    if (!reportDamage(file, name))
        return false;
    if (!results.contains(ConfigFile::Found)) {
        m_err << "dral-vcfg: " << name << " holds no usable configuration record\n";
        return false;
    }
    const QList<SettingsInterface*> objects = root.fileOrder();
    // Types that fell back to defaults only bring a warning, and the command goes on with those
    // defaults.
    for (int i = 0; i < results.size(); ++i)
        if (results.at(i) != ConfigFile::Found)
            m_err << "dral-vcfg: warning: " << name << " has no usable "
                  << VcfgDump::moduleName(objects.at(i)->moduleType()) << " record; its defaults are shown\n";
    return true;
}

// True when ConfigFileCheck finds nothing. Otherwise all findings are printed on one line, joined
// by "; ", and it returns false.
bool VcfgTool::reportDamage(const QByteArray& file, const QString& name)
{
    const QStringList damage = ConfigFileCheck::damage(file);
    if (damage.isEmpty())
        return true;
    m_err << "dral-vcfg: " << name << ": " << damage.join("; ") << "\n";
    return false;
}

// An empty result means load failed and has already printed why.
QByteArray VcfgTool::dumpBytes(const QByteArray& file, const QString& name)
{
    VIBSettings root;
    if (!load(file, name, root))
        return QByteArray();
    return QJsonDocument(VcfgDump::dump(root)).toJson(QJsonDocument::Indented);
}

int VcfgTool::info(const QString& path)
{
    QByteArray bytes;
    if (!read(path, bytes))
        return FileError;
    const VcfgInfo::Report report = VcfgInfo::describe(bytes);
    m_out << path << ": " << report.lines.join("\n") << "\n";
    // The damage of a type's record is named; a file damaged elsewhere only said to be.
    if (report.damaged && reportDamage(bytes, path))
        m_err << "dral-vcfg: " << path << " is damaged\n";
    return report.damaged ? FileError : Ok;
}

int VcfgTool::dump(const QString& path)
{
    QByteArray bytes;
    if (!read(path, bytes))
        return FileError;
    const QByteArray json = dumpBytes(bytes, path);
    if (json.isEmpty())
        return FileError;
    m_out << QString::fromUtf8(json);
    return Ok;
}

int VcfgTool::diff(const QString& a, const QString& b)
{
    QByteArray bytesA, bytesB;
    VIBSettings rootA, rootB;
    // Both files are read and loaded before anything is compared, and the first failure ends the
    // command.
    if (!read(a, bytesA) || !read(b, bytesB) || !load(bytesA, a, rootA) || !load(bytesB, b, rootB))
        return FileError;
    QStringList lines;
    // The types are compared in the order ICP, PROX, REL, and each line is prefixed with the
    // module's name.
    for (t_DRAL_Type type : {DRAL_TYPE_ICP, DRAL_TYPE_PROX, DRAL_TYPE_REL}) {
        for (const QString& line :
             ImageDiff::differences(type, rootA.imageBytes(type), rootB.imageBytes(type)))
            lines << VcfgDump::moduleName(type) + QStringLiteral(" / ") + line;
    }
    for (const QString& line : lines)
        m_out << line << "\n";
    if (lines.isEmpty())
        m_out << "no differences\n";
    return lines.isEmpty() ? Ok : Differ;
}

int VcfgTool::create(const QString& path, bool force)
{
    // An existing path is replaced only with --force.
    if (!force && QFileInfo::exists(path)) {
        m_err << "dral-vcfg: " << path << " exists; use new --force to replace it\n";
        return FileError;
    }
    QString error;
    // A default-constructed VIBSettings is the default configuration that is written.
    if (!VIBSettings().saveToFile(path, error)) {
        m_err << "dral-vcfg: cannot write " << path << ": " << error << "\n";
        return FileError;
    }
    m_out << "wrote the default configuration to " << path << "\n";
    return Ok;
}

int VcfgTool::check(const QString& path)
{
    QByteArray bytes;
    VIBSettings root;
    if (!read(path, bytes) || !load(bytes, path, root))
        return FileError;
    int count = 0;
    for (SettingsInterface* module : root.fileOrder()) {
        const QString name = VcfgDump::moduleName(module->moduleType());
        for (const LogicWarning& w : LogicLint::check(*module)) {
            m_out << name;
            // The relay number is zero-based in the warning and one-based on screen. A negative
            // number means the warning concerns no single relay.
            if (w.relay >= 0)
                m_out << " relay " << w.relay + 1;
            m_out << ": " << w.text << "\n";
            ++count;
        }
    }
    if (count == 0)
        m_out << "no warnings\n";
    return count == 0 ? Ok : Warnings;
}

int VcfgTool::report(const QStringList& args)
{
    VcfgReport::Options options;
    QString problem;
    if (!VcfgReport::parse(args, options, problem))
        return usage(problem);
    QByteArray bytes;
    VIBSettings root;
    if (!read(options.input, bytes) || !load(bytes, options.input, root))
        return FileError;
    QByteArray foundBytes;
    VIBSettings foundRoot;
    const bool hasFound = !options.asFound.isEmpty();
    // The as-found file passes the same checks as the input, and its module of the same type is
    // shown beside it.
    if (hasFound && (!read(options.asFound, foundBytes) || !load(foundBytes, options.asFound, foundRoot)))
        return FileError;
    const SettingsInterface* found = hasFound ? VcfgReport::module(foundRoot, options.type) : nullptr;
    QStringList written;
    if (!VcfgReport::write(*VcfgReport::module(root, options.type), found, options, written, problem)) {
        m_err << "dral-vcfg: " << problem << "\n";
        return FileError;
    }
    for (const QString& path : written)
        m_out << "wrote " << path << "\n";
    return Ok;
}

int VcfgTool::csvdiff(const QStringList& args)
{
    VcfgCsvDiff::Options options;
    QString problem;
    if (!VcfgCsvDiff::parse(args, options, problem))
        return usage(problem);
    QByteArray csvBytes, bytes;
    VIBSettings root;
    // Both files are read, and the configuration loaded, before the CSV is parsed, so a missing
    // file is reported first.
    if (!read(options.csv, csvBytes) || !read(options.input, bytes) || !load(bytes, options.input, root))
        return FileError;
    QVector<ReportRow> rows;
    if (!ReportCsv::read(csvBytes, rows, &problem)) {
        m_err << "dral-vcfg: " << options.csv << " is not a report CSV: " << problem << "\n";
        return FileError;
    }
    QStringList lines;
    // A CSV that lists some other module's settings is a file error, not a difference.
    if (!VcfgCsvDiff::differences(rows, *VcfgReport::module(root, options.type), lines, problem)) {
        m_err << "dral-vcfg: " << options.csv << ": " << problem << "\n";
        return FileError;
    }
    for (const QString& line : lines)
        m_out << line << "\n";
    if (lines.isEmpty())
        m_out << "no differences\n";
    return lines.isEmpty() ? Ok : Differ;
}
