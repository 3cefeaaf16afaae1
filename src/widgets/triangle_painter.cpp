/*
 * Draws the popup's arrow as a filled, antialiased triangle with no outline, pointing down or up
 * in one colour. paint draws the polygon from triangle between save and restore, so the caller's
 * painter state comes back unchanged.
 */
#include "widgets/triangle_painter.h"

#include <QPainter>
#include <QPen>

TrianglePainter::TrianglePainter(bool isDown, const QColor &color)
    : m_isDown(isDown)
    , m_color(color)
{
}

QPolygonF TrianglePainter::triangle(const QSizeF &box) const
{
    const double w = box.width();
    const double h = box.height();
    // Down: for a 12×6 box the points are (0,-1), (12,-1), (6,6). Up: the base lies at y = h + 1.
    if (m_isDown)
        return QPolygonF({QPointF(0, -1), QPointF(w, -1), QPointF(w / 2, h)});
    return QPolygonF({QPointF(w / 2, 0), QPointF(0, h + 1), QPointF(w, h + 1)});
}

void TrianglePainter::paint(QPainter &painter, const QSizeF &box) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_color);
    painter.drawPolygon(triangle(box));
    painter.restore();
}
