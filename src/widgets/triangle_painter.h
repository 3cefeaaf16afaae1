#pragma once

#include <QColor>
#include <QPolygonF>
#include <QSizeF>

class QPainter;

// The popup menu's arrow. Its base reaches one pixel into the grid so that no
// seam shows between them.
class TrianglePainter
{
public:
    TrianglePainter(bool isDown, const QColor &color);

    QPolygonF triangle(const QSizeF &box) const;
    // Paints into a box of `box` size whose top-left is the painter's origin.
    void paint(QPainter &painter, const QSizeF &box) const;

    bool isDown() const { return m_isDown; }
    QColor color() const { return m_color; }

private:
    bool m_isDown;
    QColor m_color;
};
