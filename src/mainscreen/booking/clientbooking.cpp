// The client picker and the booking bar: a client found and kept in hand,
// its history, its service code with the duration it gives, and the next
// free slots, which the calendar draws.

#include "mainscreen/booking/clientbooking.h"

#include "mainscreen/actions/listdialogs.h"
#include "mainscreen/actions/pageopeners.h"
#include "mainscreen/booking/bookingbar.h"
#include "mainscreen/calendar/calendarmodel.h"
#include "mainscreen/calendar/calendarrequests.h"
#include "mainscreen/booking/clientpickerdialog.h"
#include "mainscreen/load/calendarloader.h"
#include "mainscreen/mainscreencontext.h"
#include "mainscreen/sections/sectionlists.h"
#include "mainscreen/session/displaysettings.h"
#include "mainscreen/session/mainsession.h"
#include "mainscreen/session/navigation.h"
#include "net/replyreaders.h"
#include "platform/calendar/calendarcontroller.h"
#include "util/screensize.h"
#include "util/utils.h"

#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <utility>

using namespace Qt::StringLiterals;

ClientBooking::ClientBooking(QWidget &screen, const MainScreenContext &context, MainSession &session,
                             Navigation &navigation, const DisplaySettings &display, CalendarModel &calendar,
                             PageOpeners &openers, const SectionLists &sections, ListDialogs &lists)
    : m_screen(screen)
    , m_context(context)
    , m_session(session)
    , m_navigation(navigation)
    , m_display(display)
    , m_calendar(calendar)
    , m_openers(openers)
    , m_sections(sections)
    , m_lists(lists)
{
    // The picker borrows the field while it is open: the screen keeps it
    // between two openings.
    m_state.controllerClientDialog = new QLineEdit(&screen);
    m_state.controllerClientDialog->setObjectName(u"controllerClientDialog"_s);
    m_state.controllerClientDialog->hide();
    // There is no client in hand until readBooking possibly hands one over.
    m_state.animalClientSelected = AnimalClientInfo::empty();
    // An appointment opened from a list dialog's row carries the client in hand.
    lists.readBooking(m_state);
}

const DisplayState &ClientBooking::display() const
{
    return m_display.state();
}

// This does nothing before any picker has opened. Once a picker is deleted, the stored hook's
// QPointer is null, so the call is still harmless.
void ClientBooking::redrawClientDialog() const
{
    if (m_state.refreshClientDialog)
        m_state.refreshClientDialog();
}

double ClientBooking::getDialogWidth() const
{
    const QScreen *s = m_screen.screen();
    // When the widget is not on a screen, the widget's own width is used.
    return ::getDialogWidth(s ? s->size().width() : m_screen.width());
}

bool ClientBooking::isLoading() const
{
    return m_context.isLoading();
}

// The shared veil is cleared whatever is still under way: a search, a calendar load or a bar
// build.
void ClientBooking::liftVeil()
{
    m_context.setLoading(false);
    m_context.redraw();
}

void ClientBooking::openListClientPage()
{
    // The field and the rows are emptied before the picker is built, so each opening starts blank.
    // Calling fillClientDialog("") also ends any search still running.
    m_state.controllerClientDialog->clear();
    fillClientDialog(QString());
    auto *dialog = new ClientPickerDialog(*this);
    m_state.focusClientDialog = dialog->field();
    const QPointer<ClientPickerDialog> open(dialog);
    // Because the hook holds a QPointer, it can outlive the picker; after the picker is deleted,
    // redraws do nothing.
    m_state.refreshClientDialog = [open] {
        if (open)
            open->refresh();
    };
    dialog->open();
    if (dialog->field())
        dialog->field()->setFocus();
}

void ClientBooking::fillClientDialog(const QString &text)
{
    // Any later search or clearing supersedes a search still under way; its
    // reply is dropped, so its veil is lifted here.
    const int run = ++m_searchRun;
    // Each call takes a new run number, and the reply compares its own copy. Example: search A
    // runs as 3, then clearing makes the run 4, so A's reply sees 3, not 4, and is dropped.
    const bool superseded = std::exchange(m_searchBusy, false);
    // Clearing empties the rows. A superseded search's veil is lifted through endClientSearch;
    // otherwise the picker is only redrawn.
    if (text.isEmpty()) {
        m_state.listTileClient.clear();
        if (superseded)
            endClientSearch();
        else
            redrawClientDialog();
        return;
    }
    m_context.setLoading(true);
    m_searchBusy = true;
    redrawClientDialog();
    post(searchAnimalClientRequest(m_session.state().license, text), [this, run](const WebReply &reply) {
        if (run != m_searchRun)
            return;
        m_searchBusy = false;
        // An unreadable reply keeps the previous rows, but the veil still goes.
        if (const std::optional<QList<AnimalClientInfo>> rows = recordsFromReply<AnimalClientInfo>(reply))
            m_state.listTileClient = *rows;
        endClientSearch();
    });
}

// The veil is recomputed from its other users rather than simply cleared. A bar build or a
// calendar list load keeps it on.
void ClientBooking::endClientSearch()
{
    // The veil is shared: a calendar load or a booking bar under way keeps it.
    m_context.setLoading(m_bookingBusy || m_calendar.loader()->isLoadingList());
    redrawClientDialog();
    // The picker may be closed, and the calendar's veil shown meanwhile.
    m_context.redraw();
}

void ClientBooking::onTapClientRow(const AnimalClientInfo &client)
{
    // The previous client's history and slots are dropped here, so showFlushbarAnimalClient
    // fetches the history afresh.
    m_context.setLoading(false);
    m_state.animalClientSelected = client;
    m_state.listCaseHoraireAnimal.clear();
    m_state.listDispo.clear();
    showFlushbarAnimalClient(client);
}

void ClientBooking::showFlushbarAnimalClient(const AnimalClientInfo &client)
{
    // Each bar build takes a new run number. Each of its three chained replies drops itself if a
    // newer build or a dismissal has moved m_bookingRun on.
    const int run = ++m_bookingRun;
    m_bookingBusy = true;
    m_context.setLoading(true);
    m_context.redraw();
    // When history is already held, the history request is skipped and only services and free
    // slots reload. This is the case when the service changes for the same client.
    if (!m_state.listCaseHoraireAnimal.isEmpty()) {
        bookingHistoryArrived(run, client);
        return;
    }
    const LoadRequest request =
        historyRequest(m_session.state().license, orEmpty(client.idAnimal), orEmpty(client.idClient));
    post(request, [this, run, client](const WebReply &reply) {
        if (run != m_bookingRun)
            return;
        // A non-ok status reads as an empty list, and an unreadable reply also falls back to
        // empty. The chain goes on either way.
        const QList<CaseHoraire> history =
            recordsFromReply<CaseHoraire>(reply, NonOkStatus::EmptyList).value_or(QList<CaseHoraire>());
        m_state.listCaseHoraireAnimal.clear();
        QList<ListTile> rows;
        for (qsizetype i = 0; i < history.size(); ++i) {
            auto record = std::make_shared<CaseHoraire>(history.at(i));
            m_state.listCaseHoraireAnimal << record;
            // Each history row carries its shared record and its index i.
            rows.append({ListTile::Kind::History, record, int(i), 0});
        }
        m_lists.setHistoryRows(rows);
        bookingHistoryArrived(run, client);
    });
}

void ClientBooking::bookingHistoryArrived(int run, const AnimalClientInfo &client)
{
    post(soinsByAnimalRequest(m_session.state().license, orEmpty(client.idAnimal)),
         [this, run, client](const WebReply &reply) {
             if (run != m_bookingRun)
                 return;
             bookingServicesArrived(run, client,
                                    recordsFromReply<SoinsInfo>(reply, NonOkStatus::EmptyList)
                                        .value_or(QList<SoinsInfo>()));
         });
}

void ClientBooking::bookingServicesArrived(int run, const AnimalClientInfo &client, const QList<SoinsInfo> &services)
{
    m_state.listCodeSoins.clear();
    m_state.listDescSoins.clear();
    for (const SoinsInfo &s : services) {
        m_state.listCodeSoins << orEmpty(s.codeSoins);
        m_state.listDescSoins << orEmpty(s.descSoins);
    }
    // A code already chosen survives rebuilds. Only an empty choice takes the first service.
    m_state.codeSoinsSelected = chooseCodeSoins(m_state.codeSoinsSelected, services);
    const QString duration = bookingDuration(services, m_state.codeSoinsSelected);

    // The slots are cleared now, so neither the menu nor the calendar keeps the previous
    // duration's slots while the request is out.
    m_state.listTileDispo.clear();
    m_state.listDispo.clear();
    const DispoRange range = dispoRange(m_calendar.state().dateDebutCharge);
    // Free slots are searched across all groomers (kIdTous), over the 90-day range, for the chosen
    // service's duration.
    const LoadRequest request =
        dispoRequest(m_session.state().license, QString(kIdTous), range.dateDeb, range.dateFin, duration);
    post(request, [this, run, client, duration](const WebReply &reply) {
        if (run != m_bookingRun)
            return;
        const QList<CaseHoraire> freeSlots =
            recordsFromReply<CaseHoraire>(reply, NonOkStatus::EmptyList).value_or(QList<CaseHoraire>());
        m_state.listDispo.clear();
        m_state.listTileDispo.clear();
        for (const CaseHoraire &slot : freeSlots) {
            m_state.listDispo << std::make_shared<CaseHoraire>(slot);
            m_state.listTileDispo << dispoRowTexts(slot);
        }
        // The build is over: its veil and busy flag are cleared before the new bar is built.
        m_context.setLoading(false);
        m_bookingBusy = false;

        // A bar from an earlier build is hidden and deleted later, so only one bar shows at a
        // time.
        if (m_state.flushbarAnimalClient) {
            m_state.flushbarAnimalClient->hide();
            m_state.flushbarAnimalClient->deleteLater();
        }
        auto *bar = new BookingBar(m_state, m_lists.state(), client, duration,
                                   isLandscape(QSizeF(m_screen.size())));
        connect(bar, &BookingBar::closeRequested, this, &ClientBooking::dismissFlushbarAnimalClient);
        // Releasing also clears the service code, so the next client's bar starts from its own
        // first service.
        connect(bar, &BookingBar::releaseRequested, this, [this] {
            m_state.codeSoinsSelected.clear();
            dismissFlushbarAnimalClient();
        });
        connect(bar, &BookingBar::slotChosen, this, &ClientBooking::onSelectDispoFlushbar);
        connect(bar, &BookingBar::serviceChosen, this, &ClientBooking::onSelectSoinsFlushbarAnimalClient);
        m_state.flushbarAnimalClient = bar;
        m_context.placeBar(bar);
        bar->show();
        m_context.redraw();
        // The calendar reloads so it draws the new free slots.
        m_calendar.reloadCalendar();
    });
}

void ClientBooking::dismissFlushbarAnimalClient()
{
    // The client is released even when no bar is shown.
    m_state.animalClientSelected = AnimalClientInfo::empty();
    // A bar still being built for the client does not show, nor its veil.
    ++m_bookingRun;
    // Only a build still under way owns the veil, so only then is the veil lifted here.
    if (m_bookingBusy) {
        m_bookingBusy = false;
        m_context.setLoading(false);
        m_context.redraw();
    }
    if (!m_state.flushbarAnimalClient)
        return;
    m_state.flushbarAnimalClient->hide();
    m_state.flushbarAnimalClient->deleteLater();
    m_state.flushbarAnimalClient = nullptr;
    // The list dialogs' history rows, the history and the slots are all cleared. The reload then
    // stops the calendar from drawing the old slots.
    m_lists.clearRows();
    m_state.listCaseHoraireAnimal.clear();
    m_state.listTileDispo.clear();
    m_state.listDispo.clear();
    m_context.redraw();
    m_calendar.reloadCalendar();
}

void ClientBooking::onSelectSoinsFlushbarAnimalClient(const QString &code)
{
    m_state.codeSoinsSelected = code;
    // This rebuilds the bar for the same client. The history is kept, while services and slots
    // reload with the new code's duration.
    showFlushbarAnimalClient(m_state.animalClientSelected);
}

void ClientBooking::setCodeSoinsSelected(const QString &code)
{
    m_state.codeSoinsSelected = code;
}

void ClientBooking::onSelectDispoFlushbar(int index)
{
    // An index outside the list, or pointing at a null slot, is ignored.
    if (index < 0 || index >= m_state.listDispo.size() || !m_state.listDispo.at(index))
        return;
    const CalendarState &calendar = m_calendar.state();
    const GroomerState &groomers = m_session.groomers();
    const QDateTime first = calendar.visibleDates ? calendar.visibleDates->first() : QDateTime();
    const QDateTime last = calendar.visibleDates ? calendar.visibleDates->last() : QDateTime();
    const DispoChoice choice =
        dispoChoice(*m_state.listDispo.at(index), groomers.nomToiletteurSelected, groomers.idToiletteurSelected,
                    first, last, groomers.listNomToiletteur, groomers.listIdToiletteur);
    if (!choice.valid)
        return;
    // Switch goes through groomerChosen, which shows and saves the groomer. Select only shows it.
    if (choice.groomer == DispoChoice::Groomer::Switch) {
        emit groomerChosen(choice.nomToiletteur);
    } else if (choice.groomer == DispoChoice::Groomer::Select) {
        // Not saved: the move below changes the dates shown, which reloads.
        m_session.showGroomer(choice.nomToiletteur, choice.idToiletteur);
        m_context.redraw();
    }
    m_navigation.selectDate(choice.when);
    CalendarController *single = calendar.calendarController;
    // The selection is set only when it lies in a different slot of intervalleMinutes, so a
    // selection already in that slot stays as it is.
    if (!CalendarController::isSameTimeSlot(single->selectedDate(), choice.when, calendar.intervalleMinutes))
        single->setSelectedDate(choice.when);
    single->setDisplayDate(choice.when);
    // When all groomers are shown (kIdTous) and bottomIndex is not 4, each per-groomer controller
    // moves too. The loop is bounded by both lists.
    if (groomers.idToiletteurSelected == kIdTous && m_navigation.state().bottomIndex != 4) {
        for (int i = 0; i < groomers.listNomToiletteur.size() - 1 && i < calendar.listCalendarController.size();
             ++i) {
            CalendarController *controller = calendar.listCalendarController.at(i);
            controller->setDisplayDate(choice.when);
            if (!CalendarController::isSameTimeSlot(controller->selectedDate(), choice.when,
                                                    calendar.intervalleMinutes))
                controller->setSelectedDate(choice.when);
        }
    }
}

void ClientBooking::openClientPage(const AnimalClientInfo &client)
{
    m_openers.openClientPage(orEmpty(client.idClient), m_session.state().paramApp);
}

void ClientBooking::openAnimalPage(const AnimalClientInfo &client)
{
    m_openers.openAnimalPage(orEmpty(client.idAnimal), orEmpty(client.idClient),
                             m_session.groomers().listNomToiletteur, m_session.state().paramApp);
}

// Without proposed slots, the calendar only reloads. With slots proposed, dismissing the bar
// releases the client and reloads.
void ClientBooking::appointmentSaved()
{
    if (m_state.listDispo.isEmpty())
        m_calendar.reloadCalendar();
    else
        dismissFlushbarAnimalClient();
}

void ClientBooking::openReceipt(const CaseHoraire &receipt)
{
    const SessionState &session = m_session.state();
    const GroomerState &groomers = m_session.groomers();
    // The client in hand's id, its animal's name and the chosen service code are passed along;
    // each is "" when there is no client.
    m_openers.openCaseHorairePage(orEmpty(receipt.idCaseHoraire), m_sections.state().listClient,
                                  groomers.listNomToiletteur, groomers.listIdToiletteur,
                                  groomers.idToiletteurSelected, session.idToiletteurSession,
                                  m_navigation.state().dateSelected, session.paramApp, u"0"_s,
                                  orEmpty(m_state.animalClientSelected.idClient),
                                  orEmpty(m_state.animalClientSelected.nomAnimal), m_state.codeSoinsSelected);
}
