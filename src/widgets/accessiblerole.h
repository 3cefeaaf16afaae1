#pragma once

#include <QAccessible>

class QWidget;

// Gives a plain widget the role a screen reader knows it by, where Qt's own
// guess is wrong: a bar or panel Qt reads as a window's frame, a drawn
// message or a dialog's layer as a filler, a menu's entry as a push button.
// Its name, description, states and children stay those Qt reads from a
// plain widget; a button keeps its press action and its checked state. Set
// it in the widget's constructor, before it shows. Once one is set, a plain
// QFrame (a card, a bar) is read as a panel, a line as a separator.
void setAccessibleRole(QWidget *widget, QAccessible::Role role);
