#include "app/windowplacement.h"

QRect openingWindowGeometry(const QRect &available, const std::optional<QSize> &lastSize,
                            const QSize &defaultSize, const QSize &minimum)
{
    const QSize room = available.size();
    QSize size = defaultSize.boundedTo(room);
    if (lastSize && lastSize->isValid() && lastSize->width() <= room.width() && lastSize->height() <= room.height())
        size = *lastSize;
    size = size.expandedTo(minimum);
    QRect geometry(QPoint(0, 0), size);
    geometry.moveCenter(available.center());
    // Too large for the area: the title bar and the left edge stay on it.
    if (geometry.left() < available.left())
        geometry.moveLeft(available.left());
    if (geometry.top() < available.top())
        geometry.moveTop(available.top());
    return geometry;
}
