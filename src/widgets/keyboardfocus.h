#pragma once

#include <QPointer>
#include <QWidget>

// Where the keyboard focus goes as layers and pages come and go.

// The first control of `root`'s Tab order that a person would type in (a
// text, a number, a choice), else its first Tab stop; null when none shows.
QWidget *firstField(QWidget *root);
// Puts the focus on firstField(root); false when there is none.
bool focusFirstField(QWidget *root, Qt::FocusReason reason = Qt::OtherFocusReason);

// A page of the window (the pages mark themselves): what the keyboard may
// go back to when something of the page is done is inside it.
void markAsPage(QWidget *page);
// The marked page holding `widget`, else its window.
QWidget *pageOf(QWidget *widget);

// A refused save: the highest field under `root` that shows a message is
// scrolled into view and takes the focus, so that its message is seen and
// read; false when none shows one.
bool focusFirstFieldInError(QWidget *root);

// The widget that had the focus when something opened over it, given the
// focus back when that closes, if it still shows.
class FocusReturn
{
public:
    // Takes the application's focus widget now.
    void remember();
    void remember(QWidget *widget) { m_widget = widget; }
    QWidget *widget() const { return m_widget; }
    // False when it is gone or hidden: the caller picks another.
    bool restore(Qt::FocusReason reason = Qt::OtherFocusReason);

private:
    QPointer<QWidget> m_widget;
};

// Tab and Shift+Tab cycle through the visible Tab stops under `root` alone,
// in the Tab order: the layer a person sees keeps the keyboard.
bool cycleFocusWithin(QWidget *root, bool next);

// Return and Enter press the focused button as Space does (dialogs' own
// default buttons excepted). Installed once for the application.
void installReturnPressesButtons();
