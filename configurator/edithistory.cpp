/*
 * Keeps one QUndoStack per module type in a QUndoGroup, whose active stack Undo and Redo use.
 * noteChange starts a zero-interval timer, so settle runs once control is back in the event loop.
 * settle compares each type's current image with the one last recorded and pushes an EditStep when
 * they differ. A step's undo and redo call show, which installs the image and records it, so the
 * following settle finds nothing new. Index moves caused by pushes and clears are ignored; any
 * other move, from undo, redo or the history list, emits stepsTaken.
 */
#include "edithistory.h"

#include "editedimages.h"
#include "editstep.h"

#include <QApplication>
#include <QUndoGroup>
#include <QUndoStack>

namespace {
// Each step holds two images of 6572 bytes: about 13 MB per module type at most.
constexpr int kUndoLimit = 1000;
// Loop order; slotOf maps these to 0, 1 and 2, the index into m_stacks, m_recorded and
// m_shownIndex.
constexpr t_DRAL_Type kTypes[] = {DRAL_TYPE_ICP, DRAL_TYPE_REL, DRAL_TYPE_PROX};
} // namespace

EditHistory::EditHistory(ImageSource current, ImageSink show, QObject* parent)
    : QObject(parent), m_current(std::move(current)), m_show(std::move(show)), m_group(new QUndoGroup(this))
{
    for (t_DRAL_Type type : kTypes) {
        auto* stack = new QUndoStack(m_group);
        stack->setObjectName(QStringLiteral("editHistory%1").arg(int(type)));
        stack->setUndoLimit(kUndoLimit);
        const int slot = EditedImages::slotOf(type);
        m_stacks[slot] = stack;
        // The captured slot lets one handler serve all three stacks.
        connect(stack, &QUndoStack::indexChanged, this,
                [this, slot](int index) { onIndexChanged(slot, index); });
    }
    // Several noteChange calls in one pass of the event loop restart the same single-shot timer
    // and lead to one settle.
    m_settleTimer.setSingleShot(true);
    m_settleTimer.setInterval(0);
    connect(&m_settleTimer, &QTimer::timeout, this, &EditHistory::settle);
    // Any move of the focus ends a run of typing, so a name edited again later becomes a step of
    // its own.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        connect(app, &QApplication::focusChanged, this, &EditHistory::onFocusChanged);
}

QUndoStack* EditHistory::stack(t_DRAL_Type type) const
{
    const int slot = EditedImages::slotOf(type);
    // An unknown type gives null, which setActiveType passes to the group as no active stack.
    return slot < 0 ? nullptr : m_stacks[slot];
}

void EditHistory::setActiveType(t_DRAL_Type type)
{
    m_group->setActiveStack(stack(type));
}

void EditHistory::setStepVerb(EditStepName::Verb verb)
{
    m_verb = verb;
    // The verb names the edit recorded at the next settle, which then resets it to Change.
    m_settleTimer.start();
}

void EditHistory::retranslate()
{
    for (QUndoStack* stack : m_stacks) {
        for (int i = 0; i < stack->count(); ++i)
            const_cast<EditStep*>(static_cast<const EditStep*>(stack->command(i)))->retranslate();
    }
}

void EditHistory::show(t_DRAL_Type type, const QByteArray& image)
{
    const int slot = EditedImages::slotOf(type);
    if (slot < 0)
        return;
    // Undo and redo end any run of typing, so the next keys cannot merge into a step just taken
    // back.
    endTyping();
    // Recording the image before installing it means the settle that the install causes finds no
    // difference and pushes nothing.
    m_recorded[slot] = image;
    m_show(type, image);
}

void EditHistory::endTyping()
{
    m_typing.live = false;
}

void EditHistory::noteChange()
{
    m_settleTimer.start();
}

void EditHistory::settle()
{
    m_settleTimer.stop();
    for (t_DRAL_Type type : kTypes)
        record(type, EditedImages::slotOf(type));
    m_verb = EditStepName::Change;
}

void EditHistory::record(t_DRAL_Type type, int slot)
{
    const QByteArray now = m_current(type);
    QByteArray& before = m_recorded[slot];
    // An empty recorded image means the type was not seen yet: the first image becomes the base
    // and makes no step.
    if (before.isEmpty()) {
        before = now; // the first image seen: nothing to compare it with
        return;
    }
    if (now.isEmpty() || now == before)
        return;
    const EditStepName name = EditStepName::of(type, before, now, m_verb);
    // Only a plain Change of a single name counts as typing; a revert or take of a name is always
    // a step of its own.
    const bool typing = m_verb == EditStepName::Change && name.isNameOnly();
    const bool continues =
        typing && m_typing.live && m_typing.type == type && m_typing.setting == name.first();
    auto* step = new EditStep(this, type, before, now, name, continues);
    before = now;
    m_typing.live = typing;
    m_typing.type = type;
    m_typing.setting = name.first();
    // push calls the step's redo and moves the index; m_recording makes onIndexChanged ignore that
    // move.
    m_recording = true;
    m_stacks[slot]->push(step);
    m_recording = false;
    // Read after the push, since a merge may leave the index where it was, or an obsolete merged
    // step lower it.
    m_shownIndex[slot] = m_stacks[slot]->index();
}

void EditHistory::startFresh()
{
    for (t_DRAL_Type type : kTypes)
        startFresh(type);
}

void EditHistory::startFresh(t_DRAL_Type type)
{
    const int slot = EditedImages::slotOf(type);
    if (slot < 0)
        return;
    if (m_typing.type == type)
        endTyping();
    // The current image becomes the base, so the next settle does not record the load or read
    // itself as a step.
    m_recorded[slot] = m_current(type);
    m_recording = true;
    m_stacks[slot]->clear();
    m_recording = false;
    m_shownIndex[slot] = 0;
}

void EditHistory::undo()
{
    // An edit not yet recorded is pushed first, so undo takes back the newest edit rather than the
    // one before it.
    settle();
    if (QUndoStack* active = m_group->activeStack())
        active->undo();
}

void EditHistory::redo()
{
    settle();
    if (QUndoStack* active = m_group->activeStack())
        active->redo();
}

void EditHistory::onIndexChanged(int slot, int index)
{
    const int before = m_shownIndex[slot];
    m_shownIndex[slot] = index;
    if (m_recording || index == before)
        return;
    // Named by the step undone first or redone last: the newest of those taken.
    const QUndoStack* stack = m_stacks[slot];
    const bool undone = index < before;
    // Example: from index 5, an undo to 2 takes three steps: named by text(4) with "2 more". A
    // redo from 2 to 4 is named by text(3) with "1 more".
    const QString name = stack->text(undone ? before - 1 : index - 1);
    const int more = qAbs(index - before) - 1;
    QString message;
    if (undone)
        message = more > 0 ? tr("Undone: %1 and %2 more").arg(name).arg(more) : tr("Undone: %1").arg(name);
    else
        message = more > 0 ? tr("Redone: %1 and %2 more").arg(name).arg(more) : tr("Redone: %1").arg(name);
    emit stepsTaken(message);
}

void EditHistory::onFocusChanged(QWidget*, QWidget*)
{
    endTyping();
}
