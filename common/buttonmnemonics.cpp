/*
 * Gives dialog button boxes their mnemonics. As an event filter it reacts to a box's Show and
 * LanguageChange events and never consumes one. give collects each mnemonic letter already used in
 * the box's window, then marks, in each button of the box without one, the first letter or digit
 * not yet taken.
 */
#include "buttonmnemonics.h"

#include "mnemonicletter.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QPointer>

ButtonMnemonics::ButtonMnemonics(QObject* parent) : QObject(parent) {}

void ButtonMnemonics::give(QDialogButtonBox* box)
{
    QWidget* window = box->window();
    QString taken;
    for (const QAbstractButton* b : window->findChildren<QAbstractButton*>())
        taken += mnemonicLetter(b->text());
    for (const QLabel* l : window->findChildren<QLabel*>())
        if (l->buddy())
            taken += mnemonicLetter(l->text());
    // Each letter chosen here joins taken, so no two buttons of a box get the same one.
    for (QAbstractButton* b : box->buttons()) {
        const QString text = b->text();
        if (text.isEmpty() || !mnemonicLetter(text).isNull())
            continue;
        for (int i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i).toLower();
            if (!c.isLetterOrNumber() || taken.contains(c))
                continue;
            taken += c;
            QString marked = text;
            // Doubling every '&' first keeps existing ampersands literal once the single mark goes
            // in; with two '&' before a letter at 4, the mark goes in at 6.
            marked.replace(QStringLiteral("&"), QStringLiteral("&&"));
            // The '&'s doubled before i move it on by their count.
            marked.insert(i + text.left(i).count(QLatin1Char('&')), QLatin1Char('&'));
            b->setText(marked);
            break;
        }
    }
}

bool ButtonMnemonics::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QDialogButtonBox*>(watched);
    if (!box)
        return false;
    if (event->type() == QEvent::Show) {
        give(box);
    } else if (event->type() == QEvent::LanguageChange) {
        // The box names its standard buttons anew after this event.
        QPointer<QDialogButtonBox> later(box);
        // Queued so that give runs after the box has renamed its buttons; the QPointer drops the
        // call if the box is destroyed first.
        QMetaObject::invokeMethod(
            box,
            [later] {
                if (later)
                    give(later);
            },
            Qt::QueuedConnection);
    }
    return false;
}
