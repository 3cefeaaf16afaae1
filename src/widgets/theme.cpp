#include "widgets/theme.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPalette>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionComplex>
#include <QStyleOptionSlider>
#include <QWidget>

namespace {

// Qt splits a fill taller than about a hundred lines over its thread pool,
// and a form's scroll bar, all gradients, is such a fill. Waiting for those
// threads costs far more than the fill itself, most of all on a busy
// machine: the bar is painted in bands short enough to stay on the UI
// thread, each into an image of its own height, since the plain style sets
// clips of its own. The groove is opaque, so the bands join exactly.
// Every band still draws the whole bar, clipped: the bars last drawn are
// kept, and a form opened again, or repainted, shows its bar from there.
// The kept image goes onto the window in bands too: drawn whole, it took
// the thread pool's way again, half a millisecond of waiting for 15 pixels
// of width.
class BandedScrollBarStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override
    {
        constexpr int kBand = 64;
        const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
        if (control != CC_ScrollBar || !bar || !painter || !painter->device() || option->rect.height() <= kBand) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const qreal ratio = painter->device()->devicePixelRatioF();
        const BarKey key = keyOf(*bar, ratio, painter->renderHints());
        for (qsizetype i = 0; i < m_drawn.size(); ++i) {
            if (m_drawn.at(i).first == key) {
                if (i > 0)
                    m_drawn.move(i, 0);
                drawBanded(painter, option->rect.topLeft(), m_drawn.first().second, kBand);
                return;
            }
        }
        const QImage image = banded(*bar, ratio, painter->renderHints(), kBand, widget);
        drawBanded(painter, option->rect.topLeft(), image, kBand);
        m_drawn.prepend({key, image});
        if (m_drawn.size() > kKept)
            m_drawn.removeLast();
    }

private:
    // Everything of the option the plain style draws a bar from.
    struct BarKey
    {
        QSize size;
        int orientation = 0;
        int minimum = 0;
        int maximum = 0;
        int position = 0;
        int pageStep = 0;
        bool upsideDown = false;
        int direction = 0;
        uint state = 0;
        uint subControls = 0;
        uint activeSubControls = 0;
        QPalette palette;
        qreal ratio = 1;
        int hints = 0;
        bool operator==(const BarKey &) const = default;
    };
    static constexpr qsizetype kKept = 8;

    static BarKey keyOf(const QStyleOptionSlider &bar, qreal ratio, QPainter::RenderHints hints)
    {
        return BarKey{bar.rect.size(),     int(bar.orientation), bar.minimum,
                      bar.maximum,         bar.sliderPosition,   bar.pageStep,
                      bar.upsideDown,      int(bar.direction),   uint(bar.state),
                      uint(bar.subControls), uint(bar.activeSubControls), bar.palette,
                      ratio,               int(hints)};
    }

    static void drawBanded(QPainter *painter, const QPoint &at, const QImage &image, int band)
    {
        const qreal ratio = image.devicePixelRatio();
        const int height = qRound(image.height() / ratio);
        const int width = qRound(image.width() / ratio);
        for (int top = 0; top < height; top += band) {
            const int h = qMin(band, height - top);
            painter->drawImage(QRect(at.x(), at.y() + top, width, h), image,
                               QRect(0, qRound(top * ratio), image.width(), qRound(h * ratio)));
        }
    }

    QImage banded(const QStyleOptionSlider &bar, qreal ratio, QPainter::RenderHints hints, int kBand,
                  const QWidget *widget) const
    {
        QStyleOptionSlider local = bar;
        local.rect.moveTopLeft(QPoint(0, 0));
        QImage whole((QSizeF(local.rect.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        whole.setDevicePixelRatio(ratio);
        whole.fill(Qt::transparent);
        QPainter wholePainter(&whole);
        for (int top = 0; top < local.rect.height(); top += kBand) {
            const QSize band(local.rect.width(), qMin(kBand, local.rect.height() - top));
            QImage image((QSizeF(band) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::transparent);
            QPainter bandPainter(&image);
            bandPainter.setRenderHints(hints);
            bandPainter.translate(0, -top);
            QProxyStyle::drawComplexControl(CC_ScrollBar, &local, &bandPainter, widget);
            bandPainter.end();
            wholePainter.drawImage(QPoint(0, top), image);
        }
        return whole;
    }

    mutable QList<QPair<BarKey, QImage>> m_drawn;
};

} // namespace

namespace Theme {

void apply(QApplication &app)
{
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        app.setStyle(new BandedScrollBarStyle(fusion));
    QPalette palette = app.style()->standardPalette();
    palette.setColor(QPalette::Highlight, primary());
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, primary());
    app.setPalette(palette);
}

void setTextLook(QWidget *widget, const QColor &color, int pixelSize, QFont::Weight weight)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    palette.setColor(QPalette::Base, Qt::transparent);
    widget->setPalette(palette);
    QFont font = widget->font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    widget->setFont(font);
}

void paintFocusRing(QPainter &painter, const QRectF &box, bool onPrimary, qreal radius)
{
    constexpr qreal kWidth = 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(onPrimary ? QColor(Qt::white) : primary(), kWidth));
    const QRectF ring = box.adjusted(kWidth / 2, kWidth / 2, -kWidth / 2, -kWidth / 2);
    painter.drawRoundedRect(ring, qMax<qreal>(0, radius - kWidth / 2), qMax<qreal>(0, radius - kWidth / 2));
    painter.restore();
}

QString raisedButtonStyle()
{
    return QStringLiteral("QPushButton { background-color: %1; color: white; border: none;"
                          " border-radius: 4px; padding: 8px 16px; font-weight: bold; }"
                          "QPushButton:pressed { background-color: %2; }"
                          "QPushButton:focus { border: 2px solid %3; }")
        .arg(primary().name(), primary().darker(130).name(), accent().name());
}

QString textButtonStyle()
{
    // Ringed when focused, as the painted buttons are: an underline alone is
    // too thin to find. The ring's room is kept, so nothing moves.
    return QStringLiteral("QPushButton { background: transparent; color: %1; border: 2px solid transparent;"
                          " border-radius: 4px; padding: 6px 10px; font-weight: bold; }"
                          "QPushButton:pressed { background-color: rgba(128, 0, 128, 40); }"
                          "QPushButton:focus { text-decoration: underline; border-color: %1; }")
        .arg(primary().name());
}

} // namespace Theme
