#pragma once

#include "demoreplies.h"

// What the export page asks of the demo salon: its saved queries, the
// period's appointments with their receipts and addresses, and the period's
// expenses. The saved queries' texts are recognised, never run: each answers
// its rows from the salon, any other text "error".
void addExportEndpoints(const DemoAdd &add, const DemoSalon &salon);

// The maps platform's distance service as the demo plays it: a fixed distance
// for each pair of addresses, and NOT_FOUND for an address holding
// "introuvable", laid out as the service lays out its replies.
bool isDemoDistanceRequest(const HttpRequest &request);
HttpAnswer demoDistanceAnswer(const HttpRequest &request);
