// The answers to taps on the calendars: the tap rules applied, the
// information bar with the animal's photos, and the route of a long press.

#include "mainscreen/calendar/calendartaps.h"

#include "mainscreen/calendar/animalpictureloader.h"
#include "mainscreen/calendar/appointmentinfobar.h"
#include "mainscreen/booking/bookingstate.h"
#include "mainscreen/actions/listdialogs.h"
#include "mainscreen/actions/pageopeners.h"
#include "mainscreen/calendar/calendarmodel.h"
#include "mainscreen/mainscreencontext.h"
#include "mainscreen/sections/sectionlists.h"
#include "mainscreen/session/displaysettings.h"
#include "mainscreen/session/mainsession.h"
#include "mainscreen/session/displaystate.h"
#include "mainscreen/session/groomerstate.h"
#include "mainscreen/session/navigation.h"
#include "mainscreen/session/sessionstate.h"
#include "platform/calendar/calendarcontroller.h"
#include "platform/osinfo.h"
#include "platform/urlhandoff.h"
#include "shared/groomerlists.h"
#include "util/utils.h"
#include "widgets/dialogs/dialogs.h"
#include "widgets/toast.h"

#include <QScreen>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The controllers that follow a change of view or date: every groomer
// column's under "Tous", else the single calendar's.
QList<CalendarController *> drivenControllers(const GroomerState &groomers, const CalendarState &calendar)
{
    // Outside "Tous", only the single calendar follows.
    if (groomers.idToiletteurSelected != kIdTous)
        return {calendar.calendarController};
    QList<CalendarController *> controllers;
    // Capped at one fewer than the groomer names and at the number of controllers. With 4 names
    // and 3 controllers, 3 columns follow.
    for (int i = 0; i < groomers.listNomToiletteur.size() - 1 && i < calendar.listCalendarController.size(); ++i)
        controllers << calendar.listCalendarController.at(i);
    return controllers;
}

// A bar goes later: it may be closing from one of its own buttons.
void closeBar(QPointer<QWidget> &bar)
{
    // Does nothing for a bar that was never shown or was already deleted.
    if (!bar)
        return;
    bar->hide();
    bar->deleteLater();
    // Reset so a later close or dismiss sees no bar.
    bar = nullptr;
}

} // namespace

CalendarTaps::CalendarTaps(const MainScreenContext &context, const MainSession &session, Navigation &navigation,
                           const DisplaySettings &display, CalendarModel &model, PageOpeners &openers,
                           const SectionLists &sections, ListDialogs &listDialogs, const BookingState &booking,
                           QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_session(session.state())
    , m_groomers(session.groomers())
    , m_navigation(navigation)
    , m_display(display.state())
    , m_model(model)
    , m_openers(openers)
    , m_lists(sections.state())
    , m_listDialogs(listDialogs)
    , m_booking(booking)
{
}

QWidget *CalendarTaps::screen() const
{
    return m_context.dialogParent;
}

bool CalendarTaps::phoneLayout() const
{
    // The phone layout is never used off Android and iOS.
    if (!isAndroid() && !isIOS())
        return false;
    const QWidget *w = screen();
    const QScreen *s = w ? w->screen() : nullptr;
    // Uses the screen's size when the widget is on a screen, else the widget's size, else an empty
    // size; isTablet makes the call.
    return !isTablet(s ? QSizeF(s->size()) : QSizeF(w ? w->size() : QSize()));
}

void CalendarTaps::stop()
{
    // The flag stops loadAnimalImage from starting new picture loads.
    m_stopped = true;
    if (m_pictures)
        m_pictures->stop();
}

void CalendarTaps::onTapCalendar(const CalendarTapDetails &details, const QString &idToiletteur)
{
    const NavigationState &navigation = m_navigation.state();
    // decideTap works only from this context, the tap and the groomer. The rest of the method
    // applies its decision in order: date, entry, tap memory, toasts, page, lists, bar, view and
    // past dates.
    TapContext context;
    context.bottomIndex = navigation.bottomIndex;
    context.moreIndex = navigation.moreIndex;
    context.typeCompte = m_session.typeCompte;
    // The boarding timeline runs on the single controller, whoever the calendar shows.
    const CalendarController *controller = m_model.viewController();
    context.view = controller ? controller->view() : navigation.calendarView;
    context.dateDebutCharge = m_model.state().dateDebutCharge;
    context.now = QDateTime::currentDateTime();
    context.phoneLayout = phoneLayout();
    // With no remembered tap, lastTapDateTime keeps its default.
    if (m_state.lastTapDetails)
        context.lastTapDateTime = m_state.lastTapDetails->dateTime;
    context.lastTapIdToiletteur = m_state.idToiletteurTap;
    context.lastEntry = m_state.calendarCaseHorairePrecedent;

    const TapDecision d = decideTap(context, details, idToiletteur);
    // An invalid date means the tap does not change the selected date.
    if (d.dateSelected.isValid())
        m_navigation.selectDate(d.dateSelected);
    // A day of the month view is the salon's, not one groomer's: under
    // "Tous" every column selects it.
    if (context.view == CalendarView::Month && details.target == CalendarTarget::MonthCell) {
        for (CalendarController *c : drivenControllers(m_groomers, m_model.state()))
            c->setSelectedDate(details.dateTime);
    }
    if (d.selectedEntry)
        m_model.selectEntry(d.selectedEntry);
    // What is remembered here goes into the next tap's context as lastTapDateTime and
    // lastTapIdToiletteur.
    switch (d.tap) {
    case TapMemory::Remember:
        m_state.lastTapDetails = details;
        m_state.idToiletteurTap = idToiletteur;
        break;
    case TapMemory::Forget:
        m_state.lastTapDetails.reset();
        m_state.idToiletteurTap.clear();
        break;
    case TapMemory::ForgetDateTime:
        m_state.lastTapDetails.reset();
        break;
    case TapMemory::Keep:
        break;
    }
    // With Keep, the previous entry stays as it was.
    if (d.entry == TapMemory::Remember)
        m_state.calendarCaseHorairePrecedent = d.selectedEntry;
    else if (d.entry == TapMemory::Forget)
        m_state.calendarCaseHorairePrecedent = CalendarCaseHoraire::empty();

    if (!d.weekdayToast.isEmpty())
        textToastBottom(screen(), d.weekdayToast);
    if (!d.phoneToast.isEmpty())
        textToastBottom(screen(), d.phoneToast);

    // The booking bar's chosen client and animal go to the appointment page; each is "" when none
    // is chosen.
    const QString idClient = orEmpty(m_booking.animalClientSelected.idClient);
    const QString nomAnimal = orEmpty(m_booking.animalClientSelected.nomAnimal);
    // Boarding taps open the page with the boarding groomers' names and ids instead of the
    // calendar's.
    const bool boarding = d.lists == TapLists::Boarding;
    switch (d.open) {
    case TapOpen::CaseHorairePage:
        m_openers.openCaseHorairePage(
            d.id, m_lists.listClient,
            boarding ? m_groomers.listNomToiletteurPension : m_groomers.listNomToiletteur,
            boarding ? m_groomers.listIdToiletteurPension : m_groomers.listIdToiletteur, idToiletteur,
            m_session.idToiletteurSession, d.date, m_session.paramApp, u"0"_s, idClient, nomAnimal,
            m_booking.codeSoinsSelected);
        break;
    case TapOpen::CaseNaPage:
        m_openers.openCaseNaPage(d.id, idToiletteur, d.date);
        break;
    case TapOpen::AnimalPage:
        m_openers.openAnimalPage(d.id, d.idClient, m_groomers.listNomToiletteur, m_session.paramApp);
        break;
    case TapOpen::None:
        break;
    }

    // A list dialog replaces the information bar, which is dismissed.
    if (d.listMode) {
        m_listDialogs.fillListCaseHoraireDialog(d.listIds, d.listDate, d.listMode);
        dismissFlushbarInfoCh();
    }
    // The bar opens only for an entry that carries a record. DayNote and Block have their own
    // kinds, and every other bar kind shows as an appointment.
    if (d.bar != TapBar::None && d.selectedEntry && d.selectedEntry->caseHoraire) {
        const CaseHorairePtr record = d.selectedEntry->caseHoraire;
        const InfoBarKind kind = d.bar == TapBar::DayNote ? InfoBarKind::DayNote
                                 : d.bar == TapBar::Block ? InfoBarKind::Block
                                                          : InfoBarKind::Appointment;
        showFlushbarInfoCh(orEmpty(record->image1), orEmpty(record->image2), record,
                           infoBarContent(*record, kind, phoneLayout(), m_navigation.state().bottomIndex,
                                          m_display.calendarFontSize));
    }

    // Navigation takes the new view first, and each driven controller then copies it from
    // navigation. The redraw comes before the reload, so the new view is drawn before its entries
    // arrive.
    if (d.newView) {
        m_navigation.setView(*d.newView);
        for (CalendarController *c : drivenControllers(m_groomers, m_model.state())) {
            c->setView(m_navigation.state().calendarView);
            c->setDisplayDate(d.viewDate);
            if (d.selectViewDate)
                c->setSelectedDate(d.viewDate);
        }
        m_context.redraw();
        m_model.reloadCalendar();
    }

    // LoadBack moves the lower bound, redraws, then loads from that bound for the selected
    // groomer; the load is skipped while another runs. MoveBound only moves the bound.
    switch (d.pastDate) {
    case PastDate::Refuse:
        showSimpleAlert(screen(), u"Accès refusé"_s, u"Vous n'avez pas les droits d'afficher les anciens RDV"_s,
                        u"fermer"_s);
        break;
    case PastDate::LoadBack:
        m_model.setDateDebutCharge(d.newDateDebutCharge);
        m_context.redraw();
        m_model.getData_fillCaseHoraire(getDatePart(m_model.state().dateDebutCharge),
                                        m_groomers.idToiletteurSelected);
        break;
    case PastDate::MoveBound:
        m_model.setDateDebutCharge(d.newDateDebutCharge);
        break;
    case PastDate::None:
        break;
    }
}

void CalendarTaps::onLongPressCalendar(const CalendarTapDetails &details, const QString &idToiletteur)
{
    // The pressed date is selected first. For an entry, the entry's start then replaces it.
    m_navigation.selectDate(details.dateTime);
    m_model.pressCell(idToiletteur);
    CalendarCaseHorairePtr entry;
    if (details.isEntry()) {
        // An entry that is not a CalendarCaseHoraire ends the press here, with the date and the
        // column's groomer already recorded.
        entry = std::dynamic_pointer_cast<CalendarCaseHoraire>(details.firstEntry());
        if (!entry)
            return;
        m_model.selectEntry(entry);
        m_navigation.selectDate(entry->from);
    }
    const NavigationState &navigation = m_navigation.state();
    // A cell gives an empty type. The route depends on it, on the date and on the navigation
    // indices.
    const LongPressRoute route = longPressRoute(entry ? entry->typeCase : QString(), details.dateTime,
                                                navigation.bottomIndex, navigation.moreIndex);
    if (route == LongPressRoute::Nothing)
        return;
    if (route == LongPressRoute::CellMenu)
        textToastBottom(screen(), longPressToastText(details.dateTime));
    emit longPressMenu(route, entry, details.dateTime, idToiletteur);
}

void CalendarTaps::forgetLastTap()
{
    // Only the previous entry and the groomer are forgotten; lastTapDetails stays.
    m_state.calendarCaseHorairePrecedent = CalendarCaseHoraire::empty();
    m_state.idToiletteurTap.clear();
}

// ---- the information bar

void CalendarTaps::showFlushbarInfoCh(const QString &image1Name, const QString &image2Name,
                                      const CaseHorairePtr &record, const InfoBarContent &content)
{
    // Any bar already shown is closed first, and the photo paths of its pictures are cleared.
    closeBar(m_state.flushbarInfoCh);
    m_state.pathImage1.clear();
    m_state.pathImage2.clear();
    // A record whose type contains "-" gets blank pictures and no load, and any running load is
    // stopped. Every other record shows loading pictures until its load answers.
    if (orEmpty(record->typeCase).contains(u'-')) {
        m_state.image1 = blankAnimalPicture();
        m_state.image2 = blankAnimalPicture();
        if (m_pictures)
            m_pictures->stop();
    } else {
        m_state.image1 = loadingAnimalPicture();
        m_state.image2 = loadingAnimalPicture();
    }
    auto *bar = new AppointmentInfoBar(m_state, content, phoneLayout());
    connect(bar, &AppointmentInfoBar::closeRequested, this, &CalendarTaps::dismissFlushbarInfoCh);
    connect(bar, &AppointmentInfoBar::photoChosen, this, &CalendarTaps::openAnimalPicture);
    m_state.flushbarInfoCh = bar;
    // The QPointer makes the refresh callback do nothing once this bar is deleted.
    const QPointer<AppointmentInfoBar> shown(bar);
    m_state.refreshInfoBar = [shown] {
        if (shown)
            shown->refreshPhotos();
    };
    m_context.placeBar(bar);
    bar->show();
    if (!orEmpty(record->typeCase).contains(u'-'))
        loadAnimalImage(image1Name, image2Name);
}

void CalendarTaps::loadAnimalImage(const QString &image1Name, const QString &image2Name)
{
    if (m_stopped)
        return;
    if (!m_pictures) {
        // The picture loader and its connection are made only once, on the first load.
        m_pictures = new AnimalPictureLoader(this);
        connect(m_pictures, &AnimalPictureLoader::slotChanged, this,
                [this](int bar, int slot, AnimalPictureLoader::Picture picture, const QString &path) {
                    // Answers for an earlier bar's run are dropped, since only the latest load's
                    // run number is kept.
                    if (bar != m_infoBarRun)
                        return;
                    // A file that gives a null pixmap is shown as the blank picture. Its path is
                    // stored either way.
                    const QPixmap shown = picture == AnimalPictureLoader::Picture::File ? QPixmap(path)
                                          : picture == AnimalPictureLoader::Picture::Blank
                                              ? blankAnimalPicture()
                                              : loadingAnimalPicture();
                    (slot == 1 ? m_state.image1 : m_state.image2) = shown.isNull() ? blankAnimalPicture() : shown;
                    (slot == 1 ? m_state.pathImage1 : m_state.pathImage2) = path;
                    if (m_state.refreshInfoBar)
                        m_state.refreshInfoBar();
                });
    }
    const std::optional<ParamAppInfo> &paramApp = m_session.paramApp;
    // The salon id is "" without salon settings. The returned run number replaces the one answers
    // are checked against.
    m_infoBarRun = m_pictures->load(image1Name, image2Name, paramApp ? orEmpty(paramApp->idSalon) : QString());
}

void CalendarTaps::dismissFlushbarInfoCh()
{
    // Without a bar there is nothing to close and no redraw.
    if (!m_state.flushbarInfoCh)
        return;
    closeBar(m_state.flushbarInfoCh);
    if (m_pictures)
        m_pictures->stop();
    m_context.redraw();
}

void CalendarTaps::openAnimalPicture(const QString &path)
{
    openFile(path);
}
