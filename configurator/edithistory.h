#pragma once

#include "dral_type.h"
#include "editstepname.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <functional>

class QUndoGroup;
class QUndoStack;
class QWidget;

// The undo history of the edited configuration, one stack per module type. It
// records an edit once the event loop is back after it: the type's image as
// last recorded is the step's "before", the image now its "after", and a step
// is pushed only when they differ. Undo and redo show an image through the
// window's own installation; nothing here ever talks to a module.
class EditHistory : public QObject
{
    Q_OBJECT

public:
    using ImageSource = std::function<QByteArray(t_DRAL_Type)>;
    using ImageSink = std::function<void(t_DRAL_Type, const QByteArray&)>;

    // current gives a type's edited image; show installs one into the window.
    EditHistory(ImageSource current, ImageSink show, QObject* parent = nullptr);

    QUndoGroup* group() const { return m_group; }
    QUndoStack* stack(t_DRAL_Type type) const;
    // The stack that Undo and Redo work on.
    void setActiveType(t_DRAL_Type type);
    // The change being made, or made and not yet recorded, is a revert or a take.
    void setStepVerb(EditStepName::Verb verb);
    // Names every step again in the interface language.
    void retranslate();

    // For the steps: installs a type's image and records it as the type's image.
    void show(t_DRAL_Type type, const QByteArray& image);
    // Whatever is typed next is a step of its own.
    void endTyping();

public slots:
    // Something may have changed the images: recorded once the event loop is back.
    void noteChange();
    // Records now what changed since the last step.
    void settle();
    // The types' images as they are now start a history of their own, without steps.
    void startFresh();
    void startFresh(t_DRAL_Type type);
    void undo();
    void redo();

signals:
    // Undo or redo, from the keys, the menu or the history panel, moved through steps;
    // message names them ("Undone: ...").
    void stepsTaken(const QString& message);

private:
    void record(t_DRAL_Type type, int slot);
    void onIndexChanged(int slot, int index);
    void onFocusChanged(QWidget* old, QWidget* now);

    ImageSource m_current;
    ImageSink m_show;
    QUndoGroup* m_group;
    QUndoStack* m_stacks[3];
    QByteArray m_recorded[3];        // ICP, REL, PROX: each type's image as its history last saw it
    int m_shownIndex[3] = {0, 0, 0}; // each stack's index as last seen
    bool m_recording = false;        // a push or a clear moves the index, not the user
    QTimer m_settleTimer;
    EditStepName::Verb m_verb = EditStepName::Change;
    // A name typed in place writes every key; while the focus stays, the keys are one step.
    struct TypingRun
    {
        bool live = false;
        t_DRAL_Type type = DRAL_TYPE_NONE;
        SettingInstance setting;
    } m_typing;
};
