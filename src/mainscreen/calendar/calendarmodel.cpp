/*
 * Keeps the calendars' CalendarState and is the only code here that writes it. The constructor
 * builds the single calendar's controller and then the loader. setGroomerCount reuses that
 * controller as the first groomer column and adds one more per extra groomer. The loader asks for
 * its settings through callbacks each time a load runs, so it always sees the current hours,
 * groomer and view. Its signals drop entries, the boarding timeline, errors and load flags into
 * the state, and each is followed by a redraw. A view change stores the visible dates and reloads
 * them: quickLoad for appointments, boardingLoad for the boarding timeline.
 */
#include "mainscreen/calendar/calendarmodel.h"

#include "app/session.h"
#include "mainscreen/calendaralign.h"
#include "mainscreen/load/calendarloader.h"
#include "mainscreen/mainscreencontext.h"
#include "mainscreen/session/displaystate.h"
#include "mainscreen/session/mainsession.h"
#include "mainscreen/session/navigationstate.h"
#include "model/calendarCaseHoraireDataSource.h"
#include "platform/calendar/calendarcontroller.h"
#include "shared/groomerlists.h"
#include "util/datetimes.h"

CalendarModel::CalendarModel(const MainScreenContext &context, MainSession &session,
                             const NavigationState &navigation, const DisplayState &display, Host host)
    : m_context(context)
    , m_session(session)
    , m_navigation(navigation)
    , m_display(display)
    , m_host(std::move(host))
{
    // The controller is parented to the model, so it goes with it. It starts on navigation's view
    // and date, so the first display matches what navigation holds.
    m_state.calendarController = new CalendarController(this);
    m_state.calendarController->setView(m_navigation.calendarView);
    m_state.calendarController->setDisplayDate(m_navigation.dateSelected);
    // After this, m_loader is set for every later method. Its callbacks only run once a load
    // starts, by which time calendarController exists.
    wireLoader();
}

CalendarModel::~CalendarModel() = default;

const QList<StatutInfo> &CalendarModel::statuses() const
{
    return m_session.state().listStatut;
}

CalendarFormParams CalendarModel::calendarFormParams() const
{
    CalendarFormParams p;
    p.calendarFontSize = m_display.calendarFontSize;
    p.cellHeight = m_display.cellHeight;
    p.heureDebutJour = m_state.heureDebutJour;
    p.heureFinJour = m_state.heureFinJour;
    p.intervalleMinutes = m_state.intervalleMinutes;
    p.nonWorkingDays = m_display.nonWorkingDays();
    p.pensionCellEchelle = m_display.pensionCellEchelle;
    p.pensionCellHeight = m_display.pensionCellHeight;
    p.pensionCellWidth = m_display.pensionCellWidth;
    p.pensionCellTimeFormat = m_display.pensionCellTimeFormat();
    p.pensionNbDays = m_display.pensionNbDays;
    return p;
}

CalendarController *CalendarModel::viewController() const
{
    // Until setGroomerCount has filled the list, even "Tous" falls back to the single controller.
    // With 3 groomers under "Tous", the first column's controller is returned.
    return m_session.groomers().idToiletteurSelected == kIdTous && !m_state.listCalendarController.isEmpty()
               ? m_state.listCalendarController.first()
               : m_state.calendarController;
}

void CalendarModel::setGroomerCount(qsizetype count)
{
    // The first pass reuses calendarController, and each later pass makes a new controller on
    // navigation's view and date. A count of 3 gives the single controller plus two new ones. A
    // count of 0 leaves the list empty, so viewController falls back to the single calendar.
    m_state.listCalendarController.clear();
    for (qsizetype i = 0; i < count; ++i) {
        if (m_state.listCalendarController.isEmpty()) {
            m_state.listCalendarController.append(m_state.calendarController);
        } else {
            auto *controller = new CalendarController(this);
            controller->setView(m_navigation.calendarView);
            controller->setDisplayDate(m_navigation.dateSelected);
            m_state.listCalendarController.append(controller);
        }
        // Appended once per groomer, so entry list i sits beside controller i.
        m_state.listCalendarCaseHoraireToiletteur.append(QList<CalendarCaseHorairePtr>());
    }
}

void CalendarModel::setCalendarParam(bool tous)
{
    // Computed from the salon's settings, the "Tous" choice, the display scale and the current
    // time, then stored by applyCalendarParam.
    applyCalendarParam(calendarParam(m_session.state().paramApp, tous, m_display.calendarEchelle,
                                     QDateTime::currentDateTime()));
    m_context.redraw();
}

void CalendarModel::onSelectToiletteuse(const QString &nom)
{
    if (m_state.isLoadingCalendar)
        return;
    m_session.onSelectToiletteuse(nom);
}

void CalendarModel::applyCalendarParam(const CalendarParam &param)
{
    m_state.heureDebutJour = param.heureDebutJour;
    m_state.heureFinJour = param.heureFinJour;
    m_state.dateDebutCharge = param.dateDebutCharge;
    // With no slot length in the settings, the current one stays (15 minutes by default).
    if (param.intervalleMinutes)
        m_state.intervalleMinutes = *param.intervalleMinutes;
}

void CalendarModel::setIntervalleMinutes(int minutes)
{
    m_state.intervalleMinutes = minutes;
}

void CalendarModel::setDateDebutCharge(const QDateTime &date)
{
    m_state.dateDebutCharge = date;
}

void CalendarModel::setVisibleDates(const CalendarViewChangedDetails &details)
{
    m_state.visibleDates = details;
}

void CalendarModel::pressAt(const QPoint &at)
{
    m_state.tapPosition = at;
}

void CalendarModel::pressCell(const QString &idToiletteur)
{
    m_state.idToiletteurCellule = idToiletteur;
}

void CalendarModel::selectEntry(const CalendarCaseHorairePtr &entry)
{
    m_state.calendarCaseHoraireSelected = entry;
}

void CalendarModel::forgetRunningLoads()
{
    // The loader drops the loads it still waits on. Clearing the flag means onSelectToiletteuse
    // and getData_fillCaseHoraire stop returning early.
    m_loader->forgetRunning();
    m_state.isLoadingCalendar = false;
}

void CalendarModel::clearLoadingCalendar()
{
    m_state.isLoadingCalendar = false;
}

void CalendarModel::wireLoader()
{
    m_loader = new CalendarLoader(this);
    // The callback is evaluated at each load, not when wired. If there is no controller, the view
    // comes from navigation.
    m_loader->entrySettings = [this] {
        EntryBuildSettings s;
        const CalendarController *controller = viewController();
        s.view = controller ? controller->view() : m_navigation.calendarView;
        s.nomToiletteurSelected = m_session.groomers().nomToiletteurSelected;
        s.bottomIndex = m_navigation.bottomIndex;
        s.heureDebutJour = m_state.heureDebutJour;
        s.heureFinJour = m_state.heureFinJour;
        s.intervalleMinutes = m_state.intervalleMinutes;
        s.infoAbrege = m_display.infoAbrege;
        s.groupRdvDay = m_display.groupRdvDay;
        s.groupRdvWeek = m_display.groupRdvWeek;
        s.listNomToiletteur = m_session.groomers().listNomToiletteur;
        s.listStatut = m_session.state().listStatut;
        return s;
    };
    m_loader->boardingSettings = [this] {
        BoardingSettings s;
        s.listToiletteurPension = m_session.groomers().listToiletteurPension;
        // Without salon settings, the opening and closing hours stay empty strings.
        if (m_session.state().paramApp) {
            s.hreOuverture = m_session.state().paramApp->hreOuverture.value_or(QString());
            s.hreFermeture = m_session.state().paramApp->hreFermeture.value_or(QString());
        }
        s.heureDebutJour = m_state.heureDebutJour;
        s.heureFinJour = m_state.heureFinJour;
        return s;
    };
    connect(m_loader, &CalendarLoader::calendarLoadError, this,
            [this](const QString &error) { m_state.calendarLoadError = error; });
    // The entries go into the lists the calendars read in place. A replacing pass resets the
    // left-out cell texts, and a later pass adds to them. The redraw comes before
    // entriesHandedOver, so listeners find the screen already drawn.
    connect(m_loader, &CalendarLoader::entriesBuilt, this, [this](const CalendarEntries &entries, bool replace) {
        handOverEntries(m_state.listCalendarCaseHoraire, m_state.listCalendarCaseHoraireToiletteur, entries,
                        replace);
        if (replace)
            m_state.listCaseNonAffichee.clear();
        m_state.listCaseNonAffichee += leftOutTexts(entries.failures);
        m_context.redraw();
        emit entriesHandedOver();
    });
    connect(m_loader, &CalendarLoader::timelineLoadError, this,
            [this](const QString &error) { m_state.pensionLoadError = error; });
    // A timeline replaces every boarding list, and its left-out texts replace the earlier ones
    // instead of adding to them.
    connect(m_loader, &CalendarLoader::timelineBuilt, this, [this](const BoardingTimeline &timeline) {
        session().listAnnulationPension = timeline.listAnnulationPension;
        m_session.setNbAnnulationPension(timeline.nbAnnulationPension);
        m_state.listNomResourcePension = timeline.listNomResourcePension;
        m_state.listResourcePension = timeline.listResourcePension;
        m_state.listCaseHorairePension = timeline.listCaseHorairePension;
        m_state.listCaseNonAffichee = leftOutTexts(timeline.failures);
        // The rows are the source's own copy: a new source for each load.
        CalendarCaseHoraireDataSource *previous = m_state.pensionDataSource;
        m_state.pensionDataSource =
            new CalendarCaseHoraireDataSource(m_state.listCaseHorairePension, m_state.listResourcePension, this);
        m_state.pensionDataSource->setStatuses(&statuses());
        emit pensionDataSourceChanged(m_state.pensionDataSource);
        delete previous;
        m_context.redraw();
    });
    connect(m_loader, &CalendarLoader::failureToast, this, &CalendarModel::failureToast);
    // The list spinner follows the loader's list loads, and the calendar flag mirrors the loader's
    // calendar loads.
    connect(m_loader, &CalendarLoader::loadingChanged, this, [this] {
        m_context.setLoading(m_loader->isLoadingList());
        m_state.isLoadingCalendar = m_loader->isLoadingCalendar();
        m_context.redraw();
    });
    // The failure flag is what turns the refresh button red; the redraw shows it.
    connect(m_loader, &CalendarLoader::loadEnded, this, [this](LoadKind, bool failed) {
        m_state.loadFailed = failed;
        m_context.redraw();
    });
}

void CalendarModel::reloadCalendar()
{
    // With no groomer chosen, nothing loads.
    if (m_session.groomers().idToiletteurSelected == kIdToiletteurAucun)
        return;
    if (!m_state.visibleDates)
        return; // the calendar's first view change reloads
    // The lower load bound moves to the first visible date. The booking bar's free slots are added
    // only when the host gives a callback, else an empty list.
    m_state.dateDebutCharge = m_state.visibleDates->first();
    m_loader->quickLoad(m_session.state().license, m_navigation.bottomIndex, m_session.groomers().idToiletteurSelected,
                        m_state.visibleDates->first(), m_state.visibleDates->last(),
                        m_host.freeSlots ? m_host.freeSlots() : QList<CaseHorairePtr>());
}

void CalendarModel::getData_fillCaseHoraire(const QString &dateDebut, const QString &idToiletteur)
{
    if (m_state.isLoadingCalendar)
        return;
    // The same choice as viewController, but made from the idToiletteur argument rather than the
    // selected groomer.
    const CalendarController *controller =
        idToiletteur == kIdTous && !m_state.listCalendarController.isEmpty() ? m_state.listCalendarController.first()
                                                                             : m_state.calendarController;
    // With no controller, the view comes from navigation and the display date is an invalid
    // QDateTime.
    m_loader->threePassLoad(m_session.state().license, m_navigation.bottomIndex, dateDebut, idToiletteur,
                            controller ? controller->view() : m_navigation.calendarView,
                            controller ? controller->displayDate() : QDateTime());
}

void CalendarModel::smartRefreshCalendarByDateInterval(const QString &, const QString &, const QString &)
{
    // The id and the dates are ignored, and the whole visible range is reloaded.
    reloadCalendar();
}

void CalendarModel::smartRefreshCalendarByDateDistinct(const QString &, const QString &, const QString &,
                                                       const QString &)
{
    reloadCalendar();
}

void CalendarModel::reloadPension()
{
    if (!m_state.visibleDates)
        return;
    m_state.dateDebutCharge = m_state.visibleDates->first();
    // The visible dates are cut to their date part and parsed back as ISO dates in
    // getData_fillCaseHorairePension. A string that does not parse gives an invalid QDate, whose
    // startOfDay is an invalid QDateTime.
    getData_fillCaseHorairePension(getDatePart(m_state.visibleDates->first()),
                                   getDatePart(m_state.visibleDates->last()));
}

void CalendarModel::getData_fillCaseHorairePension(const QString &dateDebut, const QString &dateFin)
{
    m_loader->boardingLoad(m_session.state().license, QDate::fromString(dateDebut, Qt::ISODate).startOfDay(),
                           QDate::fromString(dateFin, Qt::ISODate).startOfDay());
}

void CalendarModel::onCalendarDateChanged(const CalendarViewChangedDetails &details,
                                          CalendarController *controller)
{
    // Under "Tous", the other columns are aligned to the one that changed, at the current slot
    // length, before the dates are stored and reloaded.
    if (m_session.groomers().idToiletteurSelected == kIdTous && controller)
        alignGroomerCalendars(m_state.listCalendarController, *controller, m_state.intervalleMinutes);
    m_state.visibleDates = details;
    reloadCalendar();
}

void CalendarModel::onPensionDateChanged(const CalendarViewChangedDetails &details)
{
    m_state.visibleDates = details;
    reloadPension();
}

void CalendarModel::stop()
{
    // Stopping only touches the loader; the state keeps what was already handed over.
    m_loader->stop();
}

void CalendarModel::setLoadingCalendarForTest(bool loading)
{
    m_state.isLoadingCalendar = loading;
}

void CalendarModel::setLoadFailedForTest(bool failed)
{
    m_state.loadFailed = failed;
}

void CalendarModel::setPensionDataSourceForTest(CalendarCaseHoraireDataSource *source)
{
    // The model does not delete this source itself, but the next timelineBuilt deletes it as the
    // previous source.
    m_state.pensionDataSource = source;
}
