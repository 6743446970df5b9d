/*
 * Backs up a list of modules by removing repeated addresses and checking that the target folder is
 * writable. ModuleBatch then reads every module's image; after each module, save writes its file
 * and progress redraws a counter on a terminal. A summary table follows. The exit code is that of
 * the first failed module in address order, or Ok.
 */
#include "modulebackupcommand.h"

#include "moduleconfig.h"
#include "moduleexitcode.h"

#include <QDir>
#include <QFileInfo>

bool ModuleBackupCommand::prepareFolder()
{
    QDir dir(m_options.folder);
    // mkpath also creates missing parent folders; a folder that already exists still has to pass
    // the directory and write checks below.
    if (!dir.exists() && !QDir().mkpath(m_options.folder)) {
        m_console.error(QString("cannot create the folder %1").arg(m_options.folder));
        return false;
    }
    const QFileInfo info(m_options.folder);
    if (!info.isDir() || !info.isWritable()) {
        m_console.error(QString("cannot write into %1").arg(m_options.folder));
        return false;
    }
    m_folder = dir.absolutePath();
    return true;
}

int ModuleBackupCommand::run()
{
    QString error;
    // The list file is read only when one was named.
    if (!m_options.list.isEmpty() && !m_options.readList(error)) {
        m_console.error(error);
        return ModuleExitCode::FileError;
    }
    // Two entries for one module would write the same file twice.
    for (const ModuleAddress& address : m_options.addresses) {
        if (m_addresses.contains(address))
            m_console.error(QString("warning: %1 is listed twice; backed up once").arg(address.text()));
        else
            m_addresses << address;
    }
    if (m_addresses.isEmpty()) {
        m_console.error(QString("%1 lists no modules").arg(m_options.list));
        return ModuleExitCode::Usage;
    }
    if (!prepareFolder())
        return ModuleExitCode::FileError;

    // Holds one empty name per unique address, so save can fill in the entry at the module's index
    // and summary can read it by outcome index, since outcomes keep the order of m_addresses.
    m_files = QVector<QString>(m_addresses.size()).toList();
    ModuleBatch batch(m_addresses, m_options.jobs, m_options.timeoutMs, true);
    const QVector<ModuleBatch::Outcome> outcomes = batch.run([this](ModuleBatch::Outcome& o) {
        save(o);
        progress();
    });
    if (m_console.terminal)
        m_console.err << "\n";
    summary(outcomes);
    for (const ModuleBatch::Outcome& o : outcomes) {
        if (!o.result.ok())
            return ModuleExitCode::of(o.result.kind);
    }
    return ModuleExitCode::Ok;
}

void ModuleBackupCommand::save(ModuleBatch::Outcome& o)
{
    ++m_done;
    if (!o.result.ok()) {
        ++m_failed;
        return;
    }
    const QString name = o.address.fileName(ModuleConfig::typeName(o.type));
    QString error;
    // A write failure turns the module's success into a FileError failure, so the summary, the
    // failure count and the exit code all report it.
    if (!ModuleConfig::save(*o.image, o.type, QDir(m_folder).filePath(name), error)) {
        o.result =
            ModuleResult::failure(ModuleResult::FileError, QString("cannot write %1: %2").arg(name, error));
        ++m_failed;
        return;
    }
    // m_addresses holds no repeats, so indexOf finds exactly the module's own entry.
    m_files[m_addresses.indexOf(o.address)] = name;
}

void ModuleBackupCommand::progress()
{
    if (!m_console.terminal)
        return;
    // The carriage return redraws one line for each module, e.g. "3 of 10 modules read, 1 failed";
    // run adds the closing newline.
    m_console.err
        << QString("\r%1 of %2 modules read, %3 failed").arg(m_done).arg(m_addresses.size()).arg(m_failed);
    m_console.err.flush();
}

void ModuleBackupCommand::summary(const QVector<ModuleBatch::Outcome>& outcomes)
{
    QVector<QStringList> rows{{"address", "type", "firmware", "result", "time"}};
    for (int i = 0; i < outcomes.size(); ++i) {
        const ModuleBatch::Outcome& o = outcomes.at(i);
        const bool identified = o.type != DRAL_TYPE_NONE;
        rows.append({o.address.text(), identified ? ModuleConfig::typeName(o.type) : "-",
                     identified ? o.firmware : "-",
                     o.result.ok() ? "ok " + m_files.at(i) : "FAILED: " + o.result.message,
                     QString::number(o.elapsedMs / 1000.0, 'f', 2) + " s"});
    }
    // Each column is as wide as its longest cell, header included; every cell but the last is
    // padded two spaces past that width.
    QVector<int> widths(rows.first().size(), 0);
    for (const QStringList& row : rows)
        for (int c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], int(row.at(c).size()));
    for (const QStringList& row : rows) {
        QString line;
        for (int c = 0; c < row.size(); ++c)
            line += c + 1 < row.size() ? row.at(c).leftJustified(widths[c] + 2) : row.at(c);
        m_console.out << line << "\n";
    }
    m_console.out << QString("%1 of %2 modules backed up to %3\n")
                         .arg(outcomes.size() - m_failed)
                         .arg(outcomes.size())
                         .arg(m_folder);
}
