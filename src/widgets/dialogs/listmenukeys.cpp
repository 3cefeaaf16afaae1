/*
 * Moves the keyboard focus through a menu's item widgets by filtering events on each item and on
 * every focusable child inside it. A key press is mapped back to its item's index by itemIndexOf,
 * and moveFocus picks the target item and gives it the focus. A focus arriving on an item or its
 * child scrolls the item into view. Items are held by QPointer, so a deleted item reads as null
 * and is skipped.
 */
#include "widgets/dialogs/listmenukeys.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QScrollArea>
#include <QWidget>

ListMenuKeys::ListMenuKeys(QScrollArea *scroll, const QList<QWidget *> &items, QObject *parent)
    : QObject(parent)
    , m_scroll(scroll)
{
    for (QWidget *item : items) {
        m_items.append(item);
        item->installEventFilter(this);
        // Children with NoFocus never receive keys or focus, so only the others need the filter.
        for (QWidget *inner : item->findChildren<QWidget *>()) {
            if (inner->focusPolicy() != Qt::NoFocus)
                inner->installEventFilter(this);
        }
    }
}

int ListMenuKeys::itemIndexOf(const QObject *watched) const
{
    for (int i = 0; i < m_items.size(); ++i) {
        const QWidget *item = m_items.at(i);
        // An item matches either the watched object itself or any widget beneath it. Null items
        // are skipped, and -1 means the object belongs to no item.
        if (item && (watched == item || (watched && watched->isWidgetType()
                                          && item->isAncestorOf(static_cast<const QWidget *>(watched)))))
            return i;
    }
    return -1;
}

bool ListMenuKeys::moveFocus(int from, int key)
{
    const int last = int(m_items.size()) - 1;
    // The page size is how many items of the current item's height fit in the viewport; 48-high
    // items in a 300-high viewport give 6. A null item counts as 48 high, and qMax(1, ...) avoids
    // a zero divisor and a zero page.
    const int itemHeight = qMax(1, m_items.at(from) ? m_items.at(from)->height() : 48);
    const int page = m_scroll ? qMax(1, m_scroll->viewport()->height() / itemHeight) : 1;
    int to = from;
    int step = 1;
    switch (key) {
    case Qt::Key_Up:
        to = from - 1;
        step = -1;
        break;
    case Qt::Key_Down:
        to = from + 1;
        break;
    case Qt::Key_PageUp:
        to = qMax(0, from - page);
        step = -1;
        break;
    case Qt::Key_PageDown:
        to = qMin(last, from + page);
        break;
    // Home searches forward from the first item and End backward from the last, so a greyed end
    // item yields the nearest enabled one.
    case Qt::Key_Home:
        to = 0;
        break;
    case Qt::Key_End:
        to = last;
        step = -1;
        break;
    default:
        return false;
    }
    // Greyed items are passed over; with none further on, the focus stays.
    for (int i = to; i >= 0 && i <= last; i += step) {
        QWidget *item = m_items.at(i);
        if (item && item->isEnabled() && item->focusPolicy() != Qt::NoFocus) {
            item->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            break;
        }
    }
    // The function returns true even when no item took the focus, so a handled key is always
    // consumed and never reaches the item.
    return true;
}

bool ListMenuKeys::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        const int index = itemIndexOf(watched);
        // Only unmodified keys, apart from the keypad flag, move the focus; Shift+Down, for
        // example, passes through to the item.
        if (index >= 0 && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && moveFocus(index, key->key()))
            return true;
        break;
    }
    case QEvent::FocusIn:
        // Not under a click: the item would slide away from the pointer.
        if (const int index = itemIndexOf(watched);
            index >= 0 && m_scroll && m_items.at(index)
            && static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason)
            m_scroll->ensureWidgetVisible(m_items.at(index), 0, 0);
        break;
    default:
        break;
    }
    // FocusIn is never consumed, so the item still receives its focus after scrolling.
    return QObject::eventFilter(watched, event);
}
