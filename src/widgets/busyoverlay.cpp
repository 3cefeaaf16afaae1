#include "widgets/busyoverlay.h"

#include "widgets/keyboardfocus.h"
#include "widgets/theme.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <utility>

namespace {
constexpr int kSide = 36;
constexpr int kPenWidth = 4;
} // namespace

BusyOverlay::BusyOverlay(QWidget *page)
    : QWidget(page)
{
    setObjectName(QStringLiteral("busyOverlay"));
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    // It holds the keys while a page loads: a reader says so rather than
    // nothing at each reload.
    setAccessibleName(QStringLiteral("Chargement en cours"));
    hide();
    m_spin.setInterval(40);
    connect(&m_spin, &QTimer::timeout, this, [this] {
        m_angle = (m_angle + 12) % 360;
        // The circle alone: the veil is even, and a whole repaint would
        // redraw everything beneath it 25 times a second.
        update(indicatorRect().toAlignedRect().adjusted(-kPenWidth, -kPenWidth, kPenWidth, kPenWidth));
    });
    if (page) {
        page->installEventFilter(this);
        setGeometry(page->rect());
    }
}

void BusyOverlay::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    QWidget *page = pageOf(this);
    if (busy) {
        if (parentWidget())
            setGeometry(parentWidget()->rect());
        show();
        raise();
        // Only a focus inside its own page is held: a page starts its load
        // before it shows, while the keyboard is still on the page beneath,
        // and taking it there would move it on a page about to be hidden.
        QWidget *focused = QApplication::focusWidget();
        if (m_takesFocus && focused && page && (focused == page || page->isAncestorOf(focused))) {
            m_focusBefore = focused;
            setFocus(Qt::OtherFocusReason);
        }
    } else {
        const bool held = window()->focusWidget() == this;
        hide();
        const QPointer<QWidget> before = std::exchange(m_focusBefore, nullptr);
        // Moved meanwhile (the page chose where the keyboard goes, a dialog
        // opened): it stays where it went.
        if (!held || !page)
            return;
        // The page itself had it only for want of a control, and a screen
        // reader has no name for it: its first field takes it then.
        if (before && before != page && page->isAncestorOf(before) && before->isVisible() && before->isEnabled())
            before->setFocus(Qt::OtherFocusReason);
        else if (!focusFirstField(page))
            page->setFocus(Qt::OtherFocusReason);
    }
}

void BusyOverlay::setTakesFocus(bool takesFocus)
{
    m_takesFocus = takesFocus;
    setFocusPolicy(takesFocus ? Qt::StrongFocus : Qt::NoFocus);
}

void BusyOverlay::setIndicatorColor(const QColor &color)
{
    m_indicator = color;
    update();
}

void BusyOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), m_veil);
    QPen pen(m_indicator.isValid() ? m_indicator : Theme::accent(), kPenWidth);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.drawArc(indicatorRect(), -m_angle * 16, 270 * 16);
}

QRectF BusyOverlay::indicatorRect() const
{
    return QRectF(width() / 2.0 - kSide / 2.0 + m_offset.x(), height() / 2.0 - kSide / 2.0 + m_offset.y(), kSide,
                  kSide);
}

// The circle turns only while someone can see it (the welcome page stays
// busy under the main screen on Windows).
void BusyOverlay::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_spin.start();
}

void BusyOverlay::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_spin.stop();
}

bool BusyOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void BusyOverlay::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void BusyOverlay::keyPressEvent(QKeyEvent *event)
{
    event->accept();
}
