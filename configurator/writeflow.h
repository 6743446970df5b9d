#pragma once

#include "dral_type.h"
#include "moduleop.h"
#include "writesequence.h"

#include <QObject>

class ModuleSession;
class OperationReport;
class QWidget;

// The configurator's side of the write sequence: the difference view as its
// confirmation, the question after a verified write, and the message of every
// other outcome.
class WriteFlow : public QObject
{
    Q_OBJECT

public:
    WriteFlow(ModuleSession& session, const OperationReport& report, QWidget* window);

    // Writes image, an image of the connected module's type.
    void start(const QByteArray& image);
    bool isRunning() const { return m_sequence.isRunning(); }

signals:
    // The module holds image of its type: found so when nothing differed, or written and verified.
    void moduleHolds(t_DRAL_Type type, const QByteArray& image);
    // The restart after the write ended; it is told as any restart is.
    void restartEnded(const ModuleOpResult& result);
    void finished();

private:
    bool review(const SettingsComparison& differences);
    bool afterVerified(bool commChanged);
    void report(const WriteSequence::Result& result);

    ModuleSession& m_session;
    const OperationReport& m_report;
    QWidget* m_window;
    WriteSequence m_sequence;
    t_DRAL_Type m_type = DRAL_TYPE_NONE;
    QByteArray m_written;
};
