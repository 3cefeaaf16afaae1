// The client picker and the booking bar: a client found and kept in hand,
// its history, its service code with the duration it gives, and the next
// free slots, which the calendar draws.

#include "mainscreen/maincalendar.h"

#include "mainscreen/calendar/bookingbar.h"
#include "mainscreen/calendar/calendarrequests.h"
#include "mainscreen/calendar/clientpickerdialog.h"
#include "mainscreen/load/calendarload.h"
#include "mainscreen/load/calendarloader.h"
#include "net/replyreaders.h"
#include "util/utils.h"

#include <QLineEdit>
#include <QScreen>

#include <utility>

using namespace Qt::StringLiterals;

double MainCalendar::getDialogWidth() const
{
    const QScreen *s = screen();
    return ::getDialogWidth(s ? s->size().width() : width());
}

void MainCalendar::openListClientPage()
{
    controllerClientDialog->clear();
    fillClientDialog(QString());
    auto *dialog = new ClientPickerDialog(*this);
    dialog->open();
    if (dialog->field())
        dialog->field()->setFocus();
}

// Each call bumps m_searchRun, and the reply checks the run it captured against it, so only the
// latest search can write listTileClient. For example, typing "Ma" posts run 5 and then "Mar"
// posts run 6; when the reply for run 5 arrives, 5 differs from 6 and it is dropped.
void MainCalendar::fillClientDialog(const QString &text)
{
    // Any later search or clearing supersedes a search still under way; its
    // reply is dropped, so its veil is lifted here.
    const int run = ++m_searchRun;
    // std::exchange hands back the old busy flag and clears it at once, so superseded is true only
    // when an earlier search's reply is still pending.
    const bool superseded = std::exchange(m_searchBusy, false);
    // Empty text sends no request. If a pending search had raised the veil, endClientSearch works
    // it out again; otherwise the picker is only refreshed.
    if (text.isEmpty()) {
        listTileClient.clear();
        if (superseded)
            endClientSearch();
        else if (refreshClientDialog)
            refreshClientDialog();
        return;
    }
    // The veil and the busy flag are set before the refresh, so the picker draws its loading state
    // for this search.
    m_context.setLoading(true);
    m_searchBusy = true;
    if (refreshClientDialog)
        refreshClientDialog();
    const LoadRequest request = searchAnimalClientRequest(license, text);
    post(request.endpoint, request.fields, [this, run](const WebReply &reply) {
        if (run != m_searchRun)
            return;
        m_searchBusy = false;
        // An unreadable reply gives no rows, so the previous results stay; endClientSearch still
        // runs, so the veil does not stay stuck.
        if (const std::optional<QList<AnimalClientInfo>> rows = recordsFromReply<AnimalClientInfo>(reply))
            listTileClient = *rows;
        endClientSearch();
    });
}

void MainCalendar::endClientSearch()
{
    // The veil is shared: a calendar load or a booking bar under way keeps it.
    m_context.setLoading(m_bookingBusy || calendarLoader()->isLoadingList());
    if (refreshClientDialog)
        refreshClientDialog();
    // The picker may be closed, and the calendar's veil shown meanwhile.
    m_context.redraw();
}

// Emptying the history here forces showFlushbarAnimalClient to fetch it again for the newly tapped
// client instead of reusing the previous one.
void MainCalendar::onTapClientRow(const AnimalClientInfo &client)
{
    m_context.setLoading(false);
    animalClientSelected = client;
    listCaseHoraireAnimal.clear();
    listDispo.clear();
    showFlushbarAnimalClient(client);
}

// Runs a chain of three posts: history, then services, then free slots. Every callback compares
// its captured run with m_bookingRun, so a newer call or a dismiss drops the rest of the chain.
// m_bookingBusy keeps the shared veil up until the last step.
void MainCalendar::showFlushbarAnimalClient(const AnimalClientInfo &client)
{
    const int run = ++m_bookingRun;
    m_bookingBusy = true;
    m_context.setLoading(true);
    m_context.redraw();
    // The history is kept in hand only between onTapClientRow or a dismiss, which clear it, and
    // the next tap. A repeat call for the same client, such as a service change, therefore skips
    // straight to the services.
    if (!listCaseHoraireAnimal.isEmpty()) {
        bookingHistoryArrived(run, client);
        return;
    }
    const LoadRequest request =
        historyRequest(license, orEmpty(client.idAnimal), orEmpty(client.idClient));
    post(request.endpoint, request.fields, [this, run, client](const WebReply &reply) {
        if (run != m_bookingRun)
            return;
        // value_or turns a missing result into an empty history, so the chain goes on to the
        // services instead of stopping.
        const QList<CaseHoraire> history =
            recordsFromReply<CaseHoraire>(reply, NonOkStatus::EmptyList).value_or(QList<CaseHoraire>());
        listCaseHoraireAnimal.clear();
        QList<ListTile> rows;
        for (qsizetype i = 0; i < history.size(); ++i) {
            // Each record is shared by listCaseHoraireAnimal and its history row; the row also
            // stores its index i.
            auto record = std::make_shared<CaseHoraire>(history.at(i));
            listCaseHoraireAnimal << record;
            rows.append({ListTile::Kind::History, record, int(i), 0});
        }
        m_listDialogs.setHistoryRows(rows);
        bookingHistoryArrived(run, client);
    });
}

void MainCalendar::bookingHistoryArrived(int run, const AnimalClientInfo &client)
{
    const LoadRequest request = soinsByAnimalRequest(license, orEmpty(client.idAnimal));
    post(request.endpoint, request.fields, [this, run, client](const WebReply &reply) {
        if (run != m_bookingRun)
            return;
        bookingServicesArrived(
            run, client, recordsFromReply<SoinsInfo>(reply, NonOkStatus::EmptyList).value_or(QList<SoinsInfo>()));
    });
}

// The code list is rebuilt from the services. chooseCodeSoins picks the selected code from the
// previous choice and this list, and bookingDuration derives the duration the free-slot request is
// sent with.
void MainCalendar::bookingServicesArrived(int run, const AnimalClientInfo &client, const QList<SoinsInfo> &services)
{
    listCodeSoins.clear();
    for (const SoinsInfo &s : services)
        listCodeSoins << orEmpty(s.codeSoins);
    codeSoinsSelected = chooseCodeSoins(codeSoinsSelected, services);
    const QString duration = bookingDuration(services, codeSoinsSelected);

    listTileDispo.clear();
    listDispo.clear();
    // The slot range comes from the calendar's dateDebutCharge, and kIdTous is passed as the
    // groomer id.
    const DispoRange range = dispoRange(calendar().dateDebutCharge);
    const LoadRequest request = dispoRequest(license, QString(kIdTous), range.dateDeb, range.dateFin, duration);
    post(request.endpoint, request.fields, [this, run, client, duration](const WebReply &reply) {
        if (run != m_bookingRun)
            return;
        const QList<CaseHoraire> freeSlots =
            recordsFromReply<CaseHoraire>(reply, NonOkStatus::EmptyList).value_or(QList<CaseHoraire>());
        // listDispo and listTileDispo are filled in step, so index i of each names the same slot;
        // onSelectDispoFlushbar relies on this when it reads listDispo by the row index.
        listDispo.clear();
        listTileDispo.clear();
        for (const CaseHoraire &slot : freeSlots) {
            listDispo << std::make_shared<CaseHoraire>(slot);
            listTileDispo << dispoRowTexts(slot);
        }
        // The veil and busy flag are released only here, at the end of the chain; an earlier step
        // that fails still reaches this point with empty lists.
        m_context.setLoading(false);
        m_bookingBusy = false;

        // Any previous bar is hidden and removed through deleteLater, so it is deleted only once
        // control returns to the event loop.
        if (flushbarAnimalClient) {
            flushbarAnimalClient->hide();
            flushbarAnimalClient->deleteLater();
        }
        auto *bar = new BookingBar(*this, client, duration, isLandscapeNow());
        flushbarAnimalClient = bar;
        m_context.placeBar(bar);
        bar->show();
        m_context.redraw();
        reloadCalendar();
    });
}

// Clearing the client and bumping m_bookingRun makes every pending step of the chain return early.
// Without a bar, the lists are left as they are and no reload happens.
void MainCalendar::dismissFlushbarAnimalClient()
{
    animalClientSelected = AnimalClientInfo::empty();
    // A bar still being built for the client does not show, nor its veil.
    ++m_bookingRun;
    if (m_bookingBusy) {
        m_bookingBusy = false;
        m_context.setLoading(false);
        m_context.redraw();
    }
    if (!flushbarAnimalClient)
        return;
    flushbarAnimalClient->hide();
    flushbarAnimalClient->deleteLater();
    flushbarAnimalClient = nullptr;
    m_listDialogs.clearRows();
    listCaseHoraireAnimal.clear();
    listTileDispo.clear();
    listDispo.clear();
    m_context.redraw();
    reloadCalendar();
}

// The client is kept, and since its history is too, only the services and slots are fetched again
// for the new code.
void MainCalendar::onSelectSoinsFlushbarAnimalClient(const QString &code)
{
    codeSoinsSelected = code;
    showFlushbarAnimalClient(animalClientSelected);
}

void MainCalendar::onSelectDispoFlushbar(int index)
{
    // Rows out of range, or with no record, are ignored.
    if (index < 0 || index >= listDispo.size() || !listDispo.at(index))
        return;
    // With no visible dates, both bounds are invalid QDateTime values handed to dispoChoice.
    const QDateTime first = calendar().visibleDates ? calendar().visibleDates->first() : QDateTime();
    const QDateTime last = calendar().visibleDates ? calendar().visibleDates->last() : QDateTime();
    const DispoChoice choice = dispoChoice(*listDispo.at(index), nomToiletteurSelected, idToiletteurSelected, first,
                                           last, listNomToiletteur, listIdToiletteur);
    if (!choice.valid)
        return;
    if (choice.groomer == DispoChoice::Groomer::Switch) {
        onSelectToiletteuse(choice.nomToiletteur);
    } else if (choice.groomer == DispoChoice::Groomer::Select) {
        // Not saved: the move below changes the dates shown, which reloads.
        m_session.showGroomer(choice.nomToiletteur, choice.idToiletteur);
        m_context.redraw();
    }
    m_navigation.selectDate(choice.when);
    calendar().calendarController->setDisplayDate(choice.when);
    // Only when all groomers are shown and bottomIndex is not 4 are the groomer controllers moved
    // too. The loop stops at one less than the name count or at the controller count, whichever
    // comes first. A controller's selection is reset only when it is not already in the slot of
    // intervalleMinutes.
    if (idToiletteurSelected == kIdTous && bottomIndex != 4) {
        for (int i = 0; i < listNomToiletteur.size() - 1 && i < calendar().listCalendarController.size(); ++i) {
            CalendarController *controller = calendar().listCalendarController.at(i);
            controller->setDisplayDate(choice.when);
            if (!CalendarController::isSameTimeSlot(controller->selectedDate(), choice.when, calendar().intervalleMinutes))
                controller->setSelectedDate(choice.when);
        }
    }
}
