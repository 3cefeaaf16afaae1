#pragma once

#include "mainscreen/booking/bookingstate.h"
#include "mainscreen/screenpart.h"
#include "model/animalClientInfo.h"
#include "model/casehoraire.h"
#include "model/soinsInfo.h"

#include <QList>
#include <QString>

class CalendarModel;
class DisplaySettings;
class ListDialogs;
class MainSession;
class Navigation;
class PageOpeners;
class QWidget;
class SectionLists;
struct DisplayState;
struct MainScreenContext;

// The only writer of the client in hand: the picker's search and rows, the
// booking bar with the client's history, service code and next free slots,
// which the calendar draws. Replies of a screen that closed, or of a search
// or bar that a newer one replaced, change nothing.
class ClientBooking : public ScreenPart
{
    Q_OBJECT

public:
    ClientBooking(QWidget &screen, const MainScreenContext &context, MainSession &session, Navigation &navigation,
                  const DisplaySettings &display, CalendarModel &calendar, PageOpeners &openers,
                  const SectionLists &sections, ListDialogs &lists);

    const BookingState &state() const { return m_state; }
    const DisplayState &display() const;
    // The screen the picker opens over.
    QWidget &screen() const { return m_screen; }

    // The app bar's client search: the picker, empty.
    void openListClientPage();
    // "" empties the picker's rows; any other text searches (on Enter).
    void fillClientDialog(const QString &text);
    double getDialogWidth() const;
    // The picker shows its progress while the screen's veil is on.
    bool isLoading() const;
    // A picker row chosen: its client in hand and the booking bar.
    void onTapClientRow(const AnimalClientInfo &client);
    void showFlushbarAnimalClient(const AnimalClientInfo &client);
    void dismissFlushbarAnimalClient();
    void onSelectSoinsFlushbarAnimalClient(const QString &code);
    // Row `index` of the free-slot menu.
    void onSelectDispoFlushbar(int index);
    // The service code the next bar and appointment take ("" none).
    void setCodeSoinsSelected(const QString &code);
    // "fermer", or a picker row chosen: the veil goes, in a redraw.
    void liftVeil();
    // The picker row's menu: the client's or the animal's page.
    void openClientPage(const AnimalClientInfo &client);
    void openAnimalPage(const AnimalClientInfo &client);
    // An appointment saved from the calendar: while free slots are proposed
    // the client is released, which reloads; else the calendar reloads.
    void appointmentSaved();
    // A receipt row: its appointment, carrying the client in hand.
    void openReceipt(const CaseHoraire &receipt);

signals:
    // A free slot of another groomer chosen: that groomer shown and saved,
    // as the app bar's choice does.
    void groomerChosen(const QString &nom);

private:
    // A picker search ended or was superseded: its veil goes.
    void endClientSearch();
    // What the booking bar's requests found, in turn.
    void bookingHistoryArrived(int run, const AnimalClientInfo &client);
    void bookingServicesArrived(int run, const AnimalClientInfo &client, const QList<SoinsInfo> &services);
    void redrawClientDialog() const;

    QWidget &m_screen;
    const MainScreenContext &m_context;
    MainSession &m_session;
    Navigation &m_navigation;
    const DisplaySettings &m_display;
    CalendarModel &m_calendar;
    PageOpeners &m_openers;
    const SectionLists &m_sections;
    ListDialogs &m_lists;
    BookingState m_state;
    // The picker's search and the booking bar's build under way: a reply of
    // an earlier one is dropped.
    int m_searchRun = 0;
    int m_bookingRun = 0;
    // A booking bar is being built: its veil is the build's to clear.
    bool m_bookingBusy = false;
    // A picker search is under way: its veil is the search's to clear.
    bool m_searchBusy = false;
};
