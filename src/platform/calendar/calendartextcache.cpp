#include "platform/calendar/calendartextcache.h"

#include "platform/calendar/calendarentrytext.h"

#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace {
// A few weeks of visible entries; past it the images are dropped and the
// next paints draw what they show again.
constexpr qsizetype kBudgetBytes = 8 * 1024 * 1024;
} // namespace

void CalendarTextCache::clear()
{
    m_drawn.clear();
    m_bytes = 0;
}

void CalendarTextCache::draw(QPainter &painter, const QRectF &rect, const QString &text, const void *owner)
{
    const QTransform transform = painter.deviceTransform();
    // Scaled or rotated, or on a high-density device: drawn as it stands.
    if (transform.type() > QTransform::TxTranslate || !painter.device()
        || painter.device()->devicePixelRatio() != 1.0) {
        drawEntryText(painter, rect, text);
        return;
    }
    const QRectF device = rect.translated(transform.dx(), transform.dy());
    const QPointF whole(std::floor(device.left()), std::floor(device.top()));
    const QPointF fraction = device.topLeft() - whole;
    const QColor color = painter.pen().color();

    Drawn &drawn = m_drawn[owner];
    if (drawn.image.isNull() || drawn.text != text || drawn.size != rect.size() || drawn.fraction != fraction
        || drawn.color != color || drawn.font != painter.font()) {
        m_bytes -= drawn.image.sizeInBytes();
        const QSize extent(int(std::ceil(fraction.x() + rect.width())), int(std::ceil(fraction.y() + rect.height())));
        drawn = Drawn{text, rect.size(), fraction, painter.font(), color,
                      QImage(extent, QImage::Format_ARGB32_Premultiplied), QPoint()};
        drawn.image.fill(Qt::transparent);
        QPainter onImage(&drawn.image);
        onImage.setFont(drawn.font);
        onImage.setPen(painter.pen());
        drawEntryText(onImage, QRectF(fraction, rect.size()), text);
        onImage.end();
        m_bytes += drawn.image.sizeInBytes();
    }
    const QImage image = drawn.image;
    painter.drawImage(whole - QPointF(transform.dx(), transform.dy()), image);
    if (m_bytes > kBudgetBytes)
        clear();
}
