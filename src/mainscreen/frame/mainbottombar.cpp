/*
 * Draws the six bottom sections as BottomBarItem buttons that paint their own icon, label and
 * badge. Items 0 to 4 emit itemTapped with their index; item 5, which has no label, opens a
 * ChoiceMenu of the "more" sub-views and emits moreChosen with the chosen value. refresh() marks
 * the current item from NavigationState::bottomIndex and puts the waiting-list count on item 5,
 * and a press never changes which item is checked on its own. textFonts gathers every font the
 * items draw text with.
 */
#include "mainscreen/frame/mainbottombar.h"

#include "widgets/theme.h"
#include "mainscreen/session/navigationstate.h"
#include "mainscreen/session/sessionstate.h"
#include "widgets/accessiblerole.h"
#include "widgets/badgebutton.h"
#include "widgets/dialogs/choicemenu.h"
#include "widgets/frameicons.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>

BottomBarItem::BottomBarItem(int icon, const QString &label, QWidget *parent)
    : QAbstractButton(parent)
    , m_icon(icon)
{
    // Pressed, and read as checked when it is the section shown.
    setAccessibleRole(this, QAccessible::Button);
    // Checkable so assistive tools can read which section is current; the checked state is driven
    // by setCurrent alone.
    setCheckable(true);
    setText(label);
    setToolTip(label);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void BottomBarItem::setCurrent(bool current)
{
    // Skips repainting when nothing changes, since refresh() calls this on every item each time.
    if (m_current == current)
        return;
    m_current = current;
    setChecked(current);
    update();
}

// Left empty so a click does not toggle the checked state the way QAbstractButton would.
void BottomBarItem::nextCheckState()
{
    // The section shown says which item is current, not the press.
}

void BottomBarItem::setBadgeCount(int count)
{
    if (m_badge == count)
        return;
    m_badge = count;
    // The accessible description carries the badge count, since it is only painted otherwise.
    setAccessibleDescription(BadgeButton::badgeDescription(count));
    update();
}

QSize BottomBarItem::sizeHint() const
{
    return QSize(64, 56);
}

QFont BottomBarItem::labelFont(const QFont &base) const
{
    QFont font = base;
    // The current section's label is drawn at 14 px, the others at 12 px.
    font.setPixelSize(m_current ? 14 : 12);
    return font;
}

QList<QFont> BottomBarItem::textFonts() const
{
    // The badge's too: the waiting list's count often comes after.
    QList<QFont> fonts{BadgeButton::badgeFont(font())};
    // The label font comes first; the unlabelled "more" item reports only the badge font.
    if (!text().isEmpty())
        fonts.prepend(labelFont(font()));
    return fonts;
}

void BottomBarItem::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (hasFocus()) {
        p.fillRect(rect(), QColor(0x80, 0x00, 0x80, 20));
        // The tint alone is too faint to find the keyboard by.
        Theme::paintFocusRing(p, QRectF(rect()).adjusted(2, 2, -2, -2), false);
    }
    const QColor color = m_current ? Theme::primary() : QColor(0, 0, 0, 0x8A);
    const bool labelled = !text().isEmpty();
    // With a label the 24 px icon starts at 8 and the label at 34; without one, 16 centres it in
    // the 56 px bar, since (56 - 24) / 2 = 16.
    const int iconTop = labelled ? 8 : 16;
    const QRect iconRect(width() / 2 - 12, iconTop, 24, 24);
    p.drawPixmap(iconRect, frameIconPixmap(FrameIcon(m_icon), color));
    if (labelled) {
        p.setFont(labelFont(p.font()));
        p.setPen(color);
        p.drawText(QRect(0, iconTop + 26, width(), 18), Qt::AlignHCenter | Qt::AlignTop, text());
    }
    if (m_badge > 0)
        BadgeButton::paintBadge(p, QPointF(iconRect.right() + 12, iconTop - 5), m_badge);
}

MainBottomBar::MainBottomBar(const NavigationState &navigation, const SessionState &session, QWidget *parent)
    : QWidget(parent)
    , m_navigation(navigation)
    , m_session(session)
{
    setObjectName(QStringLiteral("bottomBar"));
    setFixedHeight(56);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 1, 0, 0);
    row->setSpacing(0);
    const QList<std::pair<FrameIcon, QString>> sections = {
        {FrameIcon::Calendar, QStringLiteral("Horaire")}, {FrameIcon::Person, QStringLiteral("Client")},
        {FrameIcon::Paw, QStringLiteral("Race")},         {FrameIcon::Scissors, QStringLiteral("Soins")},
        {FrameIcon::Clock, QStringLiteral("Pensions")},   {FrameIcon::MoreHoriz, QString()},
    };
    for (int i = 0; i < sections.size(); ++i) {
        auto *item = new BottomBarItem(int(sections[i].first), sections[i].second);
        // Item 5 has no label, so its tooltip and accessible name are set to "Plus" here instead.
        if (i == 5) {
            item->setObjectName(QStringLiteral("moreButton"));
            item->setToolTip(QStringLiteral("Plus"));
            item->setAccessibleName(QStringLiteral("Plus"));
            connect(item, &QAbstractButton::clicked, this, &MainBottomBar::openMorePopup);
        } else {
            // Each section item reports its own index i, captured by value.
            connect(item, &QAbstractButton::clicked, this, [this, i] { emit itemTapped(i); });
        }
        row->addWidget(item);
        m_items.append(item);
    }
}

void MainBottomBar::openMorePopup()
{
    const QList<ChoiceMenuEntry> entries = {
        {QStringLiteral("listeAttente"), QStringLiteral("Liste d'attente"), m_session.nbListeAttente},
        {QStringLiteral("modeleHoraire"), QStringLiteral("Modele Horaire")},
        {QStringLiteral("depense"), QStringLiteral("Dépenses")},
        {QStringLiteral("recu"), QStringLiteral("Liste des reçus")},
        {QStringLiteral("rappel"), QStringLiteral("Rappel")},
    };
    // The QPointer keeps a choice arriving after the bar is deleted from emitting.
    ChoiceMenu::open(moreButton(), entries, [bar = QPointer<MainBottomBar>(this)](const QString &value) {
        if (bar)
            emit bar->moreChosen(value);
    });
}

void MainBottomBar::refresh()
{
    for (int i = 0; i < m_items.size(); ++i)
        m_items[i]->setCurrent(i == m_navigation.bottomIndex);
    moreButton()->setBadgeCount(m_session.nbListeAttente);
}

QList<QFont> MainBottomBar::textFonts() const
{
    QList<QFont> fonts;
    for (const BottomBarItem *item : m_items)
        fonts += item->textFonts();
    return fonts;
}

void MainBottomBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // A 1 px grey line along the top edge; the layout's 1 px top margin keeps the items from
    // painting over it.
    p.fillRect(QRect(0, 0, width(), 1), QColor(0, 0, 0, 30));
}
