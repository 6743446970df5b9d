#include "mainwindow.h"

#include "qtlingo.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMenuBar>
#include <QSettings>

namespace {
const char kWindowGroup[] = "MainWindow";
}

MainWindow::MainWindow(quint16 udpPort, QWidget* parent)
    : QMainWindow(parent), m_languageMenu(menuBar()->addMenu(QString())), m_udpPort(udpPort)
{
    setWindowTitle(QCoreApplication::applicationName() + QStringLiteral(" - ") +
                   QCoreApplication::applicationVersion());
    QtLingo* lingo = QtLingo::instance();
    if (lingo->translationsDirectory().isEmpty()) {
        lingo->setTranslationsDirectory(QStringLiteral("translations"));
        lingo->addCatalog(QStringLiteral("dral_rodUded"));
    }
    m_languageMenu->addActions(lingo->actions());

    QSettings settings;
    settings.beginGroup(kWindowGroup);
    const QVariant state = settings.value(QStringLiteral("state"));
    if (state.isValid())
        restoreState(state.toByteArray());
    resize(settings.value(QStringLiteral("size"), QSize(800, 600)).toSize());
    move(settings.value(QStringLiteral("pos"), QPoint(200, 100)).toPoint());
    settings.endGroup();
    lingo->setLanguage(settings.value(QStringLiteral("lang"), QString()).toString());
    retranslateUi();
}

void MainWindow::retranslateUi()
{
    m_languageMenu->setTitle(tr("&Language"));
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    QSettings settings;
    if (!isMinimized()) {
        settings.beginGroup(kWindowGroup);
        settings.setValue(QStringLiteral("state"), saveState());
        settings.setValue(QStringLiteral("size"), size());
        settings.setValue(QStringLiteral("pos"), pos());
        settings.endGroup();
    }
    settings.setValue(QStringLiteral("lang"), QtLingo::instance()->language());
    event->accept();
}
