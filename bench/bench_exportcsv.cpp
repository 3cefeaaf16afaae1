// The revenue export of a busy year: 20,000 appointments turned into the
// CSV text and encoded to Windows-1252, the work the export page does off
// the UI thread once the reply is decoded.
#include "model/casehoraire.h"
#include "pages/export/exportcsvbuilder.h"
#include "pages/export/windows1252encoder.h"

#include "benchtiming.h"

#include <QCoreApplication>
#include <QDate>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr int kRecords = 20000;
constexpr int kRuns = 15;

// Builds the records directly in memory, so no JSON decoding is part of this benchmark.
QList<CaseHoraire> makeAppointments()
{
    const QStringList prenoms{u"Julie"_s, u"Émile"_s, u"Noémie"_s, u"Marc"_s, u"Chloé"_s};
    const QStringList animaux{u"Rex"_s, u"Pistache"_s, u"Câline"_s, u"Moka"_s, u"Filou"_s};
    QList<CaseHoraire> list;
    list.reserve(kRecords);
    for (int i = 0; i < kRecords; ++i) {
        // Starts from an empty record and sets only the fields the export reads here.
        CaseHoraire rdv = emptyRecord<CaseHoraire>();
        rdv.idRecu = QString::number(70000 + i);
        rdv.prenomToiletteur = prenoms.at(i % 5);
        rdv.nomToiletteur = u"Côté"_s;
        rdv.dateJour = QDate(2024, 1, 1).addDays(i / 55).toString(Qt::ISODate);
        rdv.prenomClient = prenoms.at((i / 5) % 5);
        rdv.nomClient = u"Lévesque"_s;
        rdv.nomAnimal = animaux.at(i % 5);
        // One record in seven, where i % 7 == 0, has a description containing a semicolon and
        // double quotes.
        rdv.descSoins = i % 7 ? u"Toilettage complet"_s : u"Bain; coupe \"ourson\""_s;
        const bool included = i % 4 == 0;
        // For example, i=123 gives 45 + 3 and a padded 23, so the price is "48.23".
        const QString prix = u"%1.%2"_s.arg(45 + i % 40).arg(i % 100, 2, 10, QLatin1Char('0'));
        rdv.prixFinal = prix;
        rdv.prixAvTx = prix;
        // Every fourth record gets negative tax rates.
        rdv.tauxTPS = included ? u"-0.05"_s : u"0.05"_s;
        rdv.tauxTVQ = included ? u"-0.09975"_s : u"0.09975"_s;
        list.append(rdv);
    }
    return list;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QList<CaseHoraire> appointments = makeAppointments();
    qsizetype bytes = 0;
    const double buildMs = medianMs(kRuns, [&] { return revenueCsv(appointments).value_or(QString()); });
    // The CSV is built once outside the timing so that encoding can be timed alone.
    const QString csv = revenueCsv(appointments).value_or(QString());
    const double encodeMs = medianMs(kRuns, [&] { return toWindows1252(csv); });
    const double bothMs = medianMs(kRuns, [&] {
        const QByteArray encoded = toWindows1252(revenueCsv(appointments).value_or(QString()));
        // Records the encoded size for the report. Every run produces the same size.
        bytes = encoded.size();
        return encoded;
    });
    std::printf("revenue CSV of %d appointments (%lld bytes), median of %d runs:\n", kRecords,
                static_cast<long long>(bytes), kRuns);
    std::printf("  build %.1f ms, encode %.1f ms, both %.1f ms (goal: at most 200 ms)\n", buildMs, encodeMs,
                bothMs);
    // Always returns 0, so the 200 ms goal is only printed and not enforced.
    return 0;
}
