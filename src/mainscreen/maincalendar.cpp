#include "mainscreen/maincalendar.h"

#include "app/session.h"
#include "mainscreen/calendar/calendararea.h"
#include "mainscreen/frame/frameactions.h"
#include "mainscreen/frame/framerules.h"
#include "mainscreen/frame/mainappbar.h"
#include "mainscreen/frame/mainbottombar.h"
#include "mainscreen/frame/maindrawerarea.h"
#include "mainscreen/frame/mainfabarea.h"
#include "mainscreen/load/calendarfailureview.h"
#include "mainscreen/sections/mainsectionsarea.h"
#include "platform/calendar/calendarwidget.h"
#include "platform/fontengines.h"
#include "platform/preferencestore.h"
#include "shared/messaging/pagemessaginghost.h"
#include "util/langue.h"
#include "util/utils.h"
#include "widgets/busyoverlay.h"
#include "widgets/toast.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <utility>

MainCalendar::MainCalendar(const QString &license, QWidget *parent)
    : MainCalendar(license, MainSession::kRefreshPeriod, parent)
{
}

MainCalendar::MainCalendar(const QString &license, std::chrono::milliseconds refreshPeriod,
                           QWidget *parent)
    : Page(parent)
    , pageLicense(license)
    , m_session(m_context, refreshPeriod, this)
    , m_calendarModel(m_context, m_session, m_navigation.state(), m_display.state(),
                      {[this] { return m_booking.state().listDispo; }})
{
    setObjectName(QStringLiteral("mainCalendar"));
    m_context.redraw = [this] { redraw(); };
    m_context.setLoading = [this](bool loading) { isLoadingList = loading; };
    m_context.isLoading = [this] { return isLoadingList; };
    m_context.placeBar = [this](QWidget *bar) { placeBar(bar); };
    m_context.openPage = [this](Page *page, const MainScreenContext::PageResult &onResult) {
        openPage(page, onResult);
    };
    m_context.replaceWith = [this](Page *page) { replaceWith(page); };
    m_context.isClosed = [this] { return isClosed(); };
    m_context.dialogParent = this;
    connect(&m_openers, &PageOpeners::infoBarCloseRequested, &m_taps, &CalendarTaps::dismissFlushbarInfoCh);
    connect(&m_openers, &PageOpeners::appointmentSavedInCalendar, &m_booking, &ClientBooking::appointmentSaved);
    connect(&m_sections, &SectionLists::receiptOpenRequested, &m_booking, &ClientBooking::openReceipt);
    // A free slot of another groomer: that groomer chosen, as in the app bar.
    connect(&m_booking, &ClientBooking::groomerChosen, &m_calendarModel, &CalendarModel::onSelectToiletteuse);
    // A long press that opens a menu.
    connect(&m_taps, &CalendarTaps::longPressMenu, &m_menus, &CalendarMenus::showLongPressMenu);
    wireSession();
    buildFrame();
    initState();
    buildChrome();
}

MainCalendar::~MainCalendar() = default;

namespace {
// Long enough for a local service's first week, short enough to pass unnoticed.
constexpr int kFirstPaintHoldMs = 250;
} // namespace

void MainCalendar::pageOpened()
{
    // An empty screen painted first, then again with its entries, held the
    // week's own requests back by a few dozen milliseconds: the screen is
    // painted once the entries are in, a load fails or the time is up.
    if (!updatesEnabled())
        return;
    m_firstPaintHeld = true;
    setUpdatesEnabled(false);
    QTimer::singleShot(kFirstPaintHoldMs, this, &MainCalendar::releaseFirstPaint);
}

void MainCalendar::releaseFirstPaint()
{
    if (!std::exchange(m_firstPaintHeld, false))
        return;
    setUpdatesEnabled(true);
}

void MainCalendar::initState()
{
    const auto field = [this](const QString &name) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->hide();
        return edit;
    };
    controllerSearchClient = field(QStringLiteral("controllerSearchClient"));
    controllerSearchDepense = field(QStringLiteral("controllerSearchDepense"));
    controllerSearchRace = field(QStringLiteral("controllerSearchRace"));
    controllerSearchSoins = field(QStringLiteral("controllerSearchSoins"));
    controllerSearchModeleHoraire = field(QStringLiteral("controllerSearchModeleHoraire"));
    controllerSearchAttente = field(QStringLiteral("controllerSearchAttente"));
    controllerSearchRecu = field(QStringLiteral("controllerSearchRecu"));
    controllerDateDebutDepense = field(QStringLiteral("controllerDateDebutDepense"));
    controllerDateFinDepense = field(QStringLiteral("controllerDateFinDepense"));
    const QDateTime now = QDateTime::currentDateTime();
    controllerDateFinDepense->setText(getDatePart(now.addDays(10)));
    controllerDateDebutDepense->setText(getDatePart(now.addDays(-365)));

    m_session.start(pageLicense);
    session().licenseGlobale = pageLicense;

    m_session.getData_validateLicenseKey();
}

void MainCalendar::buildFrame()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_calendarArea = new QWidget;
    m_calendarArea->setObjectName(QStringLiteral("calendarArea"));
    m_calendarArea->setAutoFillBackground(true);
    QPalette palette = m_calendarArea->palette();
    palette.setColor(QPalette::Window, Qt::white);
    m_calendarArea->setPalette(palette);
    column->addWidget(m_calendarArea, 1);

    m_calendars = new CalendarArea(m_calendarArea, m_calendarModel, m_session.groomers(), m_navigation.state(),
                                   m_display.state(), this);
    connect(m_calendars, &CalendarArea::tapped, &m_taps, &CalendarTaps::onTapCalendar);
    connect(m_calendars, &CalendarArea::longPressed, &m_taps, &CalendarTaps::onLongPressCalendar);
    connect(&m_calendarModel, &CalendarModel::entriesHandedOver, this, &MainCalendar::releaseFirstPaint);
    connect(&m_calendarModel, &CalendarModel::failureToast, this, [this](const QString &text) {
        releaseFirstPaint();
        textToast(this, text);
    });

    m_failureView = new CalendarFailureView(m_calendarArea);
    connect(m_failureView, &CalendarFailureView::retry, this, [this] {
        if (m_navigation.state().bottomIndex == 4)
            m_calendarModel.reloadPension();
        else
            m_calendarModel.reloadCalendar();
    });

    // Over the calendar area only: the bars stay usable while it loads.
    m_loadingVeil = new BusyOverlay(m_calendarArea);
    m_loadingVeil->setObjectName(QStringLiteral("loadingVeil"));
    m_loadingVeil->setBusy(isLoadingList);
}

void MainCalendar::redraw()
{
    m_calendars->redraw();
    // The loading veil hands the keys back first: the failure veil looks
    // where they are.
    m_loadingVeil->setBusy(isLoadingList);
    const CalendarState &calendar = m_calendarModel.state();
    m_failureView->setError(m_navigation.state().bottomIndex == 4 ? calendar.pensionLoadError : calendar.calendarLoadError);
    m_calendars->redrawLeftOut();
    redrawFrame();
    if (m_firstPaintHeld && !m_fontsLoadedAhead && m_calendarModel.state().isLoadingCalendar)
        loadFontsAhead();
}

// While the first week's request travels: the fonts the first paint draws in
// are loaded meanwhile, instead of by the paint once the entries are in.
void MainCalendar::loadFontsAhead()
{
    m_fontsLoadedAhead = true;
    loadFontEnginesInTurns(this, m_calendars->textFonts() + m_bottomBar->textFonts(), this,
                           [this] { return m_firstPaintHeld && !isClosed(); });
}

// The main screen's copy of the appointment messages: its key, its settings,
// its toasts and dialogs, its loading veil, and after a status the reload of
// the open appointment list and of the section shown.
MessagingHost MainCalendar::messagingHost()
{
    MessagingHost host = pageMessagingHost(this);
    host.license = [this] { return m_session.state().license; };
    host.borderLicense = [] { return session().licenseGlobale; };
    host.settings = [this] { return m_session.state().paramApp; };
    host.redraw = [this] { redraw(); };
    host.clearLoading = [this] {
        m_context.setLoading(false);
        m_context.redraw();
    };
    host.statusChanged = [this] {
        m_listDialogs.statusStored();
        if (m_navigation.state().bottomIndex == 0)
            m_calendarModel.smartRefreshCalendarByDateInterval(QString(), QString(), QString());
        else if (m_navigation.state().bottomIndex == 4)
            m_calendarModel.reloadPension();
    };
    return host;
}

// A bar shown above the bottom bar.
void MainCalendar::placeBar(QWidget *bar)
{
    auto *column = static_cast<QVBoxLayout *>(layout());
    column->insertWidget(column->indexOf(m_bottomBar), bar);
}

// ---- the frame: app bar, section body, bottom bar, floating buttons and
// drawer, whose controls FrameActions answers.

namespace {

// Keeps the floating buttons at the bottom right of the body.
class FabPlacer : public QObject
{
public:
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
        QWidget *shown = m_area->isVisible() ? m_area : m_body;
        m_fabs->place(shown->geometry());
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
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

void MainCalendar::buildChrome()
{
    m_frame = new FrameActions(m_context, m_session, m_navigation, m_display, m_calendarModel, m_openers, m_sections,
                               m_listDialogs, m_booking, m_taps, *this, this);
    connect(m_frame, &FrameActions::calendarBroughtToFront, this, &MainCalendar::takeShownDates);

    auto *column = static_cast<QVBoxLayout *>(layout());
    m_appBar = new MainAppBar(m_navigation.state(), m_session.groomers(), m_session.state(), *this);
    connect(m_appBar, &MainAppBar::drawerRequested, this, &MainCalendar::openDrawer);
    m_frame->connectAppBar(m_appBar);
    column->insertWidget(0, m_appBar);

    buildSections();
    m_sectionsHost->hide();
    column->addWidget(m_sectionsHost, 1);

    m_bottomBar = new MainBottomBar(m_navigation.state(), m_session.state());
    m_frame->connectBottomBar(m_bottomBar);
    column->addWidget(m_bottomBar);

    m_fabs = new MainFabArea(m_navigation.state(), m_session.groomers(), m_calendarModel.state(), this);
    m_frame->connectFabs(m_fabs);
    new FabPlacer(m_fabs, m_calendarArea, m_sectionsHost);
    m_calendars->setCoveringWidgets({m_fabs});

    fabKey = m_fabs->plusButton();
    redrawFrame();
}

void MainCalendar::redrawFrame()
{
    if (!m_appBar)
        return;
    const bool landscape = isLandscapeNow();
    m_appBar->refresh(landscape);
    const bool area = showsCalendarArea(m_navigation.state().bottomIndex, m_navigation.state().moreIndex);
    // The one going away first: shown together for a moment, they would
    // share the height, and the calendar be laid out twice.
    (area ? m_sectionsHost : m_calendarArea)->setVisible(false);
    (area ? m_calendarArea : m_sectionsHost)->setVisible(true);
    redrawSections();
    m_bottomBar->refresh();
    m_fabs->refresh(landscape);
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
    CalendarWidget *shown = m_navigation.state().bottomIndex == 4 ? m_calendars->pensionCalendar()
                            : m_session.groomers().nomToiletteurSelected == Langue::tous() && !groomers.isEmpty()
                                ? groomers.first()
                                : m_calendars->singleCalendar();
    if (!shown)
        return;
    CalendarViewChangedDetails details;
    for (const QDate &day : shown->visibleDates())
        details.visibleDates.append(QDateTime(day, QTime(0, 0)));
    if (!details.visibleDates.isEmpty())
        m_calendarModel.setVisibleDates(details);
}

// ---- drawer

MainDrawerArea *MainCalendar::drawer()
{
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
    if (m_drawer)
        m_drawer->close();
}

// ---- the place of the section lists' body and its redraw; the lists and
// what their rows start are SectionLists'.

void MainCalendar::buildSections()
{
    // The lists wait in an empty place until a list section first shows:
    // the screen opens on the calendar.
    m_sectionsHost = new QWidget;
    m_sectionsHost->setObjectName(QStringLiteral("sectionsHost"));
    auto *layout = new QVBoxLayout(m_sectionsHost);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

MainSectionsArea *MainCalendar::sectionsArea()
{
    if (!m_sectionsArea) {
        m_sectionsArea = new MainSectionsArea(m_sections);
        m_sectionsHost->layout()->addWidget(m_sectionsArea);
        m_sectionsArea->refresh();
    }
    return m_sectionsArea;
}

void MainCalendar::redrawSections()
{
    const std::optional<SectionList> list = m_sections.redrawn();
    if (list)
        sectionsArea();
    if (m_sectionsArea)
        m_sectionsArea->refresh();
    if (list)
        m_sections.fetchSoon();
}
