#include "widgets/dialogs/choicemenu.h"

#include "widgets/accessiblerole.h"
#include "widgets/badgebutton.h"
#include "widgets/bariconbutton.h"
#include "widgets/frameicons.h"
#include "widgets/theme.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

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
    setAccessibleRole(card, QAccessible::PopupMenu);
    const bool anyCurrent = std::any_of(entries.begin(), entries.end(), [](const ChoiceMenuEntry &e) { return e.current; });
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(0, 8, 0, 8);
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
        if (!entry.icon.isNull()) {
            button->setIcon(entry.icon);
            button->setIconSize(entry.icon.availableSizes().value(0, QSize(24, 24)));
        }
        if (entry.badge > 0) {
            auto *row = new QHBoxLayout(button);
            row->setContentsMargins(0, 0, 12, 0);
            row->addStretch(1);
            auto *badge = new BadgeLabel(entry.badge);
            row->addWidget(badge);
            // The label at the card's 15 px, its padding, a gap and the badge.
            QFont font = button->font();
            font.setPixelSize(15);
            button->setMinimumWidth(QFontMetrics(font).horizontalAdvance(entry.label) + 32 + 16
                                    + badge->width() + 12);
        }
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
            button->setMinimumWidth(button->sizeHint().width() + 48);
            const QString moreValue = entry.moreValue;
            connect(more, &QToolButton::clicked, this, [this, moreValue, chosen] {
                closeThen([chosen, moreValue] {
                    if (chosen)
                        chosen(moreValue);
                });
            });
            m_moreButtons.append(more);
        }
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
    setContent(card);
}

ChoiceMenu *ChoiceMenu::open(QWidget *anchor, const QList<ChoiceMenuEntry> &entries, const Chosen &chosen)
{
    auto *menu = new ChoiceMenu(anchor, entries, chosen);
    if (!menu->m_buttons.isEmpty())
        menu->setOpenFocus(menu->m_buttons.first());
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
    if (!card)
        return;
    const QSize wanted = card->sizeHint().boundedTo(size() - QSize(16, 16));
    card->resize(wanted);
    QPoint at((width() - wanted.width()) / 2, (height() - wanted.height()) / 2);
    if (m_anchor && m_anchor->isVisible()) {
        const QPoint below = m_anchor->mapTo(this->parentWidget(), QPoint(0, m_anchor->height()));
        const QPoint above = m_anchor->mapTo(this->parentWidget(), QPoint(0, 0));
        at.setX(below.x());
        at.setY(below.y() + wanted.height() <= height() - 8 ? below.y() : above.y() - wanted.height());
    }
    at.setX(qBound(8, at.x(), qMax(8, width() - wanted.width() - 8)));
    at.setY(qBound(8, at.y(), qMax(8, height() - wanted.height() - 8)));
    card->move(at);
}
