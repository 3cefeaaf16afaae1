#pragma once

#include "model/casehoraire.h"

#include <QList>

// The cancelled boarding appointments of the last boarding load, for the app
// bar's cancellations button; one list for the whole application, empty at
// start. Each boarding load empties it before it appends.
QList<CaseHoraire> &listAnnulationPension();

// A cancelled appointment ("1", status "99") of a boarding load: it goes to
// the list and gets no timeline entry.
bool isAnnulationPension(const CaseHoraire &record);

// What the cancellations button asks for: the idCaseHoraire of the list's
// first `count` records, each followed by ",", then "-999".
QString annulationPensionIds(qsizetype count);
