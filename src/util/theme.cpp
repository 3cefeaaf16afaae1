#include "util/theme.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionComplex>

namespace {

// Qt splits a fill taller than about a hundred lines over its thread pool,
// and a form's scroll bar, all gradients, is such a fill. Waiting for those
// threads costs far more than the fill itself, most of all on a busy
// machine: the bar is painted in bands short enough to stay on the UI
// thread, each into an image of its own height, since the plain style sets
// clips of its own. The groove is opaque, so the bands join exactly.
class BandedScrollBarStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override
    {
        constexpr int kBand = 64;
        if (control != CC_ScrollBar || !painter || !painter->device() || option->rect.height() <= kBand) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const QRect whole = option->rect;
        const qreal ratio = painter->device()->devicePixelRatioF();
        for (int top = whole.top(); top <= whole.bottom(); top += kBand) {
            const QSize band(whole.width(), qMin(kBand, whole.bottom() - top + 1));
            QImage image((QSizeF(band) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::transparent);
            QPainter bandPainter(&image);
            bandPainter.setRenderHints(painter->renderHints());
            bandPainter.translate(-whole.left(), -top);
            QProxyStyle::drawComplexControl(control, option, &bandPainter, widget);
            bandPainter.end();
            painter->drawImage(QPoint(whole.left(), top), image);
        }
    }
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
    return QStringLiteral("QPushButton { background: transparent; color: %1; border: none;"
                          " padding: 8px 12px; font-weight: bold; }"
                          "QPushButton:pressed { background-color: rgba(128, 0, 128, 40); }"
                          "QPushButton:focus { text-decoration: underline; }")
        .arg(primary().name());
}

} // namespace Theme
