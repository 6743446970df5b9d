// The configurator on the keyboard alone: mnemonics on every menu, Quit on a
// key, Tab in reading order through every dialog, and a whole session against
// the simulator (connect, read, change cells, write with review, quit) with
// no mouse event at all.
#include "acqsettings.h"
#include "channelsettings.h"
#include "comparedialog.h"
#include "configuratoroptions.h"
#include "connectdialog.h"
#include "eventsettings.h"
#include "eventslogicalschemeview.h"
#include "eventsviewwidget.h"
#include "layoutmnemonics.h"
#include "mainwindow.h"
#include "measurementsadddialog.h"
#include "measurementselctiondialog.h"
#include "modulesimulator.h"
#include "openconnectiondialog.h"
#include "qtlingo.h"
#include "scandialog.h"
#include "schemeelementpin.h"
#include "schemesyseventelement.h"
#include "settingscomparison.h"
#include "taborder.h"
#include "vib_icp_prox_settings.h"
#include "vibsettings.h"
#include "waveformwindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGraphicsView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include <functional>
#include <memory>

namespace {
// The letter after the single '&' of a text, lower case; null without one.
QChar mnemonic(const QString& text)
{
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            continue;
        if (text.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text.at(i + 1).toLower();
    }
    return QChar();
}

// Every visible entry of a menu has a mnemonic of its own; a list of what is wrong.
QStringList mnemonicFaults(const QString& where, const QList<QAction*>& actions)
{
    QStringList faults;
    QHash<QChar, QString> taken;
    for (const QAction* a : actions) {
        if (a->isSeparator() || !a->isVisible())
            continue;
        const QString text = a->menu() ? a->menu()->title() : a->text();
        const QChar key = mnemonic(text);
        if (key.isNull())
            faults << where + QStringLiteral(": \"%1\" has no mnemonic").arg(text);
        else if (taken.contains(key))
            faults << where +
                          QStringLiteral(": \"%1\" and \"%2\" share '%3'").arg(taken.value(key), text, key);
        else
            taken.insert(key, text);
    }
    return faults;
}

// Counts what only a mouse makes.
class MouseCounter : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            ++count;
            break;
        default:
            break;
        }
        return false;
    }
};

// A key as the user presses it, to whatever has the focus.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // An open menu has the keyboard to itself.
    QWidget* target = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!target)
        target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    QVERIFY(target);
    QTest::keyClick(target, Qt::Key(key), modifiers);
}

void type(const QString& text)
{
    QWidget* target = QApplication::focusWidget();
    QVERIFY(target);
    QTest::keyClicks(target, text);
}

// Runs keys once the next modal window of type T is up, from a timer: a modal
// loop runs inside the key that opened it.
template <typename T> void whenModal(std::function<void(T*)> keys, bool* done)
{
    auto* timer = new QTimer(qApp);
    timer->setInterval(20);
    auto remaining = std::make_shared<int>(750);
    QObject::connect(timer, &QTimer::timeout, [timer, keys, done, remaining] {
        auto* modal = qobject_cast<T*>(QApplication::activeModalWidget());
        if (modal && QApplication::activeWindow() == modal) {
            timer->stop();
            timer->deleteLater();
            keys(modal);
            *done = true;
        } else if (--*remaining <= 0) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

// The offscreen platform has no window manager to give a window back its focus
// when a dialog or a list closes over it; a desktop does that on its own.
void regainFocus(QWidget* window)
{
    if (QApplication::activeWindow() != window)
        QApplication::setActiveWindow(window);
    QTRY_VERIFY(QApplication::focusWidget());
}

QTableView* focusedTable()
{
    return qobject_cast<QTableView*>(QApplication::focusWidget());
}

// The key of a Latin layout that carries a Russian letter.
Qt::Key latinKeyOf(QChar russian)
{
    for (int key = 0x20; key < 0x80; ++key)
        if (LayoutMnemonics::russianOnKey(key) == russian.toLower())
            return Qt::Key(key);
    return Qt::Key_unknown;
}

// Presses the mnemonic of a Russian text the way a Latin layout sends it.
void pressMnemonic(const QString& text, Qt::KeyboardModifiers modifiers = Qt::AltModifier)
{
    const QChar letter = mnemonic(text);
    QVERIFY2(!letter.isNull(), qPrintable(text));
    const Qt::Key key = letter.unicode() < 0x80 ? Qt::Key(letter.toUpper().unicode()) : latinKeyOf(letter);
    QVERIFY2(key != Qt::Key_unknown, qPrintable(text));
    press(key, modifiers);
}
} // namespace

class TestKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void menuMnemonics_data();
    void menuMnemonics();
    void quitFromTheKeyboard();
    void tabOrder_data();
    void tabOrder();
    void sessionWithoutMouse();
    void russianMenusFromALatinLayout();
    void pageTabsAndQuestionsByKeys();
    void eventsPageByKeys();
    void dialogsByKeys();
};

void TestKeyboard::initTestCase()
{
    QSettings::setDefaultFormat(QSettings::IniFormat);
    ConfiguratorOptions::setIdentity();
    QtLingo::instance()->setTranslationsDirectory(qEnvironmentVariable("DRAL_TRANSLATIONS_DIR"));
}

void TestKeyboard::init()
{
    QSettings().clear();
    QtLingo::instance()->setLanguage(QStringLiteral("en"));
}

void TestKeyboard::menuMnemonics_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << "en";
    QTest::newRow("Russian") << "ru";
}

// Every menu title and entry, the context menus of the tables included, in both languages.
void TestKeyboard::menuMnemonics()
{
    QFETCH(QString, language);
    MainWindow w;
    QtLingo::instance()->setLanguage(language);
    QStringList faults = mnemonicFaults(QStringLiteral("menu bar"), w.menuBar()->actions());
    for (const QAction* top : w.menuBar()->actions())
        if (top->menu())
            faults << mnemonicFaults(top->menu()->title(), top->menu()->actions());
    for (QTableView* view : w.findChildren<QTableView*>())
        if (view->contextMenuPolicy() == Qt::ActionsContextMenu)
            faults << mnemonicFaults(view->objectName(), view->actions());
    for (QMenu* menu : w.findChildren<QMenu*>())
        if (!menu->menuAction()->associatedWidgets().contains(w.menuBar()))
            faults << mnemonicFaults(menu->objectName(), menu->actions());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestKeyboard::quitFromTheKeyboard()
{
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto* quit = w.findChild<QAction*>(QStringLiteral("actionQuit"));
    QVERIFY(quit);
    auto* configuration = w.findChild<QMenu*>(QStringLiteral("menuConfiguration"));
    QCOMPARE(configuration->actions().last(), quit);
    QCOMPARE(quit->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+Q")));
    // Ctrl+Q stays with the connection.
    QCOMPARE(w.findChild<QAction*>(QStringLiteral("actionCloseConnection"))->shortcut(),
             QKeySequence(QStringLiteral("Ctrl+Q")));
    QTest::keyClick(&w, Qt::Key_Q, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY(!w.isVisible());
}

void TestKeyboard::tabOrder_data()
{
    QTest::addColumn<int>("window");
    QTest::newRow("Open connection") << 0;
    QTest::newRow("Add measurement") << 1;
    QTest::newRow("Compare") << 2;
    QTest::newRow("Waveform and spectrum") << 3;
}

// Tab visits every field of a window once, in the order it is read.
void TestKeyboard::tabOrder()
{
    QFETCH(int, window);
    VIBSettings root;
    root.icpSettings()->acqSettings()->channel(1)->setEnabled(true);
    Dral_ICPConnection worker;
    std::unique_ptr<QWidget> w;
    switch (window) {
    case 0:
        w = std::make_unique<OpenConnectionDialog>();
        break;
    case 1:
        w = std::make_unique<MeasurementsAddDialog>(nullptr, root.icpSettings()->acqSettings());
        break;
    case 2:
        w = std::make_unique<CompareDialog>();
        break;
    default:
        w = std::make_unique<WaveformWindow>(&worker);
        break;
    }
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    const QStringList order = TabOrder::names(TabOrder::readingOrder(w.get()));
    QCOMPARE(TabOrder::names(TabOrder::tabChain(w.get())), order);
}

void TestKeyboard::sessionWithoutMouse()
{
    ModuleSimulator sim(DRAL_TYPE_ICP);
    QVERIFY(sim.start());
    MainWindow w;
    w.setModulePort(sim.port());
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    MouseCounter mouse;
    qApp->installEventFilter(&mouse);

    // Connect, reading the configuration at once: address typed, the check box by its mnemonic.
    bool answered = false;
    whenModal<OpenConnectionDialog>(
        [](OpenConnectionDialog* dialog) {
            press(Qt::Key_A, Qt::ControlModifier);
            type(QStringLiteral("127.0.0.1"));
            press(Qt::Key_R, Qt::AltModifier);
            // A mnemonic clicks its button after a short animation.
            QTRY_VERIFY(dialog->autoReadConfig());
            press(Qt::Key_Return);
        },
        &answered);
    press(Qt::Key_E, Qt::ControlModifier);
    QVERIFY(answered);
    QTRY_VERIFY(w.statusLit());
    QTRY_VERIFY_WITH_TIMEOUT(!w.isOpInProgress(), 10000);
    QTRY_COMPARE(w.settingsRoot()->imageBytes(DRAL_TYPE_ICP),
                 QByteArray(reinterpret_cast<const char*>(sim.image().data()), t_dral_settings::Size));

    regainFocus(&w);

    // Into the channel table with Tab.
    for (int i = 0; i < 40 && (!focusedTable() || focusedTable()->objectName() != "ChannelsGenView"); ++i)
        press(Qt::Key_Tab);
    QTableView* table = focusedTable();
    QVERIFY(table);
    QCOMPARE(table->objectName(), QStringLiteral("ChannelsGenView"));
    ChannelSettings* channel = w.settingsRoot()->icpSettings()->acqSettings()->channel(0);
    const bool power = channel->sensorPower();
    const auto moveTo = [table](int column) {
        press(Qt::Key_Home, Qt::ControlModifier);
        for (int c = 0; c < column; ++c)
            press(Qt::Key_Right);
        QCOMPARE(table->currentIndex().column(), column);
    };

    // A number: the self phase timer, typed after F2.
    moveTo(7);
    press(Qt::Key_F2);
    press(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("250"));
    press(Qt::Key_Return);
    QTRY_COMPARE(channel->phaseTimer(), quint16(250));
    // A check box: Space on the sensor power cell.
    moveTo(3);
    press(Qt::Key_Space);
    QCOMPARE(channel->sensorPower(), !power);
    // A list: Alt+Down opens the phase trigger source, Down moves, Enter takes.
    const int source = channel->phaseSource();
    moveTo(5);
    press(Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(qobject_cast<QComboBox*>(QApplication::focusWidget()) ||
                QApplication::focusWidget()->inherits("QAbstractItemView"));
    press(Qt::Key_Down);
    QCOMPARE(channel->phaseSource(), source); // nothing taken while moving
    press(Qt::Key_Return);
    QTRY_VERIFY(channel->phaseSource() != source);
    regainFocus(&w);
    const QByteArray edited = w.settingsRoot()->imageBytes(DRAL_TYPE_ICP);

    // Write: the review opens with Cancel as default, so Write is chosen by its mnemonic.
    answered = false;
    bool confirmed = false;
    whenModal<CompareDialog>([](CompareDialog*) { press(Qt::Key_W, Qt::AltModifier); }, &answered);
    press(Qt::Key_W, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(answered, 10000);
    whenModal<QMessageBox>([](QMessageBox*) { press(Qt::Key_Return); }, &confirmed);
    QTRY_VERIFY_WITH_TIMEOUT(confirmed, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!w.isOpInProgress(), 10000);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(sim.image().data()), t_dral_settings::Size), edited);
    regainFocus(&w);

    // Quit.
    press(Qt::Key_Q, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY(!w.isVisible());
    qApp->removeEventFilter(&mouse);
    QCOMPARE(mouse.count, 0);
}

// The Russian interface with a Latin keyboard layout: F10 and Alt with the key of a
// Russian mnemonic reach the menus, a letter's key chooses an entry.
void TestKeyboard::russianMenusFromALatinLayout()
{
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QtLingo::instance()->setLanguage(QStringLiteral("ru"));
    QCoreApplication::sendPostedEvents();
    QMenuBar* bar = w.menuBar();

    // Alt alone puts the focus on the menu bar, F10 opens its first menu.
    press(Qt::Key_Alt);
    QTRY_COMPARE(bar->activeAction(), bar->actions().first());
    QVERIFY(bar->hasFocus());
    press(Qt::Key_Escape);
    regainFocus(&w);
    press(Qt::Key_F10);
    QTRY_COMPARE(bar->activeAction(), bar->actions().first());
    press(Qt::Key_Escape);
    press(Qt::Key_Escape);
    QTRY_VERIFY(!bar->activeAction() || !bar->activeAction()->menu()->isVisible());
    regainFocus(&w);

    // Alt with the key of the Edit menu's letter opens it; the key of its history entry's letter takes that.
    auto* edit = w.findChild<QMenu*>(QStringLiteral("menuEdit"));
    QAction* history = w.findChild<QAction*>(QStringLiteral("actionEditHistory"));
    QVERIFY(!mnemonic(edit->title()).isNull() && mnemonic(edit->title()).unicode() > 0x80);
    pressMnemonic(edit->title());
    QTRY_VERIFY(edit->isVisible());
    pressMnemonic(history->text(), Qt::NoModifier);
    QTRY_VERIFY(!edit->isVisible());
    QVERIFY(history->isChecked());
}

// Ctrl+PgDown and Ctrl+PgUp move between the page's own tabs from anywhere on it; the
// question before a replace has a mnemonic on every button.
void TestKeyboard::pageTabsAndQuestionsByKeys()
{
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QtLingo::instance()->setLanguage(QStringLiteral("ru"));
    QCoreApplication::sendPostedEvents();
    auto* page = w.findChild<QTabWidget*>(QStringLiteral("icp_TabWidget"));
    page->setCurrentIndex(0);
    regainFocus(&w);
    for (int i = 1; i < page->count(); ++i) {
        press(Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(page->currentIndex(), i);
        QVERIFY2(page->currentWidget()->isAncestorOf(QApplication::focusWidget()),
                 qPrintable(page->tabText(i)));
    }
    press(Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(page->currentIndex(), 0);
    press(Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(page->currentIndex(), page->count() - 1);

    // An edit neither written nor saved: New asks, and every button of the question has its letter.
    QVERIFY(w.settingsRoot()->icpSettings()->setCustomDeviceName(QStringLiteral("Edited")));
    const QByteArray edited = w.settingsRoot()->imageBytes(DRAL_TYPE_ICP);
    bool answered = false;
    QStringList letters;
    whenModal<QMessageBox>(
        [&letters](QMessageBox* box) {
            for (QAbstractButton* b : box->buttons())
                letters << QString(mnemonic(b->text()));
            pressMnemonic(box->button(QMessageBox::Cancel)->text());
        },
        &answered);
    w.findChild<QAction*>(QStringLiteral("actionConfigNew"))->trigger();
    QVERIFY(answered);
    QCOMPARE(letters.size(), 3);
    QVERIFY2(!letters.contains(QString(QChar())) && letters.removeDuplicates() == 0,
             qPrintable(letters.join(',')));
    QCOMPARE(w.settingsRoot()->imageBytes(DRAL_TYPE_ICP), edited);
}

// The scheme's free inputs by keys: Ctrl+Down from the scheme to the event's input, Enter
// connects there, the element and the measurement chosen by keys.
void TestKeyboard::eventsPageByKeys()
{
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QtLingo::instance()->setLanguage(QStringLiteral("ru"));
    QCoreApplication::sendPostedEvents();
    auto* page = w.findChild<QTabWidget*>(QStringLiteral("icp_TabWidget"));
    page->setCurrentIndex(0);
    regainFocus(&w);
    auto* events = w.findChild<EventsViewWidget*>(QStringLiteral("icp_eventsView"));
    for (int i = 0; i < page->count() && !page->currentWidget()->isAncestorOf(events); ++i)
        press(Qt::Key_PageDown, Qt::ControlModifier);
    QGraphicsView* scheme = events->schemeView()->graphicsView();
    for (int i = 0; i < 20 && QApplication::focusWidget() != scheme; ++i)
        press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), scheme);
    press(Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(events->schemeView()->keyInput(), events->schemeView()->root()->inputs().first());

    bool chosen = false;
    bool measured = false;
    whenModal<ConnectDialog>([](ConnectDialog*) { press(Qt::Key_Return); }, &chosen); // the first kind
    whenModal<MeasurementSelctionDialog>(
        [](MeasurementSelctionDialog*) {
            press(Qt::Key_Down);
            press(Qt::Key_Return);
        },
        &measured);
    press(Qt::Key_Return);
    QTRY_VERIFY(chosen && measured);
    QCoreApplication::processEvents();
    QCOMPARE(events->schemeView()->event()->logicCount(), 1);
}

// Escape closes the waveform window from its fields; Tab into the difference view
// selects the row it lands on; Enter in the search's port searches.
void TestKeyboard::dialogsByKeys()
{
    QtLingo::instance()->setLanguage(QStringLiteral("ru"));
    {
        Dral_ICPConnection worker;
        WaveformWindow waveform(&worker);
        waveform.show();
        QVERIFY(QTest::qWaitForWindowActive(&waveform));
        for (int i = 0; i < 3; ++i)
            press(Qt::Key_Tab);
        press(Qt::Key_Escape);
        QTRY_VERIFY(!waveform.isVisible());
    }
    {
        VIBSettings mine, other;
        QVERIFY(other.icpSettings()->setCustomDeviceName(QStringLiteral("Turbine 1")));
        CompareDialog compare;
        compare.setComparison(SettingsComparison::of(DRAL_TYPE_ICP, mine.imageBytes(DRAL_TYPE_ICP),
                                                     other.imageBytes(DRAL_TYPE_ICP)),
                              QStringLiteral("A"), QStringLiteral("B"));
        compare.setTakeEnabled(true);
        compare.show();
        QVERIFY(QTest::qWaitForWindowActive(&compare));
        for (int i = 0; i < 10 && QApplication::focusWidget() != compare.view(); ++i)
            press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), compare.view());
        QCOMPARE(compare.view()->selectionModel()->selectedRows().size(), 1);
        QVERIFY(compare.takeButton()->isEnabled());
    }
    {
        ScanDialog scan(1);
        scan.setRange(QStringLiteral("127.0.0.250-254"));
        scan.show();
        QVERIFY(QTest::qWaitForWindowActive(&scan));
        auto* port = scan.findChild<QSpinBox*>(QStringLiteral("scanPort"));
        port->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), port);
        press(Qt::Key_Return);
        QVERIFY(scan.isSearching());
        scan.startOrStop();
        QTRY_VERIFY(!scan.isSearching());
    }
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
