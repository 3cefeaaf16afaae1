#pragma once

#include <QString>

class Page;

// The main screen for that account key, for the page factory: what lies
// above the main screen knows it by this alone.
Page *newMainScreen(const QString &license);
