/*
 * Exercises the demo service's calendar editing endpoints: copying and cutting appointments,
 * copying their extras, and adding breaks, opening hours and days off. Each test makes its change
 * with a call through reply and then re-reads one groomer's day with day, so each read shows the
 * writes made before it. Cells are found again by id with byId, or by type with count.
 */
#include "demoservice.h"
#include "support/testenv.h"

#include "model/casehoraire.h"
#include "model/soinsExtraInfo.h"
#include "net/replyreaders.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

const QDate kWednesday(2024, 3, 13);

// The same date is used as both bounds, so one day of one groomer is read. A body that fails to
// decode gives an empty list.
QList<CaseHoraire> day(const DemoService &demo, const QString &idToiletteur, const QDate &date)
{
    const HttpAnswer answer = demo.answer(u"getCaseHoraireByToiletteurV14.php"_s,
                                          {{u"license"_s, u"K"_s},
                                           {u"idToiletteur"_s, idToiletteur},
                                           {u"dateDebut"_s, date.toString(Qt::ISODate)},
                                           {u"dateFin"_s, date.toString(Qt::ISODate)}});
    return recordsFromJson<CaseHoraire>(QString::fromUtf8(answer.body)).value_or(QList<CaseHoraire>());
}

QString reply(const DemoService &demo, const QString &endpoint, const DemoService::Fields &fields)
{
    return QString::fromUtf8(demo.answer(endpoint, fields).body);
}

const CaseHoraire *byId(const QList<CaseHoraire> &cells, const QString &id)
{
    for (const CaseHoraire &c : cells) {
        if (c.idCaseHoraire == id)
            return &c;
    }
    return nullptr;
}

QList<SoinsExtraInfo> extrasOf(const DemoService &demo, const QString &idCaseHoraire)
{
    const HttpAnswer answer =
        demo.answer(u"getSoinsExtra.php"_s, {{u"license"_s, u"K"_s}, {u"idCaseHoraire"_s, idCaseHoraire}});
    return recordsFromJson<SoinsExtraInfo>(QString::fromUtf8(answer.body)).value_or(QList<SoinsExtraInfo>());
}

QStringList extraIds(const QList<SoinsExtraInfo> &extras)
{
    QStringList ids;
    for (const SoinsExtraInfo &e : extras)
        ids << orEmpty(e.idSoinsExtra);
    return ids;
}

int count(const QList<CaseHoraire> &cells, const QString &typeCase)
{
    return int(std::count_if(cells.cbegin(), cells.cend(),
                             [&](const CaseHoraire &c) { return c.typeCase == typeCase; }));
}

} // namespace

class TestDemoCalendarActions : public QObject
{
    Q_OBJECT

private slots:
    void cutMovesAndCopyDuplicates()
    {
        const DemoService demo(DemoSalon::sample(kWednesday));
        // Uses the salon's first two groomers, so the copy lands with a different groomer than the
        // original.
        const QString groomer = orEmpty(demo.salon().groomers.first().idToiletteur);
        const QString other = orEmpty(demo.salon().groomers.at(1).idToiletteur);
        const QList<CaseHoraire> before = day(demo, groomer, kWednesday);
        const auto rdv = std::find_if(before.cbegin(), before.cend(),
                                      [](const CaseHoraire &c) { return c.typeCase == u"1"_s; });
        QVERIFY(rdv != before.cend());
        const QString id = orEmpty(rdv->idCaseHoraire);
        // Length in decimal hours, used to check that the copy keeps the same duration.
        const double length = orEmpty(rdv->hreFin).toDouble() - orEmpty(rdv->hreDebut).toDouble();

        const QDate friday = kWednesday.addDays(2);
        // The ids list takes a trailing ';'. The copy goes to Friday at 14.75 with the other
        // groomer.
        QCOMPARE(reply(demo, u"copyCaseHoraireRDV_V1.php"_s,
                       {{u"license"_s, u"K"_s}, {u"idsCaseHoraire"_s, id + u';'}, {u"dateJour"_s, friday.toString(Qt::ISODate)},
                        {u"hreDebut"_s, u"14.7500"_s}, {u"idToiletteur"_s, other}}),
                 u"succes"_s);
        // Copying leaves the original in place on Wednesday.
        QVERIFY(byId(day(demo, groomer, kWednesday), id));
        const QList<CaseHoraire> copied = day(demo, other, friday);
        const auto copy = std::find_if(copied.cbegin(), copied.cend(), [&](const CaseHoraire &c) {
            // The stored start drops the trailing zeros ("14.7500" is stored as "14.75"). The
            // animal name picks out this copy among Friday's cells.
            return c.hreDebut == u"14.75"_s && c.nomAnimal == rdv->nomAnimal;
        });
        QVERIFY(copy != copied.cend());
        QVERIFY(copy->idCaseHoraire != id);
        // The end follows from the start plus the original length. A 1.5-hour appointment, for
        // example, would end at 16.25.
        QCOMPARE(orEmpty(copy->hreFin).toDouble(), 14.75 + length);

        // Cutting keeps the same id and moves the cell back to the first groomer, at 8 on Friday.
        QCOMPARE(reply(demo, u"cutCaseHoraireRDV.php"_s,
                       {{u"license"_s, u"K"_s}, {u"idsCaseHoraire"_s, id + u';'}, {u"dateJour"_s, friday.toString(Qt::ISODate)},
                        {u"hreDebut"_s, u"8.0000"_s}, {u"idToiletteur"_s, groomer}}),
                 u"succes"_s);
        QVERIFY(!byId(day(demo, groomer, kWednesday), id));
        const QList<CaseHoraire> friday1 = day(demo, groomer, friday);
        const CaseHoraire *moved = byId(friday1, id);
        QVERIFY(moved);
        // "8.0000" is stored as "8".
        QCOMPARE(orEmpty(moved->hreDebut), u"8"_s);

        // An id that names no cell gets an answer containing "error" rather than "succes".
        QVERIFY(reply(demo, u"cutCaseHoraireNA.php"_s,
                      {{u"license"_s, u"K"_s}, {u"idCaseHoraire"_s, u"nothing"_s},
                       {u"dateJour"_s, friday.toString(Qt::ISODate)}, {u"hreDebut"_s, u"8.0000"_s},
                       {u"idToiletteur"_s, groomer}})
                    .contains(u"error"_s));
    }

    // A pasted copy gets extras of its own: the same services, under its id.
    void aCopyHasItsOwnExtras()
    {
        const DemoService demo(DemoSalon::sample(kWednesday));
        const QList<CaseHoraire> &cells = demo.salon().cells;
        // Picks an appointment that has extras, looked up in the salon's extras by cell id.
        const auto rdv = std::find_if(cells.cbegin(), cells.cend(), [&](const CaseHoraire &c) {
            return c.typeCase == u"1"_s && !demo.salon().extras.value(orEmpty(c.idCaseHoraire)).isEmpty();
        });
        QVERIFY(rdv != cells.cend());
        const QString id = orEmpty(rdv->idCaseHoraire);
        const QList<SoinsExtraInfo> original = extrasOf(demo, id);
        QVERIFY(!original.isEmpty());
        // Snapshot of the existing cell ids, so the copy can be found afterwards as the one new
        // id.
        QStringList before;
        for (const CaseHoraire &c : cells)
            before << orEmpty(c.idCaseHoraire);

        // Two days after the appointment's own date.
        const QString friday = QDate::fromString(orEmpty(rdv->dateJour), Qt::ISODate).addDays(2).toString(Qt::ISODate);
        QCOMPARE(reply(demo, u"copyCaseHoraireRDV_V1.php"_s,
                       {{u"license"_s, u"K"_s}, {u"idsCaseHoraire"_s, id + u';'}, {u"dateJour"_s, friday},
                        {u"hreDebut"_s, u"16.0000"_s}, {u"idToiletteur"_s, orEmpty(rdv->idToiletteur)}}),
                 u"succes"_s);
        QString copyId;
        // If more than one id were new, the last one found would win.
        for (const CaseHoraire &c : demo.salon().cells) {
            if (!before.contains(orEmpty(c.idCaseHoraire)))
                copyId = orEmpty(c.idCaseHoraire);
        }
        QVERIFY(!copyId.isEmpty());

        const QList<SoinsExtraInfo> copied = extrasOf(demo, copyId);
        QCOMPARE(copied.size(), original.size());
        // Extras are compared by position, so the copy keeps the original's order and its code,
        // amount and duration. Each copied extra gets a new id, different from the original
        // extras' ids and from the earlier cell ids.
        for (qsizetype i = 0; i < copied.size(); ++i) {
            QCOMPARE(orEmpty(copied[i].idCaseHoraire), copyId);
            QCOMPARE(copied[i].codeSoinsExtra, original[i].codeSoinsExtra);
            QCOMPARE(copied[i].montantSoinsExtra, original[i].montantSoinsExtra);
            QCOMPARE(copied[i].dureeSoinsExtra, original[i].dureeSoinsExtra);
            QVERIFY(!extraIds(original).contains(orEmpty(copied[i].idSoinsExtra)));
            QVERIFY(!before.contains(orEmpty(copied[i].idSoinsExtra)));
        }
        const QStringList copiedIds = extraIds(copied);
        // No two copied extras share an id.
        QCOMPARE(QSet<QString>(copiedIds.cbegin(), copiedIds.cend()).size(), copied.size());
        // The original keeps its own.
        const QList<SoinsExtraInfo> kept = extrasOf(demo, id);
        // The original's extras stay the same, in the same order, and still point to the original
        // cell.
        QCOMPARE(extraIds(kept), extraIds(original));
        for (const SoinsExtraInfo &e : kept)
            QCOMPARE(orEmpty(e.idCaseHoraire), id);
    }

    void dayBlocks()
    {
        const DemoService demo(DemoSalon::sample(kWednesday));
        const QString groomer = orEmpty(demo.salon().groomers.first().idToiletteur);
        const QString date = kWednesday.toString(Qt::ISODate);
        // Counts the breaks ("-7") already on the day, so the new one shows up as exactly one
        // more.
        const int breaks = count(day(demo, groomer, kWednesday), u"-7"_s);
        // Id "0" creates a new block, here a "-7" break from 10.25 to 10.75.
        QCOMPARE(reply(demo, u"updateCaseNA_V3.php"_s,
                       {{u"license"_s, u"K"_s}, {u"idCaseHoraire"_s, u"0"_s}, {u"dateJour"_s, date},
                        {u"hreDebut"_s, u"10.25"_s}, {u"hreFin"_s, u"10.75"_s}, {u"typeCaseHoraire"_s, u"-7"_s},
                        {u"idToiletteur"_s, groomer}, {u"noteRDV"_s, QString()}}),
                 u"succes"_s);
        QCOMPARE(count(day(demo, groomer, kWednesday), u"-7"_s), breaks + 1);

        QCOMPARE(reply(demo, u"insertOuvertureFermeture.php"_s,
                       {{u"license"_s, u"K"_s}, {u"dateJour"_s, date}, {u"hreOuverture"_s, u"7.5"_s},
                        {u"hreFermeture"_s, u"17.75"_s}, {u"idToiletteur"_s, groomer}}),
                 u"succes"_s);
        // After the call, the day has exactly one "-1" block ending at the opening hour and one
        // "-2" block starting at the closing hour.
        const QList<CaseHoraire> cells = day(demo, groomer, kWednesday);
        QCOMPARE(count(cells, u"-1"_s), 1);
        QCOMPARE(count(cells, u"-2"_s), 1);
        for (const CaseHoraire &c : cells) {
            if (c.typeCase == u"-1"_s)
                QCOMPARE(orEmpty(c.hreFin), u"7.5"_s);
            if (c.typeCase == u"-2"_s)
                QCOMPARE(orEmpty(c.hreDebut), u"17.75"_s);
        }

        // A "-4" day off for the same groomer and date, from 9.0 to 18.0.
        QCOMPARE(reply(demo, u"insertJourneeConge.php"_s,
                       {{u"license"_s, u"K"_s}, {u"dateJour"_s, date}, {u"hreOuverture"_s, u"9.0"_s},
                        {u"hreFermeture"_s, u"18.0"_s}, {u"idToiletteur"_s, groomer}, {u"typeCaseHoraire"_s, u"-4"_s}}),
                 u"succes"_s);
        QCOMPARE(count(day(demo, groomer, kWednesday), u"-4"_s), 1);
        // Recomputing the groomer's free time for the day is expected to answer "succes".
        QCOMPARE(reply(demo, u"calculateDispo.php"_s,
                       {{u"license"_s, u"K"_s}, {u"idToiletteur"_s, groomer}, {u"dateJour"_s, date}}),
                 u"succes"_s);
    }
};

BRINDEL_TEST_MAIN(TestDemoCalendarActions)
#include "tst_democalendaractions.moc"
