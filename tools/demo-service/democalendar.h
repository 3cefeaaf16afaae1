#pragma once

#include "demoreplies.h"

// The calendar's loads: a groomer's cells ("1001": every groomer's) between
// two dates, the reminders, and the boarding rows' stays between two dates.
// A stay past midnight is seen on each of its days; the day note is the
// salon's, every groomer gets it.
void addCalendarEndpoints(const DemoAdd &add, const DemoSalon &salon);
