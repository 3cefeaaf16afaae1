#pragma once

#include "model/catDepenseInfo.h"
#include "demosections.h"
#include "demoservice.h"

#include <QList>
#include <QPair>
#include <QString>

// What the expense page asks of the demo salon: one expense by its id, the
// expense categories, and the save, which keeps the expense in the
// sections' list (a new one gets the next id) until the service stops.
QList<QPair<QString, DemoService::Handler>> demoExpenseEndpoints(DemoSections &sections);

// The demo's categories of expenses.
QList<CatDepenseInfo> demoCatDepenses();
