#pragma once

#include "demoreplies.h"

// The weekly schedule templates of the demo salon: their rows, their saves
// ("doublon" for a name another template bears), and their application to a
// range of dates, which writes the template's grey slots into the calendar,
// or deletes the range's grey slots.
void addScheduleEndpoints(const DemoAdd &add, DemoSalon &salon);
