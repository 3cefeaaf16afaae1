#pragma once

#include "demosalon.h"
#include "demosections.h"
#include "demoservice.h"

#include <QList>
#include <QPair>
#include <QString>

// The weekly schedule templates of the demo salon: the rows of the two
// stored templates (one with its weekends off and a lunch block), their
// saves ("doublon" for a name another template bears), and their
// application to a range of dates, which writes the template's grey slots
// into the calendar, or deletes the range's grey slots. The headers are the
// template section's own (`DemoSections::modeles`).
QList<QPair<QString, DemoService::Handler>> demoScheduleEndpoints(DemoSalon &salon, DemoSections &sections);
