#include "pages/common/picturetilebutton.h"

#include "widgets/frameicons.h"

#include <QHash>
#include <QMovie>
#include <QPainter>
#include <QPainterPath>

static void loadProgramImages()
{
    // The images are a resource of the widgets' static library.
    Q_INIT_RESOURCE(brindel);
}

namespace {
bool isProgramImage(const QString &source)
{
    return source.startsWith(QLatin1String("assets/images/"));
}
} // namespace

PictureTileButton::PictureTileButton(const QString &accessibleName, QWidget *parent)
    : QAbstractButton(parent)
{
    static const bool loaded = (loadProgramImages(), true);
    Q_UNUSED(loaded);
    setFixedSize(60, 60);
    setAccessibleName(accessibleName);
    setToolTip(accessibleName);
    setCursor(Qt::PointingHandCursor);
}

void PictureTileButton::setSource(const QString &source, const QString &emptySource)
{
    if (source == m_source)
        return;
    m_source = source;
    delete m_movie;
    m_movie = nullptr;
    m_picture = QPixmap();
    const QString file = isProgramImage(source) ? QStringLiteral(":/") + source : source;
    if (source.endsWith(QLatin1String(".gif")) && isProgramImage(source)) {
        m_movie = new QMovie(file, QByteArray(), this);
        connect(m_movie, &QMovie::frameChanged, this, [this] { update(); });
        m_movie->start();
    } else if (source != emptySource) {
        // A file that cannot be read shows the empty slot.
        m_picture = QPixmap(file);
    }
    update();
}

namespace {
// The rounded tile and what it shows: the picture, or the camera of an
// empty slot.
void paintTile(QPainter &painter, const QSize &size, const QPixmap &shown)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath tile;
    tile.addRoundedRect(QRectF(QPointF(), QSizeF(size)), 15, 15);
    painter.setClipPath(tile);
    if (shown.isNull()) {
        // Scaled once: every empty tile of every page paints the same camera.
        static const QPixmap camera = [] {
            const QPixmap cameraAdd(QStringLiteral(":/assets/images/cameraAdd.png"));
            return cameraAdd.isNull() ? frameIconPixmap(FrameIcon::CameraAdd, QColor(0x80, 0x00, 0x80), 32)
                                      : cameraAdd.scaled(40, 40, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }();
        painter.fillRect(QRect(QPoint(), size), QColor(0xEE, 0xEE, 0xEE));
        painter.drawPixmap(QPoint((size.width() - camera.width()) / 2, (size.height() - camera.height()) / 2),
                           camera);
    } else {
        // Cropped to fill: the shorter side spans the tile.
        const QSize scaled = shown.size().scaled(size, Qt::KeepAspectRatioByExpanding);
        const QRect target(QPoint((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2),
                           scaled);
        painter.drawPixmap(target, shown);
    }
}

// An empty slot, drawn once for all: clipping to the rounded corners costs
// more than the rest of the tile.
QPixmap emptyTile(const QSize &size, qreal ratio)
{
    static QHash<QPair<QSize, int>, QPixmap> drawn;
    const QPair<QSize, int> key(size, qRound(ratio * 100));
    if (const auto found = drawn.constFind(key); found != drawn.cend())
        return *found;
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintTile(painter, size, QPixmap());
    painter.end();
    if (drawn.size() >= 16)
        drawn.clear();
    drawn.insert(key, pixmap);
    return pixmap;
}
} // namespace

void PictureTileButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPixmap shown = m_movie && m_movie->isValid() ? m_movie->currentPixmap() : m_picture;
    if (shown.isNull())
        painter.drawPixmap(QPoint(), emptyTile(size(), devicePixelRatioF()));
    else
        paintTile(painter, size(), shown);
    if (hasFocus()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setClipping(false);
        painter.setPen(QPen(QColor(0x80, 0x00, 0x80), 2));
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 15, 15);
    }
}
