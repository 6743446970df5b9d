#pragma once

#include <QAbstractSpinBox>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QString>
#include <QToolTip>

// What the two number spin boxes share: the text without prefix and suffix, the
// moments a typed value is judged, and the note shown as the tool tip.
namespace SpinBoxNote {

inline QString bare(const QString& text, const QString& prefix, const QString& suffix)
{
    QString t = text;
    if (!prefix.isEmpty() && t.startsWith(prefix))
        t.remove(0, prefix.size());
    if (!suffix.isEmpty() && t.endsWith(suffix))
        t.chop(suffix.size());
    return t.trimmed();
}

// Enter and Return end a typed value.
inline bool endsTyping(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Enter || event->key() == Qt::Key_Return;
}

// A bound as the messages name it: the number in the box's language and its suffix.
inline QString bound(const QLocale& locale, double value, const QString& suffix)
{
    return locale.toString(value, 'g', QLocale::FloatingPointShortest) + suffix;
}

inline QString outOfRange(const QString& given, const QString& min, const QString& max)
{
    return QCoreApplication::translate("SpinBoxNote", "%1 is outside the allowed range, %2 to %3.")
        .arg(given, min, max);
}

// Shows the note next to the box at once; the box keeps it as its tool tip.
inline void show(QAbstractSpinBox* box, const QString& note)
{
    if (!note.isEmpty())
        QToolTip::showText(box->mapToGlobal(box->rect().bottomLeft()), note, box);
}

// The tool tip: the note first, then the box's own tip.
inline bool toolTip(QAbstractSpinBox* box, QEvent* event, const QString& note)
{
    if (event->type() != QEvent::ToolTip || note.isEmpty())
        return false;
    const QString own = box->toolTip();
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                       own.isEmpty() ? note : note + QLatin1Char('\n') + own, box);
    return true;
}

} // namespace SpinBoxNote
