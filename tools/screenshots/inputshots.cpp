// Renders docs/refused-value.png and docs/refused-value-ru.png: a relay bounce
// time typed with a decimal comma ("3,5"), refused, with the reason in the
// status bar and as the cell's tool tip, in English and in Russian.
#include "configuratorshots.h"
#include "mainwindow.h"
#include "qtlingo.h"
#include "shotsupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QSettings>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolTip>

using ShotSupport::settle;

namespace {
constexpr int kBounceColumn = 4;

// Types the text into the first relay's bounce cell as a user does and ends with Enter.
void typeBounce(MainWindow& window, QTableView* relays, const QString& text)
{
    const QModelIndex cell = relays->model()->index(0, kBounceColumn);
    relays->setCurrentIndex(cell);
    relays->edit(cell);
    settle(100);
    if (auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
        editor->setText(text);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(editor, &enter);
    }
    settle();
    // The tool tip as hovering the cell shows it.
    const QRect rect = relays->visualRect(cell);
    QToolTip::showText(relays->viewport()->mapToGlobal(rect.bottomLeft() + QPoint(8, 4)),
                       cell.data(Qt::ToolTipRole).toString(), relays->viewport());
    settle();
    Q_UNUSED(window)
}

// The window with the tool tip drawn where it stands (a tool tip is a window of its own).
QImage withToolTip(QMainWindow& window)
{
    QImage image = window.grab().toImage();
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible() || !top->inherits("QTipLabel"))
            continue;
        QPainter painter(&image);
        painter.drawPixmap(top->mapToGlobal(QPoint(0, 0)) - window.mapToGlobal(QPoint(0, 0)), top->grab());
    }
    return image;
}
} // namespace

int main(int argc, char* argv[])
{
    QTemporaryDir config;
    ConfiguratorShots::isolateSettings(config);
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(icons);
    const QString outDir = ConfiguratorShots::setUp(argc, argv);
    QSettings().setValue("MainWindow/state", QByteArray());

    MainWindow window;
    window.setWindowState(Qt::WindowNoState);
    window.resize(1000, 360);
    window.show();
    QApplication::setActiveWindow(&window);
    auto* relays = window.findChild<QTableView*>(QStringLiteral("icp_RelayParamsView"));
    if (!relays)
        return 1;
    window.findChild<QTabWidget*>(QStringLiteral("icp_TabWidget"))->setCurrentWidget(relays->parentWidget());

    for (const char* language : {"en", "ru"}) {
        QtLingo::instance()->setLanguage(QLatin1String(language));
        settle();
        typeBounce(window, relays, QStringLiteral("3,5"));
        const QString suffix =
            QLatin1String(language) == QLatin1String("en") ? QString() : QStringLiteral("-ru");
        withToolTip(window).save(outDir + "/refused-value" + suffix + ".png");
        QToolTip::hideText();
        window.statusBar()->clearMessage();
    }
    return 0;
}
