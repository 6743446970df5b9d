#include "fwtooldialog.h"

#include "fwtooloutrecord.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
constexpr int kDetailsHeight = 450;
constexpr int kCollapsedHeight = 20;
constexpr int kStopWaitMs = 3000;

// Control characters of a garbled line would break the pane's layout.
QString printable(const QString& text)
{
    QString shown = text.left(FwtoolDialog::ShownLineChars);
    for (QChar& c : shown) {
        if (c.unicode() < 0x20 && c != QLatin1Char('\t'))
            c = QChar::ReplacementCharacter;
    }
    return shown;
}
} // namespace

FwtoolDialog::FwtoolDialog(QWidget* parent, const QStringList& args, int finishDelayMs, int startDelayMs)
    : QDialog(parent), m_args(QStringList{QStringLiteral("--output-fmt=dsv")} + args),
      m_finishDelayMs(finishDelayMs), m_startDelayMs(startDelayMs), m_process(new QProcess(this))
{
    setupUi();
    setDetailsVisible(false);

    // Standard error is not part of the protocol; left unread it would pile up in memory.
    m_process->setStandardErrorFile(QProcess::nullDevice());
    connect(m_process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            &FwtoolDialog::onProcFinished);
    connect(m_process, &QProcess::readyReadStandardOutput, this, &FwtoolDialog::onProcDataReady);
    connect(m_process, &QProcess::errorOccurred, this, &FwtoolDialog::onError);

    m_startTimer.setSingleShot(true);
    m_finishTimer.setSingleShot(true);
    connect(&m_startTimer, &QTimer::timeout, this, &FwtoolDialog::startTool);
    connect(&m_finishTimer, &QTimer::timeout, this, &FwtoolDialog::finishSuccess);
}

FwtoolDialog::~FwtoolDialog()
{
    if (isToolRunning()) {
        m_stopping = true;
        m_process->kill();
        m_process->waitForFinished(kStopWaitMs);
    }
}

QStringList FwtoolDialog::updateArguments(const QString& moduleAddress, const QString& firmwareFile)
{
    QStringList args{QStringLiteral("-v"), QStringLiteral("-r"), QStringLiteral("--recovery"),
                     QStringLiteral("--http-transfer-tout=200000"), QStringLiteral("--http-port=80")};
    if (!moduleAddress.isEmpty())
        args << QStringLiteral("--http-ip-addr=") + moduleAddress << QStringLiteral("http");
    args << firmwareFile;
    return args;
}

bool FwtoolDialog::isToolRunning() const
{
    return m_process->state() != QProcess::NotRunning;
}

void FwtoolDialog::setupUi()
{
    setObjectName(QStringLiteral("FwtoolDialog"));
    resize(505, 338);
    setMinimumSize(200, 0);

    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_stageLbl = new QLabel(this);
    m_stageLbl->setObjectName(QStringLiteral("stageLbl"));
    QFont font = m_stageLbl->font();
    font.setPointSize(14);
    m_stageLbl->setFont(font);
    // A failure names its stage after it: long texts wrap rather than run out of the dialog.
    m_stageLbl->setWordWrap(true);
    verticalLayout->addWidget(m_stageLbl);

    m_bootProgress = new QProgressBar(this);
    m_bootProgress->setObjectName(QStringLiteral("bootProgress"));
    m_bootProgress->setRange(0, 100);
    m_bootProgress->setValue(0);
    verticalLayout->addWidget(m_bootProgress);

    auto* horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    const QMargins margins = horizontalLayout->contentsMargins();
    horizontalLayout->setContentsMargins(margins.left(), 0, margins.right(), margins.bottom());
    m_btnDetails = new QPushButton(this);
    m_btnDetails->setObjectName(QStringLiteral("btnDetails"));
    horizontalLayout->addWidget(m_btnDetails);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addLayout(horizontalLayout);

    m_outputText = new QPlainTextEdit(this);
    m_outputText->setObjectName(QStringLiteral("outputText"));
    m_outputText->setReadOnly(true);
    m_outputText->setMaximumBlockCount(DetailsLines);
    verticalLayout->addWidget(m_outputText);

    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok, Qt::Horizontal, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    m_buttonBox->setEnabled(false);
    verticalLayout->addWidget(m_buttonBox);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &FwtoolDialog::reject);
    connect(m_btnDetails, &QPushButton::clicked, this, &FwtoolDialog::on_btnDetails_clicked);

    setStageText(tr("Launch update process"));
    retranslateUi();
}

void FwtoolDialog::retranslateUi()
{
    setWindowTitle(tr("Firmware update"));
    m_btnDetails->setText(m_outputText->isHidden() ? tr("Show details...") : tr("Hide details..."));
}

void FwtoolDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

void FwtoolDialog::setDetailsVisible(bool visible)
{
    m_outputText->setVisible(visible);
    m_btnDetails->setText(visible ? tr("Hide details...") : tr("Show details..."));
    layout()->activate();
    resize(width(), visible ? kDetailsHeight : collapsedHeight());
}

// The wrapped stage text needs a height for the width: a window gets no least
// height from such a layout, so it is worked out here.
int FwtoolDialog::collapsedHeight() const
{
    const int needed = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width())
                                                     : layout()->totalMinimumSize().height();
    return qMax(kCollapsedHeight, needed);
}

void FwtoolDialog::setStageText(const QString& text)
{
    m_stageLbl->setText(text);
    if (m_outputText->isHidden() && height() < collapsedHeight())
        resize(width(), collapsedHeight());
}

void FwtoolDialog::on_btnDetails_clicked()
{
    setDetailsVisible(m_outputText->isHidden());
}

// The tool starts from a timer rather than a wait inside the show event, so that
// the window stays responsive and can still be closed before anything is written.
void FwtoolDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    m_startTimer.start(m_startDelayMs);
}

void FwtoolDialog::startTool()
{
    m_process->start(program(), m_args, QIODevice::ReadWrite);
    // Nothing is ever sent: a tool that asks a question gets end of input, not a hang.
    m_process->closeWriteChannel();
}

void FwtoolDialog::onProcDataReady()
{
    if (m_stopping)
        return;
    handleLines(m_reader.append(m_process->readAllStandardOutput()));
}

void FwtoolDialog::handleLines(const QVector<FwtoolLineReader::Line>& lines)
{
    for (const FwtoolLineReader::Line& line : lines)
        handleLine(line);
    showQueuedErrors();
}

void FwtoolDialog::handleLine(const FwtoolLineReader::Line& line)
{
    // The size given: the QByteArray overload would stop at a NUL byte.
    const QString text = QString::fromUtf8(line.text.constData(), line.text.size()).trimmed();
    // A cut line is no record: its missing end could hold any value.
    if (line.cutBytes == 0) {
        const FwtoolOutRecord record(text);
        const QString kind = record.kind();
        if (!record.stage().isEmpty()) {
            if (kind == QLatin1String("start")) {
                m_lastStage = record.stageText();
                setStageText(m_lastStage);
            } else if (kind == QLatin1String("progress")) {
                const int value = record.progressValue();
                if (value >= 0)
                    m_bootProgress->setValue(value);
            } else if (kind == QLatin1String("error") && m_queuedErrors.size() < MaxQueuedErrors) {
                m_queuedErrors << QStringLiteral("%1 (%2): %3")
                                      .arg(record.errorTypeText(), record.value(QStringLiteral("err_code")),
                                           record.errorCodeText());
            }
        }
    }
    appendDetails(text, line.text.size() + line.cutBytes);
}

void FwtoolDialog::appendDetails(const QString& text, qint64 lineBytes)
{
    QString shown = printable(text);
    if (shown.size() < text.size() || lineBytes > m_reader.maxLineBytes())
        shown += QLatin1Char(' ') + tr("[line of %1 bytes shortened]").arg(lineBytes);
    m_outputText->appendPlainText(shown);
}

// One box at a time: records that arrive while a box is open wait behind it, so
// a stream of errors cannot stack boxes without end.
void FwtoolDialog::showQueuedErrors()
{
    if (m_showingError)
        return;
    m_showingError = true;
    while (!m_queuedErrors.isEmpty()) {
        const QString text = m_queuedErrors.takeFirst();
        QMessageBox::critical(this, tr("Error"), text, QMessageBox::Ok);
    }
    m_showingError = false;
}

void FwtoolDialog::onProcFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    if (m_stopping)
        return;
    QVector<FwtoolLineReader::Line> rest = m_reader.append(m_process->readAllStandardOutput());
    rest += m_reader.finish();
    handleLines(rest);

    // A killed tool can report exit code 0; only a normal exit with 0 is a success.
    if (exitStatus == QProcess::NormalExit && exitCode == 0) {
        m_bootProgress->setValue(95);
        m_finishTimer.start(m_finishDelayMs);
        return;
    }
    const QString stage = m_stageLbl->text();
    showEnded(stage.isEmpty() ? tr("Firmware update failed") : tr("Firmware update failed: %1").arg(stage),
              tr("Failed at %p%"));
    const bool crashed = exitStatus != QProcess::NormalExit;
    m_outcome = crashed ? Outcome::Crashed : Outcome::Failed;
    appendDetails(crashed ? tr("The firmware tool stopped unexpectedly.")
                          : tr("The firmware tool ended with exit code %1.").arg(exitCode),
                  0);
    if (crashed) {
        const QString where = m_lastStage.isEmpty() ? tr("before its first stage")
                                                    : tr("during the stage \"%1\"").arg(m_lastStage);
        QMessageBox::critical(
            this, tr("Error"),
            tr("The firmware tool crashed or was killed %1. The firmware update did not end.").arg(where),
            QMessageBox::Ok);
    }
    enableOk();
}

void FwtoolDialog::finishSuccess()
{
    m_outcome = Outcome::Succeeded;
    setStageText(FwtoolOutRecord::errorCodeText(0));
    m_bootProgress->setValue(100);
    enableOk();
}

// A tool that started and then crashed ends in onProcFinished, which names its last stage.
void FwtoolDialog::onError(QProcess::ProcessError error)
{
    if (m_stopping || error != QProcess::FailedToStart)
        return;
    m_outcome = Outcome::CouldNotStart;
    showEnded(tr("Firmware update failed: the firmware tool could not be started"), tr("Failed at %p%"));
    QMessageBox::critical(
        this, tr("Error"),
        tr("The firmware tool %1 could not be started: %2. No firmware was sent to the module.")
            .arg(program(), m_process->errorString()),
        QMessageBox::Ok);
    enableOk();
}

void FwtoolDialog::enableOk()
{
    m_buttonBox->setEnabled(true);
    if (QPushButton* ok = m_buttonBox->button(QDialogButtonBox::Ok))
        ok->setFocus();
}

// Escape and the window's close button end here. A running tool is never
// stopped without the user's word, and a stopped one is reported as unfinished.
void FwtoolDialog::reject()
{
    if (isToolRunning()) {
        if (!confirmStop())
            return;
        if (isToolRunning()) {
            stopTool();
            QMessageBox::warning(this, tr("Firmware update"),
                                 tr("The firmware update was stopped before it ended. The module may be left "
                                    "without working firmware."),
                                 QMessageBox::Ok);
        }
    }
    m_startTimer.stop();
    m_finishTimer.stop();
    QDialog::reject();
}

bool FwtoolDialog::confirmStop()
{
    const QMessageBox::StandardButton answer =
        QMessageBox::question(this, tr("Firmware update"),
                              tr("The firmware tool is still running. Stopping it now can leave the module "
                                 "without working firmware.\nStop the update?"),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    return answer == QMessageBox::Yes;
}

void FwtoolDialog::stopTool()
{
    m_stopping = true;
    m_outcome = Outcome::Stopped;
    m_process->kill();
    m_process->waitForFinished(kStopWaitMs);
    showEnded(tr("Firmware update stopped"), tr("Stopped at %p%"));
}

// An update that did not end must not read as one still working: the bar stops in red
// and says so, and so does the stage.
void FwtoolDialog::showEnded(const QString& stage, const QString& barFormat)
{
    setStageText(stage);
    m_stageLbl->setStyleSheet(QStringLiteral("QLabel { color: darkRed }"));
    m_bootProgress->setFormat(barFormat);
    m_bootProgress->setStyleSheet(QStringLiteral("QProgressBar { text-align: center; }"
                                                 "QProgressBar::chunk { background-color: #e57373; }"));
}
