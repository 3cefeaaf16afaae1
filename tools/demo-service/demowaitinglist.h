#pragma once

#include "demoreplies.h"

// The waiting-list entry page's save: the entry is kept in the salon's
// list, so that the list and its count show it. A new client (and her new
// animal) gets a new id; a phone another client holds answers "doublon
// client", and a client already waiting "doublon attente". The page's loads
// are the editor's (the entry, the clients, the appointment).
void addWaitingListEndpoints(const DemoAdd &add, DemoSalon &salon);
