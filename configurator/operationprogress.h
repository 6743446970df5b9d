#pragma once

#include "esckeyfilter.h"

#include <QObject>
#include <QPointer>
#include <QProgressDialog>

class QWidget;

// The progress dialog of a module operation: it shows when the operation takes
// longer than half a second, and the user cannot close it.
class OperationProgress : public QObject
{
    Q_OBJECT

public:
    explicit OperationProgress(QWidget* window);

    void start(const QString& op);
    void progress(unsigned done, unsigned total, const QString& stage);
    void finish();
    bool isRunning() const { return m_running; }
    QProgressDialog* dialog() const { return m_dialog; }

private:
    QWidget* m_window;
    QPointer<QProgressDialog> m_dialog;
    EscKeyFilter m_escKeyFilter;
    bool m_running = false;
};
