#pragma once

#include "widgets/keyboardfocus.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>

// A layer over the whole window of a page, in which dialogs and menus are
// shown. A press on the barrier outside the content, or Escape, closes it
// without running any action, as a tap outside a dialog does on a phone.
// The layer deletes itself once closed.
class ModalOverlay : public QWidget
{
    Q_OBJECT
public:
    explicit ModalOverlay(QWidget *context, QColor barrier = QColor(0, 0, 0, 0x8A));

    // The window that holds the layers of `context`: its top-level window, or
    // the active window when no context is given.
    static QWidget *hostFor(QWidget *context);

    // Centred in the layer unless a subclass places it itself.
    void setContent(QWidget *content);
    QWidget *content() const { return m_content; }

    void open();
    bool isOpen() const { return m_open; }
    // The control of the content that has the focus as the layer opens;
    // without one, the layer itself.
    void setOpenFocus(QWidget *control) { m_openFocus = control; }

    // Announced to screen readers as an alert when it opens, by its
    // accessible name and description. Set before it opens.
    void setAnnounced(bool announced);

    // Closes without action.
    void dismiss();
    // When false, a press outside the content and Escape leave the layer
    // open: only its own buttons close it.
    void setDismissible(bool dismissible) { m_dismissible = dismissible; }
    // Closes, then runs `then` once the layer is gone from the screen.
    void closeThen(const std::function<void()> &then);

    // The control or page the layer was opened for, while it exists.
    QWidget *context() const { return m_context; }
    // Leaves the screen and is deleted, without closed() or any action: what
    // it served is gone (its page closed).
    void vanish();

    // The layer goes with `owner` (the control or page it serves, whose
    // callbacks it holds): when the owner is destroyed the layer leaves the
    // screen and is deleted, without closed() or any action.
    void closeWith(QObject *owner);

signals:
    // Emitted once, whichever way the user closed the layer, before any
    // chosen action runs.
    void closed();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Tab stays inside the layer: nothing beneath takes keys while it is open.
    bool focusNextPrevChild(bool next) override;

    // Places the content; the default centres it.
    virtual void placeContent();

private:
    QPointer<QWidget> m_host;
    // What had the focus before the layer opened gets it back once closed.
    FocusReturn m_focusReturn;
    QPointer<QWidget> m_context;
    QWidget *m_content = nullptr;
    QPointer<QWidget> m_openFocus;
    QColor m_barrier;
    bool m_open = false;
    bool m_dismissible = true;
};
