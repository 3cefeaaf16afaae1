#pragma once

#include "pages/appointment/casehorairerules.h"

#include <QList>

#include <functional>

class Page;
class QWidget;

// What the appointment editor and the slot editor share on screen.

// The border menu under `anchor`: a swatch and the caption of each colour;
// `chosen` receives the colour's position.
void openBorderMenu(QWidget *anchor, const QList<BorderMenuItem> &items, const std::function<void(int)> &chosen);

// "Voulez-vous enregistrer avant de quitter?": "Ne pas enregistrer" closes
// the page with "cancel", "ENREGISTRER" runs `save`.
void askSaveBeforeLeaving(Page *page, const std::function<void()> &save);
