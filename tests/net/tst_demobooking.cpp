/*
 * Checks that a DemoService built from the sample salon for a fixed day answers the booking
 * endpoints in line with the salon data it holds. Each test builds a fresh service, sends an
 * endpoint name and form fields through ask, and compares the decoded records with lists
 * recomputed straight from demo.salon(). The updateAnimal call changes the service, so the test
 * reads the salon only after that answer. Reads that come after writes see the change.
 */
#include "demobooking.h"
#include "demoservice.h"
#include "model/jsonrecord.h"
#include "support/testenv.h"
#include "util/utils.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Fixing the day keeps the sample and every date comparison reproducible. Dates are compared as
// ISO strings, whose text order matches date order.
const QDate kToday(2024, 3, 13); // a Wednesday

template <typename Record>
QList<Record> ask(const DemoService &demo, const QString &endpoint, const DemoService::Fields &fields)
{
    // Any status other than 200, and any body that fails to decode, both become an empty list. An
    // isEmpty check therefore can't tell "no records" from a failed request.
    const HttpAnswer answer = demo.answer(endpoint, fields);
    if (answer.status != 200)
        return {};
    return recordsFromJsonUtf8<Record>(answer.body).value_or(QList<Record>());
}

QStringList ids(const QList<CaseHoraire> &cells)
{
    // Keeps the order of the cells, so a QCOMPARE on this list checks order as well as membership.
    QStringList list;
    for (const CaseHoraire &c : cells)
        list << orEmpty(c.idCaseHoraire);
    return list;
}

} // namespace

// The demo's lists and booking bar answers match its week.
class TestDemoBooking : public QObject
{
    Q_OBJECT

private slots:
    void idsInTheOrderAsked()
    {
        DemoService demo(DemoSalon::sample(kToday));
        // Cell 10 is asked before cell 3, so the expected list only matches if the answer follows
        // the order asked rather than the salon's order.
        const CaseHoraire a = demo.salon().cells.at(10);
        const CaseHoraire b = demo.salon().cells.at(3);
        // Ids are joined with ';', including a trailing one after the last id.
        const QString asked = orEmpty(a.idCaseHoraire) + u';' + orEmpty(b.idCaseHoraire) + u';';
        QCOMPARE(ids(ask<CaseHoraire>(demo, u"getCaseHoraireByIdsV2.php"_s, {{u"license"_s, u"k"_s}, {u"ids"_s, asked}})),
                 QStringList({orEmpty(a.idCaseHoraire), orEmpty(b.idCaseHoraire)}));
        // The boarding cancellations: ids and "," then "-999".
        QCOMPARE(ids(ask<CaseHoraire>(demo, u"getCaseHoraireByIdsV2.php"_s, {{u"ids"_s, u"7003,-999"_s}})),
                 QStringList({u"7003"_s}));
        // A list holding only "-999" names no cell, so nothing comes back.
        QVERIFY(ask<CaseHoraire>(demo, u"getCaseHoraireByIdsV2.php"_s, {{u"ids"_s, u"-999"_s}}).isEmpty());
    }

    void searchFindsFoldedNames()
    {
        DemoService demo(DemoSalon::sample(kToday));
        // The search text is lowercase and has no accent, yet it is expected to match "Noémie", so
        // the lookup ignores case and accents. An empty search finds nothing, and a phone number
        // in digits finds one record.
        const auto found = ask<AnimalClientInfo>(demo, u"searchAnimalClient.php"_s, {{u"search"_s, u"noemie"_s}});
        QCOMPARE(found.size(), 2); // Câline and her second animal
        QCOMPARE(orEmpty(found.first().prenomClient), u"Noémie"_s);
        QVERIFY(ask<AnimalClientInfo>(demo, u"searchAnimalClient.php"_s, {{u"search"_s, u""_s}}).isEmpty());
        QCOMPARE(ask<AnimalClientInfo>(demo, u"searchAnimalClient.php"_s, {{u"search"_s, u"5145551234"_s}}).size(), 1);
    }

    // One animal's list is every appointment of that animal, past and
    // coming, the latest first; "0" (the filter "Tous") lists the client's.
    void historyIsEveryAppointmentOfThatAnimal()
    {
        DemoService demo(DemoSalon::sample(kToday));
        // Sends the license, the animal and the client to the by-client endpoint and decodes the
        // cells it returns.
        const auto asked = [&demo](const QString &idClient, const QString &idAnimal) {
            return ask<CaseHoraire>(demo, u"getCaseHoraireByClientV4.php"_s,
                                    {{u"license"_s, u"k"_s}, {u"idAnimal"_s, idAnimal}, {u"idClient"_s, idClient}});
        };
        const auto idSet = [](const QList<CaseHoraire> &cells) {
            const QStringList list = ids(cells);
            return QSet<QString>(list.cbegin(), list.cend());
        };
        // Recomputes the expected ids straight from the salon, over both the regular cells and the
        // pension cells. It keeps type "1" cells of the client, of any animal when idAnimal is
        // "0".
        const auto booked = [&demo](const QString &idClient, const QString &idAnimal) {
            QSet<QString> found;
            for (const CaseHoraire &c : demo.salon().cells + demo.salon().pension) {
                if (c.typeCase == u"1"_s && c.idClient == idClient && (idAnimal == u"0"_s || c.idAnimal == idAnimal))
                    found.insert(orEmpty(c.idCaseHoraire));
            }
            return found;
        };
        const auto listed = asked(u"301"_s, u"401"_s);
        QCOMPARE(idSet(listed), booked(u"301"_s, u"401"_s));
        // The animal's list must reach past today, and the next check requires it to reach before
        // today as well.
        QVERIFY(std::any_of(listed.cbegin(), listed.cend(), [](const CaseHoraire &c) {
            return orEmpty(c.dateJour) > kToday.toString(Qt::ISODate);
        }));
        QVERIFY(std::any_of(listed.cbegin(), listed.cend(), [](const CaseHoraire &c) {
            return orEmpty(c.dateJour) < kToday.toString(Qt::ISODate);
        }));
        // Each date must be no later than the one before it, so the list runs from latest to
        // earliest.
        for (qsizetype i = 1; i < listed.size(); ++i)
            QVERIFY(orEmpty(listed.at(i - 1).dateJour) >= orEmpty(listed.at(i).dateJour));
        // Her two animals apart, and together under "Tous".
        const auto praline = asked(u"303"_s, u"408"_s);
        QVERIFY(!praline.isEmpty());
        for (const CaseHoraire &c : praline)
            QCOMPARE(orEmpty(c.idAnimal), u"408"_s);
        const auto both = asked(u"303"_s, u"0"_s);
        QCOMPARE(idSet(both), booked(u"303"_s, u"0"_s));
        // Strictly larger, because the client's other animal also has appointments.
        QVERIFY(both.size() > praline.size());
        // A new animal of hers has none yet.
        QCOMPARE(demo.answer(u"updateAnimal_V4.php"_s,
                             {{u"license"_s, u"k"_s}, {u"idAnimal"_s, u"0"_s}, {u"idClient"_s, u"303"_s},
                              {u"nomAnimal"_s, u"Grisou"_s}, {u"idRace"_s, u"4"_s}, {u"actif"_s, u"1"_s}})
                     .body,
                 QByteArray("succes"));
        // The new animal is appended at the end of animaux, so its id is read from last() once the
        // "succes" answer is in.
        const QString grisou = orEmpty(demo.salon().animaux.last().idAnimal);
        QVERIFY(asked(u"303"_s, grisou).isEmpty());
    }

    void servicesBeginWithTheAnimalsOwn()
    {
        DemoService demo(DemoSalon::sample(kToday));
        const auto services = ask<SoinsInfo>(demo, u"getSoinsByAnimal.php"_s, {{u"idAnimal"_s, u"402"_s}});
        // The dogs' services still offered, extras aside.
        QCOMPARE(services.size(), 3);
        // The first service is expected to be BC, with 1.5 of extra time.
        QCOMPARE(orEmpty(services.first().codeSoins), u"BC"_s);
        QCOMPARE(orEmpty(services.first().soinsTempsExtra), u"1.5"_s);
    }

    void freeSlotsFitBetweenTheCells_data()
    {
        QTest::addColumn<QString>("idToiletteur");
        QTest::addColumn<QString>("tempsEstime");
        // "1001" asks for every groomer. The test checks the groomer of each slot only for the
        // other ids.
        QTest::newRow("every groomer, an hour and a half") << u"1001"_s << u"1.5"_s;
        QTest::newRow("Chloé, two hours") << u"13"_s << u"2.0"_s;
        QTest::newRow("no time") << u"1001"_s << u"0.00"_s;
    }

    void freeSlotsFitBetweenTheCells()
    {
        QFETCH(QString, idToiletteur);
        QFETCH(QString, tempsEstime);
        DemoService demo(DemoSalon::sample(kToday));
        const auto slots_ = ask<CaseHoraire>(demo, u"getDispoV3.php"_s,
                                             {{u"license"_s, u"k"_s},
                                              {u"idToiletteur"_s, idToiletteur},
                                              {u"dateDeb"_s, u"2024-01-28"_s},
                                              {u"dateFin"_s, u"2024-04-27"_s},
                                              {u"tempsEstime"_s, tempsEstime}});
        QVERIFY(!slots_.isEmpty());
        QVERIFY(slots_.size() <= 12);
        QSet<QString> seen;
        // Hours are decimal numbers. An estimate of "1.5" expects slots such as 9 to 10.5, and
        // "0.00" expects 0.5-long slots.
        const double length = qMax(0.5, tempsEstime.toDouble());
        for (const CaseHoraire &s : slots_) {
            // Free slots are returned as cells of type "-100", each with a distinct id.
            QCOMPARE(orEmpty(s.typeCase), u"-100"_s);
            QVERIFY(!seen.contains(orEmpty(s.idCaseHoraire)));
            seen.insert(orEmpty(s.idCaseHoraire));
            QVERIFY(orEmpty(s.dateJour) >= kToday.toString(Qt::ISODate));
            if (idToiletteur != u"1001"_s)
                QCOMPARE(orEmpty(s.idToiletteur), idToiletteur);
            const double start = orEmpty(s.hreDebut).toDouble();
            const double end = orEmpty(s.hreFin).toDouble();
            QCOMPARE(end - start, length);
            // A slot must not overlap any real cell of the same groomer on the same day. Day notes
            // ("-99") and cells with status "99" are skipped. Touching ends pass: a cell ending at
            // 10.5 and a slot starting at 10.5 are fine.
            for (const CaseHoraire &c : demo.salon().cells) {
                if (c.dateJour != s.dateJour || c.idToiletteur != s.idToiletteur || c.typeCase == u"-99"_s
                    || c.idStatut == u"99"_s)
                    continue;
                QVERIFY2(orEmpty(c.hreFin).toDouble() <= start || orEmpty(c.hreDebut).toDouble() >= end,
                         qPrintable(orEmpty(s.dateJour) + u' ' + orEmpty(s.hreDebut)));
            }
        }
    }
};

// Defines the test program's entry point for this test class.
BRINDEL_TEST_MAIN(TestDemoBooking)
#include "tst_demobooking.moc"
