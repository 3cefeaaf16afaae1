#pragma once

#include "mainscreen/actions/listdialogstate.h"
#include "mainscreen/booking/bookingstate.h"
#include "mainscreen/calendar/calendarstate.h"
#include "mainscreen/load/calendarload.h"
#include "mainscreen/mainscreencontext.h"
#include "mainscreen/screenpart.h"
#include "mainscreen/session/groomerstate.h"
#include "mainscreen/session/sessionstate.h"

#include <QDateTime>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class CalendarMessaging;
class CalendarModel;
class ListCaseHoraireDialog;
class MainSession;
class Navigation;
class PageOpeners;
class SectionLists;
struct SectionListsState;

// The only writer of the list dialog's rows: the appointments behind a group
// or a day's cancellations, the boarding cancellations, the waiting list,
// and the history rows the booking bar puts there. Replies of a screen
// that closed, or of a fill that a newer one replaced, change nothing.
class ListDialogs : public ScreenPart
{
    Q_OBJECT

public:
    ListDialogs(QWidget &screen, const MainScreenContext &context, MainSession &session, Navigation &navigation,
                CalendarModel &calendar, CalendarMessaging &messaging, PageOpeners &openers, SectionLists &sections);

    const ListDialogState &state() const { return m_state; }
    // The client in hand, which an appointment opened from a row carries;
    // its owner, made after this one, hands it over.
    void readBooking(const BookingState &booking) { m_booking = &booking; }
    // What the dialog draws beside the rows.
    const GroomerState &groomers() const { return m_groomers; }
    const SectionListsState &sections() const;
    // The screen the dialogs open over.
    QWidget &screen() const { return m_screen; }

    // The list dialog of the appointments behind `ids` (a group's, the day's
    // cancellations, or the boarding cancellations with mode 734).
    void fillListCaseHoraireDialog(const QString &ids, const QString &date, int mode);
    // The pressed groomer's waiting list over the calendar; a chosen entry is
    // booked at `dateHeure`.
    void fillListAttenteDialog(const QDateTime &dateHeure);
    // The boarding bar's "Annulation": the cancelled stays of the last
    // boarding load, at the date shown.
    void onPressAnnulationPension();
    void openListCaseHorairePage(const QString &title);
    // A status the service stored: the open appointment list asks for its
    // rows again, for the colour and the receipt number the service gave.
    void statusStored();
    // A row of the list dialog: its appointment in the editor, or its
    // waiting-list entry booked at the row's date-time.
    void onTapListTile(const ListTile &tile);
    // The menus of the list dialog's row `row` (values of listdialogrules.h).
    // A status recolours the row at once and back if the service refuses it.
    void onSelectStatutListTile(int row, const QString &value);
    void onSelectContactListTile(int row, const QString &value);
    void onSelectSmsTextListTile(int row, const QString &value);
    void onSelectAttenteListTile(int row, const QString &value);
    // Asks first; the only deletion of an appointment from the calendar.
    void onClickDeleteCaseHoraire(const QString &idCaseHoraire);
    void deleteCaseHoraire(const QString &idCaseHoraire);
    // The waiting-list dialog's groomer filter, and its rows asked again.
    void onSelectAttenteToiletteurFilterInDialog(const QString &nom);
    void updateListAttenteDialog(const QDateTime &dateHeure);

    // The booking bar's history of the client in hand takes the rows; none
    // once the client is released.
    void setHistoryRows(const QList<ListTile> &rows);
    void clearRows();
    // "fermer" or a row chosen: the veil goes, in a redraw.
    void liftVeil();

private:
    const ListTile *appointmentTile(int row) const;
    bool appointmentListOpen() const;
    void applyStatut(int row, const QString &value);
    void redrawListDialog() const;

    QWidget &m_screen;
    const MainScreenContext &m_context;
    MainSession &m_mainSession;
    const SessionState &m_session;
    const GroomerState &m_groomers;
    Navigation &m_navigation;
    CalendarModel &m_calendarModel;
    const CalendarState &m_calendar;
    CalendarMessaging &m_messaging;
    PageOpeners &m_openers;
    SectionLists &m_sections;
    const BookingState *m_booking = nullptr;
    ListDialogState m_state;
    // The fill under way: a reply of an earlier one is dropped.
    int m_listRun = 0;
    // What the appointment list was filled with, to ask for it again.
    QString m_listIds;
    int m_listMode = 0;
    QPointer<ListCaseHoraireDialog> m_dialog;
};
