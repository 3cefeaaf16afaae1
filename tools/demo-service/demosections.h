#pragma once

#include "localhttp/localhttpserver.h"
#include "model/attenteInfo.h"
#include "model/casehoraire.h"
#include "model/clientInfo.h"
#include "model/depenseInfo.h"
#include "model/modeleHoraireInfo.h"
#include "model/raceInfo.h"
#include "model/soinsInfo.h"
#include "model/toiletteurInfo.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

// The demo salon's section lists, kept in memory: the searches read them and
// the deletions, the merge of two clients and the new order of the services
// change them, so that the application shows what it did.
class DemoSections
{
public:
    using Fields = QList<QPair<QString, QString>>;
    using Handler = std::function<HttpAnswer(const Fields &)>;

    DemoSections(const QDate &today, const QList<ToiletteurInfo> &groomers);

    // The endpoints served, each with its handler.
    QList<QPair<QString, Handler>> handlers();

    QList<ClientInfo> clients; // one inactive, two of them the same person
    QList<RaceInfo> races;
    QList<SoinsInfo> soins; // in the salon's order
    QList<AttenteInfo> attentes;
    QList<ModeleHoraireInfo> modeles;
    QList<DepenseInfo> depenses;
    QList<CaseHoraire> recus;

private:
    HttpAnswer searchClient(const Fields &fields) const;
    HttpAnswer searchAttente(const Fields &fields) const;
    HttpAnswer searchDepense(const Fields &fields) const;
    HttpAnswer mergeClient(const Fields &fields);
    HttpAnswer updateSoinsOrdre(const Fields &fields);
};
