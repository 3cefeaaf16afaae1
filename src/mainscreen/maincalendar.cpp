#include "mainscreen/maincalendar.h"

#include "app/session.h"
#include "mainscreen/load/calendarfailureview.h"
#include "platform/preferencestore.h"
#include "util/utils.h"
#include "widgets/busyoverlay.h"
#include "widgets/toast.h"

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
    , m_calendarModel(m_context, m_session.state(), m_session.groomers(), m_navigation.state(), m_display.state(),
                      {[this] { return m_booking.state().listDispo; },
                       [this](int n) { m_session.setNbAnnulationPension(n); }})
{
    setObjectName(QStringLiteral("mainCalendar"));
    m_context.redraw = [this] { redraw(); };
    m_context.setLoading = [this](bool loading) { isLoadingList = loading; };
    m_context.isLoading = [this] { return isLoadingList; };
    m_context.placeBar = [this](QWidget *bar) { placeBar(bar); };
    m_context.openPage = [this](Page *page, const MainScreenContext::PageResult &onResult) {
        openPage(page, onResult);
    };
    m_context.isClosed = [this] { return isClosed(); };
    m_context.dialogParent = this;
    connect(&m_openers, &PageOpeners::infoBarCloseRequested, &m_taps, &CalendarTaps::dismissFlushbarInfoCh);
    connect(&m_openers, &PageOpeners::appointmentSavedInCalendar, &m_booking, &ClientBooking::appointmentSaved);
    connect(&m_sections, &SectionLists::receiptOpenRequested, &m_booking, &ClientBooking::openReceipt);
    // A free slot of another groomer: that groomer chosen, as in the app bar.
    connect(&m_booking, &ClientBooking::groomerChosen, this, &MainCalendar::onSelectToiletteuse);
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
}
