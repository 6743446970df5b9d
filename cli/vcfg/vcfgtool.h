#pragma once

#include <QStringList>
#include <QTextStream>

class VIBSettings;

// The dral-vcfg command line: info, dump, diff, new, check, report and csvdiff on configuration files.
class VcfgTool
{
public:
    enum ExitCode { Ok = 0, Differ = 1, Warnings = 1, Usage = 2, FileError = 3 };

    VcfgTool(QTextStream& out, QTextStream& err) : m_out(out), m_err(err) {}

    // args without the program name.
    int run(const QStringList& args);
    // The dump as JSON text, or empty with a message on err when file is not a configuration.
    QByteArray dumpBytes(const QByteArray& file, const QString& name);

private:
    int info(const QString& path);
    int dump(const QString& path);
    int diff(const QString& a, const QString& b);
    int create(const QString& path, bool force);
    int check(const QString& path);
    int report(const QStringList& args);
    int csvdiff(const QStringList& args);
    int usage(const QString& problem);
    bool read(const QString& path, QByteArray& bytes);
    bool load(const QByteArray& file, const QString& name, VIBSettings& root);
    // Names on err what makes file damaged, in the configurator's words; false when something does.
    bool reportDamage(const QByteArray& file, const QString& name);

    QTextStream& m_out;
    QTextStream& m_err;
};
