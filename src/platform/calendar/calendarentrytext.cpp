/*
 * Fits an entry's text into its box. `fitEntryText` wraps each paragraph with QTextLayout, keeps
 * as many whole lines as the height holds, and elides lines that are too wide or cut off.
 * `entryTextShown` picks between that result and `narrowText` in a shrinking font. `drawEntryText`
 * paints that choice from baselines.
 */
#include "platform/calendar/calendarentrytext.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace {
struct Piece
{
    // Set when a single wrapped line is still wider than the box, as with one unbreakable word.
    QString text;
    bool tooWide = false;
};

const QChar kEllipsis(0x2026);
} // namespace

QList<EntryTextLine> fitEntryText(const QString &text, const QFont &font, const QSizeF &box, QPaintDevice *device)
{
    QList<EntryTextLine> lines;
    const QFontMetricsF metrics = device ? QFontMetricsF(font, device) : QFontMetricsF(font);
    const qreal spacing = metrics.lineSpacing();
    // Line capacity follows from this height and the spacing. A 50-pixel box, height 16 and
    // spacing 18 give 1 + floor(34 / 18) = 2 lines.
    const qreal height = metrics.height();
    if (text.isEmpty() || box.width() <= 0 || box.height() < height)
        return lines;
    // Lines whose glyphs end inside the box; a hair of rounding is no cut.
    const qsizetype capacity = 1 + qsizetype(std::floor((box.height() - height) / spacing + 1e-6));

    QList<Piece> pieces;
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (const QString &paragraph : paragraphs) {
        // An empty paragraph still takes a line, so blank lines between paragraphs are kept.
        if (paragraph.isEmpty()) {
            pieces.append(Piece{});
            continue;
        }
        QTextLayout layout(paragraph, font, device);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(box.width());
            // The 0.01 tolerance keeps rounding in the natural width from marking a line too wide.
            pieces.append(Piece{paragraph.mid(line.textStart(), line.textLength()),
                           line.naturalTextWidth() > box.width() + 0.01});
        }
        layout.endLayout();
    }
    // Blank lines at the end are no text left out.
    while (!pieces.isEmpty() && pieces.constLast().text.trimmed().isEmpty())
        pieces.removeLast();

    const qsizetype shown = qMin(pieces.size(), capacity);
    for (qsizetype i = 0; i < shown; ++i) {
        QString line = pieces.at(i).text;
        // Word wrap leaves the breaking space at a line's end; it is dropped before eliding.
        while (!line.isEmpty() && line.back().isSpace())
            line.chop(1);
        const bool cut = i == shown - 1 && shown < pieces.size();
        if (pieces.at(i).tooWide || cut)
            line = metrics.elidedText(line + kEllipsis, Qt::ElideRight, box.width());
        lines.append(EntryTextLine{line, QPointF(0, qreal(i) * spacing)});
    }
    return lines;
}

namespace {
// The smallest size a start time is drawn in, in pixels: smaller is no
// longer read.
constexpr int kNarrowMinimumPixels = 6;

bool firstWordFits(const QString &text, const QFontMetricsF &metrics, qreal width)
{
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    while (end < trimmed.size() && !trimmed.at(end).isSpace())
        ++end;
    // Text with no word, empty or all spaces, counts as fitting.
    return end == 0 || metrics.horizontalAdvance(trimmed.left(end)) <= width + 0.01;
}
} // namespace

EntryTextShown entryTextShown(const QString &text, const QString &narrowText, const QFont &font, const QSizeF &box,
                              QPaintDevice *device)
{
    const auto metricsOf = [device](const QFont &f) { return device ? QFontMetricsF(f, device) : QFontMetricsF(f); };
    if (narrowText.isEmpty() || box.width() <= 0 || firstWordFits(text, metricsOf(font), box.width()))
        return {fitEntryText(text, font, box, device), font};
    QFont small = font;
    // The font shrinks one pixel at a time from its actual pixel size. It stops once `narrowText`
    // fits or at `kNarrowMinimumPixels`.
    int pixels = QFontInfo(font).pixelSize();
    while (pixels > kNarrowMinimumPixels && metricsOf(small).horizontalAdvance(narrowText) > box.width() + 0.01)
        small.setPixelSize(--pixels);
    const QFontMetricsF metrics = metricsOf(small);
    // When even the smallest size is too wide, or one line is too tall, nothing is shown. The
    // smaller font is still returned.
    if (metrics.horizontalAdvance(narrowText) > box.width() + 0.01 || metrics.height() > box.height())
        return {{}, small};
    return {{EntryTextLine{narrowText, QPointF(0, 0)}}, small};
}

void drawEntryText(QPainter &painter, const QRectF &rect, const QString &text, const QString &narrowText)
{
    const EntryTextShown shown = entryTextShown(text, narrowText, painter.font(), rect.size(), painter.device());
    if (shown.lines.isEmpty())
        return;
    // The painter is saved and restored only when `entryTextShown` changed the font.
    const bool smaller = shown.font != painter.font();
    if (smaller) {
        painter.save();
        painter.setFont(shown.font);
    }
    // Line positions are top lefts, while `drawText` takes a baseline, so the ascent is added.
    const qreal ascent = QFontMetricsF(shown.font, painter.device()).ascent();
    for (const EntryTextLine &line : shown.lines)
        painter.drawText(rect.topLeft() + line.position + QPointF(0, ascent), line.text);
    if (smaller)
        painter.restore();
}
