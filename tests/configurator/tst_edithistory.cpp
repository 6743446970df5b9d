// The undo history of the edited configuration: every edit through the window is
// one step holding the image before and after it, named from the catalogue; undo
// and redo show those images again in every view, and a new reference starts afresh.
#include "mainwindow.h"

#include "acqsettings.h"
#include "changemarks.h"
#include "changemarksactions.h"
#include "channelsettings.h"
#include "comboboxeditordelegate.h"
#include "comparedialog.h"
#include "configuratoroptions.h"
#include "connectdialog.h"
#include "edithistory.h"
#include "editmenu.h"
#include "editstep.h"
#include "eventsettings.h"
#include "eventslogicalschemeview.h"
#include "eventsviewwidget.h"
#include "filedialoganswer.h"
#include "logicsequence.h"
#include "meassettings.h"
#include "measurementsadddialog.h"
#include "measurementselctiondialog.h"
#include "measurementsviewwidget.h"
#include "moduleregisters.h"
#include "modulerelaysettings.h"
#include "modulesimulator.h"
#include "openconnectiondialog.h"
#include "qtlingo.h"
#include "relaysettings.h"
#include "schemeelementpin.h"
#include "schemesyseventelement.h"
#include "setpointsettings.h"
#include "settingimages.h"
#include "settingsinterface.h"
#include "syseventwidgetitem.h"
#include "vib_icp_prox_settings.h"
#include "vibsettings.h"
#include "whatifpanel.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QUndoView>
#include <QtTest>

#include <memory>

namespace {

// The object-name prefix of a module type's widgets; any type other than ICP or REL gets "prox".
QString prefixOf(t_DRAL_Type type)
{
    return type == DRAL_TYPE_ICP   ? QStringLiteral("icp")
           : type == DRAL_TYPE_REL ? QStringLiteral("rel")
                                   : QStringLiteral("prox");
}

// Finds a window action by its object name.
QAction* action(MainWindow& w, const char* name)
{
    return w.findChild<QAction*>(QLatin1String(name));
}

// The zero-time recording of an edit, and what follows it, has run.
void settle()
{
    // Three rounds of processEvents, so events posted while earlier rounds ran are handled too
    // before the test reads the stack or the image.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Answers every modal window from a polling timer, choosing at random where a
// dialog offers a choice: boxes with Yes, else OK, else their first button.
class Answers : public QObject
{
public:
    // Polls every 5 ms; the seed makes the random choices repeat from run to run, so a failing row
    // can be replayed.
    explicit Answers(quint32 seed) : m_random(seed)
    {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, &Answers::poll);
        m_timer.start();
    }
    QStringList boxes; // "title: text"
    QString file;      // the answer of file dialogs

private:
    // A random index below count, or -1 for an empty list, which leaves no current row or combo
    // item.
    int pick(int count) { return count > 0 ? int(m_random.bounded(count)) : -1; }
    void poll()
    {
        // Only the active modal widget is answered per tick; with none, every cast gives null.
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            boxes << box->windowTitle() + QStringLiteral(": ") + box->text();
            QAbstractButton* button = nullptr;
            // Yes is tried first, then Ok, then Discard; button() gives null for a button the box
            // lacks, and a box with none of the three gets its first button.
            for (QMessageBox::StandardButton b : {QMessageBox::Yes, QMessageBox::Ok, QMessageBox::Discard})
                if (!button)
                    button = box->button(b);
            (button ? button : box->buttons().first())->click();
        } else if (auto* connect = qobject_cast<ConnectDialog*>(modal)) {
            // A random element of the connect list is made current before accepting.
            auto* list = connect->findChild<QListWidget*>(QStringLiteral("ElementsList"));
            list->setCurrentRow(pick(list->count()));
            connect->accept();
        } else if (auto* choice = qobject_cast<MeasurementSelctionDialog*>(modal)) {
            // Both lists get a random current row.
            for (const char* name : {"channelsList", "measurementsList"}) {
                auto* list = choice->findChild<QListWidget*>(QLatin1String(name));
                list->setCurrentRow(pick(list->count()));
            }
            choice->accept();
        } else if (auto* add = qobject_cast<MeasurementsAddDialog*>(modal)) {
            // The channel and measurement type combo boxes each get a random index before
            // accepting.
            for (const char* name : {"channelNum", "measType"}) {
                auto* box = add->findChild<QComboBox*>(QLatin1String(name));
                box->setCurrentIndex(pick(box->count()));
            }
            add->accept();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            answerFileDialog(dialog, file);
        } else if (auto* open = qobject_cast<OpenConnectionDialog*>(modal)) {
            // The connection dialog is always given the loopback address and accepted.
            open->findChild<QLineEdit*>(QStringLiteral("ipAddrEdit"))->setText(QStringLiteral("127.0.0.1"));
            open->accept();
        } else if (auto* review = qobject_cast<CompareDialog*>(modal)) {
            // A compare dialog opened modally is confirmed with Ok.
            review->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click(); // Write
        }
    }
    QRandomGenerator m_random;
    QTimer m_timer;
};

// What the page of a module type shows: every table's rows (in any order) with their
// check states and marks, the chosen relay's scheme, its what-if panel and warnings.
QStringList shown(MainWindow& w, t_DRAL_Type type)
{
    // Each table's rows are sorted, so only their content counts, not their order; every cell adds
    // its display text, check state and change mark.
    auto* page = w.findChild<QTabWidget*>(prefixOf(type) + QStringLiteral("_TabWidget"));
    QStringList out;
    for (QTableView* view : page->findChildren<QTableView*>()) {
        const QAbstractItemModel* m = view->model();
        QStringList rows;
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c) {
                const QModelIndex i = m->index(r, c);
                cells << i.data().toString() << i.data(Qt::CheckStateRole).toString()
                      << i.data(ChangeMarks::ChangedRole).toString();
            }
            rows << cells.join(QLatin1Char('|'));
        }
        rows.sort();
        out << view->objectName() + QStringLiteral(": ") + rows.join(QLatin1Char('\n'));
    }
    // Every relay's page in turn, then the one chosen before.
    auto* events = page->findChild<EventsViewWidget*>();
    // Switching the relay box shows that relay's scheme; the relay chosen before is restored at
    // the end, so the page is left as it was found.
    QComboBox* relays = events->eventBox();
    const int chosen = relays->currentIndex();
    for (int relay = 0; relay < relays->count(); ++relay) {
        relays->setCurrentIndex(relay);
        QStringList scheme;
        // The scheme is encoded from its tree and each element written as
        // code.channel.measurement.source, so two schemes compare as text.
        for (const LogicElement& e : LogicSequence::encode(events->schemeView()->tree().get()))
            scheme
                << QStringLiteral("%1.%2.%3.%4").arg(e.code).arg(e.channel).arg(e.measurement).arg(e.source);
        out << relays->currentText() + QStringLiteral(" scheme: ") + scheme.join(QLatin1Char(' '));
        for (QLabel* label : events->whatIf()->findChildren<QLabel*>())
            out << QStringLiteral("what-if: ") + label->text();
        // The warnings follow the scheme, not the tables: brought up to date first.
        events->updateWarnings();
        for (int i = 0; i < events->warningsList()->count(); ++i)
            out << QStringLiteral("warning: ") + events->warningsList()->item(i)->text();
    }
    relays->setCurrentIndex(chosen);
    // The window's count of changed settings ends the list.
    out << w.changedCountText();
    return out;
}

// Edits one module type's configuration at random the ways a user can: a table cell,
// adding and removing measurements, typing a relay name on the Events page, the
// logic editor's four edits, the voting gate and an element's condition, reverts.
class RandomEditor
{
public:
    // What an edit was, so that a failure names it; a name: the edit changed at most that text.
    struct Edit
    {
        // The edit in words, used in failure messages.
        QString what;
        // Set only by edits of a relay name or the device name; the history check treats a
        // following edit with the same name as more typing that may join the same step.
        QString name = QString();
    };

    // The page, Events widget and measurements widget are found once by the type's prefix; the
    // measurements widget may be null, and any() then neither adds nor removes measurements.
    RandomEditor(MainWindow& w, t_DRAL_Type type, quint32 seed)
        : m_window(w), m_random(seed),
          m_page(w.findChild<QTabWidget*>(prefixOf(type) + QStringLiteral("_TabWidget"))),
          m_events(m_page->findChild<EventsViewWidget*>()),
          m_measurements(m_page->findChild<MeasurementsViewWidget*>())
    {
    }

    // pick(100) splits the edits: 0-44 a cell, 45-51 add and 52-56 remove measurements, 57-64 a
    // key on a newly chosen relay, 65-89 the logic editor, 90-97 a revert in one table, 98-99
    // revert all. Without a measurements widget, 45-64 all type a key.
    Edit any()
    {
        // A name being typed goes on now and then, key by key.
        if (m_typing >= 0 && pick(2) == 0)
            return typeKey(m_typing);
        // Any other edit ends the name being typed, so a later key starts a new one.
        m_typing = -1;
        const int kind = pick(100);
        if (kind < 45)
            return cell();
        if (kind < 52 && m_measurements)
            return addMeasurement();
        if (kind < 57 && m_measurements)
            return removeMeasurements();
        if (kind < 65)
            return typeKey(chooseRelay());
        if (kind < 90)
            return logic();
        if (kind < 98)
            return revertInTable();
        action(m_window, "actionRevertAll")->trigger();
        return {QStringLiteral("revert all")};
    }

private:
    // Gives 0 when count is 0, unlike Answers::pick.
    int pick(int count) { return count > 0 ? int(m_random.bounded(count)) : 0; }

    // A random table, then a random editable or checkable cell. A checkable cell is toggled when
    // it cannot be edited, else half the time; otherwise it gets a combo box choice or a typed
    // value.
    Edit cell()
    {
        const QList<QTableView*> views = m_page->findChildren<QTableView*>();
        QTableView* view = views.at(pick(views.size()));
        QAbstractItemModel* m = view->model();
        QModelIndexList cells;
        for (int r = 0; r < m->rowCount(); ++r)
            for (int c = 0; c < m->columnCount(); ++c)
                if (m->flags(m->index(r, c)) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable))
                    cells << m->index(r, c);
        if (cells.isEmpty())
            return {QStringLiteral("no editable cell in ") + view->objectName()};
        const QModelIndex index = cells.at(pick(cells.size()));
        const QString where =
            QStringLiteral("%1 (%2, %3)").arg(view->objectName()).arg(index.row()).arg(index.column());
        // Column 5 of a relay table and row 0 of the Interface table hold names; "relay N" for the
        // row matches the name typeKey() gives that relay, so a table edit and typed keys of one
        // relay share a name.
        const bool relayName =
            view->objectName().endsWith(QLatin1String("RelayParamsView")) && index.column() == 5;
        const bool deviceName =
            view->objectName() == QLatin1String("InterfaceConfigView") && index.row() == 0;
        const QVariant check = index.data(Qt::CheckStateRole);
        if (check.isValid() && (!(m->flags(index) & Qt::ItemIsEditable) || pick(2) == 0)) {
            const int next = check.toInt() == Qt::Checked ? Qt::Unchecked : Qt::Checked;
            m->setData(index, next, Qt::CheckStateRole);
            return {QStringLiteral("check ") + where};
        }
        // The column's delegate is tried first, then the index's; a combo delegate fills a scratch
        // editor, which gets a random entry and is turned back into a value as the view would do
        // it.
        auto* combo = qobject_cast<ComboBoxEditorDelegate*>(view->itemDelegateForColumn(index.column()));
        if (!combo)
            combo = qobject_cast<ComboBoxEditorDelegate*>(view->itemDelegate(index));
        QVariant value;
        if (combo) {
            QComboBox editor;
            combo->fillEditor(&editor, index);
            editor.setCurrentIndex(pick(editor.count()));
            value = combo->valueFromEditor(&editor, index);
        } else {
            // A refused text that changes nothing must leave no step, which edit() checks.
            value = typed(index.data(Qt::EditRole));
        }
        m->setData(index, value, Qt::EditRole);
        const QString name = relayName    ? QStringLiteral("relay %1").arg(index.row())
                             : deviceName ? QStringLiteral("device")
                                          : QString();
        return {QStringLiteral("set ") + where + QStringLiteral(" to ") + value.toString(), name};
    }

    // A value as a user might type it, right or wrong.
    QVariant typed(const QVariant& current)
    {
        bool number = false;
        current.toString().toDouble(&number);
        static const QStringList numbers{"0", "1", "2.5", "-3", "100", "1e6", "0,25", "65535", "abc", "NaN"};
        static const QStringList names{"Pump 1", "Fan", QString::fromUtf8("Насос"),
                                       "",       "a.b", QString(70, QLatin1Char('n'))};
        static const QStringList addresses{"10.0.0.7", "192.168.1.20", "300.1.1.1"};
        if (number)
            return numbers.at(pick(numbers.size()));
        if (current.toString().count(QLatin1Char('.')) == 3)
            return addresses.at(pick(addresses.size()));
        return names.at(pick(names.size()));
    }

    Edit addMeasurement()
    {
        m_measurements->addNewMeasurement();
        return {QStringLiteral("add measurement")};
    }

    Edit removeMeasurements()
    {
        // Tab 0 is made current before the general view is used.
        m_measurements->tabWidget()->setCurrentIndex(0);
        QTableView* view = m_measurements->genView();
        const int rows = view->model()->rowCount();
        if (rows == 0)
            return {QStringLiteral("no measurement to remove")};
        view->clearSelection();
        // One or two random rows are selected; both may be the same row, so one or two
        // measurements go.
        for (int i = 0, n = 1 + pick(2); i < n; ++i)
            view->selectionModel()->select(view->model()->index(pick(rows), 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        m_measurements->removeCurMeasurements();
        return {QStringLiteral("remove measurements")};
    }

    int chooseRelay()
    {
        // The chosen relay is made current in the box, which shows its scheme, and returned.
        const int relay = pick(m_events->eventBox()->count());
        m_events->eventBox()->setCurrentIndex(relay);
        return relay;
    }

    Edit typeKey(int relay)
    {
        // Remembered so that any() can go on typing this name.
        m_typing = relay;
        m_events->eventBox()->setCurrentIndex(relay);
        auto* name =
            m_events->schemeView()->root()->widget()->findChild<QLineEdit*>(QStringLiteral("nameEdit"));
        // One key in three is Backspace, otherwise one random lowercase letter.
        const bool back = pick(3) == 0;
        if (back)
            QTest::keyClick(name, Qt::Key_Backspace);
        else
            QTest::keyClicks(name, QString(QLatin1Char(char('a' + pick(26)))));
        // Named "relay N", the same name cell() gives an edit of that relay's name column.
        return {QStringLiteral("type on the Events page of relay %1").arg(relay),
                QStringLiteral("relay %1").arg(relay)};
    }

    Edit logic()
    {
        const int relay = chooseRelay();
        EventsLogicalSchemeView* view = m_events->schemeView();
        // Input pins are split by whether a connection is attached; combo boxes come from widgets
        // embedded in the scene.
        QVector<SchemeElementInput*> freePins;
        QVector<SchemeElementInput*> usedPins;
        QVector<QComboBox*> choices;
        for (QGraphicsItem* item : view->scene()->items()) {
            if (auto* pin = qgraphicsitem_cast<SchemeElementInput*>(item))
                (pin->connection() ? usedPins : freePins).append(pin);
            if (auto* proxy = dynamic_cast<QGraphicsProxyWidget*>(item); proxy && proxy->widget())
                for (QComboBox* box : proxy->widget()->findChildren<QComboBox*>())
                    choices.append(box);
        }
        const QString on = QStringLiteral(" on relay %1").arg(relay);
        // Kinds 0 to 4 need pins or boxes; kind 5, and any kind whose items are missing, falls
        // through to a voting gate.
        const int kind = pick(6);
        if (kind == 0 && !freePins.isEmpty()) {
            // An unconnected pin is made active, then Connect is triggered on it.
            view->setActiveItem(freePins.at(pick(freePins.size())));
            view->actionConnect()->trigger();
            return {QStringLiteral("connect") + on};
        }
        if (kind >= 1 && kind <= 3 && !usedPins.isEmpty()) {
            view->setActiveItem(usedPins.at(pick(usedPins.size())));
            // Kinds 1, 2 and 3 use insert, remove and remove-single on a connected pin; the edit
            // is described by the action's object name.
            QAction* edits[] = {view->actionInsertElement(), view->actionRemove(),
                                view->actionRemoveSingle()};
            edits[kind - 1]->trigger();
            return {edits[kind - 1]->objectName() + on};
        }
        if (kind == 4 && !choices.isEmpty()) {
            QComboBox* box = choices.at(pick(choices.size()));
            box->setCurrentIndex(pick(box->count()));
            return {QStringLiteral("element choice") + on};
        }
        QVector<LogicElement> conditions;
        // Three or four conditions: code LOGIC_ELEMENT_FAILURE plus 0 to 3, channel 0 to 3,
        // measurement 0 to 7, each with SourceSelf.
        for (int i = 0, n = 3 + pick(2); i < n; ++i)
            conditions << LogicElement::condition(quint8(LOGIC_ELEMENT_FAILURE + pick(4)), quint8(pick(4)),
                                                  quint8(pick(8)), LogicElementRecord::SourceSelf);
        m_events->insertVotingGate(2, conditions, true);
        return {QStringLiteral("voting gate") + on};
    }

    // A random table; one without ChangeMarksActions gives no edit. Otherwise half the time the
    // whole table is reverted, else one random cell is selected and reverted.
    Edit revertInTable()
    {
        const QList<QTableView*> views = m_page->findChildren<QTableView*>();
        QTableView* view = views.at(pick(views.size()));
        auto* actions = view->findChild<ChangeMarksActions*>();
        if (!actions)
            return {QStringLiteral("no marks in ") + view->objectName()};
        if (pick(2) == 0) {
            actions->revertTable();
            return {QStringLiteral("revert table ") + view->objectName()};
        }
        const QAbstractItemModel* m = view->model();
        view->clearSelection();
        if (m->rowCount() > 0)
            view->selectionModel()->select(m->index(pick(m->rowCount()), pick(m->columnCount())),
                                           QItemSelectionModel::Select);
        actions->revertSelected();
        return {QStringLiteral("revert cell in ") + view->objectName()};
    }

    MainWindow& m_window;
    QRandomGenerator m_random;
    QTabWidget* m_page;
    EventsViewWidget* m_events;
    MeasurementsViewWidget* m_measurements;
    // -1 when no name is being typed, else the relay whose name any() may continue.
    int m_typing = -1;
};

} // namespace

// Each test function builds its own window; init() clears stored settings and sets English before
// each, and m_dir holds the files written for loads and takes.
class TstEditHistory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void randomEditsUndoAndRedo_data();
    void randomEditsUndoAndRedo();
    void stepNames_data();
    void stepNames();
    void typedNameIsOneStep();
    void revertOrTakeWhileTypingIsItsOwnStep_data();
    void revertOrTakeWhileTypingIsItsOwnStep();
    void editMenuShortcutsAndPanel();
    void stepsTakenAreSaid_data();
    void stepsTakenAreSaid();
    void historyPanelShowsItsFocus();
    void typedCellValues_data();
    void typedCellValues();
    void undoKeysInACellEditor();
    void namesFollowTheLanguage();
    void newReferenceStartsFresh_data();
    void newReferenceStartsFresh();

private:
    QTemporaryDir m_dir;
};

// INI settings, which init() clears, and translations found through DRAL_TRANSLATIONS_DIR, so
// namesFollowTheLanguage can switch to "ru".
void TstEditHistory::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QSettings::setDefaultFormat(QSettings::IniFormat);
    ConfiguratorOptions::setIdentity();
    QtLingo::instance()->setTranslationsDirectory(QString::fromLocal8Bit(qgetenv("DRAL_TRANSLATIONS_DIR")));
}

void TstEditHistory::init()
{
    QSettings().clear();
    QtLingo::instance()->setLanguage(QStringLiteral("en"));
}

void TstEditHistory::randomEditsUndoAndRedo_data()
{
    // Each row has its own seed; the random-start rows first load a random image of their type
    // from a file.
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("randomStart");
    QTest::addColumn<quint32>("seed");
    QTest::newRow("ICP defaults") << int(DRAL_TYPE_ICP) << false << 11u;
    QTest::newRow("ICP random image") << int(DRAL_TYPE_ICP) << true << 12u;
    QTest::newRow("PROX random image") << int(DRAL_TYPE_PROX) << true << 13u;
    QTest::newRow("REL random image") << int(DRAL_TYPE_REL) << true << 14u;
}

// Random edits through the tables and the logic editor, then undo all gives the
// start byte for byte and redo all the end; then edits, undos and redos at random
// against a model of the images the history must hold, every view following.
void TstEditHistory::randomEditsUndoAndRedo()
{
    QFETCH(int, type);
    QFETCH(bool, randomStart);
    QFETCH(quint32, seed);
    const auto t = t_DRAL_Type(type);
    Answers answers(seed);
    MainWindow w;
    w.resize(1400, 900);
    w.show();
    if (randomStart) {
        // Only the tested type gets a random image; the others are given an empty byte array.
        // Saving and loading through a file makes it the window's configuration the way a user
        // would.
        QRandomGenerator random(seed);
        const QString file = m_dir.filePath(QStringLiteral("start%1.vcfg").arg(seed));
        QString error;
        VIBSettings start(t == DRAL_TYPE_ICP ? SettingImages::randomImage(t, random) : QByteArray(),
                          t == DRAL_TYPE_REL ? SettingImages::randomImage(t, random) : QByteArray(),
                          t == DRAL_TYPE_PROX ? SettingImages::randomImage(t, random) : QByteArray());
        QVERIFY2(start.saveToFile(file, error), qPrintable(error));
        QVERIFY2(w.loadConfigurationFile(file, error), qPrintable(error));
    }
    // ICP is shown from the start; other types need their page chosen.
    if (t != DRAL_TYPE_ICP)
        action(w, t == DRAL_TYPE_REL ? "action_REL" : "action_PROX")->trigger();
    settle();
    QUndoStack* stack = w.editHistory()->stack(t);
    // Loading a file and choosing a page are no edits, so the history starts empty.
    QCOMPARE(stack->count(), 0);
    const auto image = [&w, t] {
        return w.settingsRoot()->imageBytes(t);
    };

    // The images the history holds, and what the page showed with each.
    QVector<QByteArray> images{image()};
    QVector<QStringList> views{shown(w, t)};
    // Where the stack must stand: images[at] is the expected image, images.size() - 1 the expected
    // step count.
    int at = 0;
    QString lastName; // the top step changed only this name
    RandomEditor editor(w, t, seed);
    // One random edit, then the model follows: no change expects an unchanged stack, a joined key
    // replaces or removes the top image, anything else drops the redo images and appends one step.
    const auto edit = [&]() -> bool {
        const RandomEditor::Edit done = editor.any();
        settle();
        const QByteArray now = image();
        // Names the edit and both positions, so a failure tells where model and stack parted.
        const auto context = [&] {
            return done.what + QStringLiteral(" (at %1 of %2; stack at %3 of %4)")
                                   .arg(at)
                                   .arg(images.size() - 1)
                                   .arg(stack->index())
                                   .arg(stack->count());
        };
        if (now == images.at(at)) {
            // Nothing changed, no step.
            if (stack->count() != images.size() - 1 || stack->index() != at)
                return QTest::qVerify(false, "no step", qPrintable(context()), __FILE__, __LINE__);
            return true;
        }
        // A name typed key by key is one step: each key may join the step of the keys before.
        const bool joins =
            !done.name.isEmpty() && done.name == lastName && at == images.size() - 1 && stack->count() <= at;
        // A joined key that brings the image back to the one before the step, as "a" then
        // Backspace does, leaves no step, so the model drops it and the next key starts a new
        // name.
        if (joins && now == images.at(at - 1)) {
            images.removeLast();
            views.removeLast();
            --at;
            lastName.clear();
        } else if (joins) {
            images[at] = now;
            views[at] = shown(w, t);
        } else {
            // An edit after undos discards the images that could have been redone, as the stack
            // does.
            images.resize(at + 1);
            views.resize(at + 1);
            images.append(now);
            views.append(shown(w, t));
            ++at;
            lastName = done.name;
        }
        // After any change the stack's count and index must match the model.
        if (stack->count() != images.size() - 1 || stack->index() != at)
            return QTest::qVerify(false, "one step", qPrintable(context()), __FILE__, __LINE__);
        return true;
    };
    // Checks the stack index, the image bytes and each line of shown(); value(i) is empty past the
    // expected list, so an extra line fails with its text shown.
    const auto check = [&](const char* what) -> bool {
        const QString context = QStringLiteral("%1 to step %2").arg(QLatin1String(what)).arg(at);
        if (stack->index() != at)
            return QTest::qVerify(false, "index", qPrintable(context), __FILE__, __LINE__);
        if (image() != images.at(at))
            return QTest::qVerify(false, "image", qPrintable(context), __FILE__, __LINE__);
        const QStringList now = shown(w, t);
        for (int i = 0; i < now.size(); ++i)
            if (now.at(i) != views.at(at).value(i))
                return QTest::qCompare(now.at(i), views.at(at).value(i), "shown", "expected",
                                       qPrintable(context), __LINE__);
        return true;
    };

    // 40 edits; more than 8 must have left a step, or the undo and redo below would cover too
    // little.
    for (int i = 0; i < 40; ++i)
        QVERIFY(edit());
    const QByteArray end = image();
    QVERIFY2(at > 8, "too few edits changed anything");
    // Undo one step at a time to the start, checking every image and view on the way; at the
    // bottom the undo action is disabled.
    while (at > 0) {
        action(w, "actionUndo")->trigger();
        settle();
        --at;
        QVERIFY(check("undo"));
    }
    QVERIFY(!action(w, "actionUndo")->isEnabled());
    QCOMPARE(image(), images.first());
    // Redo every step back to the image the 40 edits ended with.
    while (at < images.size() - 1) {
        action(w, "actionRedo")->trigger();
        settle();
        ++at;
        QVERIFY(check("redo"));
    }
    QVERIFY(!action(w, "actionRedo")->isEnabled());
    QCOMPARE(image(), end);

    // A second generator from the same seed: kind 0 undoes, 1 redoes, 2 and 3 edit, and an undo or
    // redo with nothing left becomes an edit. Moving through the history clears lastName, so a key
    // typed afterwards never joins the step it landed on.
    QRandomGenerator random(seed);
    for (int i = 0; i < 80; ++i) {
        const int kind = int(random.bounded(4));
        if (kind == 0 && at > 0) {
            action(w, "actionUndo")->trigger();
            settle();
            --at;
            lastName.clear();
            QVERIFY(check("undo"));
        } else if (kind == 1 && at < images.size() - 1) {
            action(w, "actionRedo")->trigger();
            settle();
            ++at;
            lastName.clear();
            QVERIFY(check("redo"));
        } else {
            QVERIFY(edit());
        }
    }
    w.close();
}

namespace {
constexpr int kAlertUpperColumn = 5; // measurements, Setpoints tab
// Column of the relay name in a RelayParamsView table, the same column RandomEditor treats as a
// name.
constexpr int kRelayNameColumn = 5;

// Finds a table by the module type's page prefix and the view's object name and returns the model
// it shows, so setData goes through the model a user edits.
QAbstractItemModel* table(MainWindow& w, const QString& prefix, const char* view)
{
    return w.findChild<QTabWidget*>(prefix + QStringLiteral("_TabWidget"))
        ->findChild<QTableView*>(QLatin1String(view))
        ->model();
}

// Text of the newest step, counted from the stack's count rather than its index, so an undone step
// is still named; empty when the stack is empty.
QString lastStepText(MainWindow& w, t_DRAL_Type type = DRAL_TYPE_ICP)
{
    QUndoStack* stack = w.editHistory()->stack(type);
    return stack->count() > 0 ? stack->text(stack->count() - 1) : QString();
}

// The stored configuration the window starts with: measurement 1 of channel 1 with
// an alert above its upper level.
void storeAlertAbove()
{
    // Has to run after init() clears the settings and before the MainWindow is constructed.
    VIBSettings stored;
    stored.icpSettings()->acqSettings()->channel(0)->measurement(0)->alert()->setType(3);
    QSettings().setValue("ModuleSettings_icp", stored.imageBytes(DRAL_TYPE_ICP));
}

// Brings a table to the front through the tab widgets it is in, focused on a cell.
void focusCell(QTableView* view, int row, int column)
{
    // A QTabWidget keeps its pages in an inner stacked widget, so a page's grandparent is the tab
    // widget; every such ancestor page is made current, nested tabs included.
    for (QWidget* page = view; page && page->parentWidget(); page = page->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget()))
            tabs->setCurrentWidget(page);
    view->setFocus();
    view->setCurrentIndex(view->model()->index(row, column));
    // Focus arrives through the event loop, so it is waited for.
    QTRY_COMPARE(QApplication::focusWidget(), view);
}

void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Sent to whichever widget has the focus, which may be an open cell editor rather than the
    // table.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
}

QLineEdit* relayNameOnEventsPage(MainWindow& w)
{
    // The name field is found inside the scheme root's embedded widget on the ICP Events view.
    auto* events = w.findChild<EventsViewWidget*>(QStringLiteral("icp_eventsView"));
    return events->schemeView()->root()->widget()->findChild<QLineEdit*>(QStringLiteral("nameEdit"));
}
} // namespace

void TstEditHistory::stepNames_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("name");
    QTest::newRow("table cell") << "alert upper"
                                << "Change Alert: Upper of channel 1, measurement 1";
    // Setting channel 1's type to "Radial Vibration" changes 11 settings; the step is named by the
    // first and counts the other 10.
    QTest::newRow("channel type disabling measurements") << "channel type"
                                                         << "Change Channel Type of channel 1 and 10 more";
    // In this configuration the added measurement is number 3 of channel 1.
    QTest::newRow("add measurement") << "add"
                                     << "Add measurement 3 of channel 1";
    QTest::newRow("remove measurement") << "remove one"
                                        << "Remove measurement 2 of channel 1";
    QTest::newRow("remove measurements") << "remove two"
                                         << "Remove 2 measurements";
    QTest::newRow("relay name in the table") << "relay name"
                                             << "Change Name of relay 1";
    QTest::newRow("logic editor") << "connect"
                                  << "Change Logic of relay 1";
    QTest::newRow("voting gate") << "voting gate"
                                 << "Change Logic of relay 1";
    QTest::newRow("revert cell") << "revert cell"
                                 << "Revert Alert: Upper of channel 1, measurement 1";
    QTest::newRow("revert table") << "revert table"
                                  << "Revert Alert: Upper of channel 1, measurement 1";
    // Revert all reverts both changes the revert rows make first, the alert upper and the relay
    // name, hence "and 1 more"; the cell and table reverts touch only the alert upper.
    QTest::newRow("revert all") << "revert all"
                                << "Revert Alert: Upper of channel 1, measurement 1 and 1 more";
    // A take from a file is named as a take, with the setting it took.
    QTest::newRow("take from a file") << "take"
                                      << "Take Custom device name from the file";
}

// Each edit is one step, named from the catalogue by the first setting it changed;
// undo gives the image before it back byte for byte, redo the one after.
void TstEditHistory::stepNames()
{
    QFETCH(QString, edit);
    QFETCH(QString, name);
    // The Answers object handles the file dialog of the take row.
    Answers answers(1);
    storeAlertAbove();
    MainWindow w;
    w.show();
    settle();
    QAbstractItemModel* setpoints = table(w, "icp", "MeasurementsSetpointModel");
    QAbstractItemModel* relays = table(w, "icp", "icp_RelayParamsView");
    auto* measurements = w.findChild<MeasurementsViewWidget*>(QStringLiteral("icp_measurementView"));
    auto* events = w.findChild<EventsViewWidget*>(QStringLiteral("icp_eventsView"));
    // The revert rows first make two changes, so there are marks to revert; both are on the stack
    // before `steps` is read.
    if (edit.startsWith(QLatin1String("revert"))) {
        QVERIFY(setpoints->setData(setpoints->index(0, kAlertUpperColumn), QStringLiteral("7.5")));
        QVERIFY(relays->setData(relays->index(0, kRelayNameColumn), QStringLiteral("Trip")));
        settle();
    }
    QUndoStack* stack = w.editHistory()->stack(DRAL_TYPE_ICP);
    const int steps = stack->count();
    const QByteArray before = w.settingsRoot()->imageBytes(DRAL_TYPE_ICP);

    if (edit == QLatin1String("alert upper")) {
        QVERIFY(setpoints->setData(setpoints->index(0, kAlertUpperColumn), QStringLiteral("7.5")));
    } else if (edit == QLatin1String("channel type")) {
        QAbstractItemModel* channels = table(w, "icp", "ChannelsGenView");
        // Column 2 of the channels table is the channel type.
        QVERIFY(channels->setData(channels->index(0, 2), QStringLiteral("Radial Vibration")));
    } else if (edit == QLatin1String("add")) {
        measurements->addNewMeasurement();
    } else if (edit.startsWith(QLatin1String("remove "))) {
        QTableView* view = measurements->genView();
        // Row 1 alone removes measurement 2; adding row 0 removes two.
        view->selectRow(1);
        if (edit == QLatin1String("remove two"))
            view->selectionModel()->select(view->model()->index(0, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        measurements->removeCurMeasurements();
    } else if (edit == QLatin1String("relay name")) {
        QVERIFY(relays->setData(relays->index(0, kRelayNameColumn), QStringLiteral("Trip")));
    } else if (edit == QLatin1String("connect")) {
        // The root's first input pin is connected, which changes relay 1's logic.
        events->schemeView()->setActiveItem(events->schemeView()->root()->inputs().first());
        events->schemeView()->actionConnect()->trigger();
    } else if (edit == QLatin1String("voting gate")) {
        const QVector<LogicElement> conditions{
            LogicElement::condition(LOGIC_ELEMENT_ALERT, 0, 0, LogicElementRecord::SourceSelf),
            LogicElement::condition(LOGIC_ELEMENT_ALERT, 0, 1, LogicElementRecord::SourceSelf),
            LogicElement::condition(LOGIC_ELEMENT_DANGER, 0, 0, LogicElementRecord::SourceSelf)};
        // From the Events page, the only place that offers it.
        auto* tabs = w.findChild<QTabWidget*>(QStringLiteral("icp_TabWidget"));
        // Walks up from the Events widget to the ancestor that is a direct page of the ICP tab
        // widget and shows it.
        for (QWidget* page = events; page; page = page->parentWidget())
            if (tabs->indexOf(page) >= 0)
                tabs->setCurrentWidget(page);
        QVERIFY(events->insertVotingGate(2, conditions, true));
    } else if (edit == QLatin1String("revert cell") || edit == QLatin1String("revert table")) {
        auto* view = measurements->setpointsView();
        // The alert upper cell is what the cell revert reverts; the table revert takes the whole
        // setpoints table.
        view->selectionModel()->select(view->model()->index(0, kAlertUpperColumn),
                                       QItemSelectionModel::Select);
        auto* marks = view->findChild<ChangeMarksActions*>();
        if (edit == QLatin1String("revert cell"))
            marks->revertCellsAction()->trigger();
        else
            marks->revertTableAction()->trigger();
    } else if (edit == QLatin1String("revert all")) {
        action(w, "actionRevertAll")->trigger();
    } else if (edit == QLatin1String("take")) {
        // The file differs from the defaults only in the ICP custom name, so row 0 of the compare
        // is that name.
        VIBSettings other;
        other.icpSettings()->setCustomDeviceName(QStringLiteral("Turbine 1"));
        answers.file = m_dir.filePath(QStringLiteral("take.vcfg"));
        QString error;
        QVERIFY2(other.saveToFile(answers.file, error), qPrintable(error));
        action(w, "actionCompareFile")->trigger();
        QTRY_VERIFY(w.compareDialog() && w.compareDialog()->isVisible());
        CompareDialog& d = *w.compareDialog();
        d.view()->selectRow(0);
        QTest::mouseClick(d.takeButton(), Qt::LeftButton);
    }
    settle();
    const QByteArray after = w.settingsRoot()->imageBytes(DRAL_TYPE_ICP);
    // The edit must change the image and add exactly one step, named as the row expects.
    QVERIFY(after != before);
    QCOMPARE(stack->count(), steps + 1);
    QCOMPARE(lastStepText(w), name);
    // The undo action's text is "&Undo " plus the step name, the redo action's "&Redo " plus it.
    QCOMPARE(action(w, "actionUndo")->text(), QStringLiteral("&Undo ") + name);
    action(w, "actionUndo")->trigger();
    // Undo restores the image before the edit byte for byte, redo the one after.
    QVERIFY(w.settingsRoot()->imageBytes(DRAL_TYPE_ICP) == before);
    QCOMPARE(action(w, "actionRedo")->text(), QStringLiteral("&Redo ") + name);
    action(w, "actionRedo")->trigger();
    QVERIFY(w.settingsRoot()->imageBytes(DRAL_TYPE_ICP) == after);
    settle();
    QCOMPARE(stack->count(), steps + 1); // showing an image is no edit
}

// A relay name typed on the Events page writes every key; the keys typed without
// the focus leaving the page are one step, and typing back to the start none.
void TstEditHistory::typedNameIsOneStep()
{
    MainWindow w;
    w.show();
    // The window is made active so the key clicks reach the focused field.
    QApplication::setActiveWindow(&w);
    w.findChild<QTabWidget*>(QStringLiteral("icp_TabWidget"))->setCurrentIndex(3);
    settle();
    QUndoStack* stack = w.editHistory()->stack(DRAL_TYPE_ICP);
    // '<' stands for Backspace; the field is looked up again for each key, and each key is settled
    // before the next.
    const auto typeKeys = [&](const QString& keys) {
        for (QChar key : keys) {
            QLineEdit* edit = relayNameOnEventsPage(w);
            if (key == QLatin1Char('<'))
                QTest::keyClick(edit, Qt::Key_Backspace);
            else
                QTest::keyClicks(edit, QString(key));
            settle();
        }
    };
    // Four keys, one step.
    typeKeys(QStringLiteral("Pump"));
    QCOMPARE(stack->count(), 1);
    QCOMPARE(stack->text(0), QStringLiteral("Change Name of relay 1"));
    // Moving the focus to the relay table ends the step; "s2<" then gives "Pumps" as a second
    // step.
    w.findChild<QTableView*>(QStringLiteral("icp_RelayParamsView"))->setFocus();
    settle();
    typeKeys(QStringLiteral("s2<"));
    QCOMPARE(stack->count(), 2);
    QCOMPARE(w.settingsRoot()->icpSettings()->relays()->relay(0)->event()->name(), QStringLiteral("Pumps"));
    w.findChild<QTableView*>(QStringLiteral("icp_RelayParamsView"))->setFocus();
    settle();
    // After another focus change, "x<" types back to "Pumps": the name ends where it began, so no
    // step is added.
    typeKeys(QStringLiteral("x<"));
    QCOMPARE(stack->count(), 2);
    // Each undo takes back one step: first to "Pump", then to the empty name.
    action(w, "actionUndo")->trigger();
    QCOMPARE(relayNameOnEventsPage(w)->text(), QStringLiteral("Pump"));
    action(w, "actionUndo")->trigger();
    QCOMPARE(relayNameOnEventsPage(w)->text(), QString());
}

void TstEditHistory::revertOrTakeWhileTypingIsItsOwnStep_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("name"); // the relay's name after it
    QTest::addColumn<QString>("step");
    // Reverting restores the relay's reference name, empty here; taking gives the file's "Pumps".
    QTest::newRow("revert the cell") << "revert" << QString() << "Revert Name of relay 1";
    QTest::newRow("take from a file") << "take"
                                      << "Pumps"
                                      << "Take Name of relay 1 from the file";
}

// A name being typed joins its keys into one step; a revert or a take of that same
// name while the focus is still in the field is a step of its own, never merged.
void TstEditHistory::revertOrTakeWhileTypingIsItsOwnStep()
{
    QFETCH(QString, how);
    QFETCH(QString, name);
    QFETCH(QString, step);
    Answers answers(3);
    MainWindow w;
    w.show();
    QApplication::setActiveWindow(&w);
    w.findChild<QTabWidget*>(QStringLiteral("icp_TabWidget"))->setCurrentIndex(3);
    settle();
    QUndoStack* stack = w.editHistory()->stack(DRAL_TYPE_ICP);
    // "Pump" typed key by key, the focus staying in the field, is one step.
    for (QChar key : QStringLiteral("Pump")) {
        QTest::keyClicks(relayNameOnEventsPage(w), QString(key));
        settle();
    }
    QCOMPARE(stack->count(), 1);
    if (how == QLatin1String("revert")) {
        // The revert is triggered directly, so the focus never leaves the name field.
        auto* view = w.findChild<QTableView*>(QStringLiteral("icp_RelayParamsView"));
        view->selectionModel()->select(view->model()->index(0, kRelayNameColumn),
                                       QItemSelectionModel::Select);
        view->findChild<ChangeMarksActions*>()->revertCellsAction()->trigger();
    } else {
        VIBSettings other;
        // The file differs from the defaults only in relay 1's name, so row 0 of the compare is
        // that name.
        other.icpSettings()->relays()->relay(0)->event()->setName(QStringLiteral("Pumps"));
        const QString file = m_dir.filePath(QStringLiteral("typing.vcfg"));
        QString error;
        QVERIFY2(other.saveToFile(file, error), qPrintable(error));
        answers.file = file;
        action(w, "actionCompareFile")->trigger();
        QTRY_VERIFY(w.compareDialog() && w.compareDialog()->isVisible());
        CompareDialog& d = *w.compareDialog();
        d.view()->selectRow(0);
        d.takeButton()->click();
    }
    settle();
    QCOMPARE(w.settingsRoot()->icpSettings()->relays()->relay(0)->event()->name(), name);
    QCOMPARE(stack->count(), 2);
    QCOMPARE(stack->text(0), QStringLiteral("Change Name of relay 1"));
    QCOMPARE(stack->text(1), step);
    // One undo takes back only the revert or take, leaving the typed "Pump".
    action(w, "actionUndo")->trigger();
    QCOMPARE(w.settingsRoot()->icpSettings()->relays()->relay(0)->event()->name(), QStringLiteral("Pump"));
}

// The Edit menu stands after Configuration; its keys work from the tables, the
// history panel lists the shown type's steps and a click goes back to one.
void TstEditHistory::editMenuShortcutsAndPanel()
{
    MainWindow w;
    w.show();
    QApplication::setActiveWindow(&w);
    settle();
    // Menu index 1 is Edit, after Configuration at index 0.
    QCOMPARE(w.menuBar()->actions().at(1)->text(), QStringLiteral("&Edit"));
    QCOMPARE(action(w, "actionUndo")->shortcuts(),
             QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Z"))});
    // Redo has two shortcuts, Ctrl+Shift+Z and Ctrl+Y, in that order.
    QCOMPARE(action(w, "actionRedo")->shortcuts(),
             (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Shift+Z")),
                                  QKeySequence(QStringLiteral("Ctrl+Y"))}));
    // No edit yet, so undo is disabled.
    QVERIFY(!action(w, "actionUndo")->isEnabled());

    QAbstractItemModel* relays = table(w, "icp", "icp_RelayParamsView");
    const QByteArray start = w.settingsRoot()->imageBytes(DRAL_TYPE_ICP);
    QVERIFY(relays->setData(relays->index(0, kRelayNameColumn), QStringLiteral("Trip")));
    settle();
    // Column 4 of relay 1, its bounce, is set to 250; with the name this makes two steps.
    QVERIFY(relays->setData(relays->index(0, 4), 250));
    settle();
    const QByteArray end = w.settingsRoot()->imageBytes(DRAL_TYPE_ICP);
    // From a table longer than the window, scrolled to its end.
    auto* view = w.findChild<QTableView*>(QStringLiteral("ChannelsGenView"));
    // The channels table is longer than the window, so its scroll bar has a range; it is focused
    // on row 1, column 4 and scrolled to the end.
    focusCell(view, 1, 4);
    QScrollBar* rows = view->verticalScrollBar();
    QVERIFY(rows->maximum() > 0);
    rows->setValue(rows->maximum());
    const int scrolled = rows->value();
    // Two undos, the first sent to the table, the second to whatever holds the focus then;
    // together they return to the start image.
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.settingsRoot()->imageBytes(DRAL_TYPE_ICP), start);
    // The table keeps its place.
    QCOMPARE(QApplication::focusWidget(), view);
    QCOMPARE(view->currentIndex(), view->model()->index(1, 4));
    QCOMPARE(rows->value(), scrolled);
    // Ctrl+Y and Ctrl+Shift+Z each redo one step, ending at the image after both edits.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(w.settingsRoot()->imageBytes(DRAL_TYPE_ICP), end);

    action(w, "actionEditHistory")->trigger();
    auto* panel = w.findChild<QUndoView*>(QStringLiteral("editHistoryView"));
    QVERIFY(panel->isVisible());
    // Three rows: the "Before the first edit" entry and the two steps; choosing row 0 undoes both.
    QCOMPARE(panel->model()->rowCount(), 3);
    QCOMPARE(panel->model()->index(0, 0).data().toString(), QStringLiteral("Before the first edit"));
    QCOMPARE(panel->model()->index(2, 0).data().toString(), QStringLiteral("Change Bounce of relay 1"));
    panel->setCurrentIndex(panel->model()->index(0, 0));
    QCOMPARE(w.settingsRoot()->imageBytes(DRAL_TYPE_ICP), start);

    // Each module type has its own history.
    action(w, "action_REL")->trigger();
    // The REL history has only its first entry and nothing to redo; ICP's, left at its first
    // entry, has two steps to redo.
    QCOMPARE(panel->model()->rowCount(), 1);
    QVERIFY(!action(w, "actionRedo")->isEnabled());
    action(w, "action_ICP")->trigger();
    QCOMPARE(panel->model()->rowCount(), 3);
    QVERIFY(action(w, "actionRedo")->isEnabled());
}

void TstEditHistory::stepsTakenAreSaid_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QStringList>("said"); // after each of two steps back, then one forth
    const QString bounce = QStringLiteral("Change Bounce of relay 1");
    const QString name = QStringLiteral("Change Name of relay 1");
    // Each step says what it undid or redid; the bounce was the last edit, so it is undone first.
    QTest::newRow("Ctrl+Z, Ctrl+Y") << "keys"
                                    << QStringList{"Undone: " + bounce, "Undone: " + name, "Redone: " + name};
    QTest::newRow("Up and Down in the history panel")
        << "panel" << QStringList{"Undone: " + bounce, "Undone: " + name, "Redone: " + name};
    // From index 2, choosing row 0 undoes two steps at once, said as the newest and "1 more";
    // there is no second step back, so its text is empty and skipped, and choosing row 2 redoes
    // both.
    QTest::newRow("a row two steps back in the panel, then the last")
        << "jump"
        << QStringList{"Undone: " + bounce + " and 1 more", "", "Redone: " + bounce + " and 1 more"};
}

// Every step through the history is said in the status bar, however it was taken;
// an edit is not.
void TstEditHistory::stepsTakenAreSaid()
{
    QFETCH(QString, how);
    QFETCH(QStringList, said);
    MainWindow w;
    w.show();
    QApplication::setActiveWindow(&w);
    settle();
    QAbstractItemModel* relays = table(w, "icp", "icp_RelayParamsView");
    QVERIFY(relays->setData(relays->index(0, kRelayNameColumn), QStringLiteral("Trip")));
    settle();
    QVERIFY(relays->setData(relays->index(0, 4), 250));
    settle();
    // The two edits themselves say nothing about undoing.
    QVERIFY(!w.statusBar()->currentMessage().startsWith(QLatin1String("Undone")));
    action(w, "actionEditHistory")->trigger();
    auto* panel = w.findChild<QUndoView*>(QStringLiteral("editHistoryView"));
    QUndoStack* stack = w.editHistory()->stack(DRAL_TYPE_ICP);
    // The panel's keys need the panel focused; the other ways start from a focused table cell.
    if (how == QLatin1String("panel")) {
        panel->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), panel);
    } else {
        focusCell(w.findChild<QTableView*>(QStringLiteral("ChannelsGenView")), 0, 4);
    }
    // k 0 and 1 go back, k 2 forth: Ctrl+Z or Up back, Ctrl+Y or Down forth; the jump sets the
    // panel's row directly.
    const auto step = [&](int k) {
        if (how == QLatin1String("keys"))
            press(k < 2 ? Qt::Key_Z : Qt::Key_Y, Qt::ControlModifier);
        else if (how == QLatin1String("panel"))
            press(k < 2 ? Qt::Key_Up : Qt::Key_Down);
        else if (k == 0)
            panel->setCurrentIndex(panel->model()->index(0, 0));
        else if (k == 2)
            panel->setCurrentIndex(panel->model()->index(2, 0));
    };
    // From index 2 the steps lead to 1, 0, then 1 again; the jump's index is not checked.
    const int expectedIndex[] = {1, 0, 1};
    for (int k = 0; k < 3; ++k) {
        if (said.at(k).isEmpty())
            continue;
        // Cleared first, so only the message of this step is compared.
        w.statusBar()->clearMessage();
        step(k);
        QCOMPARE(w.statusBar()->currentMessage(), said.at(k));
        if (how != QLatin1String("jump"))
            QCOMPARE(stack->index(), expectedIndex[k]);
    }
    // A new edit is no step taken: nothing is said.
    w.statusBar()->clearMessage();
    // Setting the bounce to 300 is a new edit, which says nothing.
    QVERIFY(relays->setData(relays->index(0, 4), 300));
    settle();
    QCOMPARE(w.statusBar()->currentMessage(), QString());
}

// The history panel shows where the focus is and which step is current, in or out of focus.
void TstEditHistory::historyPanelShowsItsFocus()
{
    MainWindow w;
    w.show();
    QApplication::setActiveWindow(&w);
    settle();
    QAbstractItemModel* relays = table(w, "icp", "icp_RelayParamsView");
    QVERIFY(relays->setData(relays->index(0, kRelayNameColumn), QStringLiteral("Trip")));
    settle();
    action(w, "actionEditHistory")->trigger();
    auto* panel = w.findChild<QUndoView*>(QStringLiteral("editHistoryView"));
    // The focus goes to a table first, so the panel is grabbed once without the focus and once
    // with it.
    focusCell(w.findChild<QTableView*>(QStringLiteral("ChannelsGenView")), 0, 4);
    const QImage without = panel->grab().toImage();
    panel->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), panel);
    const QImage with = panel->grab().toImage();
    QVERIFY2(with != without, "the focus does not show");
    // The current step is drawn highlighted without the focus too.
    const QRect current = panel->visualRect(panel->model()->index(1, 0));
    const QColor highlight = panel->palette().color(QPalette::Inactive, QPalette::Highlight);
    // The inactive and active highlight colours are equal, so the current row looks the same with
    // or without the focus.
    QCOMPARE(panel->palette().color(QPalette::Inactive, QPalette::Highlight),
             panel->palette().color(QPalette::Active, QPalette::Highlight));
    // The pixel lies a third of the row's width right of its centre, moved from viewport to panel
    // coordinates because grab() images the whole panel, frame included.
    QCOMPARE(without.pixelColor(current.center().x() + panel->viewport()->x() + current.width() / 3,
                                current.center().y() + panel->viewport()->y()),
             highlight);
}

// A value typed into a cell: a refused one, or one the cell holds already, is no
// step; one stored otherwise (clamped to the range) is one step holding what was stored.
void TstEditHistory::typedCellValues_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("step");
    QTest::addColumn<bool>("clamped");
    QTest::newRow("taken") << "7.5" << true << false;
    QTest::newRow("refused") << "abc" << false << false;
    // "1e9" is above the range, so the stored value is the measurement's maximum.
    QTest::newRow("clamped to the range") << "1e9" << true << true;
    // An empty text means the editor is opened and closed without typing, so the cell gets the
    // value it holds.
    QTest::newRow("the value it holds") << "" << false << false;
}

void TstEditHistory::typedCellValues()
{
    QFETCH(QString, typed);
    QFETCH(bool, step);
    QFETCH(bool, clamped);
    storeAlertAbove();
    MainWindow w;
    w.show();
    QApplication::setActiveWindow(&w);
    settle();
    MeasSettings* meas = w.settingsRoot()->icpSettings()->acqSettings()->channel(0)->measurement(0);
    QUndoStack* stack = w.editHistory()->stack(DRAL_TYPE_ICP);
    const QByteArray before = w.settingsRoot()->imageBytes(DRAL_TYPE_ICP);
    const float upper = meas->alert()->upper();
    auto* view = w.findChild<MeasurementsViewWidget*>(QStringLiteral("icp_measurementView"))->setpointsView();
    focusCell(view, 0, kAlertUpperColumn);
    // F2 opens the cell editor, which takes the focus.
    press(Qt::Key_F2);
    QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
    if (!typed.isEmpty()) {
        // Ctrl+A selects the current text so the typed text replaces it.
        press(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), typed);
    }
    // Return commits the editor and ends editing.
    press(Qt::Key_Return);
    settle();

    const QByteArray after = w.settingsRoot()->imageBytes(DRAL_TYPE_ICP);
    // A refused text or the same value leaves both the stack and the image as they were.
    QCOMPARE(stack->count(), step ? 1 : 0);
    QCOMPARE(after != before, step);
    if (!step) {
        QCOMPARE(meas->alert()->upper(), upper);
        return;
    }
    QCOMPARE(meas->alert()->upper(), clamped ? meas->maximum() : typed.toFloat());
    QCOMPARE(stack->text(0), QStringLiteral("Change Alert: Upper of channel 1, measurement 1"));
    // The step holds the images before and after the edit, equal to the snapshots taken around it.
    const auto* done = static_cast<const EditStep*>(stack->command(0));
    QVERIFY(done->before() == before);
    QVERIFY(done->after() == after);
    // After committing, the focus is back in the table, where the undo keys reach the history.
    QCOMPARE(QApplication::focusWidget(), view);
    press(Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(w.settingsRoot()->imageBytes(DRAL_TYPE_ICP) == before);
    press(Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(w.settingsRoot()->imageBytes(DRAL_TYPE_ICP) == after);
}

// In an open cell editor the undo keys work on the text being typed, not on the
// history; once the editor is closed they undo the edits again.
void TstEditHistory::undoKeysInACellEditor()
{
    storeAlertAbove();
    MainWindow w;
    w.show();
    QApplication::setActiveWindow(&w);
    settle();
    QAbstractItemModel* relays = table(w, "icp", "icp_RelayParamsView");
    // One step first, so the history has something the keys could undo.
    QVERIFY(relays->setData(relays->index(0, kRelayNameColumn), QStringLiteral("Trip")));
    settle();
    QUndoStack* stack = w.editHistory()->stack(DRAL_TYPE_ICP);
    QCOMPARE(stack->count(), 1);
    const QByteArray edited = w.settingsRoot()->imageBytes(DRAL_TYPE_ICP);

    auto* view = w.findChild<MeasurementsViewWidget*>(QStringLiteral("icp_measurementView"))->setpointsView();
    focusCell(view, 0, kAlertUpperColumn);
    press(Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    // The text the editor opened with, which its own undo restores below.
    const QString shown = editor->text();
    press(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("9"));
    QCOMPARE(editor->text(), QStringLiteral("9"));
    // Ctrl+Z undoes the typing and Ctrl+Shift+Z redoes it; Ctrl+Z then Ctrl+Y leaves "9" again, so
    // Ctrl+Y also redoes within the editor.
    press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(editor->text(), shown);
    press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(editor->text(), QStringLiteral("9"));
    press(Qt::Key_Z, Qt::ControlModifier);
    press(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(editor->text(), QStringLiteral("9"));
    QCOMPARE(QApplication::focusWidget(), editor);
    // Meanwhile the history stays at index 1 and the image keeps the relay name.
    QCOMPARE(stack->index(), 1);
    QVERIFY(w.settingsRoot()->imageBytes(DRAL_TYPE_ICP) == edited);

    // Escape closes the editor without storing "9", and the table gets the focus back.
    press(Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), view);
    // Now Ctrl+Z undoes the relay name, which reads empty again.
    press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(stack->index(), 0);
    QCOMPARE(relays->index(0, kRelayNameColumn).data().toString(), QString());

    // A list has no text to undo: the keys work on the history, the open list is dropped.
    auto* channels = w.findChild<QTableView*>(QStringLiteral("ChannelsGenView"));
    // Column 2 of the channels table opens a combo box editor.
    focusCell(channels, 0, 2);
    press(Qt::Key_F2);
    QVERIFY(qobject_cast<QComboBox*>(QApplication::focusWidget()));
    // Ctrl+Y redoes the name; the combo editor is closed and the table keeps its current cell.
    press(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(stack->index(), 1);
    QCOMPARE(relays->index(0, kRelayNameColumn).data().toString(), QStringLiteral("Trip"));
    QCOMPARE(QApplication::focusWidget(), channels);
    QCOMPARE(channels->currentIndex(), channels->model()->index(0, 2));
}

// Steps made in one language are named in the other after a switch.
void TstEditHistory::namesFollowTheLanguage()
{
    MainWindow w;
    w.show();
    QAbstractItemModel* relays = table(w, "icp", "icp_RelayParamsView");
    QVERIFY(relays->setData(relays->index(0, kRelayNameColumn), QStringLiteral("Trip")));
    settle();
    // The switch is delivered as a posted event, so posted events are sent before the names are
    // read; the expected texts come from the "ru" catalogue.
    QtLingo::instance()->setLanguage(QStringLiteral("ru"));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(lastStepText(w), QString::fromUtf8("Изменить «Имя» (реле 1)"));
    QCOMPARE(action(w, "actionUndo")->text(), QString::fromUtf8("&Отменить: Изменить «Имя» (реле 1)"));
    // Switching back gives the English name again.
    QtLingo::instance()->setLanguage(QStringLiteral("en"));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(lastStepText(w), QStringLiteral("Change Name of relay 1"));
}

void TstEditHistory::newReferenceStartsFresh_data()
{
    QTest::addColumn<QString>("stage");
    QTest::addColumn<bool>("icpFresh");
    QTest::addColumn<bool>("relFresh");
    // A read replaces the reference of ICP, the type the simulator holds, so only ICP starts
    // afresh.
    QTest::newRow("read") << "read" << true << false;
    QTest::newRow("write and verify") << "write" << true << false;
    // A failed verification keeps both histories.
    QTest::newRow("verification fails") << "corrupt write" << false << false;
    QTest::newRow("module holds the edits already") << "nothing to write" << true << false;
    // Loading a file or a new configuration replaces every type, so both start afresh.
    QTest::newRow("load file") << "load" << true << true;
    QTest::newRow("new configuration") << "new" << true << true;
    // Revert all is itself an edit: neither history is emptied, and ICP's newest step is the
    // revert.
    QTest::newRow("revert all is a step") << "revert" << false << false;
}

// A new reference starts a fresh history of the types it replaces; a failed
// verification keeps it. Undo and redo never send anything to the module.
void TstEditHistory::newReferenceStartsFresh()
{
    QFETCH(QString, stage);
    QFETCH(bool, icpFresh);
    QFETCH(bool, relFresh);
    // The window connects to an ICP simulator on its own port and reads it, so the read image
    // becomes the reference.
    ModuleSimulator sim(DRAL_TYPE_ICP);
    QVERIFY(sim.start());
    Answers answers(2);
    MainWindow w;
    w.setModulePort(sim.port());
    w.show();
    // The open-connection dialog is answered with the loopback address by Answers.
    action(w, "actionOpenConnection")->trigger();
    QTRY_VERIFY(w.statusLit());
    QTRY_VERIFY(!w.isOpInProgress());
    // Reading replaces the configuration, so the image then equals the simulator's.
    action(w, "actionReadConfig")->trigger();
    QTRY_VERIFY(!w.isOpInProgress());
    QTRY_COMPARE(w.settingsRoot()->imageBytes(DRAL_TYPE_ICP), SettingImages::bytesOf(sim.image()));
    QAbstractItemModel* relays = table(w, "icp", "icp_RelayParamsView");
    // One relay name edit on each of ICP and REL gives each history one step.
    QVERIFY(relays->setData(relays->index(0, kRelayNameColumn), QStringLiteral("Trip")));
    QAbstractItemModel* relRelays = table(w, "rel", "rel_RelayParamsView");
    QVERIFY(relRelays->setData(relRelays->index(0, kRelayNameColumn), QStringLiteral("Trip")));
    settle();
    QUndoStack* icp = w.editHistory()->stack(DRAL_TYPE_ICP);
    QUndoStack* rel = w.editHistory()->stack(DRAL_TYPE_REL);
    QCOMPARE(icp->count(), 1);
    QCOMPARE(rel->count(), 1);

    const QString file = m_dir.filePath(QStringLiteral("fresh.vcfg"));
    QString error;
    // A defaults file for the load row, written before any branch.
    QVERIFY(VIBSettings().saveToFile(file, error));
    if (stage == QLatin1String("read")) {
        action(w, "actionReadConfig")->trigger();
        QTRY_COMPARE(w.settingsRoot()->imageBytes(DRAL_TYPE_ICP), SettingImages::bytesOf(sim.image()));
    } else if (stage == QLatin1String("write") || stage == QLatin1String("corrupt write")) {
        // For the failing row the simulator corrupts the commit write, so the verification after
        // the write fails.
        if (stage == QLatin1String("corrupt write"))
            sim.addFault(
                {SimFault::CorruptCommit, ModuleRegisters::FnWriteRegisters, ModuleRegisters::Commit});
        action(w, "actionWriteConfig")->trigger();
        // A write ends in one box, whether it verified or failed.
        QTRY_VERIFY(answers.boxes.size() == 1);
    } else if (stage == QLatin1String("nothing to write")) {
        // The simulator is given exactly the edited ICP bytes, so the module already holds the
        // edits; the write still ends in one box.
        t_dral_settings same;
        const QByteArray edited = w.settingsRoot()->imageBytes(DRAL_TYPE_ICP);
        std::copy_n(edited.constData(), t_dral_settings::Size, same.bytes.begin());
        sim.setImage(same);
        action(w, "actionWriteConfig")->trigger();
        QTRY_VERIFY(answers.boxes.size() == 1);
    } else if (stage == QLatin1String("load")) {
        QVERIFY2(w.loadConfigurationFile(file, error), qPrintable(error));
    } else if (stage == QLatin1String("new")) {
        action(w, "actionConfigNew")->trigger();
    } else {
        action(w, "actionRevertAll")->trigger();
    }
    // Every branch waits for the window's operation to end before the steps are counted.
    QTRY_VERIFY(!w.isOpInProgress());
    settle();
    QCOMPARE(icp->count() == 0, icpFresh);
    QCOMPARE(rel->count() == 0, relFresh);
    if (stage == QLatin1String("revert"))
        QVERIFY2(lastStepText(w).startsWith(QLatin1String("Revert ")), qPrintable(lastStepText(w)));

    // Counts the register writes the simulator received, plain or combined with a read.
    const auto writes = [&sim] {
        int n = 0;
        for (const SimRequest& r : sim.requests())
            n += r.function == ModuleRegisters::FnWriteRegisters ||
                 r.function == ModuleRegisters::FnWriteAndReadRegisters;
        return n;
    };
    // The count and the module image after the stage; an edit, undo, redo and undo must change
    // neither.
    const int written = writes();
    const QByteArray moduleImage = SettingImages::bytesOf(sim.image());
    QVERIFY(relays->setData(relays->index(0, kRelayNameColumn), QStringLiteral("Other")));
    settle();
    action(w, "actionUndo")->trigger();
    action(w, "actionRedo")->trigger();
    action(w, "actionUndo")->trigger();
    settle();
    QCOMPARE(writes(), written);
    QCOMPARE(SettingImages::bytesOf(sim.image()), moduleImage);
}

QTEST_MAIN(TstEditHistory)
#include "tst_edithistory.moc"
