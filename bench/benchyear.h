#pragma once

// A busy salon's appointments as the service sends them: five groomers,
// 55 cells a day, mostly appointments on the half hour, some starting
// together, a lunch block and a day note now and then, some cancellations, a
// few stays past midnight; every field filled.
#include "model/casehoraire.h"
#include "model/jsonrecord.h"

#include <QByteArray>
#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

inline const QStringList kBenchToiletteurs{QStringLiteral("Annie"), QStringLiteral("Benoit"),
                                           QStringLiteral("Chloé"), QStringLiteral("Denis"),
                                           QStringLiteral("Émilie")};
// The groomers' ids: 10 for the first, and so on.
constexpr int kBenchFirstIdToiletteur = 10;
constexpr int kBenchCellsPerDay = 55;

// `records` cells from `firstDay` on, numbered from `firstId`.
inline QByteArray benchCaseHoraireReply(int records, QDate firstDay = QDate(2024, 1, 1),
                                        int firstId = 100000)
{
    using namespace Qt::StringLiterals;
    const QStringList prenoms{u"Julie"_s, u"Émile"_s, u"Noémie"_s, u"Marc"_s, u"Chloé"_s};
    const QStringList animaux{u"Rex"_s, u"Pistache"_s, u"Câline"_s, u"Moka"_s, u"Filou"_s};
    QJsonArray array;
    for (int i = 0; i < records; ++i) {
        QJsonObject object;
        for (const RecordField<CaseHoraire> &field : CaseHoraire::fields())
            object.insert(field.key, u"%1-%2"_s.arg(field.key).arg(i % 97));
        const int groomer = i % 5;
        const QDate day = firstDay.addDays(i / kBenchCellsPerDay);
        const double start = 8 + ((i / 5) % 11) * 0.5;
        QString typeCase = u"1"_s;
        if (i % 29 == 0)
            typeCase = u"-3"_s;
        else if (i % 211 == 0)
            typeCase = u"-99"_s;
        object.insert(u"typeCase"_s, typeCase);
        object.insert(u"idCaseHoraire"_s, QString::number(firstId + i));
        object.insert(u"idClient"_s, QString::number(500 + i % 300));
        object.insert(u"prenomClient"_s, prenoms.at(i % prenoms.size()));
        object.insert(u"nomAnimal"_s, animaux.at(i % animaux.size()));
        object.insert(u"idStatut"_s, i % 17 == 0 ? u"99"_s : QString::number(1 + i % 7));
        object.insert(u"dateJour"_s, day.toString(Qt::ISODate));
        object.insert(u"hreDebut"_s, QString::number(start));
        object.insert(u"hreFin"_s, QString::number(i % 401 == 0 ? start + 26 : start + 1.25));
        object.insert(u"prenomToiletteur"_s, kBenchToiletteurs.at(groomer));
        object.insert(u"idToiletteur"_s, QString::number(kBenchFirstIdToiletteur + groomer));
        object.insert(u"tel"_s, u"5145551234"_s);
        object.insert(u"telCell"_s, u"5145551234"_s);
        object.insert(u"prixFinal"_s, u"%1.00"_s.arg(45 + i % 40));
        object.insert(u"couleur"_s, u"#3366FF"_s);
        object.insert(u"noteRDV"_s, i % 3 ? QJsonValue(QJsonValue::Null)
                                          : QJsonValue(u"Chien nerveux, museler"_s));
        object.insert(u"idRecu"_s, QJsonValue(QJsonValue::Null));
        array.append(object);
    }
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}
