// A year ahead for five groomers, as the three-pass load brings it in:
// decoding the reply into CaseHoraire records against building the calendar
// entries from those records, in the same run.
#include "mainscreen/load/calendarentrybuilder.h"
#include "model/jsonrecord.h"

#include "benchstatuts.h"
#include "benchtiming.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr int kRecords = 20000;
constexpr int kRuns = 15;

const QStringList kToiletteurs{u"Annie"_s, u"Benoit"_s, u"Chloé"_s, u"Denis"_s, u"Émilie"_s};

// Mostly appointments on the half hour, some starting together, a lunch
// block and a day note now and then, some cancellations, a few stays past
// midnight; every field filled, as the service sends them.
QByteArray makeReply()
{
    const QStringList prenoms{u"Julie"_s, u"Émile"_s, u"Noémie"_s, u"Marc"_s, u"Chloé"_s};
    const QStringList animaux{u"Rex"_s, u"Pistache"_s, u"Câline"_s, u"Moka"_s, u"Filou"_s};
    QJsonArray array;
    for (int i = 0; i < kRecords; ++i) {
        QJsonObject object;
        for (const RecordField<CaseHoraire> &field : CaseHoraire::fields())
            object.insert(field.key, u"%1-%2"_s.arg(field.key).arg(i % 97));
        const int groomer = i % 5;
        const QDate day = QDate(2024, 1, 1).addDays(i / 55);
        const double start = 8 + ((i / 5) % 11) * 0.5;
        QString typeCase = u"1"_s;
        if (i % 29 == 0)
            typeCase = u"-3"_s;
        else if (i % 211 == 0)
            typeCase = u"-99"_s;
        object.insert(u"typeCase"_s, typeCase);
        object.insert(u"idCaseHoraire"_s, QString::number(100000 + i));
        object.insert(u"idClient"_s, QString::number(500 + i % 300));
        object.insert(u"prenomClient"_s, prenoms.at(i % prenoms.size()));
        object.insert(u"nomAnimal"_s, animaux.at(i % animaux.size()));
        object.insert(u"idStatut"_s, i % 17 == 0 ? u"99"_s : QString::number(1 + i % 7));
        object.insert(u"dateJour"_s, day.toString(Qt::ISODate));
        object.insert(u"hreDebut"_s, QString::number(start));
        object.insert(u"hreFin"_s, QString::number(i % 401 == 0 ? start + 26 : start + 1.25));
        object.insert(u"prenomToiletteur"_s, kToiletteurs.at(groomer));
        object.insert(u"idToiletteur"_s, QString::number(10 + groomer));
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

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QByteArray reply = makeReply();
    const QString replyText = QString::fromUtf8(reply);
    const QList<CaseHoraire> records =
        recordsFromJson<CaseHoraire>(replyText).value_or(QList<CaseHoraire>());
    if (records.size() != kRecords) {
        std::fprintf(stderr, "wrong count: %lld decoded\n", qlonglong(records.size()));
        return 1;
    }

    EntryBuildSettings tous;
    tous.view = CalendarView::Week;
    tous.nomToiletteurSelected = u"Tous"_s;
    tous.heureDebutJour = 7;
    tous.heureFinJour = 20;
    tous.groupRdvWeek = true;
    tous.listNomToiletteur = kToiletteurs + QStringList{u"Tous"_s};
    tous.listStatut = benchStatuts();
    EntryBuildSettings one = tous;
    one.view = CalendarView::Day;
    one.nomToiletteurSelected = kToiletteurs.first();
    one.infoAbrege = false;

    // The loaders share each decoded record with the entries built from it.
    const auto build = [&records](const EntryBuildSettings &settings) {
        QList<CaseHorairePtr> shared;
        shared.reserve(records.size());
        for (const CaseHoraire &record : records)
            shared.append(std::make_shared<CaseHoraire>(record));
        return fillCalendarFromListCaseHoraire(shared, settings);
    };
    const CalendarEntries check = build(tous);
    qsizetype built = check.single.size();
    for (const auto &column : check.columns)
        built += column.size();

    const double decodeMs = medianMs(kRuns, [&] { return recordsFromJson<CaseHoraire>(replyText); });
    const double tousMs = medianMs(kRuns, [&] { return build(tous); });
    const double oneMs = medianMs(kRuns, [&] { return build(one); });

    std::printf("reply: %d CaseHoraire records, %.1f MB, median of %d runs\n", kRecords,
                reply.size() / 1e6, kRuns);
    std::printf("decoding (recordsFromJson)                  %8.1f ms\n", decodeMs);
    std::printf("entries, \"Tous\", week view, groups (%lld)   %8.1f ms  (%.0f%% of decoding)\n",
                qlonglong(built), tousMs, tousMs / decodeMs * 100);
    std::printf("entries, one groomer, day view, long texts  %8.1f ms  (%.0f%% of decoding)\n",
                oneMs, oneMs / decodeMs * 100);
    return tousMs <= decodeMs && oneMs <= decodeMs ? 0 : 2;
}
