#pragma once

#include "demoreplies.h"

// What the expense page asks of the demo salon: one expense by its id, the
// expense categories, and the save, which keeps the expense in the salon's
// list (a new one gets a new id) until the service stops.
void addExpenseEndpoints(const DemoAdd &add, DemoSalon &salon);
