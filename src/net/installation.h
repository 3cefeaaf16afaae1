#pragma once

#include <QString>

// Start-up: reads the installation's settings file, makes them the ones
// installSettings() gives and points webService() at the service. Returns ""
// when all is well, else the French message to show before quitting.
QString loadInstallation();
