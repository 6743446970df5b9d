/*
 * Drives one write of an image to the connected module through WriteSequence and supplies its
 * three callbacks. review shows the differences and asks whether to write. afterVerified announces
 * the module's new contents and asks about a restart when communication settings changed. report
 * turns the final result into a message or a signal and then emits finished. The module type and
 * the image are captured at start, so moduleHolds names what this run wrote.
 */
#include "writeflow.h"

#include "comparedialog.h"
#include "imagediff.h"
#include "modulesession.h"
#include "operationreport.h"

#include <QMessageBox>

namespace {
QString writeOp()
{
    return Dral_ICPConnection::opText(ModuleOp::WriteConfig);
}
} // namespace

WriteFlow::WriteFlow(ModuleSession& session, const OperationReport& report, QWidget* window)
    : QObject(window), m_session(session), m_report(report), m_window(window), m_sequence(session)
{
}

void WriteFlow::start(const QByteArray& image)
{
    // A second start while one runs is ignored, and the running one keeps its m_type and
    // m_written.
    if (m_sequence.isRunning())
        return;
    m_type = m_session.moduleType();
    m_written = image;
    m_sequence.start(
        image, [this](const SettingsComparison& differences) { return review(differences); },
        [this](bool commChanged, const ModuleAddress&) { return afterVerified(commChanged); },
        [this](const WriteSequence::Result& result) { report(result); });
}

// The same view as a comparison, as a question: Cancel is the default.
bool WriteFlow::review(const SettingsComparison& differences)
{
    CompareDialog review(m_window);
    review.setSubject(
        tr("Settings that differ from the module: %1 (edited -> module).").arg(differences.changed()));
    review.setComparison(differences, tr("Edited"), tr("Module"));
    review.askToWrite(writeOp());
    // Only an accepted dialog returns true; closing the dialog or Cancel returns false, and that
    // answer is what the sequence gets.
    return review.exec() == QDialog::Accepted;
}

bool WriteFlow::afterVerified(bool commChanged)
{
    const QString op = writeOp();
    // What the module now holds is the new reference; a failed verification keeps the old one.
    emit moduleHolds(m_type, m_written);
    m_report.show(op, true);
    const QString written = tr("Written and verified.");
    if (!commChanged) {
        QMessageBox::information(m_window, op, written, QMessageBox::Ok);
        // The returned value answers whether to restart; with communication unchanged no restart
        // is asked, so it is false.
        return false;
    }
    const QString question = tr("Communication settings were changed.") + QLatin1Char('\n') +
                             tr("You need restart module to apply new configuration.") + QLatin1Char('\n') +
                             tr("Restart module now?");
    // Any answer but Yes, Escape included, returns false.
    return QMessageBox::information(m_window, op, tr("%1\n%2").arg(written, question),
                                    QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void WriteFlow::report(const WriteSequence::Result& result)
{
    using Outcome = WriteSequence::Outcome;
    const QString op = writeOp();
    switch (result.outcome) {
    case Outcome::Verified:
    // A verified write was already reported in afterVerified, and a cancelled one needs no
    // message.
    case Outcome::Cancelled:
        break;
    case Outcome::NothingToWrite:
        // The module was just read and holds what is edited: that is the reference now.
        emit moduleHolds(m_type, result.module);
        QMessageBox::information(m_window, op,
                                 tr("Nothing differs from the module's configuration; nothing was written."),
                                 QMessageBox::Ok);
        break;
    case Outcome::ReadFailed:
        // Without a link the connection error has said everything.
        if (!result.step.linkGone())
            m_report.show(Dral_ICPConnection::opText(ModuleOp::ReadConfig), false, result.step.op.error);
        break;
    case Outcome::WriteFailed:
        if (!result.step.linkGone())
            m_report.show(op, false, WriteBreak::text(result.step.op.writeBreak));
        break;
    case Outcome::ReadBackFailed:
        // The commit went out; whether the module took it only a read can tell.
        m_report.show(op, false, WriteBreak::text(WriteBreak::AfterCommit));
        break;
    case Outcome::VerifyFailed:
        QMessageBox::critical(m_window, tr("Error"),
                              op + QStringLiteral(": ") +
                                  tr("The module holds another configuration than was written. "
                                     "First differing setting: %1")
                                      .arg(ImageDiff::firstDifference(m_type, result.written, result.module)),
                              QMessageBox::Ok);
        break;
    case Outcome::Restarted:
    case Outcome::RestartFailed:
        // Restart results are passed on so that they are reported like any other restart.
        emit restartEnded(result.step.op);
        break;
    }
    // Emitted for every outcome, after any modal message has closed.
    emit finished();
}
