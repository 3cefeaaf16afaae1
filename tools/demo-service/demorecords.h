#pragma once

#include "demoreplies.h"

// The record pages' loads and saves over the salon's animals, breeds and
// services with their species and size classes (the editors' breeds too):
// the next opening, the lists and the appointments show what was saved. A
// service's code that another service holds, or "DOUBLE", is a duplicate.
void addRecordEndpoints(const DemoAdd &add, DemoSalon &salon);

// The service code that a save says is taken.
inline QString demoDuplicateCode()
{
    return QStringLiteral("DOUBLE");
}
