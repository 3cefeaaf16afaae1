#pragma once

#include "demoservice.h"

#include "model/raceInfo.h"

#include <QString>

#include <functional>

// What the waiting-list entry page asks of the demo salon: the appointment
// an entry is made from, any entry of the list (the sections' and the
// editor's), its save, and one client known only to the client list,
// Geneviève Bélanger, with her poodle Biscuit, so that a search finds a
// client with no appointment.
//
// A save keeps the entry in the sections' list, so that the list and its
// count show it: a new client gets a new id, a phone another client holds
// answers "doublon client", and a client already waiting "doublon attente".
//
// `existing` gives an endpoint's handler served so far (empty when none):
// the entry, the client search and the appointment are those handlers'
// answers, completed.
void addWaitingListEndpoints(const std::function<void(const QString &, DemoService::Handler)> &add,
                             const std::function<DemoService::Handler(const QString &)> &existing,
                             const DemoSalon &salon, DemoSections &sections);
