/*
 * Opens a menu of choices as a transparent modal overlay holding a shadowed white card, placed
 * under its anchor, or above it when there is no room below. Each entry becomes a flat push button
 * in a scrolled column. A click closes the overlay and then passes the entry's value, or its extra
 * button's value, to the callback. Mouse events on every entry and extra button go through this
 * menu's filter first; there a vertical drag scrolls the list, and its release chooses nothing.
 * Keys over the list go to a separate list-key helper, given the scroll area and the entry
 * buttons.
 */
#include "widgets/dialogs/choicemenu.h"

#include "widgets/accessiblerole.h"
#include "widgets/badgebutton.h"
#include "widgets/bariconbutton.h"
#include "widgets/dialogs/listmenukeys.h"
#include "widgets/frameicons.h"
#include "widgets/theme.h"

#include <QApplication>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Its width is the count's digits in its own font plus 14, and its height is the badge's 17.
// Presses pass through it to the entry beneath.
class BadgeLabel : public QWidget
{
public:
    explicit BadgeLabel(int count)
        : m_count(count)
    {
        setFixedSize(QFontMetrics(font()).horizontalAdvance(QString::number(count)) + 14, 17);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The painter is anchored at this widget's top right corner, so the badge fills it from
        // the right.
        BadgeButton::paintBadge(p, QPointF(width(), 0), m_count);
    }

private:
    int m_count;
};

// A label from the service shows its "&" rather than a keyboard shortcut.
QString shownLabel(const QString &label) { return QString(label).replace(u'&', QStringLiteral("&&")); }

} // namespace

ChoiceMenu::ChoiceMenu(QWidget *anchor, const QList<ChoiceMenuEntry> &entries, const Chosen &chosen)
    : ModalOverlay(anchor, Qt::transparent)
    , m_anchor(anchor)
{
    // The entries call into the anchor's page.
    closeWith(anchor);
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("choiceMenuCard"));
    card->setStyleSheet(QStringLiteral("#choiceMenuCard { background: white; border-radius: 4px; }"
                                       "QPushButton { text-align: left; padding: 0 14px;"
                                       " border: 2px solid transparent; background: transparent;"
                                       " color: #212121; font-size: 15px; }"
                                       "QPushButton:hover, QPushButton:focus { background: #EEEEEE; }"
                                       // The grey alone is too faint to find the keyboard by.
                                       "QPushButton:focus { border-color: %1; }"
                                       "QPushButton:disabled { color: #9E9E9E; }")
                           .arg(Theme::primary().name()));
    auto *shadow = new QGraphicsDropShadowEffect(card);
    shadow->setBlurRadius(16);
    shadow->setOffset(0, 3);
    shadow->setColor(QColor(0, 0, 0, 90));
    card->setGraphicsEffect(shadow);
    // The menu is what holds its items, inside the scrolled area.
    m_list = new QWidget;
    setAccessibleRole(m_list, QAccessible::PopupMenu);
    // Entries become checkable only when one of them is current, so a list with none has no
    // checked state to read.
    const bool anyCurrent = std::any_of(entries.begin(), entries.end(), [](const ChoiceMenuEntry &e) { return e.current; });
    auto *column = new QVBoxLayout(m_list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const ChoiceMenuEntry &entry : entries) {
        auto *button = new QPushButton;
        setAccessibleRole(button, QAccessible::MenuItem);
        button->setText(shownLabel(entry.label));
        if (anyCurrent) {
            button->setCheckable(true);
            button->setChecked(entry.current);
        }
        button->setFixedHeight(48);
        button->setMinimumWidth(112);
        button->setCursor(Qt::PointingHandCursor);
        button->setEnabled(entry.enabled);
        button->setAccessibleDescription(entry.description);
        if (!entry.icon.isNull()) {
            button->setIcon(entry.icon);
            // The first size the icon offers, else 24 x 24.
            button->setIconSize(entry.icon.availableSizes().value(0, QSize(24, 24)));
        }
        // A layout set on the button itself places the badge at the button's right edge, over its
        // own face.
        if (entry.badge > 0) {
            auto *row = new QHBoxLayout(button);
            row->setContentsMargins(0, 0, 12, 0);
            row->addStretch(1);
            auto *badge = new BadgeLabel(entry.badge);
            row->addWidget(badge);
            // The label at the card's 15 px, its padding, a gap and the badge.
            QFont font = button->font();
            font.setPixelSize(15);
            // A 70 px label with a 21 px badge asks for 70 + 32 + 16 + 21 + 12 = 151 px; 32 is the
            // 14 px padding and the 2 px border on each side.
            button->setMinimumWidth(QFontMetrics(font).horizontalAdvance(entry.label) + 32 + 16
                                    + badge->width() + 12);
        }
        // The extra button sits at the entry's right; its click chooses moreValue, not the entry's
        // value.
        if (!entry.moreValue.isEmpty()) {
            auto *row = new QHBoxLayout(button);
            row->setContentsMargins(0, 0, 4, 0);
            row->addStretch(1);
            auto *more = new RingedToolButton;
            more->setIcon(frameIcon(FrameIcon::MoreVert, QColor(0x21, 0x21, 0x21), 22));
            more->setToolTip(QStringLiteral("Afficher menu"));
            more->setAccessibleName(QStringLiteral("Afficher menu"));
            more->setAutoRaise(true);
            row->addWidget(more);
            // The entry's own hint, plus 48 for the extra button.
            button->setMinimumWidth(button->sizeHint().width() + 48);
            const QString moreValue = entry.moreValue;
            connect(more, &QToolButton::clicked, this, [this, moreValue, chosen] {
                closeThen([chosen, moreValue] {
                    // The callback may be empty: then the menu just closes.
                    if (chosen)
                        chosen(moreValue);
                });
            });
            m_moreButtons.append(more);
        }
        // The value is copied into the lambda, so the click still has it once the entries list is
        // gone.
        const QString value = entry.value;
        connect(button, &QPushButton::clicked, this, [this, value, chosen] {
            closeThen([chosen, value] {
                if (chosen)
                    chosen(value);
            });
        });
        column->addWidget(button);
        m_buttons.append(button);
    }
    m_scroll = new QScrollArea;
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The entries take the focus, never the area nor its bar.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidgetResizable(true);
    m_scroll->setWidget(m_list);
    // A wheel notch or an arrow of the bar moves by whole entries.
    m_scroll->verticalScrollBar()->setSingleStep(48);
    // White behind the entries; the bar keeps the desktop's look.
    m_scroll->setStyleSheet(QStringLiteral("#qt_scrollarea_viewport, #qt_scrollarea_viewport > QWidget"
                                           " { background: white; }"));
    auto *frame = new QVBoxLayout(card);
    frame->setContentsMargins(0, 8, 0, 8);
    frame->addWidget(m_scroll);
    // Every entry and extra button passes its mouse events through eventFilter, which scrolls on a
    // drag.
    for (QPushButton *button : std::as_const(m_buttons))
        button->installEventFilter(this);
    for (QToolButton *more : std::as_const(m_moreButtons))
        more->installEventFilter(this);
    // Parented to the menu, so it lives as long as the menu does. It is given the entries only,
    // not their extra buttons.
    new ListMenuKeys(m_scroll, QList<QWidget *>(m_buttons.cbegin(), m_buttons.cend()), this);
    setContent(card);
}

ChoiceMenu *ChoiceMenu::open(QWidget *anchor, const QList<ChoiceMenuEntry> &entries, const Chosen &chosen)
{
    auto *menu = new ChoiceMenu(anchor, entries, chosen);
    // An empty menu opens with no focus set here.
    if (!menu->m_buttons.isEmpty())
        menu->setOpenFocus(menu->m_buttons.first());
    // Qualified, because the static open overloads declared in this class hide the overlay's open.
    menu->ModalOverlay::open();
    return menu;
}

ChoiceMenu *ChoiceMenu::open(QWidget *anchor, const QStringList &labels, const Chosen &chosen)
{
    QList<ChoiceMenuEntry> entries;
    for (const QString &label : labels)
        entries.append({label, label, 0});
    return open(anchor, entries, chosen);
}

bool ChoiceMenu::choose(const QString &label)
{
    // Matched on the shown text, so a label with "&" still finds its button. The first match wins;
    // a disabled one returns false without a click.
    const QString shown = shownLabel(label);
    for (QPushButton *button : std::as_const(m_buttons)) {
        if (button->text() == shown) {
            if (!button->isEnabled())
                return false;
            button->click();
            return true;
        }
    }
    return false;
}

void ChoiceMenu::placeContent()
{
    QWidget *card = content();
    if (!card || !m_scroll)
        return;
    // The whole list and the card's margins; a list that does not fit the
    // window scrolls, its bar beside the entries rather than over them.
    QSize whole = m_list->sizeHint() + QSize(0, 16);
    // A list taller than the overlay less 16 gets the bar's width added, so the entries keep their
    // own width.
    if (whole.height() > height() - 16)
        whole.rwidth() += m_scroll->verticalScrollBar()->sizeHint().width();
    // Then capped to the overlay less 8 px on each side.
    const QSize wanted = whole.boundedTo(size() - QSize(16, 16));
    card->resize(wanted);
    // Centred when the anchor is gone or hidden.
    QPoint at((width() - wanted.width()) / 2, (height() - wanted.height()) / 2);
    if (m_anchor && m_anchor->isVisible()) {
        const QPoint below = m_anchor->mapTo(this->parentWidget(), QPoint(0, m_anchor->height()));
        const QPoint above = m_anchor->mapTo(this->parentWidget(), QPoint(0, 0));
        at.setX(below.x());
        // Below the anchor if the whole card fits above the bottom 8 px margin, else ending at the
        // anchor's top. An anchor from 460 to 500 with a 300 px card in a 700 px overlay gives 800
        // > 692, so the card goes to 160.
        at.setY(below.y() + wanted.height() <= height() - 8 ? below.y() : above.y() - wanted.height());
    }
    // Kept 8 px inside each edge; qMax keeps the upper bound at least 8, so a card wider than the
    // room is pinned at 8.
    at.setX(qBound(8, at.x(), qMax(8, width() - wanted.width() - 8)));
    at.setY(qBound(8, at.y(), qMax(8, height() - wanted.height() - 8)));
    card->move(at);
}

bool ChoiceMenu::dragScroll(QObject *watched, QEvent *event)
{
    QScrollBar *bar = m_scroll->verticalScrollBar();
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Only a left press arms a drag. The press still passes on, so the entry shows as pressed.
        m_pressed = mouse->button() == Qt::LeftButton;
        m_dragging = false;
        m_pressY = qRound(mouse->globalPosition().y());
        m_pressScroll = bar->value();
        return false;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!m_pressed || !(mouse->buttons() & Qt::LeftButton))
            return false;
        const int moved = qRound(mouse->globalPosition().y()) - m_pressY;
        // A drag starts once the pointer passes the platform's drag distance, and only while the
        // list can scroll.
        if (!m_dragging && bar->maximum() > 0 && qAbs(moved) >= QApplication::startDragDistance()) {
            m_dragging = true;
            // The entry pressed is let go: the release then chooses nothing.
            if (auto *button = qobject_cast<QAbstractButton *>(watched))
                button->setDown(false);
        }
        if (m_dragging)
            bar->setValue(m_pressScroll - moved);
        // Moves during a drag are taken here, so the entry never sees them.
        return m_dragging;
    }
    case QEvent::MouseButtonRelease: {
        const bool dragged = m_dragging;
        m_pressed = false;
        m_dragging = false;
        // A release that ends a drag is taken too, so no click follows it.
        return dragged;
    }
    default:
        return false;
    }
}

bool ChoiceMenu::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        if (dragScroll(watched, event))
            return true;
        break;
    default:
        break;
    }
    // Other events, and mouse events the drag did not take, go on to the overlay's filter.
    return ModalOverlay::eventFilter(watched, event);
}

QList<ChoiceMenuEntry> describedEntries(const QStringList &labels, const QStringList &descriptions)
{
    QList<ChoiceMenuEntry> entries;
    for (qsizetype i = 0; i < labels.size(); ++i) {
        // Each label is also the value. value() leaves the description empty for labels beyond the
        // descriptions given.
        ChoiceMenuEntry entry{labels.at(i), labels.at(i)};
        entry.description = descriptions.value(i);
        entries.append(entry);
    }
    return entries;
}
