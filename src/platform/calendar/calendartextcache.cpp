/*
 * Caches rendered entry text as transparent images keyed by text, box, sub-pixel offset, font and
 * colour, then copies them on later paints; the byte total grows per new image and everything is
 * dropped once it passes the budget.
 */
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

size_t qHash(const CalendarTextCache::Look &look, size_t seed)
{
    return qHashMulti(seed, look.text, look.narrowText, look.size.width(), look.size.height(), look.fraction.x(),
                      look.fraction.y(), look.font, look.color);
}

void CalendarTextCache::clear()
{
    m_drawn.clear();
    m_bytes = 0;
}

void CalendarTextCache::draw(QPainter &painter, const QRectF &rect, const QString &text, const QString &narrowText)
{
    // Only pure translation at a device pixel ratio of 1 lets an image copy match direct drawing,
    // so other cases bypass the cache.
    const QTransform transform = painter.deviceTransform();
    // Scaled or rotated, or on a high-density device: drawn as it stands.
    if (transform.type() > QTransform::TxTranslate || !painter.device()
        || painter.device()->devicePixelRatio() != 1.0) {
        drawEntryText(painter, rect, text, narrowText);
        return;
    }
    // Example: box x 10.4 under translation 5 lies at device 15.4, so whole is 15 and fraction
    // 0.4; text is drawn 0.4 into the image, whose origin lands on device pixel 15.
    const QRectF device = rect.translated(transform.dx(), transform.dy());
    const QPointF whole(std::floor(device.left()), std::floor(device.top()));
    const QPointF fraction = device.topLeft() - whole;

    Look look{text, narrowText, rect.size(), fraction, painter.font(), painter.pen().color().rgba()};
    auto it = m_drawn.find(look);
    if (it == m_drawn.end()) {
        const QSize extent(int(std::ceil(fraction.x() + rect.width())), int(std::ceil(fraction.y() + rect.height())));
        QImage image(extent, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter onImage(&image);
        onImage.setFont(look.font);
        onImage.setPen(painter.pen());
        drawEntryText(onImage, QRectF(fraction, rect.size()), text, narrowText);
        onImage.end();
        m_bytes += image.sizeInBytes();
        it = m_drawn.insert(std::move(look), Drawn{image});
    }
    const QImage image = it->image;
    painter.drawImage(whole - QPointF(transform.dx(), transform.dy()), image);
    // Cleared after the copy, so this paint still uses its image.
    if (m_bytes > kBudgetBytes)
        clear();
}
