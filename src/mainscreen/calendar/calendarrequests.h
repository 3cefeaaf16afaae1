#pragma once

#include "mainscreen/load/calendarload.h"

#include <QString>

// The requests of the list dialogs, the client picker and the booking bar,
// fields in the order the service reads them.

// The appointments behind a group, the day's cancellations or the boarding
// cancellations: the ids exactly as the caller gives them.
LoadRequest caseHoraireByIdsRequest(const QString &licenseGlobale, const QString &ids);
// The picker's search, accent-folded.
LoadRequest searchAnimalClientRequest(const QString &license, const QString &search);
// The client in hand's appointments for its animal.
LoadRequest historyRequest(const QString &license, const QString &idAnimal, const QString &idClient);
// The animal's services.
LoadRequest soinsByAnimalRequest(const QString &license, const QString &idAnimal);
// Free slots of groomer `idToiletteur` ("1001": all) between the two dates
// for that duration (decimal hours).
LoadRequest dispoRequest(const QString &license, const QString &idToiletteur, const QString &dateDeb,
                         const QString &dateFin, const QString &tempsEstime);
