// Renders docs/refused-value.png and docs/refused-value-ru.png: a relay bounce
// time typed with a decimal comma ("3,5"), refused, with the reason in the
// status bar and as the cell's tool tip, in English and in Russian.
#include "configuratorshots.h"
#include "mainwindow.h"
#include "qtlingo.h"
#include "shotsupport.h"

#include <QApplication>
#include <QKeyEvent>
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
void typeBounce(QTableView* relays, const QString& text)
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
}

// The window with the cell's tool tip drawn below the cell, as hovering it shows
// the tip (a tool tip is a window of its own, which a grab of the main window leaves out).
QImage withToolTip(QMainWindow& window, QTableView* relays)
{
    const QModelIndex cell = relays->model()->index(0, kBounceColumn);
    const QPoint below =
        relays->viewport()->mapTo(&window, relays->visualRect(cell).bottomLeft() + QPoint(8, 6));
    QToolTip::showText(relays->viewport()->mapToGlobal(relays->visualRect(cell).bottomLeft()),
                       cell.data(Qt::ToolTipRole).toString(), relays->viewport());
    settle();
    QImage image = window.grab().toImage();
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && top->inherits("QTipLabel")) {
            QPainter painter(&image);
            painter.drawPixmap(below, top->grab());
        }
    }
    QToolTip::hideText();
    return image;
}
} // namespace

int main(int argc, char* argv[])
{
    const ConfiguratorShots::Start start(argc, argv);
    const QString outDir = start.outDir();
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
        typeBounce(relays, QStringLiteral("3,5"));
        const QString suffix =
            QLatin1String(language) == QLatin1String("en") ? QString() : QStringLiteral("-ru");
        withToolTip(window, relays).save(outDir + "/refused-value" + suffix + ".png");
        window.statusBar()->clearMessage();
    }
    return 0;
}
