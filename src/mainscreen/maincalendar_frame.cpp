// The main screen's frame put together: app bar, section body, bottom bar,
// floating buttons and drawer, whose controls FrameActions answers.

#include "mainscreen/maincalendar.h"

#include "app/session.h"
#include "mainscreen/frame/frameactions.h"
#include "mainscreen/frame/framerules.h"
#include "mainscreen/frame/mainappbar.h"
#include "mainscreen/frame/mainbottombar.h"
#include "mainscreen/frame/maindrawerarea.h"
#include "mainscreen/frame/mainfabarea.h"
#include "mainscreen/sections/mainsectionsarea.h"
#include "platform/calendar/calendarwidget.h"
#include "util/langue.h"
#include "util/utils.h"
#include "widgets/toast.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Keeps the floating buttons at the bottom right of the body.
class FabPlacer : public QObject
{
public:
    // The placer is a child of the floating buttons, so it is destroyed with them; it watches both
    // the calendar area and the sections body.
    FabPlacer(MainFabArea *fabs, QWidget *area, QWidget *body)
        : QObject(fabs)
        , m_fabs(fabs)
        , m_area(area)
        , m_body(body)
    {
        area->installEventFilter(this);
        body->installEventFilter(this);
    }

    void place()
    {
        // Whichever of the two is visible gives the rectangle; the calendar area wins when it is
        // shown.
        QWidget *shown = m_area->isVisible() ? m_area : m_body;
        m_fabs->place(shown->geometry());
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Resize, Move and Show are the events that can change that rectangle. The event is passed
        // on, not eaten.
        if (event->type() == QEvent::Resize || event->type() == QEvent::Move || event->type() == QEvent::Show)
            place();
        return QObject::eventFilter(watched, event);
    }

private:
    MainFabArea *m_fabs;
    QWidget *m_area;
    QWidget *m_body;
};

} // namespace

// FrameHost carries callbacks into this screen, which FrameActions calls. The app bar goes in at
// index 0, the sections body takes the stretch, and the bottom bar goes last. The floating buttons
// are a child widget outside the layout, so they float over the body.
void MainCalendar::buildChrome()
{
    FrameHost host;
    host.replaceWith = [this](Page *page) { replaceWith(page); };
    host.takeShownDates = [this] { takeShownDates(); };
    host.selectGroomer = [this](const QString &nom) { onSelectToiletteuse(nom); };
    host.setNomToiletteurSelected = [this](const QString &nom) { m_session.showGroomerName(nom); };
    host.setToiletteurAffiche = [this](const QStringList &noms) { m_session.setToiletteurAffiche(noms); };
    host.getParamApp = [this] { m_session.getParamApp(); };
    host.getNbFactureNonPaye = [this](const QString &idkey, const QString &token) {
        m_session.getNbFactureNonPaye(idkey, token);
    };
    host.getLatestVersion = [this] { m_session.getLatestVersion(); };
    host.onPressAnnulationPension = [this] { onPressAnnulationPension(); };
    m_frame = new FrameActions(m_context, m_session.state(), m_session.groomers(), m_navigation, m_display,
                               m_calendarModel, m_openers, m_sections.state(), m_booking, *this, std::move(host), this);

    // This assumes the screen's layout is already a QVBoxLayout.
    auto *column = static_cast<QVBoxLayout *>(layout());
    m_appBar = new MainAppBar(m_navigation.state(), m_session.groomers(), m_session.state(), *this);
    connect(m_appBar, &MainAppBar::drawerRequested, this, &MainCalendar::openDrawer);
    m_frame->connectAppBar(m_appBar);
    column->insertWidget(0, m_appBar);

    buildSections();
    // The body starts hidden; redrawFrame then chooses between it and the calendar area.
    m_sectionsHost->hide();
    column->addWidget(m_sectionsHost, 1);

    m_bottomBar = new MainBottomBar(m_navigation.state(), m_session.state());
    m_frame->connectBottomBar(m_bottomBar);
    column->addWidget(m_bottomBar);

    m_fabs = new MainFabArea(m_navigation.state(), m_session.groomers(), m_calendarModel.state(), this);
    m_frame->connectFabs(m_fabs);
    new FabPlacer(m_fabs, m_calendarArea, m_sectionsHost);

    fabKey = m_fabs->plusButton();
    redrawFrame();
}

// This returns early until buildChrome has made the app bar.
void MainCalendar::redrawFrame()
{
    if (!m_appBar)
        return;
    const bool landscape = isLandscapeNow();
    m_appBar->refresh(landscape);
    const bool area = showsCalendarArea(m_navigation.state().bottomIndex, m_navigation.state().moreIndex);
    m_calendarArea->setVisible(area);
    m_sectionsHost->setVisible(!area);
    redrawSections();
    m_bottomBar->refresh();
    m_fabs->refresh(landscape);
    // The buttons are placed directly too, since a visibility switch need not send the Resize or
    // Move events FabPlacer waits for.
    m_fabs->place((area ? m_calendarArea : m_sectionsHost)->geometry());
    if (m_drawer)
        m_drawer->refresh();
}

bool MainCalendar::isLandscapeNow() const
{
    return isLandscape(QSizeF(size()));
}

void MainCalendar::takeShownDates()
{
    const QList<CalendarWidget *> groomers = m_calendars->groomerCalendars();
    // Bottom index 4 reads the pension calendar. With all groomers selected and at least one
    // groomer calendar, the first one is used; otherwise the single calendar.
    CalendarWidget *shown = m_navigation.state().bottomIndex == 4 ? m_calendars->pensionCalendar()
                            : m_session.groomers().nomToiletteurSelected == Langue::tous() && !groomers.isEmpty()
                                ? groomers.first()
                                : m_calendars->singleCalendar();
    if (!shown)
        return;
    CalendarViewChangedDetails details;
    // Each visible day becomes midnight of that day; an empty list leaves the model's dates as
    // they were.
    for (const QDate &day : shown->visibleDates())
        details.visibleDates.append(QDateTime(day, QTime(0, 0)));
    if (!details.visibleDates.isEmpty())
        m_calendarModel.setVisibleDates(details);
}

// ---- drawer

MainDrawerArea *MainCalendar::drawer()
{
    // The drawer is built and connected on first use only, so its signals are wired once.
    if (!m_drawer) {
        m_drawer = new MainDrawerArea(m_session.state(), m_display, this);
        m_frame->connectDrawer(m_drawer);
        scaffoldKey = m_drawer;
        m_drawer->refresh();
    }
    return m_drawer;
}

void MainCalendar::openDrawer()
{
    drawer()->open();
}

void MainCalendar::closeDrawer()
{
    // Closing never builds a drawer that was not opened.
    if (m_drawer)
        m_drawer->close();
}
