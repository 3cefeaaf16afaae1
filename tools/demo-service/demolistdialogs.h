#pragma once

#include "demoreplies.h"
#include "demosalon.h"

#include <functional>

// The demo's answers to the list dialogs' own actions: an appointment
// deleted from the week in memory.

using DemoListDialogHandler = std::function<HttpAnswer(const DemoFields &)>;

// Registers deleteCaseHoraire over `salon`, which outlives it.
void addListDialogEndpoints(const std::function<void(const QString &, DemoListDialogHandler)> &add,
                            DemoSalon &salon);
