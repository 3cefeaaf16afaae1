#pragma once

#include "demosalon.h"
#include "demoservice.h"

#include <functional>

// What the client page asks of the demo salon: a client read, created and
// changed; its animals, with the record that stands for all of them when
// asked; two animals merged. Clients saved during the run are kept in memory
// and answered before the salon's own.
void addClientEndpoints(const std::function<void(const QString &, DemoService::Handler)> &add,
                        const std::function<DemoService::Handler(const QString &)> &existing,
                        const DemoSalon &salon);

// The maps platform's address suggestions as the demo plays them: a few
// Quebec addresses holding the typed text, laid out as the service lays out
// its replies.
bool isDemoPlacesRequest(const HttpRequest &request);
HttpAnswer demoPlacesAnswer(const HttpRequest &request);
