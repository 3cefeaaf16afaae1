#pragma once

#include "demosections.h"
#include "demoservice.h"

#include <QList>
#include <QPair>
#include <QString>

// What the export page asks of the demo salon: its two saved queries (one on
// a groomer and dates, one with a free field), the period's appointments with
// their receipts and addresses, and the period's expenses. The saved queries'
// texts are recognised, never run: each answers canned rows from the salon,
// any other text "error".
QList<QPair<QString, DemoService::Handler>> demoExportEndpoints(const DemoSalon &salon,
                                                                const DemoSections &sections);

// The maps platform's distance service as the demo plays it: a fixed distance
// for each pair of addresses, and NOT_FOUND for an address holding
// "introuvable", laid out as the service lays out its replies.
bool isDemoDistanceRequest(const HttpRequest &request);
HttpAnswer demoDistanceAnswer(const HttpRequest &request);
