#pragma once

#include "demoservice.h"

#include "model/raceInfo.h"

#include <QList>
#include <QPair>
#include <QString>

// What the appointment editor loads from the demo salon as it opens: the
// whole record of an appointment, the clients, one client, a waiting-list
// entry and an appointment's extras (the breeds are the record pages', in
// demorecords.h).
//
// It first completes the week's appointments as the editor shows them: each
// with its client's e-mail, address and notes, and the first appointment of
// the first groomer's working day (today, or the nearest weekday) with two
// extras and a note. The waiting-list entry "901" moves the second groomer's
// first appointment after that day.
//
// The editors' saves are kept in memory: an appointment or a block saved
// goes into the salon's calendar (new ones get new ids, as do new clients
// and animals), and an appointment's client who is on the waiting list (the
// entry "901", or one of the sections' entries) is named in the reply. The
// slot kinds are "Ouverture", "Fermeture", "Dîner", "Pause", "Vacances" and
// "Note du jour".
QList<QPair<QString, DemoService::Handler>> demoAppointmentEndpoints(DemoSalon &salon, DemoSections &sections,
                                                                   const QList<RaceInfo> &races);
