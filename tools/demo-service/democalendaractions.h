#pragma once

#include "demoreplies.h"
#include "demosalon.h"

#include <functional>

// The demo's answers to the calendar's long-press menus, kept in the salon's
// week: pastes move (cut) or duplicate (copy) appointments and blocks to the
// day, start and groomer posted; breaks, lunches, vacations, days off and the
// opening and closing blocks are added (a day's opening and closing blocks
// replace the ones it had); the recalculation of free slots succeeds, the
// demo computing them when asked.

using DemoCalendarActionHandler = std::function<HttpAnswer(const DemoFields &)>;

// Registers the pastes, updateCaseNA_V3, insertJourneeConge,
// insertOuvertureFermeture and calculateDispo over `salon`, which outlives them.
void addCalendarActionEndpoints(const std::function<void(const QString &, DemoCalendarActionHandler)> &add,
                                DemoSalon &salon);
