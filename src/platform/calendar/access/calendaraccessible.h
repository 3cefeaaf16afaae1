#pragma once

class QAccessibleEvent;
class QAccessibleInterface;
class QObject;
class QString;

// Installs, once, the accessibility of the calendar view: the widget's
// children are its visible entries, day headers and cells, each named and
// pressed like a tap on it.
void installCalendarAccessibility();

// Hands the calendar's own events (its keyboard focus moving to an item) to
// the accessibility bus. QAccessible drops them while no screen reader
// listens; a test hears them through an announcer of its own (null: the bus).
void announceCalendarEvent(QAccessibleEvent *event);
void setCalendarAnnouncer(void (*announcer)(QAccessibleEvent *));
