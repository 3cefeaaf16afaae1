/*
 * Paints a square in its palette's window colour with a dark outline and, while focused, an inner
 * ring in the highlight colour.
 */
#include "widgets/swatchbutton.h"

#include <QPainter>

SwatchButton::SwatchButton(int side, QWidget *parent)
    : QAbstractButton(parent)
    , m_side(side)
{
    setFixedSize(side, side);
    setCursor(Qt::PointingHandCursor);
    // Only Tab gives it the focus; a click does not.
    setFocusPolicy(Qt::TabFocus);
}

void SwatchButton::setColor(const QColor &color)
{
    // For an equal colour there is no palette change and no repaint.
    if (color == this->color())
        return;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, color);
    setPalette(palette);
    update();
}

void SwatchButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), color());
    // White would vanish on a white form: every swatch is outlined.
    painter.setPen(QColor(0, 0, 0, 0x8A));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}
