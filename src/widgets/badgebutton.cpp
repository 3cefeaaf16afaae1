/*
 * Keeps a count and a dot flag; each change of either gives a new accessible description and a
 * repaint. The badge is drawn over the bar button's own painting, by a static painter that the
 * choice menu's badge label also uses.
 */
#include "widgets/badgebutton.h"

#include <QPainter>

BadgeButton::BadgeButton(QWidget *parent)
    : BarIconButton(parent)
{
}

void BadgeButton::setBadgeCount(int count)
{
    // An unchanged value leaves the description and the painting alone.
    if (m_count == count)
        return;
    m_count = count;
    setAccessibleDescription(badgeDescription(m_count, m_dot));
    update();
}

void BadgeButton::setBadgeDot(bool dot)
{
    if (m_dot == dot)
        return;
    m_dot = dot;
    setAccessibleDescription(badgeDescription(m_count, m_dot));
    update();
}

QString BadgeButton::badgeDescription(int count, bool dot)
{
    // 3 gives "3 nouveaux" and 1 gives "1 nouveau"; 0 or less says "nouveau" only with the dot,
    // and nothing without it.
    if (count > 1)
        return QStringLiteral("%1 nouveaux").arg(count);
    if (count == 1)
        return QStringLiteral("1 nouveau");
    return dot ? QStringLiteral("nouveau") : QString();
}

QFont BadgeButton::badgeFont(const QFont &base)
{
    QFont font = base;
    font.setPixelSize(11);
    font.setBold(true);
    return font;
}

void BadgeButton::paintBadge(QPainter &painter, const QPointF &topRight, int count)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xF4, 0x43, 0x36));
    // 0 or less draws a 9 px dot in the corner. Otherwise a pill 17 px high and at least 17 wide
    // is drawn: a 13 px "12" makes it 21 wide, with a radius of 8.5 rounding its ends.
    if (count <= 0) {
        painter.drawEllipse(QRectF(topRight.x() - 9, topRight.y(), 9, 9));
    } else {
        const QFont font = badgeFont(painter.font());
        painter.setFont(font);
        const QString text = QString::number(count);
        const qreal w = std::max<qreal>(17, QFontMetricsF(font).horizontalAdvance(text) + 8);
        const QRectF box(topRight.x() - w, topRight.y(), w, 17);
        painter.drawRoundedRect(box, 8.5, 8.5);
        painter.setPen(Qt::white);
        painter.drawText(box, Qt::AlignCenter, text);
    }
    painter.restore();
}

void BadgeButton::paintEvent(QPaintEvent *event)
{
    BarIconButton::paintEvent(event);
    if (!badgeShown())
        return;
    QPainter painter(this);
    // 2 px in from the top right. A dot takes priority over a count: passing 0 draws the dot.
    paintBadge(painter, QPointF(width() - 2, 2), m_dot ? 0 : m_count);
}
