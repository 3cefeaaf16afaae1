#pragma once

#include "localhttp/localhttpserver.h"
#include "model/animalInfo.h"
#include "model/especeInfo.h"
#include "model/raceInfo.h"
#include "model/soinsInfo.h"
#include "model/tailleInfo.h"
#include "model/toiletteurInfo.h"

#include <QList>
#include <QPair>
#include <QString>

#include <functional>

// The demo salon's animals, breeds and grooming services with their
// species and size classes, kept in memory: the record pages load them, and
// their saves change them, so that the next opening shows what was saved.
// Two species, each with its sizes; breeds linked to services; services for
// some groomers only, by their codes.
class DemoRecords
{
public:
    using Fields = QList<QPair<QString, QString>>;
    using Handler = std::function<HttpAnswer(const Fields &)>;

    explicit DemoRecords(const QList<ToiletteurInfo> &groomers);

    // The endpoints served, each with its handler.
    QList<QPair<QString, Handler>> handlers();

    // The service code that a save says is taken.
    static QString duplicateCode() { return QStringLiteral("DOUBLE"); }

    QList<EspeceInfo> especes;
    QList<TailleInfo> tailles;
    QList<RaceInfo> races;
    QList<SoinsInfo> soins;
    QList<AnimalInfo> animaux;
    QList<ToiletteurInfo> groomers;

private:
    HttpAnswer updateAnimal(const Fields &fields);
    HttpAnswer insertRace(const Fields &fields);
    HttpAnswer updateSoins(const Fields &fields);
};
