#pragma once

#include <QCoreApplication>
#include <QString>

// What came of a value given to a cell: taken as given, taken but stored
// otherwise (saying what was stored and why), refused (saying why), or
// nothing to do because the cell already holds it.
class CellVerdict
{
    Q_DECLARE_TR_FUNCTIONS(CellVerdict)

public:
    // A plain outcome: true is taken as given, false leaves the cell as it was
    // without a word (the value was there already).
    CellVerdict(bool taken = true) : m_taken(taken) {}

    static CellVerdict refused(const QString& why);
    // Taken, but the settings keep stored instead of what was given.
    static CellVerdict storedAs(const QString& stored, const QString& reason);
    // Taken as given, with something else the user should know.
    static CellVerdict takenWith(const QString& note);

    // The same outcome with one more sentence for the user.
    CellVerdict also(const QString& more) const;

    bool isTaken() const { return m_taken; }
    bool isRefused() const { return !m_taken && !m_message.isEmpty(); }
    QString message() const { return m_message; }

private:
    CellVerdict(bool taken, const QString& message) : m_taken(taken), m_message(message) {}

    bool m_taken;
    QString m_message;
};
