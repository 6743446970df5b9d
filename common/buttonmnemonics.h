#pragma once

#include <QObject>

class QDialogButtonBox;

// Gives every button of a dialog's button box a mnemonic when it is shown: Qt's
// own texts of Save, Discard, Cancel and the like have none. The letter is the
// first of the text that no other mnemonic of the window uses. Installed once on
// the application.
class ButtonMnemonics : public QObject
{
    Q_OBJECT

public:
    explicit ButtonMnemonics(QObject* parent = nullptr);

    static void give(QDialogButtonBox* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
