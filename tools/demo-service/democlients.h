#pragma once

#include "demoreplies.h"

// What the client page asks of the demo salon: a client created and changed
// (a phone another client holds is a duplicate), her animals, with the record
// that stands for a new one when asked, and two animals merged. The load is
// the editor's "getClientById.php".
void addClientEndpoints(const DemoAdd &add, DemoSalon &salon);

// Another client than `client` holds one of her phone numbers.
bool demoPhoneTaken(const DemoSalon &salon, const ClientInfo &client);

// The maps platform's address suggestions as the demo plays them: a few
// Quebec addresses holding the typed text, laid out as the service lays out
// its replies.
bool isDemoPlacesRequest(const HttpRequest &request);
HttpAnswer demoPlacesAnswer(const HttpRequest &request);
