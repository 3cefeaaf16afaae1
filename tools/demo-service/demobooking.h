#pragma once

#include "demoreplies.h"
#include "demosalon.h"

#include <functional>

// The demo's answers to the calendar's list dialogs, the client search and
// the booking bar: getCaseHoraireByIdsV2, searchAnimalClient,
// getCaseHoraireByClientV4, getSoinsByAnimal and getDispoV3.

using DemoHandler = std::function<HttpAnswer(const DemoFields &)>;

// Registers the five endpoints over `salon`, which outlives them.
void addBookingEndpoints(const std::function<void(const QString &, DemoHandler)> &add, const DemoSalon &salon);

// The salon's grooming services: bath, bath and cut, full grooming, trim.
QList<SoinsInfo> demoServices();

// Free slots of the groomer (or of all, "1001") from dateDeb to dateFin, of
// `hours` each, on the weekdays from today on, between the cells taken.
QList<CaseHoraire> demoFreeSlots(const DemoSalon &salon, const QString &idToiletteur, const QString &dateDeb,
                                 const QString &dateFin, double hours);
