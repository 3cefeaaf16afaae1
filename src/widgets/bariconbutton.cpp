/*
 * Paints two flat tool buttons by hand. The bar's button draws its own translucent white disc, its
 * icon and its ring. The one for a light ground keeps the style's painting and adds a coloured
 * ring with the focus.
 */
#include "widgets/bariconbutton.h"

#include "widgets/theme.h"

#include <QPainter>

BarIconButton::BarIconButton(QWidget *parent)
    : QToolButton(parent)
{
    // Repaints as the pointer comes and goes.
    setAutoRaise(true);
}

void BarIconButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool enabled = isEnabled();
    // The disc's white alpha out of 255: 60 pressed, 30 under the pointer or with the focus, none
    // when disabled or idle.
    const int alpha = !enabled ? 0 : isDown() ? 60 : underMouse() || hasFocus() ? 30 : 0;
    if (alpha > 0) {
        const qreal radius = std::min(width(), height()) / 2.0;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, alpha));
        p.drawRoundedRect(QRectF(rect()), radius, radius);
    }
    // The icon is painted at its set size, centred, not stretched to the button.
    QRect iconRect(QPoint(0, 0), iconSize());
    iconRect.moveCenter(rect().center());
    // Active mode comes from the pointer only, never from the focus alone.
    const QIcon::Mode mode = !enabled ? QIcon::Disabled : underMouse() ? QIcon::Active : QIcon::Normal;
    icon().paint(&p, iconRect, Qt::AlignCenter, mode);
    // The disc alone is too faint to find the keyboard by.
    if (hasFocus())
        Theme::paintFocusRing(p, QRectF(rect()), true, std::min(width(), height()) / 2.0);
}

RingedToolButton::RingedToolButton(QWidget *parent)
    : QToolButton(parent)
{
}

void RingedToolButton::paintEvent(QPaintEvent *event)
{
    QToolButton::paintEvent(event);
    if (hasFocus()) {
        QPainter p(this);
        Theme::paintFocusRing(p, QRectF(rect()), false, 6);
    }
}
