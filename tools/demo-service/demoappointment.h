#pragma once

#include "demoreplies.h"

// What the appointment editor loads and saves: the whole record of an
// appointment (the waiting-list page asks for it too), the clients, one
// client, a client's animals with the row for a new one, the services a
// breed and groomer offer, a waiting-list entry, an appointment's extras,
// and the slot kinds ("Ouverture", "Fermeture", "Dîner", "Pause",
// "Vacances", "Note du jour").
//
// A save writes the appointment with every field posted, its extras
// included ("listSoinsExtra"), and its client and animal (new ones get new
// ids); a stay saved for a boarding row goes to the boarding timeline. The
// reply names the client's waiting-list entry. A block or day note saved goes
// into the calendar.
void addAppointmentEndpoints(const DemoAdd &add, DemoSalon &salon);
