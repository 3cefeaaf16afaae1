#pragma once

#include "mainscreen/load/calendarload.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The requests of the calendar's menus (pastes and day blocks), fields in the
// order the service reads them.

// The calendar clipboard's modes.
inline constexpr int kModePressePapierVide = 0;
inline constexpr int kModePressePapierCopie = 20;
inline constexpr int kModePressePapierCoupe = 21;
inline constexpr int kModePressePapierCopieGroupe = 22;

// Appointments (one id or a group's "a;b;"), pasted at `dateJour` (yyyy-MM-dd)
// and `heure` (HH:mm) for a groomer: a cut moves them, a copy duplicates them.
// A lone id gets its ";". None when the ids are blank.
std::optional<LoadRequest> pasteCaseHoraireRequest(const QString &license, int modePressePapier, QString ids,
                                                   const QString &dateJour, const QString &heure,
                                                   const QString &idToiletteur);
// One block, by its own id.
std::optional<LoadRequest> pasteCaseNaRequest(const QString &license, int modePressePapier,
                                              const QString &idCaseHoraire, const QString &dateJour,
                                              const QString &heure, const QString &idToiletteur);

// The day note of a groomer's day, whatever the pressed time.
LoadRequest noteJourRequest(const QString &license, const QDateTime &cell, const QString &idToiletteur);
// A break ("-7") or lunch ("-3") from `debut` to `fin`.
LoadRequest pauseRequest(const QString &license, const QDateTime &debut, const QDateTime &fin,
                         const QString &typeCaseHoraire, const QString &idToiletteur);
// Vacation ("-4") or day off ("-5") over the salon's hours; empty hours are
// 09:00 and 18:00. None when an hour is not hh:mm.
std::optional<LoadRequest> jourCongeRequest(const QString &license, const QDateTime &cell,
                                            const QString &hreOuverture, const QString &hreFermeture,
                                            const QString &typeCaseHoraire, const QString &idToiletteur);
// The day's opening and closing blocks, with the same hours.
std::optional<LoadRequest> ouvertureFermetureRequest(const QString &license, const QDateTime &cell,
                                                     const QString &hreOuverture, const QString &hreFermeture,
                                                     const QString &idToiletteur);
LoadRequest calculateDispoRequest(const QString &license, const QString &idToiletteur, const QString &dateJour);

// Decimal hours of an HH:mm text with exactly four decimals ("14:45" gives
// "14.7500"); of a time in the shortest text ("12:00" gives "12.0").
QString pasteHours(const QString &heure);
QString shortestHours(const QTime &time);

// What a reply to one of these requests leads to: a reload of the section
// shown, or a toast; a successful cut also empties the clipboard.
struct ActionOutcome
{
    bool reload = false;
    QString toast;
    bool clearClipboard = false;

    bool operator==(const ActionOutcome &) const = default;
};

// The day note: "doublon" is a duplicate, anything but "succes" a failure.
ActionOutcome noteJourOutcome(const QString &body);
// Breaks, lunches, vacations, days off and opening blocks. A break or lunch
// reply is read too, so a refused one no longer passes for saved.
ActionOutcome saveBlockOutcome(const QString &body);
// The recalculation fails only on "error".
ActionOutcome calculateDispoOutcome(const QString &body);
// A paste sent in `sentMode` with `sentIds`: the clipboard empties only when
// it still holds that very cut, so a newer copy or cut survives the reply.
ActionOutcome pasteOutcome(const QString &body, int sentMode, const QString &sentIds, int currentMode,
                           const QString &currentIds);
