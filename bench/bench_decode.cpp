// Decoding a year of appointments for five groomers: the JSON parse alone
// against the parse plus the building of the CaseHoraire records.
#include "model/casehoraire.h"
#include "model/jsonrecord.h"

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

// Values shaped like the service's: short codes, names, decimal hours, money,
// a few notes, and some nulls.
QByteArray makeReply()
{
    const QStringList prenoms{u"Julie"_s, u"Émile"_s, u"Noémie"_s, u"Marc"_s, u"Chloé"_s};
    const QStringList animaux{u"Rex"_s, u"Pistache"_s, u"Câline"_s, u"Moka"_s, u"Filou"_s};
    QJsonArray array;
    for (int i = 0; i < kRecords; ++i) {
        QJsonObject object;
        // Each field first gets "key-n" with n = i % 97, and the inserts below then replace the
        // keys they name. QJsonObject::insert overwrites an existing key.
        for (const RecordField<CaseHoraire> &field : CaseHoraire::fields())
            object.insert(field.key, u"%1-%2"_s.arg(field.key).arg(i % 97));
        const int groomer = i % 5;
        // Fifty-five appointments per day. The last record, i=19999, falls 363 days after the
        // start, on 2024-12-29.
        const QDate day = QDate(2024, 1, 1).addDays(i / 55);
        // Start hours step by 0.75 from 8 to 15.5, and each end is 1.25 hours later. For example,
        // i=3 starts at 10.25 and ends at 11.5.
        const double start = 8 + (i % 11) * 0.75;
        // Every thirteenth record, starting with i=0, gets typeCase "-3" and the rest get "1".
        object.insert(u"typeCase"_s, i % 13 == 0 ? u"-3"_s : u"1"_s);
        object.insert(u"idCaseHoraire"_s, QString::number(100000 + i));
        object.insert(u"prenomClient"_s, prenoms.at(i % prenoms.size()));
        object.insert(u"nomAnimal"_s, animaux.at(i % animaux.size()));
        object.insert(u"dateJour"_s, day.toString(Qt::ISODate));
        object.insert(u"hreDebut"_s, QString::number(start));
        object.insert(u"hreFin"_s, QString::number(start + 1.25));
        object.insert(u"idToiletteur"_s, QString::number(10 + groomer));
        object.insert(u"prixFinal"_s, u"%1.00"_s.arg(45 + i % 40));
        object.insert(u"couleur"_s, u"#3366FF"_s);
        // Two records in three carry a JSON null note. Records where i % 3 == 0 carry the text.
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

    // Both counts are taken before timing and checked below. value_or turns a failed decode into a
    // count of 0, which then fails the check.
    const qsizetype parsed = QJsonDocument::fromJson(reply).array().size();
    const qsizetype decoded =
        recordsFromJson<CaseHoraire>(replyText).value_or(QList<CaseHoraire>()).size();
    // The parse-only baseline that the other two timings are compared against.
    const double parseMs = medianMs(kRuns, [&] {
        return QJsonDocument::fromJson(reply);
    });
    const double decodeMs = medianMs(kRuns, [&] {
        return recordsFromJsonUtf8<CaseHoraire>(reply);
    });
    // Decodes the same reply from the already-converted QString instead of the raw UTF-8 bytes.
    const double decodeTextMs = medianMs(kRuns, [&] {
        return recordsFromJson<CaseHoraire>(replyText);
    });
    if (parsed != kRecords || decoded != kRecords) {
        std::fprintf(stderr, "wrong count: %lld parsed, %lld decoded\n", qlonglong(parsed),
                     qlonglong(decoded));
        return 1;
    }

    std::printf("reply: %d CaseHoraire records, %.1f MB, median of %d runs\n", kRecords,
                reply.size() / 1e6, kRuns);
    std::printf("QJsonDocument::fromJson alone          %8.1f ms\n", parseMs);
    // The overhead is shown as a percentage over the parse. For example, 120 ms against 100 ms
    // prints "+20%".
    std::printf("recordsFromJsonUtf8 (parse + records)  %8.1f ms  (%+.0f%%)\n", decodeMs,
                (decodeMs / parseMs - 1) * 100);
    std::printf("recordsFromJson from the reply text    %8.1f ms  (%+.0f%%)\n", decodeTextMs,
                (decodeTextMs / parseMs - 1) * 100);
    // After the count check it always returns 0, and no timing goal is enforced.
    return 0;
}
