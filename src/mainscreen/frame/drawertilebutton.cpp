/*
 * Paints a drawer row by hand as a button. It draws an optional leading icon with a count or dot
 * badge, the row's text, and an optional trailing icon, while real tool buttons sit at the right
 * edge through the layout. The layout holds only a stretch and those added buttons, so paintEvent
 * reserves 40 pixels per added button to keep the text clear of them. The badge setters rewrite
 * the accessible description and repaint only when a value actually changes.
 */
#include "mainscreen/frame/drawertilebutton.h"

#include "widgets/badgebutton.h"
#include "widgets/bariconbutton.h"
#include "widgets/frameicons.h"
#include "widgets/theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>

namespace {
const QColor kTileText(0x21, 0x21, 0x21);
// An alpha of 0x8A over black gives the icons their muted grey.
const QColor kTileIcon(0, 0, 0, 0x8A);
} // namespace

DrawerTileButton::DrawerTileButton(int icon, const QString &text, QWidget *parent)
    : QAbstractButton(parent)
    , m_icon(icon)
{
    setText(text);
    setAccessibleName(text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // The width follows the drawer, while the height stays at the size hint of 52.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Hover events make the widget repaint on enter and leave, so the underMouse() shading appears
    // and clears.
    setAttribute(Qt::WA_Hover);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 8, 0);
    row->setSpacing(0);
    // The stretch pushes every button that addTrailingButton() adds to the right edge.
    row->addStretch(1);
}

void DrawerTileButton::setBadgeCount(int count)
{
    // An unchanged value skips the description rewrite and the repaint.
    if (m_badge == count)
        return;
    m_badge = count;
    // The description is built from the count and the dot together, so each setter passes both.
    setAccessibleDescription(BadgeButton::badgeDescription(m_badge, m_dot));
    update();
}

void DrawerTileButton::setBadgeDot(bool dot)
{
    if (m_dot == dot)
        return;
    m_dot = dot;
    setAccessibleDescription(BadgeButton::badgeDescription(m_badge, m_dot));
    update();
}

void DrawerTileButton::setTrailingIcon(int icon)
{
    if (m_trailingIcon == icon)
        return;
    m_trailingIcon = icon;
    update();
}

QToolButton *DrawerTileButton::smallIconButton(int icon, const QString &tooltip)
{
    auto *button = new RingedToolButton;
    button->setIcon(frameIcon(FrameIcon(icon), kTileIcon));
    button->setIconSize(QSize(22, 22));
    button->setAutoRaise(true);
    // The fixed 40-pixel width matches the 40 pixels paintEvent reserves for each trailing button.
    button->setFixedSize(40, 40);
    button->setToolTip(tooltip);
    button->setAccessibleName(tooltip);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

QToolButton *DrawerTileButton::addTrailingButton(int icon, const QString &tooltip, const QString &name)
{
    QToolButton *button = smallIconButton(icon, tooltip);
    // A non-empty name replaces the tooltip as the accessible name; an empty one keeps the
    // tooltip.
    if (!name.isEmpty())
        button->setAccessibleName(name);
    layout()->addWidget(button);
    ++m_trailingButtons;
    return button;
}

QSize DrawerTileButton::sizeHint() const
{
    return QSize(280, 52);
}

void DrawerTileButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Pressing shades darker, at alpha 25, than focus or hover, at alpha 12.
    if (isDown())
        p.fillRect(rect(), QColor(0, 0, 0, 25));
    else if (hasFocus() || underMouse())
        p.fillRect(rect(), QColor(0, 0, 0, 12));
    int x = 16;
    if (m_icon >= 0) {
        const QRect iconRect(x, height() / 2 - 12, 24, 24);
        p.drawPixmap(iconRect, frameIconPixmap(FrameIcon(m_icon), kTileIcon));
        // The dot wins over the count: with a dot, 0 is passed, so no number is painted. The badge
        // sits 8 pixels right of the icon and 6 pixels above it.
        if (m_dot || m_badge > 0)
            BadgeButton::paintBadge(p, QPointF(iconRect.right() + 8, iconRect.top() - 6), m_dot ? 0 : m_badge);
        // With a leading icon, the text starts at 16 + 24 + 32 = 72.
        x += 24 + 32;
    }
    int right = width() - 8;
    if (m_trailingIcon >= 0) {
        const QRect iconRect(right - 32, height() / 2 - 12, 24, 24);
        p.drawPixmap(iconRect, frameIconPixmap(FrameIcon(m_trailingIcon), kTileIcon));
        right -= 40;
    }
    // For a width of 280 with a trailing icon and one added button, right goes from 272 to 232 to
    // 192. The text, starting at 72 behind a leading icon, then gets 120 pixels.
    right -= m_trailingButtons * 40;
    QFont font = p.font();
    font.setPixelSize(15);
    p.setFont(font);
    p.setPen(kTileText);
    // Single-line drawing clips the text at its box rather than wrapping it under the buttons.
    p.drawText(QRect(x, 0, right - x, height()), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
               text());
    // The grey of a hovered row is too faint to find the keyboard by.
    if (hasFocus())
        Theme::paintFocusRing(p, QRectF(rect()).adjusted(2, 1, -2, -1), false);
}
