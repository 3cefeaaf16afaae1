#pragma once

#include "model/calendarCaseHoraire.h"
#include "platform/calendar/calendardatasource.h"
#include "platform/calendar/calendardetails.h"

#include <QDateTime>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <optional>

class CalendarCaseHoraireDataSource;
class CalendarController;

// The calendars' model: their controllers, hours and entry lists, the load
// flags, the boarding timeline's lists and the last press on a calendar.
struct CalendarState
{
    // The last calendar load did not reach the service or could not read its
    // reply: the refresh button turns red.
    bool loadFailed = false;
    // Why the calendar shown is not loaded ("" once a load succeeds): a veil
    // over it says so, with "Réessayer".
    QString calendarLoadError;
    // The same for the boarding timeline.
    QString pensionLoadError;
    // The cells the last load could not place, each told in French
    // ("Rendez-vous 90009 non affiché : toiletteur absent de la liste").
    QStringList listCaseNonAffichee;
    // Controller of the single calendar (and of the boarding timeline).
    CalendarController *calendarController = nullptr;
    // One per groomer in the service's order; the first is the controller
    // calendarController held when the groomers arrived.
    QList<CalendarController *> listCalendarController;
    double heureDebutJour = 7.5;
    double heureFinJour = 20.0;
    // Length of one time slot in minutes.
    int intervalleMinutes = 15;
    // Entries of the single calendar, and one entry list per groomer in the
    // order of the groomer lists without "Tous". The calendars read these
    // lists in place: change them only in a redraw (change, then redraw()).
    QList<CalendarCaseHorairePtr> listCalendarCaseHoraire;
    QList<QList<CalendarCaseHorairePtr>> listCalendarCaseHoraireToiletteur;
    // Groomer of the calendar column last tapped or long-pressed.
    QString idToiletteurCellule = QStringLiteral("1");
    // A calendar load runs; a groomer change is ignored meanwhile.
    bool isLoadingCalendar = false;
    // Lower bound of the dates loaded.
    QDateTime dateDebutCharge = QDateTime::currentDateTime().addDays(-45);
    // The screen point of the last press on a calendar, where every calendar
    // menu opens (null: no menu).
    QPoint tapPosition;
    // The dates of the last view change of the calendars or the boarding timeline.
    std::optional<CalendarViewChangedDetails> visibleDates;
    // Calendar entry last tapped or long-pressed.
    CalendarCaseHorairePtr calendarCaseHoraireSelected;
    // The boarding timeline's entries and rows, made by the boarding load;
    // none before the first one. Owned by the main screen.
    CalendarCaseHoraireDataSource *pensionDataSource = nullptr;
    // What the last boarding load built: the boarding groomers' names, one
    // timeline row each, and the entries pensionDataSource reads in place.
    QStringList listNomResourcePension;
    QList<CalendarResource> listResourcePension;
    QList<CalendarCaseHorairePtr> listCaseHorairePension;
};
