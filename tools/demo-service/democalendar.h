#pragma once

#include "model/animalClientInfo.h"
#include "model/casehoraire.h"
#include "model/toiletteurInfo.h"

#include <QDate>
#include <QList>

// The demo salon's calendar: the week of `today` (Sunday to Saturday) and the
// weeks before and after it, for each groomer, Monday to Friday from 8 to 17
// with a lunch block and a few appointments a day in several statuses; for
// each groomer a group of two of one client that start together and a
// cancellation (today, or the nearest weekday of the week on a weekend); and
// one day note today.
QList<CaseHoraire> demoCalendarCells(const QDate &today, const QList<ToiletteurInfo> &groomers);

// The demo's clients, one row per client and animal, as the client search
// finds them (the three clients who bring two animals have two rows).
QList<AnimalClientInfo> demoAnimalClients();

// Reminders of the coming days.
QList<CaseHoraire> demoRappels(const QDate &today);

// The boarding groomers (one timeline row each) and their stays: one over
// three days, one within a day, and a cancelled one.
QList<ToiletteurInfo> demoPensionGroomers();
QList<CaseHoraire> demoPensionCells(const QDate &today);
