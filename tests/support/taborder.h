#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <algorithm>

// Where Tab leads in a window, compared with the order a reader takes in the
// same window: rows from top to bottom, left to right within a row.
namespace TabOrder {

inline QString nameOf(const QWidget* w)
{
    if (!w)
        return QStringLiteral("(none)");
    if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
        return w->objectName();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(':') + button->text();
    return QString::fromLatin1(w->metaObject()->className());
}

// The widgets a user can reach with Tab, in reading order.
inline QList<QWidget*> readingOrder(QWidget* window)
{
    QList<QWidget*> found;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->isWindow() || !w->isVisibleTo(window) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        // A widget that hands its focus on (a spin box's line edit) is not a stop of its own.
        if (w->focusProxy())
            continue;
        found << w;
    }
    const auto rect = [window](const QWidget* w) {
        return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
    };
    std::stable_sort(found.begin(), found.end(), [&rect](const QWidget* a, const QWidget* b) {
        const QRect ra = rect(a);
        const QRect rb = rect(b);
        const bool sameRow =
            std::abs(ra.center().y() - rb.center().y()) < std::min(ra.height(), rb.height()) / 2 + 1;
        return sameRow ? ra.left() < rb.left() : ra.center().y() < rb.center().y();
    });
    return found;
}

// The stops Tab visits from the first widget in reading order, once round or
// until it leaves the widget; a table that moves from cell to cell with Tab is one stop.
inline QList<QWidget*> tabChain(QWidget* window, int limit = 400)
{
    QList<QWidget*> chain;
    const QList<QWidget*> order = readingOrder(window);
    if (order.isEmpty())
        return chain;
    order.first()->setFocus(Qt::TabFocusReason);
    for (int presses = 0; presses < limit; ++presses) {
        QWidget* focused = QApplication::focusWidget();
        // A panel of a larger window ends where Tab leaves it.
        if (!focused || !(focused == window || window->isAncestorOf(focused)))
            break;
        if (chain.isEmpty() || chain.last() != focused) {
            if (chain.contains(focused))
                break;
            chain << focused;
        }
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    return chain;
}

inline QStringList names(const QList<QWidget*>& widgets)
{
    QStringList list;
    for (const QWidget* w : widgets)
        list << nameOf(w);
    return list;
}

} // namespace TabOrder
