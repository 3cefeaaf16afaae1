#pragma once

#include <QAccessible>
#include <QList>
#include <QPointer>
#include <QString>

// What a screen reader would be told: every accessibility event the program
// sends, as a bridge of the tests' own receives it. Qt hands its events to
// the bridges it loads whether or not a reader runs, so this works
// offscreen; what Qt sends only to a running reader (it asks
// QAccessible::isActive()) is not heard here.
struct HeardEvent
{
    QAccessible::Event type;
    QPointer<QObject> object;
    int child = -1;
    // Read as the event was sent.
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
};

namespace HeardEvents {
void clear();
QList<HeardEvent> all();
// The events of one type, in order.
QList<HeardEvent> of(QAccessible::Event type);
// The names of the focus events, in order.
QStringList focusNames();
// The names of the objects of `role` that showed, in order: what a screen
// reader reads out as a notification or an alert appears.
QStringList shownNames(QAccessible::Role role);
} // namespace HeardEvents
