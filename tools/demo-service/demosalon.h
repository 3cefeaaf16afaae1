#pragma once

#include "model/animalClientInfo.h"
#include "model/casehoraire.h"
#include "model/paramAppInfo.h"
#include "model/soinsInfo.h"
#include "model/statutInfo.h"
#include "model/toiletteurInfo.h"

#include <QDate>
#include <QList>
#include <QString>

// The sample salon the demo service serves: every piece of data in one place,
// its dates counted from `today` so the calendar always has something to show.
struct DemoSalon
{
    QDate today;
    QString salonName;
    QString licenseKey;   // the key every sign-in receives
    QString accountType;  // "admin": every section opens
    QString ownGroomerId; // the signed-in user's own groomer
    QList<ToiletteurInfo> groomers;
    QList<CaseHoraire> cells;   // the calendar's three weeks around today
    QList<AnimalClientInfo> clients; // one per client and animal
    QList<SoinsInfo> services;  // the grooming services, with their extra time
    QList<CaseHoraire> rappels; // reminders
    QList<ToiletteurInfo> pensionGroomers;
    QList<CaseHoraire> pension; // boarding stays
    ParamAppInfo settings;      // opening hours, taxes, messages
    QList<StatutInfo> statuses; // appointment statuses with their colours
    int unpaidInvoiceCount = 0;
    QString latestVersion; // what the version check answers

    static DemoSalon sample(const QDate &today);
};
