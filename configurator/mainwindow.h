#pragma once

#include "configfilecheck.h"
#include "dral_icpconnection.h"
#include "esckeyfilter.h"
#include "mainwindowform.h"

#include <QMainWindow>
#include <QPointer>
#include <QThread>
#include <QTimer>

class CompareDialog;
class PageTables;
class QAction;
class QLabel;
class QLedIndicator;
#include <QProgressDialog>
class QStackedLayout;
struct SettingDifference;
class WaveformWindow;
class VIBSettings;

// The configurator's frame: menus, tool bar, connection status, one page of
// tabs per module type, and the connection worker in its own thread.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Modbus TCP port of new connections (502 unless the command line says otherwise).
    void setModulePort(quint16 port) { m_modulePort = port; }
    quint16 modulePort() const { return m_modulePort; }
    // Address the open-connection dialog starts with instead of the remembered one.
    void setPresetAddress(const QString& address) { m_presetAddress = address; }

    const Dral_ICPConnection& worker() const { return m_worker; }
    t_DRAL_Type currentModuleType() const { return m_currentModuleType; }
    bool isTypeLocked() const { return m_typeLocked; }
    bool isOpInProgress() const { return m_opInProgress; }
    QProgressDialog* progressDialog() const { return m_progressDialog; }
    WaveformWindow* waveformWindow() const { return m_waveformWindow; }
    QString statusText() const;
    bool statusLit() const;
    QSharedPointer<VIBSettings> settingsRoot() const { return m_settings; }
    // The last configuration read from the module, written and verified, loaded
    // from a file or made new, per module type: what the changed-cell marks compare with.
    QSharedPointer<VIBSettings> referenceSettings() const { return m_reference; }
    // Cells of the current module type's tables that differ from the reference.
    int changedCount() const;
    QString changedCountText() const;
    // Loads a configuration file without asking for it; the file becomes the reference.
    bool loadConfigurationFile(const QString& path, QString& error);
    // CRC-32 of the module's image last read or verified, as the status bar shows it.
    QString fingerprintText() const;
    // The image of a type as the last configuration read found it on the module connected
    // to (a write's own reads leave it); empty when none was read. The report's as-found.
    QByteArray asFoundImage(t_DRAL_Type type) const;
    // The firmware of the connected module of a type, else of the module the as-found
    // image was read from; empty when not known. The report's firmware.
    QString firmwareOf(t_DRAL_Type type) const;
    // CRC-32 of the current type's image in the file last loaded or saved, as the status bar shows it.
    QString fileFingerprintText() const;
    // The difference view, once a comparison was shown.
    CompareDialog* compareDialog() const;

public slots:
    void newConfiguration();
    void loadConfigurationFromFile();
    void saveConfigurationToFile();
    void writeConfig();
    // Reads the connected module's configuration, asking first when its type has unsaved edits.
    void readConfig();
    void updateSettings(QSharedPointer<t_dral_settings> image);
    void firmwareUpdate();
    void compareWithModule();
    void compareWithFile();
    // Every setting of all module types back to the reference, after a confirmation.
    void revertAllChanges();

signals:
    void openConnectionReq(QSharedPointer<Dral_ICPConnection::ConnectionInfo> info, bool cfgRead);
    void reconnectionReq();
    void restartReq();
    void restartReq(QSharedPointer<Dral_ICPConnection::ConnectionInfo> info);
    void writeSettingsReq(QSharedPointer<t_dral_settings> set);
    void enterBootRequest();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void onOpStart(QString op, QString stage);
    void onOpProgress(unsigned done, unsigned total, QString stage);
    void onOpFinish(QString op, bool ok, QString err_descr);
    void showOpFinishMsg(QString op, bool ok, QString err_descr);
    void module_type_toggle(bool en);
    void openConnection();
    void updateActionState();
    void onConnectionError(QString descr);
    void update_module_type(t_DRAL_Type type);
    void onSettingsWritten();
    void updateChangedCount();
    void reinstallSettings();

private:
    void restoreWindowState();
    void buildStatusWidget();
    void stopWorker();
    void connectWorker();
    void setModuleType(t_DRAL_Type type, bool locked);
    void updateConnectionStatus(bool connected);
    void applySettings(const QSharedPointer<VIBSettings>& root);
    void setReference(const QSharedPointer<VIBSettings>& reference);
    // The reference with the image of one type replaced.
    void setReferenceImage(t_DRAL_Type type, const QByteArray& image);
    void buildMarksWidgets();
    void retranslateMarks();
    void restoreSettings();
    void storeSettings() const;
    bool confirmedByModule(const QString& op, bool ok);
    void runAfterWriteDialog(const QString& op);
    // The write's own steps around the worker's operations: a fresh read to
    // review against, the write itself, and the read back that verifies it.
    // Compare is a fresh read for the difference view alone.
    enum class WriteStage { None, Review, Write, Verify, Compare };
    bool continueWrite(const QString& op, bool ok);
    void reviewBeforeWrite();
    void verifyAfterWrite();
    void requestRead();
    void showFingerprint(const QByteArray& image);
    void installRead(t_DRAL_Type type, const QByteArray& image);
    // Ends a read: one held back for unsaved edits is installed when the user agrees;
    // true when it was not, and the status bar says so.
    bool finishRead(bool ok);
    QString askFileToOpen();

    QSharedPointer<VIBSettings> readConfigurationFile(const QString& path, QString& error,
                                                      QByteArray* content) const;
    void installLoaded(const QString& path, const QSharedPointer<VIBSettings>& root);
    bool saveToChosenFile();

    // Questions before edits are replaced (mainwindow_files.cpp).
    QList<t_DRAL_Type> unkeptTypes(const QList<t_DRAL_Type>& types) const;
    // Asks when a type among types has edits neither written nor saved; false: keep them.
    bool confirmDiscard(const QString& op, const QList<t_DRAL_Type>& types);
    bool confirmDefaults(const QString& path, const QVector<ConfigFileCheck::Entry>& defaulted);
    static QString typeList(const QVector<ConfigFileCheck::Entry>& entries);

    // The firmware update (mainwindow_firmware.cpp).
    void updateFirmware(const QSharedPointer<Dral_ICPConnection::ConnectionInfo>& target, bool connected);
    bool confirmFirmwareUpdate(const QString& address, const QString& file);
    bool reportOpenFailure(const QString& op, bool ok, const QString& error);

    // The difference view (mainwindow_compare.cpp).
    void buildCompareActions();
    void retranslateCompareActions();
    void updateCompareActions(bool connected, bool idle);
    void showModuleComparison();
    void showComparison(t_DRAL_Type type, const QByteArray& other, const QString& subject,
                        const QString& otherName, bool fromFile);
    void takeFromFile(const QVector<SettingDifference>& differences);
    void rememberFile(const QString& path, const VIBSettings& root);
    void showFileFingerprint();

    QStackedLayout* m_pageStack;
    MainWindowForm m_ui;
    QThread m_workerThread;
    Dral_ICPConnection m_worker;
    QPointer<QProgressDialog> m_progressDialog;
    bool m_opInProgress = false;
    bool m_closing = false; // the worker is being stopped; its late reports are dropped
    EscKeyFilter m_escKeyFilter;
    t_DRAL_Type m_currentModuleType = DRAL_TYPE_NONE;
    bool m_typeLocked = false;
    int m_icpPage = 0;
    int m_proxPage = 0;
    int m_relPage = 0;
    QLedIndicator* m_statusLed = nullptr;
    QLabel* m_statusLabel = nullptr;
    PageTables* m_tables = nullptr;
    quint16 m_modulePort = 502;
    QString m_presetAddress;
    QSharedPointer<VIBSettings> m_settings; // the configuration being edited, all three types
    // What the worker positively reported during the running operation: a link
    // that is already gone still finishes its operations with success.
    bool m_imageReceived = false;
    bool m_writeCommitted = false;
    WaveformWindow* m_waveformWindow = nullptr;
    WriteStage m_writeStage = WriteStage::None;
    QByteArray m_toWrite;     // the edited image the write was asked for
    QByteArray m_moduleImage; // the module's image read during the write's steps
    QLabel* m_fingerprintLabel = nullptr;
    QAction* m_compareModuleAction = nullptr;
    QAction* m_compareFileAction = nullptr;
    QPointer<CompareDialog> m_compareDialog;
    t_DRAL_Type m_compareType = DRAL_TYPE_NONE;
    QByteArray m_compareImage; // the other side of the comparison shown
    QString m_fileName;        // the file last loaded or saved
    QByteArray m_fileImages[3];
    QByteArray m_asFound[3]; // ICP, REL, PROX
    QString m_asFoundFirmware[3];
    QLabel* m_fileFingerprintLabel = nullptr;
    QSharedPointer<VIBSettings> m_reference;
    QLabel* m_changedLabel = nullptr;
    QAction* m_revertAllAction = nullptr;
    QTimer m_changedCountTimer; // one count after a burst of table changes
    // A module the last open found in its boot loader: Firmware Update reaches it unconnected.
    QSharedPointer<Dral_ICPConnection::ConnectionInfo> m_bootLoaderTarget;
    bool m_firmwareUnfinished = false; // the last update ended otherwise than with success
    bool m_readConfirmed = false;      // the running read was asked for after the question
    QByteArray m_heldRead;             // a read image kept back until the question is answered
};
