#pragma once

#include "demoreplies.h"
#include "demosalon.h"

#include <functional>

// The demo's answers to the appointment messages: a status or a border
// changed in memory (seen at the next load), the text of a boarding stay,
// and a client's appointments for the future-appointments e-mail.

using DemoMessagingHandler = std::function<HttpAnswer(const DemoFields &)>;

// Registers updateCaseStatut, updateCaseBorderColor, GetPension_vRDV and
// getCaseHoraireByClientVEmail over `salon`, which outlives them.
void addMessagingEndpoints(const std::function<void(const QString &, DemoMessagingHandler)> &add, DemoSalon &salon);

// The salon's e-mail templates, with their tokens.
QString demoHtmlRdv();
QString demoHtmlRecu();
QString demoHtmlListRdv();
