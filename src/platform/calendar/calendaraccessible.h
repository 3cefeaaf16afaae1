#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// Installs, once, the accessibility of the calendar view: the widget's
// children are its visible entries, day headers and cells, each named and
// pressed like a tap on it.
void installCalendarAccessibility();
