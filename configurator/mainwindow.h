#pragma once

#include "dral_icpconnection.h"
#include "esckeyfilter.h"
#include "mainwindowform.h"

#include <QMainWindow>
#include <QPointer>
#include <QThread>

class PageTables;
class QLabel;
class QLedIndicator;
#include <QProgressDialog>
class QStackedLayout;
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
    QString statusText() const;
    bool statusLit() const;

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

private:
    void restoreWindowState();
    void buildStatusWidget();
    void connectWorker();
    void setModuleType(t_DRAL_Type type, bool locked);
    void updateConnectionStatus(bool connected);

    QStackedLayout* m_pageStack;
    MainWindowForm m_ui;
    QThread m_workerThread;
    Dral_ICPConnection m_worker;
    QPointer<QProgressDialog> m_progressDialog;
    bool m_opInProgress = false;
    EscKeyFilter m_escKeyFilter;
    t_DRAL_Type m_currentModuleType = DRAL_TYPE_NONE;
    bool m_typeLocked = false;
    int m_icpPage = 0;
    int m_proxPage = 0;
    int m_relPage = 0;
    QLedIndicator* m_statusLed = nullptr;
    QLabel* m_statusLabel = nullptr;
    PageTables* m_tables = nullptr;
    QSharedPointer<VIBSettings> m_settingsRoot;
    quint16 m_modulePort = 502;
    QString m_presetAddress;
};
