/*
 * Shows a success as a status-bar message that clears after three seconds, and a failure as a
 * modal error box naming the operation.
 */
#include "operationreport.h"

#include <QMainWindow>
#include <QMessageBox>
#include <QStatusBar>

namespace {
constexpr int kResultMessageMs = 3000;
}

void OperationReport::show(const QString& op, bool ok, const QString& error) const
{
    if (ok) {
        m_window->statusBar()->showMessage(op + QStringLiteral(": ") + tr("Operation done successfully"),
                                           kResultMessageMs);
        return;
    }
    QString text = op + QStringLiteral(": ") + tr("Operation failed.");
    // The error text is appended after a space only when one is given.
    if (!error.isEmpty())
        text += QLatin1Char(' ') + error;
    QMessageBox::critical(m_window, tr("Error"), text, QMessageBox::Ok);
}
