/*
 * A 60×60 button that shows a picture cropped into a rounded tile, or a grey tile with a camera
 * icon when it is empty. setSource loads and keeps the pixmap only when the source changes, and
 * paintEvent draws from it. A focus ring marks the tile that has keyboard focus.
 */
#include "pages/appointment/picturetilebutton.h"

#include "util/frameicons.h"

#include <QPainter>
#include <QPainterPath>

PictureTileButton::PictureTileButton(const QString &accessibleName, QWidget *parent)
    : QAbstractButton(parent)
{
    setFixedSize(60, 60);
    setAccessibleName(accessibleName);
    setToolTip(accessibleName);
    setCursor(Qt::PointingHandCursor);
}

void PictureTileButton::setSource(const QString &source, const QString &emptySource)
{
    // The same source skips both the reload and the repaint.
    if (source == m_source)
        return;
    m_source = source;
    // Anything but a readable local file shows the empty slot.
    m_picture = source == emptySource ? QPixmap() : QPixmap(source);
    update();
}

void PictureTileButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath tile;
    tile.addRoundedRect(QRectF(rect()), 15, 15);
    // Clipping to the rounded path gives both the picture and the empty tile their corners of
    // radius 15.
    painter.setClipPath(tile);
    if (m_picture.isNull()) {
        painter.fillRect(rect(), QColor(0xEE, 0xEE, 0xEE));
        const QPixmap camera = frameIconPixmap(FrameIcon::CameraAdd, QColor(0x80, 0x00, 0x80), 32);
        painter.drawPixmap(QPoint((width() - 32) / 2, (height() - 32) / 2), camera);
    } else {
        // Cropped to fill: the shorter side spans the tile.
        const QSize scaled = m_picture.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
        const QRect target(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
        painter.drawPixmap(target, m_picture);
    }
    if (hasFocus()) {
        // Clipping is turned off so the focus ring is drawn whole. It is inset by 1 so the 2-pixel
        // pen stays inside the widget.
        painter.setClipping(false);
        painter.setPen(QPen(QColor(0x80, 0x00, 0x80), 2));
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 15, 15);
    }
}
