#pragma once

#include <QCoreApplication>
#include <QString>

class QMainWindow;

// How the configurator tells the end of an operation: a success for a few
// seconds in the status bar, a failure in a box that names the operation and
// the reason.
class OperationReport
{
    Q_DECLARE_TR_FUNCTIONS(OperationReport)

public:
    explicit OperationReport(QMainWindow* window) : m_window(window) {}

    void show(const QString& op, bool ok, const QString& error = QString()) const;

private:
    QMainWindow* m_window;
};
