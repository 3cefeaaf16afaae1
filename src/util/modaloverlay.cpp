/*
 * A hidden child of a top-level window that, once opened, covers that window entirely, paints a
 * barrier colour, centres one content widget and keeps keyboard focus inside. An event filter on
 * the host keeps the overlay's size equal to the host's, and one on the content re-centres it when
 * its layout changes. Calls go setContent, then open. Closing through dismiss, closeThen or vanish
 * hides the overlay, drops the host filter and schedules its deletion, so it is not reused
 * afterwards. closeWith ties its end to another object's destruction.
 */
#include "util/modaloverlay.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

// The parent is whatever hostFor picks, and m_host is read back from it; when no host is found the
// overlay has no parent and never tracks a size.
ModalOverlay::ModalOverlay(QWidget *context, QColor barrier)
    : QWidget(hostFor(context))
    , m_host(parentWidget())
    , m_barrier(barrier)
{
    // Only the barrier colour is painted, so a fully transparent barrier leaves the window beneath
    // visible.
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    hide();
    if (m_host) {
        m_host->installEventFilter(this);
        setGeometry(m_host->rect());
    }
}

// Preference order: the context's own window, then the active window, then the first visible
// top-level that is not a QMenu; nullptr when there is none.
QWidget *ModalOverlay::hostFor(QWidget *context)
{
    if (context)
        return context->window();
    if (QWidget *active = QApplication::activeWindow())
        return active;
    const auto tops = QApplication::topLevelWidgets();
    for (QWidget *w : tops) {
        if (w->isVisible() && !w->inherits("QMenu"))
            return w;
    }
    return nullptr;
}

void ModalOverlay::setContent(QWidget *content)
{
    m_content = content;
    // The content is reparented into the overlay and must not be null; the filter catches its
    // LayoutRequest events.
    content->setParent(this);
    content->installEventFilter(this);
    placeContent();
}

void ModalOverlay::open()
{
    // Sized and placed again right before showing; focus then goes to the overlay so that Escape
    // reaches keyPressEvent.
    if (m_host)
        setGeometry(m_host->rect());
    m_open = true;
    placeContent();
    show();
    raise();
    setFocus(Qt::PopupFocusReason);
}

void ModalOverlay::dismiss()
{
    closeThen({});
}

void ModalOverlay::closeThen(const std::function<void()> &then)
{
    // Only the first close counts: later calls neither emit closed again nor run their callback.
    if (!m_open)
        return;
    m_open = false;
    hide();
    if (m_host)
        m_host->removeEventFilter(this);
    emit closed();
    deleteLater();
    // deleteLater only defers deletion to the event loop, so the callback still runs while the
    // overlay exists.
    if (then)
        then();
}

void ModalOverlay::closeWith(QObject *owner)
{
    if (owner)
        connect(owner, &QObject::destroyed, this, &ModalOverlay::vanish);
}

// Runs when the owner given to closeWith is destroyed. It does the same teardown as closeThen, but
// emits no closed and does not check m_open.
void ModalOverlay::vanish()
{
    m_open = false;
    hide();
    if (m_host)
        m_host->removeEventFilter(this);
    deleteLater();
}

void ModalOverlay::mousePressEvent(QMouseEvent *event)
{
    // A click outside the content, or anywhere when there is no content, dismisses. Accepting the
    // event stops the press from reaching the host beneath.
    if (m_dismissible && (!m_content || !m_content->geometry().contains(event->position().toPoint())))
        dismiss();
    event->accept();
}

void ModalOverlay::keyPressEvent(QKeyEvent *event)
{
    // Escape is consumed even when the overlay is not dismissible, so it never reaches the host.
    if (event->key() == Qt::Key_Escape) {
        if (m_dismissible)
            dismiss();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ModalOverlay::paintEvent(QPaintEvent *)
{
    if (m_barrier.alpha() == 0)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), m_barrier);
}

void ModalOverlay::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeContent();
}

bool ModalOverlay::eventFilter(QObject *watched, QEvent *event)
{
    // Host resizes keep the overlay covering the host. A content LayoutRequest re-places the
    // content through a queued call, which runs after the content handles that event, so its size
    // hint is current. The event itself is never swallowed.
    if (watched == m_host && event->type() == QEvent::Resize)
        setGeometry(m_host->rect());
    // Content that grew (an error line shown) gets its new size.
    else if (watched == m_content && event->type() == QEvent::LayoutRequest)
        QMetaObject::invokeMethod(this, &ModalOverlay::placeContent, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

void ModalOverlay::placeContent()
{
    if (!m_content)
        return;
    // The content is capped at the overlay minus 24 pixels a side, but never below its minimum
    // hint unless that exceeds the overlay. For an overlay of 400x300, a hint of 500x200 and a
    // minimum of 300x100, the size is 352x200, placed at (24, 50).
    const QSize hint = m_content->sizeHint().boundedTo(size() - QSize(48, 48));
    const QSize wanted = hint.expandedTo(m_content->minimumSizeHint().boundedTo(size()));
    m_content->resize(wanted);
    m_content->move((width() - wanted.width()) / 2, (height() - wanted.height()) / 2);
}

// Tab and Backtab cycle only among the overlay's own visible, enabled, tab-focusable descendants,
// wrapping at either end. Returning true always keeps focus from leaving the overlay.
bool ModalOverlay::focusNextPrevChild(bool next)
{
    QList<QWidget *> chain;
    const auto children = findChildren<QWidget *>();
    for (QWidget *w : children) {
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            chain.append(w);
    }
    // findChildren gives creation order; the focus chain is the tab order.
    QList<QWidget *> ordered;
    for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (chain.contains(w))
            ordered.append(w);
    }
    if (ordered.isEmpty())
        return true;
    const int at = int(ordered.indexOf(QApplication::focusWidget()));
    const int count = int(ordered.size());
    // With three entries and focus on the last, next gives (2 + 1) % 3 = 0, and back from the
    // first gives (0 + 2) % 3 = 2. When focus is on none of them, next starts at the first and
    // back at the last.
    const int to = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    ordered.at(to)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}
