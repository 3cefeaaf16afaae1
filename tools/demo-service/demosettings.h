#pragma once

#include "demoreplies.h"
#include "demosalon.h"

#include <functional>

// The demo's answer to the salon settings page's save: the settings posted
// replace the salon's in memory, so that the main screen's next load and the
// page's next opening show them. The load itself is the main screen's
// "getParam_V10.php".

using DemoSettingsHandler = std::function<HttpAnswer(const DemoFields &)>;

// Registers updateParam_V8 over `salon`, which outlives it.
void addSettingsEndpoints(const std::function<void(const QString &, DemoSettingsHandler)> &add, DemoSalon &salon);
