/*
 * Installed as an application event filter, it looks at each key press. It maps the Latin key to
 * the letter on the same key of the Russian layout. If the target's window or open menu uses that
 * letter as a mnemonic and does not use the Latin one, it sends a new key press with that letter
 * and swallows the original.
 */
#include "layoutmnemonics.h"

#include "mnemonicletter.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>

namespace {

// The letters that have a meaning with Alt in a window, or without it in an open menu.
QString lettersOf(QWidget* target)
{
    QString letters;
    // An action with a submenu counts by its menu's title.
    const auto addActions = [&letters](const QList<QAction*>& actions) {
        for (const QAction* a : actions)
            if (a->isVisible() && a->isEnabled())
                letters += mnemonicLetter(a->menu() ? a->menu()->title() : a->text());
    };
    if (auto* menu = qobject_cast<QMenu*>(target)) {
        addActions(menu->actions());
        return letters;
    }
    // Outside a menu the whole window counts, but only what can take the key now: visible widgets,
    // and buttons and actions only when enabled.
    QWidget* window = target->window();
    for (const QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->isEnabled())
            letters += mnemonicLetter(b->text());
    for (const QLabel* l : window->findChildren<QLabel*>())
        if (l->buddy() && l->isVisible())
            letters += mnemonicLetter(l->text());
    for (const QGroupBox* g : window->findChildren<QGroupBox*>())
        if (g->isVisible())
            letters += mnemonicLetter(g->title());
    for (const QTabBar* t : window->findChildren<QTabBar*>())
        if (t->isVisible())
            for (int i = 0; i < t->count(); ++i)
                letters += mnemonicLetter(t->tabText(i));
    for (const QMenuBar* bar : window->findChildren<QMenuBar*>())
        addActions(bar->actions());
    return letters;
}
} // namespace

LayoutMnemonics::LayoutMnemonics(QObject* parent) : QObject(parent) {}

QChar LayoutMnemonics::russianOnKey(int latinKey)
{
    // The ЙЦУКЕН layout over the QWERTY keys.
    static const QString latin = QStringLiteral("QWERTYUIOP[]ASDFGHJKL;'ZXCVBNM,.`");
    static const QString russian = QString::fromUtf8("йцукенгшщзхъфывапролджэячсмитьбюё");
    // The key code is looked up in the Latin string and the character at the same position of the
    // other string is returned. Only codes below 0x80 are looked up, so keys such as Escape give
    // null.
    const int at = latinKey >= 0 && latinKey < 0x80 ? latin.indexOf(QChar(latinKey)) : -1;
    return at >= 0 ? russian.at(at) : QChar();
}

bool LayoutMnemonics::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* target = qobject_cast<QWidget*>(watched);
    const auto* key = static_cast<const QKeyEvent*>(event);
    return target && translate(target, key);
}

bool LayoutMnemonics::translate(QWidget* target, const QKeyEvent* key)
{
    // Alt+letter anywhere; a plain letter where a menu takes it.
    const bool inMenu = qobject_cast<QMenu*>(target) || qobject_cast<QMenuBar*>(target);
    const Qt::KeyboardModifiers wanted = inMenu ? Qt::NoModifier : Qt::AltModifier;
    // Must match exactly after the keypad flag is dropped, so Shift+Alt or Ctrl+Alt with a letter
    // passes through untouched.
    if ((key->modifiers() & ~Qt::KeypadModifier) != wanted)
        return false;
    const QChar russian = russianOnKey(key->key());
    if (russian.isNull())
        return false;
    const QString letters = lettersOf(target);
    const QChar latin = QChar(key->key()).toLower();
    // A Latin mnemonic in use keeps its meaning.
    if (letters.contains(latin) || !letters.contains(russian))
        return false;
    // The new code is the upper-case letter. When it passes this filter again, its code is not
    // below 0x80, so it is not translated twice.
    QKeyEvent moved(QEvent::KeyPress, russian.toUpper().unicode(), key->modifiers(), QString(russian),
                    key->isAutoRepeat(), ushort(key->count()));
    QApplication::sendEvent(target, &moved);
    return true;
}
