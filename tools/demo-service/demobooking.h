#pragma once

#include "demoreplies.h"

// The demo's answers to the calendar's list dialogs, the client search and
// the booking bar: getCaseHoraireByIdsV2, searchAnimalClient,
// getCaseHoraireByClientV4, getSoinsByAnimal and getDispoV3.

// Registers the five endpoints over `salon`, which outlives them.
void addBookingEndpoints(const DemoAdd &add, const DemoSalon &salon);

// Free slots of the groomer (or of all, "1001") from dateDeb to dateFin, of
// `hours` each, on the weekdays from today on, between the cells taken.
QList<CaseHoraire> demoFreeSlots(const DemoSalon &salon, const QString &idToiletteur, const QString &dateDeb,
                                 const QString &dateFin, double hours);
