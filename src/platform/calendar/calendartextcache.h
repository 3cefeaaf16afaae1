#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QSizeF>
#include <QString>

class QPainter;
class QRectF;

// The wrapped text of calendar entries, laid out and drawn once into an
// image that later paints copy: laying out text is most of a calendar's
// repaint, and a repaint mostly draws the entries of the last one again
// (a loaded year, a veil going, a scroll). Kept per owner (the entry); an
// owner whose text, box, font or colour changed is drawn again.
class CalendarTextCache
{
public:
    // Draws as drawEntryText(painter, rect, text) would: the lines that fit
    // whole, in the painter's font and pen.
    void draw(QPainter &painter, const QRectF &rect, const QString &text, const void *owner);
    void clear();
    qsizetype size() const { return m_drawn.size(); }

private:
    struct Drawn
    {
        QString text;
        QSizeF size;
        QPointF fraction; // of the box's device position: glyphs sit on it
        QFont font;
        QColor color;
        QImage image;
        QPoint offset; // from the box's whole device position
    };
    QHash<const void *, Drawn> m_drawn;
    qsizetype m_bytes = 0;
};
