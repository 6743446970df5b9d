/*
 * Shows a logic scheme in a graphics view and edits it through input pins. A click, a right-click
 * or the keys make a pin the active item, and the actions are enabled according to whether that
 * pin is wired. Each action changes part of the element tree, lays it out again and, unless
 * loading, hands it to the subclass's applyScheme. After every dialog the active pin is looked up
 * again, because the stored pointer counts only while its item is still in the scene.
 * removeSubtree deletes an element only after everything that feeds it.
 */
#include "logicalschemeview.h"

#include "connectdialog.h"
#include "schemeelement.h"
#include "schemeelementpin.h"
#include "schemeelementpinconnection.h"
#include "schemelayout.h"
#include "schemesyseventelement.h"

#include <QAction>
#include <QEvent>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

#include <functional>

namespace {
// The object name lets connectSlotsByName wire each action to its on_<name>_triggered slot.
QAction* makeAction(QWidget* owner, const char* name)
{
    auto* action = new QAction(owner);
    action->setObjectName(QLatin1String(name));
    return action;
}

// The tree under e as layout boxes, e first; elements[i] is the element of box i.
int collect(SchemeElement* e, QVector<SchemeLayout::Box>& boxes, QVector<SchemeElement*>& elements)
{
    // The index is taken before recursing, so an element's box precedes its feeders. Each input
    // records its source's box index, or -1 when unfed. Example: a root fed by A, where A is fed
    // by C, and then by B gives root 0, A 1, C 2, B 3, and root inputs [1, 3].
    const int index = boxes.size();
    boxes.append({QSizeF(e->width(), e->height()), {}, e->pos()});
    elements.append(e);
    for (SchemeElement* u : e->inputSources()) {
        const int source = u ? collect(u, boxes, elements) : -1;
        boxes[index].inputs.append(source);
    }
    return index;
}

bool askYesNo(QMessageBox::Icon icon, QWidget* parent, const QString& title, const QString& text,
              QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(defaultButton);
    // True only for Yes; closing the box counts as No.
    return box.exec() == QMessageBox::Yes;
}
} // namespace

LogicalSchemeView::LogicalSchemeView(QWidget* parent)
    : QWidget(parent), m_actionConnect(makeAction(this, "actionConnect")),
      m_actionRemove(makeAction(this, "actionRemove")),
      m_actionInsertElement(makeAction(this, "actionInsertElement")),
      m_actionRemoveSingle(makeAction(this, "actionRemoveSingle")), m_view(new QGraphicsView(this)),
      m_scene(new QGraphicsScene(this)), m_menu(new QMenu(this))
{
    setObjectName(QStringLiteral("LogicalSchemeView"));
    resize(571, 345);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view->setObjectName(QStringLiteral("schemeView"));
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    m_view->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_view->setScene(m_scene);
    layout->addWidget(m_view);
    m_menu->addActions({m_actionConnect, m_actionInsertElement, m_actionRemove, m_actionRemoveSingle});
    retranslateUi();
    // Runs after the actions exist and have their object names; otherwise the on_action*_triggered
    // slots would stay unconnected.
    QMetaObject::connectSlotsByName(this);
    // The custom context menu policy set above makes the view emit this signal on a right-click
    // instead of showing its own menu.
    connect(m_view, SIGNAL(customContextMenuRequested(QPoint)), this, SLOT(createContextMenu(QPoint)));
    // The inputs are reached from the keyboard too: Ctrl+Down and Ctrl+Up go from pin to pin,
    // Enter does what a click does, the menu key opens the pin's menu.
    m_view->installEventFilter(this);
}

LogicalSchemeView::~LogicalSchemeView()
{
    // The subclass clears its scheme first; this only catches a root left behind.
    if (m_root)
        removeSubtree(m_root);
}

void LogicalSchemeView::relayout()
{
    if (!m_root)
        return;
    QVector<SchemeLayout::Box> boxes;
    QVector<SchemeElement*> elements;
    collect(m_root, boxes, elements);
    // Positions are computed for every box; the loop below starts at 1, so box 0, the root, keeps
    // its place and the rest are arranged around it.
    SchemeLayout::place(boxes);
    for (int i = 1; i < elements.size(); ++i)
        elements[i]->place(boxes.at(i).pos.x(), boxes.at(i).pos.y());
    // Fit the scene to what is left, so the view scrolls over the scheme only.
    m_scene->setSceneRect(m_scene->itemsBoundingRect());
}

void LogicalSchemeView::removeSubtree(SchemeElement* element)
{
    if (!element)
        return;
    // Feeders go first, recursively, so every element is deleted after the elements that feed it.
    for (SchemeElement* u : element->upstreamElements())
        removeSubtree(u);
    if (element == m_root)
        m_root = nullptr;
    // The active item may belong to an element being deleted, so it is cleared; later actions must
    // pick a pin again.
    m_activeItem = nullptr;
    delete element;
}

SchemeElement* LogicalSchemeView::createElement(SchemeElementsFabric::Creator* creator)
{
    if (!creator)
        return nullptr;
    // Edits made inside the element store the scheme through onSchemeConfigChanged.
    SchemeElement* e = creator->create(this, m_scene, context());
    if (e)
        connect(e, SIGNAL(configChanged()), this, SLOT(onSchemeConfigChanged()));
    return e;
}

SchemeElement* LogicalSchemeView::createConnected(SchemeElementInput* pin,
                                                  SchemeElementsFabric::Creator* creator)
{
    SchemeElement* e = createElement(creator);
    if (!e)
        return nullptr;
    // An element without an output cannot be wired to the pin, so it is discarded.
    if (e->outputs().isEmpty()) {
        delete e;
        return nullptr;
    }
    new SchemeElementPinConnection(m_scene, pin, e->outputs().first());
    return e;
}

void LogicalSchemeView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // The event position is in this widget's coordinates; item lookup works in viewport
    // coordinates.
    const QPoint viewportPos = m_view->viewport()->mapFrom(this, event->pos());
    m_activeItem = itemAtViewport(viewportPos);
    updateActionState();
    // A left click on a free pin connects and on a wired pin inserts, with no menu in between.
    if (m_actionConnect->isEnabled())
        m_actionConnect->trigger();
    else if (m_actionInsertElement->isEnabled())
        m_actionInsertElement->trigger();
    else
        createContextMenu(viewportPos);
}

QList<SchemeElementInput*> LogicalSchemeView::inputsInKeyOrder() const
{
    QList<SchemeElementInput*> pins;
    // A std::function lets the lambda call itself.
    std::function<void(SchemeElement*)> visit = [&](SchemeElement* e) {
        const QList<SchemeElement*> sources = e->inputSources();
        for (int i = 0; i < e->inputs().size(); ++i) {
            pins << e->inputs().at(i);
            // value(i) gives null for an unfed input, so a pin is listed without descending. Each
            // pin is followed by its whole feeding subtree before the next pin of the same
            // element.
            if (sources.value(i))
                visit(sources.at(i));
        }
    };
    if (m_root)
        visit(m_root);
    return pins;
}

SchemeElementInput* LogicalSchemeView::keyInput() const
{
    // Only a pointer comparison, so a pin deleted with its element yields null and is never
    // dereferenced.
    return m_keyInput && inputsInKeyOrder().contains(m_keyInput) ? m_keyInput : nullptr;
}

void LogicalSchemeView::markKeyInput(SchemeElementInput* pin)
{
    // The old mark is cleared only while that pin is still in the scheme.
    if (SchemeElementInput* old = keyInput())
        old->setKeyMark(false);
    m_keyInput = pin;
    if (!pin)
        return;
    pin->setKeyMark(true);
    m_scene->clearFocus(); // Enter now belongs to the pin, not to a field of an element
    m_view->ensureVisible(pin);
}

bool LogicalSchemeView::eventFilter(QObject* watched, QEvent* event)
{
    // Consuming the key keeps the view from also scrolling on it.
    if (watched == m_view && event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

bool LogicalSchemeView::handleKey(const QKeyEvent* key)
{
    const QList<SchemeElementInput*> pins = inputsInKeyOrder();
    if (pins.isEmpty())
        return false;
    // With 4 pins and none marked, Down goes to pin 0 and Up to pin 3; from pin 3, Down wraps to
    // (3 + 1 + 4) % 4 = 0, and from pin 0, Up goes to (0 - 1 + 4) % 4 = 3.
    if (key->modifiers() == Qt::ControlModifier && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up)) {
        const int at = pins.indexOf(keyInput());
        const int step = key->key() == Qt::Key_Down ? 1 : -1;
        markKeyInput(
            pins.at(at < 0 ? (step > 0 ? 0 : pins.size() - 1) : (at + step + pins.size()) % pins.size()));
        return true;
    }
    SchemeElementInput* pin = keyInput();
    // The keys below belong to a field of an element while it has the focus.
    if (!pin || m_scene->focusItem())
        return false;
    const bool menuKey =
        key->key() == Qt::Key_Menu || (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier);
    const bool enter =
        key->modifiers() == Qt::NoModifier &&
        (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space);
    if (!menuKey && !enter)
        return false;
    // Makes the key's pin the target of the actions, as a click would.
    m_activeItem = pin;
    updateActionState();
    // Enter on a free input connects, as a click does; on a wire it offers what can be done there.
    if (enter && m_actionConnect->isEnabled())
        m_actionConnect->trigger();
    else
        m_menu->popup(m_view->viewport()->mapToGlobal(m_view->mapFromScene(pin->outerEnd())));
    return true;
}

void LogicalSchemeView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

void LogicalSchemeView::onSchemeConfigChanged()
{
    storeUnlessLoading();
}

void LogicalSchemeView::createContextMenu(QPoint pos)
{
    m_activeItem = itemAtViewport(pos);
    // A right-click away from any pin shows no menu.
    if (!activeInput())
        return;
    updateActionState();
    m_menu->popup(m_view->viewport()->mapToGlobal(pos));
}

void LogicalSchemeView::updateActionState()
{
    SchemeElementInput* p = activeInput();
    // Connect is offered only on a free pin; remove and insert only on a wired one.
    m_actionConnect->setEnabled(p && !p->connection());
    m_actionRemove->setEnabled(p && p->connection());
    m_actionInsertElement->setEnabled(p && p->connection());
}

void LogicalSchemeView::on_actionConnect_triggered()
{
    SchemeElementInput* p = activeInput();
    if (!p || p->connection())
        return;
    ConnectDialog dialog(this, fabric());
    if (dialog.exec() != QDialog::Accepted)
        return;
    p = activeInput(); // the scheme may have been rebuilt while the dialog was open
    if (!p || p->connection())
        return;
    SchemeElement* e = createConnected(p, dialog.selectedCreator());
    if (!e)
        return;
    relayout();
    // Checked before startEditing, so the user is not asked for details of an element that cannot
    // be kept; while loading the check is skipped.
    if (!m_loading && !canStore()) {
        applyScheme(); // tells the user and rebuilds the stored scheme; e is gone
        return;
    }
    // The choice dialog may lead to the scheme being rebuilt, which deletes e; the QPointer turns
    // null instead of dangling.
    QPointer<SchemeElement> edited(e);
    if (!e->startEditing()) {
        // Cancelled: a condition nobody chose must not be stored.
        if (edited)
            removeSubtree(edited);
        relayout();
        return;
    }
    if (!edited)
        return; // the scheme was rebuilt while the choice was open
    storeUnlessLoading();
}

void LogicalSchemeView::on_actionInsertElement_triggered()
{
    SchemeElementInput* p = activeInput();
    if (!p || !p->connection())
        return;
    ConnectDialog dialog(this, fabric());
    if (dialog.exec() != QDialog::Accepted)
        return;
    p = activeInput();
    if (!p || !p->connection())
        return;
    SchemeElement* e = createElement(dialog.selectedCreator());
    if (!e)
        return;
    if (e->outputs().isEmpty()) {
        delete e;
        return;
    }
    // An element without inputs cannot take over the old feeder, so that feeder's whole subtree
    // would go; the element stays hidden while the user decides.
    const bool noInputs = e->inputs().isEmpty();
    if (noInputs) {
        e->setElementVisible(false);
        const QString text = QStringLiteral("%1\n%2\n%3")
                                 .arg(tr("Inserted element has no inputs."),
                                      tr("All connected to selected input elements would be removed!"),
                                      tr("Proceed with operation?"));
        if (!askYesNo(QMessageBox::Warning, this, tr("Element insertion"), text, QMessageBox::No)) {
            delete e;
            return;
        }
    }
    // Chosen before anything is replaced, so that a cancelled choice leaves the scheme as it was.
    if (!e->startEditing()) {
        delete e;
        return;
    }
    p = activeInput();
    if (!p || !p->connection()) {
        delete e;
        return;
    }
    // The old feeder's output is taken before its wire is deleted. The pin is then wired to the
    // new element, and the old feeder either feeds the new element's first input or is removed
    // with its subtree.
    SchemeElementPin* o = p->connection()->output();
    delete p->connection();
    new SchemeElementPinConnection(m_scene, p, e->outputs().first());
    if (noInputs)
        removeSubtree(o->element());
    else
        new SchemeElementPinConnection(m_scene, e->inputs().first(), o);
    e->setElementVisible(true);
    relayout();
    if (!m_loading && !canStore()) {
        applyScheme();
        return;
    }
    storeUnlessLoading();
}

void LogicalSchemeView::on_actionRemove_triggered()
{
    SchemeElementInput* p = activeInput();
    if (!p || !p->connection())
        return;
    // With NoButton as default, neither answer is preselected.
    if (!askYesNo(QMessageBox::Information, this, tr("Elements removal"),
                  tr("Do you want to remove ALL connected to this input elements?"), QMessageBox::NoButton))
        return;
    p = activeInput();
    if (!p || !p->connection())
        return;
    // Deletes the element on the wire and everything feeding it; the pin is left free.
    removeSubtree(p->connection()->output()->element());
    storeUnlessLoading();
}

void LogicalSchemeView::on_actionRemoveSingle_triggered()
{
    SchemeElementInput* p = activeInput();
    if (!p || !p->connection())
        return;
    if (!askYesNo(QMessageBox::Information, this, tr("Element removal"),
                  tr("Do you want to remove one connected to this input element?"), QMessageBox::NoButton))
        return;
    p = activeInput();
    if (!p || !p->connection())
        return;
    SchemeElement* e = p->connection()->output()->element();
    // Counts the wired inputs of the element being removed and keeps the output feeding its first
    // wired input, which will take the element's place.
    int connected = 0;
    SchemeElementPin* q = nullptr;
    for (SchemeElementInput* in : e->inputs()) {
        if (!in->connection())
            continue;
        if (!q)
            q = in->connection()->output();
        ++connected;
    }
    // Example: an AND fed on both inputs keeps the first input's feeder and loses the second
    // input's whole subtree, so the user is asked first.
    if (connected > 1) {
        const QString text = QStringLiteral("%1\n%2\n%3")
                                 .arg(tr("Removed element has more than one connected input."),
                                      tr("All elements connected not to first input would be removed!"),
                                      tr("Proceed with operation?"));
        if (!askYesNo(QMessageBox::Warning, this, tr("Elements removal"), text, QMessageBox::No))
            return;
    }
    for (SchemeElementInput* in : e->inputs()) {
        if (!in->connection())
            continue;
        // Only the wire is deleted here, so the first feeder survives to be reattached to p.
        if (in->connection()->output() == q)
            delete in->connection();
        else
            removeSubtree(in->connection()->output()->element());
    }
    m_activeItem = p; // kept: p belongs to the element that stays
    delete e;
    // The surviving feeder is wired straight to p, bypassing the removed element; when none of its
    // inputs were wired, p is left free.
    if (q)
        new SchemeElementPinConnection(m_scene, p, q);
    relayout();
    storeUnlessLoading();
}

void LogicalSchemeView::retranslateUi()
{
    m_actionConnect->setText(tr("&Connect..."));
    m_actionInsertElement->setText(tr("&Insert element..."));
    m_actionRemove->setText(tr("Remove &all connected elements"));
    m_actionRemoveSingle->setText(tr("Remove &one connected element"));
}

QGraphicsItem* LogicalSchemeView::itemAtViewport(const QPoint& pos) const
{
    // Items come topmost first, so without a pin under pos the topmost item is used.
    const QList<QGraphicsItem*> items = m_view->items(pos);
    for (QGraphicsItem* item : items) {
        if (qgraphicsitem_cast<SchemeElementInput*>(item))
            return item; // a wire's end or a neighbour's edge must not hide the pin under it
    }
    return items.isEmpty() ? nullptr : items.first();
}

SchemeElementInput* LogicalSchemeView::activeInput() const
{
    // The scene check keeps a deleted item's pointer from being cast or used.
    if (!m_activeItem || !m_scene->items().contains(m_activeItem))
        return nullptr;
    return qgraphicsitem_cast<SchemeElementInput*>(m_activeItem);
}

void LogicalSchemeView::storeUnlessLoading()
{
    if (!m_loading)
        applyScheme();
}
