/*
 * Wraps the progress dialog of one operation at a time. start builds a fresh modal dialog,
 * progress moves its bar and label, and finish closes it and schedules its deletion.
 */
#include "operationprogress.h"

namespace {
constexpr int kProgressMinWidth = 300;
constexpr int kProgressDelayMs = 500;
} // namespace

OperationProgress::OperationProgress(QWidget* window) : QObject(window), m_window(window) {}

void OperationProgress::start(const QString& op)
{
    // Drops a dialog left over from a previous operation; once deleteLater has run, the QPointer
    // is null and this does nothing.
    delete m_dialog;
    m_dialog = new QProgressDialog(m_window, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    m_dialog->setModal(true);
    m_dialog->setMinimumWidth(kProgressMinWidth);
    m_dialog->setAutoClose(false);
    // The dialog appears only if the operation still runs after 500 ms. Without a cancel button,
    // and with the Esc filter installed, it cannot be dismissed.
    m_dialog->setMinimumDuration(kProgressDelayMs);
    m_dialog->setWindowTitle(op);
    m_dialog->setLabelText(op);
    m_dialog->setCancelButton(nullptr);
    m_dialog->setValue(0);
    m_dialog->installEventFilter(&m_escKeyFilter);
    m_running = true;
}

void OperationProgress::progress(unsigned done, unsigned total, const QString& stage)
{
    if (!m_dialog)
        return;
    if (!stage.isEmpty())
        m_dialog->setLabelText(stage);
    // The maximum is set on every call; done 3 of total 12 shows 25 %.
    m_dialog->setMaximum(int(total));
    m_dialog->setValue(int(done));
}

void OperationProgress::finish()
{
    if (m_dialog) {
        m_dialog->close();
        m_dialog->deleteLater();
    }
    m_running = false;
}
