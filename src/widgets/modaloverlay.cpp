#include "widgets/modaloverlay.h"

#include "widgets/accessiblerole.h"
#include "widgets/keyboardfocus.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

ModalOverlay::ModalOverlay(QWidget *context, QColor barrier)
    : QWidget(hostFor(context))
    , m_host(parentWidget())
    , m_context(context)
    , m_barrier(barrier)
{
    setAttribute(Qt::WA_NoSystemBackground);
    // Never by a press: one on a field's arrow, which takes no focus itself,
    // would hand the focus to this nameless layer, where a menu opened by
    // that arrow gives it back. The layer takes it only as it opens with no
    // control to take it.
    setFocusPolicy(Qt::TabFocus);
    hide();
    if (m_host) {
        m_host->installEventFilter(this);
        setGeometry(m_host->rect());
    }
}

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
    content->setParent(this);
    content->installEventFilter(this);
    placeContent();
}

void ModalOverlay::open()
{
    if (m_host)
        setGeometry(m_host->rect());
    if (!m_open)
        m_focusReturn.remember();
    m_open = true;
    placeContent();
    show();
    raise();
    // Straight to the control it opens on: one focus event, not the layer's first.
    // Without one, its first control: the layer itself has no name a screen
    // reader could say.
    if (m_openFocus && isAncestorOf(m_openFocus))
        m_openFocus->setFocus(Qt::PopupFocusReason);
    else if (!m_content || !focusFirstField(m_content, Qt::PopupFocusReason))
        setFocus(Qt::PopupFocusReason);
}

void ModalOverlay::setAnnounced(bool announced)
{
    // The bridge reads an alert out as it shows; it passes no alert event on.
    if (announced)
        setAccessibleRole(this, QAccessible::AlertMessage);
}

void ModalOverlay::dismiss()
{
    closeThen({});
}

void ModalOverlay::closeThen(const std::function<void()> &then)
{
    if (!m_open)
        return;
    m_open = false;
    hide();
    if (m_host)
        m_host->removeEventFilter(this);
    m_focusReturn.restore();
    emit closed();
    deleteLater();
    if (then)
        then();
}

void ModalOverlay::closeWith(QObject *owner)
{
    if (owner)
        connect(owner, &QObject::destroyed, this, &ModalOverlay::vanish);
}

void ModalOverlay::vanish()
{
    m_open = false;
    hide();
    m_focusReturn.restore();
    if (m_host)
        m_host->removeEventFilter(this);
    deleteLater();
}

void ModalOverlay::mousePressEvent(QMouseEvent *event)
{
    if (m_dismissible && (!m_content || !m_content->geometry().contains(event->position().toPoint())))
        dismiss();
    event->accept();
}

void ModalOverlay::keyPressEvent(QKeyEvent *event)
{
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
    const QSize hint = m_content->sizeHint().boundedTo(size() - QSize(48, 48));
    const QSize wanted = hint.expandedTo(m_content->minimumSizeHint().boundedTo(size()));
    m_content->resize(wanted);
    m_content->move((width() - wanted.width()) / 2, (height() - wanted.height()) / 2);
}

bool ModalOverlay::focusNextPrevChild(bool next)
{
    return cycleFocusWithin(this, next);
}
