#pragma once

#include "model/casehoraire.h"
#include "model/paramAppInfo.h"

#include <QString>

// The texts the calendar's long-press menus build themselves.

// What the clipboard bar shows of a copied or cut appointment: its hours,
// phone ("C" mobile, "M" home), client, animal and breed, services and price.
QString pressePapierText(const CaseHoraire &ch);

// The confirmation an "autonome" account sends from its SMS application:
// only "vNomAnimal" and "vRDV" ("lundi, 4 mars 14:30") are replaced.
QString menuConfirmationText(const ParamAppInfo &param, const CaseHoraire &ch);
