#pragma once

#include <QFont>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;
class QPaintDevice;

// One line of an entry's text and where its top left stands in the box.
struct EntryTextLine
{
    QString text;
    QPointF position;

    bool operator==(const EntryTextLine &) const = default;
};

// The lines of an entry's text that fit its box whole, wrapped at word
// boundaries: a line is never cut through its height. A line wider than the
// box (a phone number in a narrow entry), and the last line shown when more
// text follows, end with "…". `device` gives the metrics, the screen's
// without one.
QList<EntryTextLine> fitEntryText(const QString &text, const QFont &font, const QSizeF &box,
                                  QPaintDevice *device = nullptr);

// What an entry shows: the lines of its text that fit, in its font; or,
// when not even the first word of the text fits the width (an entry a few
// pixels wide would show "…" alone), `narrowText` (its start time,
// "08:30"), in the font made smaller until it fits. No `narrowText`: the
// text's lines all the same.
struct EntryTextShown
{
    QList<EntryTextLine> lines;
    QFont font;
};
EntryTextShown entryTextShown(const QString &text, const QString &narrowText, const QFont &font, const QSizeF &box,
                              QPaintDevice *device = nullptr);

// Draws what entryTextShown gives in `rect`, in the painter's font and pen.
void drawEntryText(QPainter &painter, const QRectF &rect, const QString &text, const QString &narrowText = {});
