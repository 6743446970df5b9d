#pragma once

#include "fwtoollinereader.h"

#include <QDialog>
#include <QProcess>
#include <QStringList>
#include <QTimer>

class QDialogButtonBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

// Runs the firmware tool "fwtool" modally and shows its output records as a
// stage text, a progress bar, error boxes and a details pane.
class FwtoolDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int DetailsLines = 2000;  // lines the details pane keeps
    static constexpr int ShownLineChars = 500; // characters of one line the pane shows
    static constexpr int MaxQueuedErrors = 20; // error boxes waiting behind an open one

    // How the run ended, for the caller to tell what is left to do.
    enum class Outcome {
        NotRun,        // closed before the tool was started
        Succeeded,     // the tool exited with 0
        Failed,        // the tool exited with another code
        Crashed,       // the tool crashed or was killed after it had started
        CouldNotStart, // the tool could not be started at all
        Stopped        // the user stopped the running tool
    };

    FwtoolDialog(QWidget* parent, const QStringList& args, int finishDelayMs, int startDelayMs);
    ~FwtoolDialog() override;

    static QString program() { return QStringLiteral("fwtool"); }
    // The tool's options of a firmware update over the module's web interface; an
    // empty address leaves the interface to the tool's defaults.
    static QStringList updateArguments(const QString& moduleAddress, const QString& firmwareFile);

    QStringList arguments() const { return m_args; }
    bool isToolRunning() const;
    Outcome outcome() const { return m_outcome; }
    // The text of the last stage the tool started; empty before its first record.
    QString lastStage() const { return m_lastStage; }

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void onProcDataReady();
    void onProcFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void onError(QProcess::ProcessError error);
    void on_btnDetails_clicked();

private:
    void setupUi();
    void retranslateUi();
    void setDetailsVisible(bool visible);
    int collapsedHeight() const;
    void setStageText(const QString& text);
    void showEnded(const QString& stage, const QString& barFormat);
    void startTool();
    void finishSuccess();
    void enableOk();
    void handleLines(const QVector<FwtoolLineReader::Line>& lines);
    void handleLine(const FwtoolLineReader::Line& line);
    void appendDetails(const QString& text, qint64 lineBytes);
    void showQueuedErrors();
    bool confirmStop();
    void stopTool();

    QStringList m_args;
    int m_finishDelayMs;
    int m_startDelayMs;
    QProcess* m_process;
    bool m_started = false;
    bool m_stopping = false;
    bool m_showingError = false;
    Outcome m_outcome = Outcome::NotRun;
    QString m_lastStage;
    QStringList m_queuedErrors;
    FwtoolLineReader m_reader;
    QTimer m_startTimer;
    QTimer m_finishTimer;

    QLabel* m_stageLbl = nullptr;
    QProgressBar* m_bootProgress = nullptr;
    QPushButton* m_btnDetails = nullptr;
    QPlainTextEdit* m_outputText = nullptr;
    QDialogButtonBox* m_buttonBox = nullptr;
};
