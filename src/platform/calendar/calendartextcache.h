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
// (a loaded year, a veil going, a scroll). Kept by what is drawn (text,
// box, font, colour), not by entry: a load that brings the same
// appointments back as new entries (a week reloaded) lays out nothing
// again, and entries drawn alike share one image.
class CalendarTextCache
{
public:
    // Draws as drawEntryText(painter, rect, text, narrowText) would: the
    // lines that fit whole, in the painter's font and pen.
    void draw(QPainter &painter, const QRectF &rect, const QString &text, const QString &narrowText = {});
    void clear();
    // Images held.
    qsizetype size() const { return m_drawn.size(); }

    struct Look
    {
        QString text;
        QString narrowText;
        QSizeF size;
        QPointF fraction; // of the box's device position: glyphs sit on it
        QFont font;
        QRgb color = 0;

        bool operator==(const Look &) const = default;
    };

private:
    struct Drawn
    {
        QImage image;
    };
    QHash<Look, Drawn> m_drawn;
    qsizetype m_bytes = 0;
};

size_t qHash(const CalendarTextCache::Look &look, size_t seed = 0);
