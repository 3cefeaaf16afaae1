#pragma once

#include "model/casehoraire.h"
#include "model/paramAppInfo.h"
#include "shared/groomerlists.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the appointment editor decides as it opens and as its date and
// length fields change: which loads an opening starts, its groomer lists and
// border menu, the form's texts of a loaded appointment, reading the start
// and the field checks.

// What the editor is opened for, which decides its loads.
enum class CaseHoraireOpening {
    WaitingListBooking, // a new appointment taken from a waiting-list entry
    ClientInHand,       // a new appointment for the client, animal and service in hand
    PlainNew,
    Existing,
};
CaseHoraireOpening caseHoraireOpening(const QString &idCaseHoraire, const QString &idAttente,
                                      const QString &idClient, const QString &nomAnimal,
                                      const QString &codeSoins);

// The groomer names and ids without the all-groomers entry ("Tous", "1001")
// when the ids end with it; lists without it (the boarding groomers) stay whole.
GroomerLists withoutTous(const QStringList &noms, const QStringList &ids);
// The name at the id's position; "" when the id is not in the lists.
QString nomToiletteurOf(const GroomerLists &groomers, const QString &idToiletteur);

// One row of the border menu: the colour's position, its caption and colour.
struct BorderMenuItem
{
    int value = 0;
    QString caption;
    QString color;
};
// "aucun", then the salon's captions of the seven border colours.
QList<BorderMenuItem> borderMenuItems(const std::optional<ParamAppInfo> &paramApp);
// The caption of the border of colour `color` (a hex code), "" when none
// bears it or its caption is blank.
QString borderCaption(const QList<BorderMenuItem> &items, const QString &color);

// The date field's form: 2024-03-15 09:30.
QString dateHeureText(const QDateTime &dateTime);
// The date field of a new appointment: the slot's start, "" without a slot.
QString slotDateText(const QDateTime &dateHeure);
// The start as the date field holds it: the text completed with
// "2000-01-01 12:00" to 16 characters, so an empty field reads as
// 2000-01-01 12:00 (so does a text that is not a date-time).
QDateTime readDateHeure(const QString &text);
// The end the length gives: the start plus the length field's whole minutes
// of wall-clock time.
QDateTime dateHeureFin(const QDateTime &start, const QString &duree);
// Whole minutes of wall-clock time from start to end, truncated toward zero
// (negative when the end is before the start).
qint64 minutesBetween(const QDateTime &start, const QDateTime &end);

// The field checks: the message under the field, "" when it passes.
QString requiredError(const QString &text);
// "Minutes": a whole number of minutes above 0.
QString dureeError(const QString &text);
// "prix sup": blank because the stored amount could not be read (NaN, an
// infinity), "Prix sup illisible : entrez un montant"; otherwise the
// messages of a required amount.
QString tarifExtraMessage(const QString &text, bool storedUnreadable);
// "Soins": a code among those the breed and groomer offer. While the offered
// services are on their way: "Chargement en cours, réessayez"; no code:
// "champ obligatoire"; a code not offered: "Soins non offert pour cette race
// et ce toiletteur".
QString soinsCheckMessage(const QString &code, bool soinsArriving, const QStringList &listCodeSoins);
// "Soins" once the services offered for the breed and groomer are in: a code
// they offer stays. The appointment's stored code stays too when they no
// longer offer it, so that the form shows what was booked and the save says
// why it refuses it; any other code goes.
QString codeSoinsOnceOffered(const QString &code, const QStringList &listCodeSoins, const QString &storedCode);

// An appointment's stored start: the day of its dateJour (2000-01-01 when
// it does not read) at hreDebut rounded to the minute.
QDateTime caseHoraireStart(const CaseHoraire &caseHoraire);

// The form's texts of a loaded appointment. The start is its day and
// hreDebut; an appointment booked from the waiting list moves to the slot
// chosen (dateHeure) and keeps its length.
struct CaseHoraireFill
{
    QString nomToiletteur;
    QString telCell;
    QString telMaison;
    QString adresseDep;
    QString nomClient;
    QString prenomClient;
    QString noteClient;
    QString noteClient2;
    QString noteClient3;
    QString noteClient4;
    QString idClient;
    QString duree;
    QString dateHeure;
    QString courriel;
    QString prixFinal;
    QString prixAvTx;
    QString codeSoins;
    QString noteRDV;
    QString nomAnimal;
    QString tarifExtra;
    QString tempsExtra;
    QString borderColor;
};
CaseHoraireFill fillFromCaseHoraire(const CaseHoraire &caseHoraire, const QString &idAttente,
                                    const QDateTime &dateHeure);
