#pragma once

#include "configfilecheck.h"
#include "firstframe.h"
#include "mainwindowform.h"
#include "moduleimages.h"
#include "modulesession.h"
#include "operationreport.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

class CompareDialog;
class ConnectionStatus;
class EditHistory;
class EditMenu;
class FirmwareFlow;
class OpenConnectionDialog;
class OperationProgress;
class PageTables;
class QAction;
class QLabel;
class QProgressDialog;
class QStackedLayout;
class StatusFacts;
struct SettingDifference;
class VIBSettings;
class WaveformWindow;
class WriteFlow;

// The configurator's frame: menus, tool bar, connection status, one page of
// tabs per module type, and the wiring between them, the module session and
// the workflow helpers (the write, the firmware update).
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr, WindowBuild build = WindowBuild::Whole);
    ~MainWindow() override;

    // Builds what VisibleFirst left for later, if it is not built yet.
    void completeBuild();
    bool isBuilt() const { return m_built; }

    // Modbus TCP port the Open connection dialog starts with (otherwise the one it remembers).
    void setModulePort(quint16 port)
    {
        m_modulePort = port;
        m_portPreset = true;
    }
    quint16 modulePort() const { return m_modulePort; }
    // Address the open-connection dialog starts with instead of the remembered one.
    void setPresetAddress(const QString& address) { m_presetAddress = address; }
    // Range the network search starts with instead of the local networks.
    void setPresetScanRange(const QString& range) { m_presetScanRange = range; }
    // Connects as Open connection and OK would with this address and port
    // (0: the dialog's own); nothing when a connection is open already.
    void connectTo(const QString& address, quint16 port = 0);

    // The link to the module, for programs that drive the window (tests, screenshots).
    ModuleSession& session() { return m_session; }
    const Dral_ICPConnection& worker() const { return m_session.worker(); }
    t_DRAL_Type currentModuleType() const { return m_currentModuleType; }
    bool isTypeLocked() const { return m_typeLocked; }
    // A module operation or a write's sequence of them is running.
    bool isOpInProgress() const;
    QProgressDialog* progressDialog() const;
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
    // The lasting facts of the status bar.
    const StatusFacts* statusFacts() const { return m_facts; }
    // The difference view, once a comparison was shown.
    CompareDialog* compareDialog() const;
    // The undo history of every module type's edits.
    EditHistory* editHistory() const { return m_history; }

public slots:
    void newConfiguration();
    void loadConfigurationFromFile();
    void saveConfigurationToFile();
    void writeConfig();
    // Reads the connected module's configuration, asking first when its type has unsaved edits.
    void readConfig();
    void compareWithModule();
    void compareWithFile();
    // Every setting of all module types back to the reference, after a confirmation.
    void revertAllChanges();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void onOpStarted(ModuleOp op);
    void onOpEnded(const ModuleOpResult& result, bool awaited);
    void module_type_toggle(bool en);
    void openConnection();
    void presetDialog(OpenConnectionDialog& dialog) const;
    void openFromDialog(const OpenConnectionDialog& dialog);
    void updateActionState();
    void onConnectionError(QString descr);
    void update_module_type(t_DRAL_Type type);
    void updateChangedCount();
    void reinstallSettings();

private:
    void restoreWindowState();
    // The module-type pages: all, or one (on the first call for the type).
    void addPages();
    void addPage(t_DRAL_Type type);
    void stopSession();
    void connectActions();
    void connectSession();
    void setModuleType(t_DRAL_Type type, bool locked);
    void updateConnectionStatus(bool connected);
    // How an operation nobody waited for ended: a read on connecting or asked for, an open, a restart.
    void reportEnd(const ModuleOpResult& result);
    void applySettings(const QSharedPointer<VIBSettings>& root);
    void setReference(const QSharedPointer<VIBSettings>& reference);
    // The reference with the image of one type replaced.
    void setReferenceImage(t_DRAL_Type type, const QByteArray& image);
    void installReference(const QSharedPointer<VIBSettings>& reference);
    void buildMarksWidgets();
    void retranslateMarks();
    // Installs what a read brought, asking first when it would replace unsaved
    // edits the user did not agree to lose (the read on connecting).
    void finishRead(const ModuleOpResult& result);
    void installRead(t_DRAL_Type type, const QByteArray& image);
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

    // Keys without a menu entry (mainwindow_keys.cpp).
    void buildKeys();
    void stepPageTab(int step);

    // The Edit menu and the undo history (mainwindow_edit.cpp).
    void buildEditMenu();
    void watchEdits();
    // Shows a type's image from the history the way every image is installed.
    void showEdited(t_DRAL_Type type, const QByteArray& image);

    // The difference view (mainwindow_compare.cpp).
    void buildCompareActions();
    void retranslateCompareActions();
    void updateCompareActions(bool connected, bool idle);
    void showModuleComparison(const QByteArray& moduleImage);
    void showComparison(t_DRAL_Type type, const QByteArray& other, const QString& subject,
                        const QString& otherName, bool fromFile);
    void takeFromFile(const QVector<SettingDifference>& differences);
    void rememberFile(const QString& path, const VIBSettings& root);

    QStackedLayout* m_pageStack;
    MainWindowForm m_ui;
    ModuleSession m_session;
    OperationReport m_report;
    OperationProgress* m_progress = nullptr;
    WriteFlow* m_write = nullptr;
    FirmwareFlow* m_firmware = nullptr;
    ConnectionStatus* m_connectionStatus = nullptr;
    bool m_closing = false; // the session is being stopped; its late reports are dropped
    t_DRAL_Type m_currentModuleType = DRAL_TYPE_NONE;
    bool m_typeLocked = false;
    PageTables* m_tables = nullptr;
    quint16 m_modulePort = 502;
    bool m_portPreset = false;
    QString m_presetAddress;
    QString m_presetScanRange;
    QSharedPointer<VIBSettings> m_settings; // the configuration being edited, all three types
    WaveformWindow* m_waveformWindow = nullptr;
    bool m_built = false;
    QAction* m_compareModuleAction = nullptr;
    QAction* m_compareFileAction = nullptr;
    QPointer<CompareDialog> m_compareDialog;
    t_DRAL_Type m_compareType = DRAL_TYPE_NONE;
    QByteArray m_compareImage; // the other side of the comparison shown
    ModuleImages m_file;       // the file last loaded or saved, by its name
    ModuleImages m_asFound;    // what the last reads found, by the module's firmware
    StatusFacts* m_facts = nullptr;
    QSharedPointer<VIBSettings> m_reference;
    QLabel* m_changedLabel = nullptr;
    QAction* m_revertAllAction = nullptr;
    QTimer m_changedCountTimer;   // one count after a burst of table changes
    bool m_readConfirmed = false; // the running read was asked for after the question
    EditHistory* m_history = nullptr;
    EditMenu* m_editMenu = nullptr;
};
