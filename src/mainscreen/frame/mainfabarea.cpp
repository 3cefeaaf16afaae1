/*
 * Draws the round floating buttons and stacks them in the main screen's bottom-right column.
 * FabButton paints either a filled circle with an icon or, while spinning, an arc turned by a
 * timer that runs only while the button is visible. MainFabArea builds four such buttons and turns
 * their clicks into its signals. Its refresh() reads the calendar's load state and the navigation,
 * then sets the refresh button's look and which buttons show. place() then puts the resized column
 * at the bottom right of the given area.
 */
#include "mainscreen/frame/mainfabarea.h"

#include "util/langue.h"
#include "mainscreen/calendar/calendarstate.h"
#include "mainscreen/session/groomerstate.h"
#include "mainscreen/session/navigationstate.h"
#include "widgets/frameicons.h"
#include "widgets/theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

const QColor kFabColor(0x94, 0x00, 0x4A);
const QColor kArrowColor(0x39, 0xC9, 0xBB);
const QColor kFailedColor(0xF4, 0x43, 0x36);

} // namespace

FabButton::FabButton(int diameter, QWidget *parent)
    : QAbstractButton(parent)
    , m_diameter(diameter)
{
    setFixedSize(diameter, diameter);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // With 12 degrees added every 40 ms, a full turn takes 30 steps, or 1.2 s.
    m_spin.setInterval(40);
    connect(&m_spin, &QTimer::timeout, this, [this] {
        m_angle = (m_angle + 12) % 360;
        update();
    });
}

void FabButton::setLook(const QColor &background, int icon)
{
    m_background = background;
    m_icon = icon;
    update();
}

void FabButton::setSpinning(bool spinning)
{
    // Unchanged calls return early, so a spinning button's timer is not restarted.
    if (m_spinning == spinning)
        return;
    m_spinning = spinning;
    // Turns only while seen.
    if (spinning && isVisible())
        m_spin.start();
    else
        m_spin.stop();
    update();
}

void FabButton::showEvent(QShowEvent *event)
{
    QAbstractButton::showEvent(event);
    if (m_spinning)
        m_spin.start();
}

void FabButton::hideEvent(QHideEvent *event)
{
    QAbstractButton::hideEvent(event);
    m_spin.stop();
}

void FabButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by 2 px so that the shadow drawn 2 px lower still fits inside the widget.
    const QRectF circle = QRectF(rect()).adjusted(2, 2, -2, -2);
    // Around the button, in the salon's colour: the white ring inside is
    // too faint on a light button, and a spinning one has none.
    const auto ringIfFocused = [this, &p] {
        if (hasFocus())
            Theme::paintFocusRing(p, QRectF(rect()), false, std::min(width(), height()) / 2.0);
    };
    if (m_spinning) {
        // A 34 px ring centred in the button: a faint full circle under a 100-degree arc.
        const QRectF ring = QRectF(rect().center() - QPointF(17, 17), QSizeF(34, 34));
        p.setPen(QPen(QColor(0x94, 0x00, 0x4A, 60), 4));
        p.drawEllipse(ring);
        p.setPen(QPen(kFabColor, 4, Qt::SolidLine, Qt::RoundCap));
        // Qt counts angles in sixteenths of a degree, counterclockwise; the negative start makes
        // the arc move clockwise as m_angle grows.
        p.drawArc(ring, -m_angle * 16, 100 * 16);
        ringIfFocused();
        return;
    }
    // A soft shadow under the raised button.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawEllipse(circle.translated(0, 2));
    // A pressed button is drawn darker.
    p.setBrush(isDown() ? m_background.darker(115) : m_background);
    p.drawEllipse(circle);
    if (hasFocus()) {
        p.setPen(QPen(Qt::white, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(circle.adjusted(3, 3, -3, -3));
    }
    ringIfFocused();
    const int side = 24;
    // The 24 px white icon is centred whatever the diameter.
    p.drawPixmap(QRect(width() / 2 - side / 2, height() / 2 - side / 2, side, side),
                 frameIconPixmap(FrameIcon(m_icon), Qt::white, side));
}

MainFabArea::MainFabArea(const NavigationState &navigation, const GroomerState &groomers,
                         const CalendarState &calendar, QWidget *parent)
    : QWidget(parent)
    , m_navigation(navigation)
    , m_groomers(groomers)
    , m_calendar(calendar)
    , m_refresh(new FabButton(45))
    , m_plus(new FabButton(45))
    , m_previous(new FabButton(40))
    , m_next(new FabButton(40))
    , m_arrows(new QWidget)
{
    // The buttons are created without a parent; the layouts reparent them to this widget.
    setObjectName(QStringLiteral("floatingButtons"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    // The refresh button gets its colour and icon only from refresh(), so refresh() must run
    // before the button is shown.
    m_refresh->setObjectName(QStringLiteral("refreshButton"));
    m_refresh->setToolTip(QStringLiteral("Rafraîchir"));
    m_refresh->setAccessibleName(QStringLiteral("Rafraîchir"));
    column->addWidget(m_refresh, 0, Qt::AlignRight);
    m_plus->setObjectName(QStringLiteral("plusButton"));
    m_plus->setLook(kFabColor, int(FrameIcon::Plus));
    column->addWidget(m_plus, 0, Qt::AlignRight);
    // "Préc." and "Suiv." share one row widget, so they are shown and hidden together.
    auto *row = new QHBoxLayout(m_arrows);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    m_previous->setObjectName(QStringLiteral("previousButton"));
    m_previous->setToolTip(QStringLiteral("Préc."));
    m_previous->setAccessibleName(QStringLiteral("Préc."));
    m_previous->setLook(kArrowColor, int(FrameIcon::ArrowBack));
    m_next->setObjectName(QStringLiteral("nextButton"));
    m_next->setToolTip(QStringLiteral("Suiv."));
    m_next->setAccessibleName(QStringLiteral("Suiv."));
    m_next->setLook(kArrowColor, int(FrameIcon::ArrowForward));
    row->addWidget(m_previous);
    row->addWidget(m_next);
    column->addWidget(m_arrows, 0, Qt::AlignRight);

    connect(m_refresh, &QAbstractButton::clicked, this, &MainFabArea::refreshPressed);
    connect(m_plus, &QAbstractButton::clicked, this, &MainFabArea::plusPressed);
    connect(m_previous, &QAbstractButton::clicked, this, &MainFabArea::previousPressed);
    connect(m_next, &QAbstractButton::clicked, this, &MainFabArea::nextPressed);
}

void MainFabArea::refresh(bool landscape)
{
    m_look = refreshLook(m_calendar.loadFailed, m_calendar.isLoadingCalendar);
    switch (m_look) {
    case RefreshLook::Failed:
        m_refresh->setSpinning(false);
        m_refresh->setLook(kFailedColor, int(FrameIcon::NetworkOff));
        break;
    case RefreshLook::Loading:
        // While loading, no look is set: the spinning paint draws no background or icon.
        m_refresh->setSpinning(true);
        break;
    case RefreshLook::Normal:
        m_refresh->setSpinning(false);
        m_refresh->setLook(kFabColor, int(FrameIcon::Refresh));
        break;
    }
    // The "+" and the arrows depend on the bottom section, the "more" view, whether all groomers
    // are selected, and the orientation.
    const FabVisibility shown = fabVisibility(m_navigation.bottomIndex, m_navigation.moreIndex,
                                              m_groomers.nomToiletteurSelected == Langue::tous(), landscape);
    const QString tooltip = getFabTooltip(m_navigation.bottomIndex, m_navigation.moreIndex);
    m_plus->setToolTip(tooltip);
    m_plus->setAccessibleName(tooltip);
    m_plus->setVisible(shown.plus);
    m_arrows->setVisible(shown.arrows);
    // Shrinks the column to the buttons left visible.
    adjustSize();
}

void MainFabArea::place(const QRect &area)
{
    adjustSize();
    const QSize s = sizeHint();
    // QRect::right() is the last pixel column, hence the + 1. For an area 400 px wide from x = 0,
    // and a 45 px column, x = 399 - 16 - 45 + 1 = 338, so the right edge sits 16 px inside the
    // area.
    setGeometry(area.right() - 16 - s.width() + 1, area.bottom() - 16 - s.height() + 1, s.width(), s.height());
    // Kept above sibling widgets that may have been raised since.
    raise();
}
