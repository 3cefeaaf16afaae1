#pragma once

#include "mainscreen/calendar/listdialogrows.h"
#include "model/animalClientInfo.h"
#include "model/casehoraire.h"
#include "model/soinsInfo.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The client picker's rows and the booking bar's choices.

// The picker's width: the screen's less 140, at most 600.
double getDialogWidth(double screenWidth);

// One picker row: three title lines, the notes (labelled only when the
// picker is wider than 599) and which contact items can be chosen.
struct ClientRowTexts
{
    QList<TextLine> title;
    QList<TextLine> notes; // label and note, alternately; the labels may be empty
    bool canSms = false;
    bool canMail = false;
    bool canDirect = false;
};
ClientRowTexts clientRowTexts(const AnimalClientInfo &client, double dialogWidth);

// "Bonjour" and the client's first name: the start of a text or e-mail.
QString bonjour(const QString &prenomClient);

// A history row: title, subtitle, price.
struct HistoryRowTexts
{
    QString title;
    QString subtitle;
    QString price;
};
HistoryRowTexts historyRowTexts(const CaseHoraire &record);

// A free-slot row: the groomer, the day ("ven. 15 mars"), the hours.
struct DispoRowTexts
{
    QString groomer;
    QString day;
    QString hours;
};
DispoRowTexts dispoRowTexts(const CaseHoraire &slot);

// The service code the bar offers first: the one chosen, else the first of
// the animal's services.
QString chooseCodeSoins(const QString &current, const QList<SoinsInfo> &services);
// The duration to fit, decimal hours: the chosen service's extra time; "0.00"
// when the animal has no services, or none with that code.
QString bookingDuration(const QList<SoinsInfo> &services, const QString &codeSoins);

// The days searched for free slots: from the first loaded date to 90 days
// later, year-month-day.
struct DispoRange
{
    QString dateDeb;
    QString dateFin;
};
DispoRange dispoRange(const QDateTime &dateDebutCharge);

// Choosing a free slot: the calendar moves to its start `when`; for a slot
// of another groomer (one groomer shown), that groomer is shown, reloaded
// through the groomer choice when the slot lies inside the visible dates,
// else only selected (the move reloads). A groomer not in the list keeps the
// current one.
struct DispoChoice
{
    enum class Groomer { Keep, Switch, Select };
    Groomer groomer = Groomer::Keep;
    QString nomToiletteur;
    QString idToiletteur;
    QDateTime when;
    bool valid = false; // false: the slot's date does not read, nothing moves
};
DispoChoice dispoChoice(const CaseHoraire &slot, const QString &nomToiletteurSelected,
                        const QString &idToiletteurSelected, const QDateTime &firstVisible,
                        const QDateTime &lastVisible, const QStringList &listNomToiletteur,
                        const QStringList &listIdToiletteur);
