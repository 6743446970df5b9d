#pragma once

#include <QString>
#include <QTextStream>

// What a program's command line has to say, held until it is known whether
// to say it: finding out whether a run only prints comes before the
// application exists, and says nothing.
class HeldOutput
{
public:
    explicit HeldOutput(bool say) : m_say(say), m_err(&m_errText), m_out(&m_outText) {}

    QTextStream& err() { return m_err; }
    QTextStream& out() { return m_out; }

    // Says what was held, when it is to be said; false, for a parse that ends the program.
    bool release()
    {
        m_err.flush();
        m_out.flush();
        if (m_say) {
            QTextStream(stderr) << m_errText;
            QTextStream(stdout) << m_outText;
        }
        return false;
    }

private:
    bool m_say;
    QString m_errText;
    QString m_outText;
    QTextStream m_err;
    QTextStream m_out;
};
