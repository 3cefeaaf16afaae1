#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QScrollArea;
class QWidget;

// The keys of a menu's list of items: Up, Down, Page Up, Page Down, Home and
// End move the focus among its enabled items, stopping at either end, and an
// item given the focus other than by a click is scrolled into view. Keys
// reaching a control inside an item (its "⋮") count as the item's.
class ListMenuKeys : public QObject
{
public:
    ListMenuKeys(QScrollArea *scroll, const QList<QWidget *> &items, QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int itemIndexOf(const QObject *watched) const;
    bool moveFocus(int from, int key);

    QPointer<QScrollArea> m_scroll;
    QList<QPointer<QWidget>> m_items;
};
