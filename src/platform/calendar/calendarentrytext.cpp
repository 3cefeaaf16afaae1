#include "platform/calendar/calendarentrytext.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace {
struct Piece
{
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
        if (paragraph.isEmpty()) {
            pieces.append(Piece{});
            continue;
        }
        QTextLayout layout(paragraph, font, device);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(box.width());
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
        while (!line.isEmpty() && line.back().isSpace())
            line.chop(1);
        const bool cut = i == shown - 1 && shown < pieces.size();
        if (pieces.at(i).tooWide || cut)
            line = metrics.elidedText(line + kEllipsis, Qt::ElideRight, box.width());
        lines.append(EntryTextLine{line, QPointF(0, qreal(i) * spacing)});
    }
    return lines;
}

void drawEntryText(QPainter &painter, const QRectF &rect, const QString &text)
{
    const QList<EntryTextLine> lines = fitEntryText(text, painter.font(), rect.size(), painter.device());
    if (lines.isEmpty())
        return;
    const qreal ascent = QFontMetricsF(painter.font(), painter.device()).ascent();
    for (const EntryTextLine &line : lines)
        painter.drawText(rect.topLeft() + line.position + QPointF(0, ascent), line.text);
}
