#pragma once

#include <QObject>

class QKeyEvent;
class QWidget;

// Lets mnemonics of texts in another alphabet work from a Latin keyboard layout:
// Alt+F in the Russian interface is taken as Alt+А, the letter on the same key of
// the Russian layout, when no text of the window uses the Latin letter itself.
// The same holds for the letters that choose an entry of an open menu or of the
// menu bar. Installed once on the application.
class LayoutMnemonics : public QObject
{
    Q_OBJECT

public:
    explicit LayoutMnemonics(QObject* parent = nullptr);

    // The letter of the Russian layout on the key of a Latin key code; null for none.
    static QChar russianOnKey(int latinKey);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool translate(QWidget* target, const QKeyEvent* key);
};
