#pragma once

#include <QString>

// The calendar invitation and the contact card sent to clients.

// The iCalendar text of one appointment: date as yyyyMMdd, times as HHmm.
// The event's UID is the appointment id, "-" and the organiser text, so each
// appointment has its own invitation in the client's calendar. It ends on
// `dateFin` (yyyyMMdd), its start's date when empty: a stay of several days
// ends on its last day.
QString getIcsText(const QString &title, const QString &date, const QString &hrDeb,
                   const QString &hrFin, const QString &desc, const QString &organisateur,
                   const QString &idCaseHoraire, const QString &dateFin = QString());
// The vCard 2.1 text of one client and animal.
QString getVcfText(const QString &prenom, const QString &nom, const QString &telCell,
                   const QString &telMaison, const QString &animal, const QString &race,
                   const QString &adresse, const QString &courriel);
