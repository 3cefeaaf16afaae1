/*
 * Checks the appointment slot's duration, price and tax calculations against worked figures. A
 * base input is built fresh for each row, and the row's Change lambda edits it. The same rows
 * drive both calculDuree and calculPrix, and each test compares only its own column. Durations
 * come back as whole minutes and prices as two-decimal strings, with an empty optional when the
 * input cannot be computed. calculTaxes has its own rows of a price and two rates.
 */
#include "pages/appointment/casehoraireprice.h"

#include "support/testenv.h"

#include <QtTest>

namespace {

// One absolu flag sets both tempsAbsolu and tarifAbsolu, so in these tests a service is fixed in
// time and price together. soinsTempsExtra is in hours: 1.25 counts as 75 minutes in the expected
// totals.
SoinsInfo soins(const QString &code, const QString &heures, const QString &tarif, const QString &absolu)
{
    SoinsInfo s;
    s.codeDisplay = code;
    s.soinsTempsExtra = heures;
    s.tarifExtra = tarif;
    s.tempsAbsolu = absolu;
    s.tarifAbsolu = absolu;
    return s;
}

// Breed time is in hours, so 0.5 counts as 30 minutes.
RaceInfo race(const QString &id, const QString &nom, const QString &heures, const QString &tarif)
{
    RaceInfo r;
    r.idRace = id;
    r.nomRaceFr = nom;
    r.tempsExtra = heures;
    r.tarifExtra = tarif;
    return r;
}

// The duration is already in minutes, unlike the service and breed hours.
SoinsExtraInfo extra(const QString &montant, const QString &minutes)
{
    SoinsExtraInfo e;
    e.montantSoinsExtra = montant;
    e.dureeSoinsExtra = minutes;
    return e;
}

// Order matters: an unknown breed name falls back to the first entry, Bichon (15 minutes, 5.00).
const QList<RaceInfo> bichonPuisCaniche{race("7", "Bichon", "0.25", "5.00"), race("3", "Caniche", "0.5", "10.00")};

// Service B of 1.25 h and 40.00 (supplements unless `absolu`), the breed
// Caniche, the animal's 10 minutes and 5.00, one extra of 20 minutes and 10.00.
CaseHorairePriceInput baseInput(const QString &absolu = "0")
{
    CaseHorairePriceInput input;
    input.codeSoins = "B";
    // "B" must be offered here, because a code missing from this list gives no result.
    input.listCodeSoins = {"T", "B"};
    // T sits first so that B is at index 1, which the row lambdas edit as listSoins[1].
    input.listSoins = {soins("T", "1", "30.00", "0"), soins("B", "1.25", "40.00", absolu)};
    input.listRace = bichonPuisCaniche;
    input.nomRace = "Caniche";
    input.tempsExtra = "10";
    input.tarifExtra = "5.00";
    input.listSoinsExtraInfo = {extra("10.00", "20")};
    return input;
}

using Change = std::function<void(CaseHorairePriceInput &)>;

} // namespace

// QTest columns can hold these types only once they are declared as metatypes.
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(std::optional<QString>)

class TestCaseHorairePrice : public QObject
{
    Q_OBJECT

    void inputCases()
    {
        // Both data slots share these rows, so every row carries both expected values even though
        // each test fetches only one.
        QTest::addColumn<QString>("absolu");
        QTest::addColumn<Change>("change");
        QTest::addColumn<std::optional<QString>>("duree");
        QTest::addColumn<std::optional<QString>>("prix");
        const Change none = [](CaseHorairePriceInput &) {};
        // 75 + 30 + 10 + 20 minutes; 40 + 10 + 5 + 10.
        QTest::newRow("service, breed, animal and extra") << "0" << none << std::optional<QString>("135")
                                                           << std::optional<QString>("65.00");
        // 2 h is 120 minutes plus the 20-minute extra, and the price is 40 + 10. The breed and
        // animal parts are skipped.
        QTest::newRow("a fixed 2 h service adds only the extras")
            << "1" << Change([](CaseHorairePriceInput &i) { i.listSoins[1].soinsTempsExtra = "2"; })
            << std::optional<QString>("140") << std::optional<QString>("50.00");
        // 75 + 15 + 10 + 20 minutes; 40 + 5 + 5 + 10.
        QTest::newRow("an unknown breed takes the first breed")
            << "0" << Change([](CaseHorairePriceInput &i) { i.nomRace = "Inconnu"; })
            << std::optional<QString>("120") << std::optional<QString>("60.00");
        // 75 + 10 + 20 minutes; 40 + 5 + 10.
        QTest::newRow("before the breeds arrive the breed adds nothing")
            << "0" << Change([](CaseHorairePriceInput &i) { i.listRace.clear(); })
            << std::optional<QString>("105") << std::optional<QString>("55.00");
        QTest::newRow("a code not offered changes nothing")
            << "0" << Change([](CaseHorairePriceInput &i) { i.codeSoins = "BC"; }) << std::optional<QString>()
            << std::optional<QString>();
        QTest::newRow("no service chosen changes nothing")
            << "0" << Change([](CaseHorairePriceInput &i) { i.codeSoins.clear(); }) << std::optional<QString>()
            << std::optional<QString>();
        // 75 + 30 + 10 minutes; 40 + 10 + 5.
        QTest::newRow("no extras")
            << "0" << Change([](CaseHorairePriceInput &i) { i.listSoinsExtraInfo.clear(); })
            << std::optional<QString>("115") << std::optional<QString>("55.00");
        QTest::newRow("an extra never edited adds nothing")
            << "0" << Change([](CaseHorairePriceInput &i) { i.listSoinsExtraInfo.append(extra("0", "0")); })
            << std::optional<QString>("135") << std::optional<QString>("65.00");
        // 1,25 h is still 75 minutes, and the price is 40 + 10 + 5.5 + 10 = 65.50.
        QTest::newRow("a comma is a decimal mark")
            << "0" << Change([](CaseHorairePriceInput &i) {
                   i.listSoins[1].soinsTempsExtra = "1,25";
                   i.tarifExtra = "5,5";
               })
            << std::optional<QString>("135") << std::optional<QString>("65.50");
        // An unreadable animal time fails the whole calculation instead of counting as zero.
        QTest::newRow("an unreadable animal extra ends both")
            << "0" << Change([](CaseHorairePriceInput &i) {
                   i.tempsExtra = "dix";
                   i.tarifExtra = "";
               })
            << std::optional<QString>() << std::optional<QString>();
        // The fixed service keeps 1.25 h, giving 75 + 20 minutes and 40 + 10. The animal fields
        // are never parsed, so the bad values cause no failure.
        QTest::newRow("a fixed service never reads the animal")
            << "1" << Change([](CaseHorairePriceInput &i) {
                   i.tempsExtra = "dix";
                   i.tarifExtra = "";
               })
            << std::optional<QString>("95") << std::optional<QString>("50.00");
        QTest::newRow("an unreadable extra ends both")
            << "0" << Change([](CaseHorairePriceInput &i) { i.listSoinsExtraInfo.append(extra("x", "")); })
            << std::optional<QString>() << std::optional<QString>();
        // A 0 h service plus a 0.5-minute extra rounds to 1 minute. The price is 40 + 0.1 + 0.2.
        QTest::newRow("half a minute rounds away from zero")
            << "1" << Change([](CaseHorairePriceInput &i) {
                   i.listSoins[1].soinsTempsExtra = "0";
                   i.listSoinsExtraInfo = {extra("0.1", "0.5"), extra("0.2", "0")};
               })
            << std::optional<QString>("1") << std::optional<QString>("40.30");
        // 2.665 + 0.01 is exactly 2.675 in decimal and must give 2.68. A sum held in binary
        // floating point can fall just under the half.
        QTest::newRow("parts adding to a half cent round on their decimals")
            << "1" << Change([](CaseHorairePriceInput &i) {
                   i.listSoins[1].tarifExtra = "2.665";
                   i.listSoinsExtraInfo = {extra("0.01", "0")};
               })
            << std::optional<QString>("75") << std::optional<QString>("2.68");
        QTest::newRow("1.005 is 1.01")
            << "1" << Change([](CaseHorairePriceInput &i) {
                   i.listSoins[1].tarifExtra = "1.005";
                   i.listSoinsExtraInfo.clear();
               })
            << std::optional<QString>("75") << std::optional<QString>("1.01");
        // -0.5 minute rounds to -1, not 0, mirroring the positive case.
        QTest::newRow("a negative half minute too")
            << "1" << Change([](CaseHorairePriceInput &i) {
                   i.listSoins[1].soinsTempsExtra = "0";
                   i.listSoinsExtraInfo = {extra("0", "-0.5")};
               })
            << std::optional<QString>("-1") << std::optional<QString>("40.00");
    }

private slots:
    void calculDuree_data() { inputCases(); }
    void calculDuree()
    {
        QFETCH(QString, absolu);
        QFETCH(Change, change);
        QFETCH(std::optional<QString>, duree);
        // Each row starts from a fresh base, so no row's change leaks into another.
        CaseHorairePriceInput input = baseInput(absolu);
        change(input);
        // The :: prefix reaches the free function; unqualified, the name would find this slot.
        QCOMPARE(::calculDuree(input), duree);
    }

    void calculPrix_data() { inputCases(); }
    void calculPrix()
    {
        QFETCH(QString, absolu);
        QFETCH(Change, change);
        QFETCH(std::optional<QString>, prix);
        CaseHorairePriceInput input = baseInput(absolu);
        change(input);
        QCOMPARE(::calculPrix(input), prix);
    }

    void calculTaxes_data()
    {
        QTest::addColumn<QString>("prix");
        QTest::addColumn<QString>("tps");
        QTest::addColumn<QString>("tvq");
        QTest::addColumn<std::optional<QString>>("avTx");
        // 50 + 2.50 + 4.9875 rounded to 4.99.
        QTest::newRow("both taxes added") << "50.00" << "0.05" << "0.09975" << std::optional<QString>("57.49");
        // With both rates negative, the expected figure matches dividing out the combined rate
        // (57.49 / 1.14975 ≈ 50.002, giving 50.00), not subtracting the two taxes.
        QTest::newRow("taxes included: the price before them")
            << "57.49" << "-0.05" << "-0.09975" << std::optional<QString>("50.00");
        // One negative rate takes its share off: 100 less 5.00.
        QTest::newRow("one negative rate lowers the amount")
            << "100.00" << "-0.05" << "0" << std::optional<QString>("95.00");
        // Each tax on the exact decimals to the cent, halves away from zero;
        // the amount is the price and the two rounded taxes.
        QTest::newRow("a half cent held below the half in binary rounds up")
            << "2.50" << "0.07" << "0" << std::optional<QString>("2.68");
        // 10 × 0.0675 = 0.675, which rounds to 0.68.
        QTest::newRow("a half cent held above the half rounds up")
            << "10.00" << "0.0675" << "0" << std::optional<QString>("10.68");
        QTest::newRow("a comma in the price: 0.63 + 1.25")
            << "12,5" << "0.05" << "0.09975" << std::optional<QString>("14.38");
        QTest::newRow("100: 5.00 + 9.98") << "100.00" << "0.05" << "0.09975" << std::optional<QString>("114.98");
        QTest::newRow("60: 3.00 + 5.99") << "60.00" << "0.05" << "0.09975" << std::optional<QString>("68.99");
        QTest::newRow("0.10: 0.01 + 0.01") << "0.10" << "0.05" << "0.09975" << std::optional<QString>("0.12");
        // The taxes are 0.13375, rounding to 0.13, and 0.26683…, rounding to 0.27.
        QTest::newRow("2.675 is 2.68") << "2.675" << "0.05" << "0.09975" << std::optional<QString>("3.08");
        QTest::newRow("1.005 is 1.01") << "1.005" << "0.05" << "0.09975" << std::optional<QString>("1.16");
        QTest::newRow("0.125 is 0.13") << "0.125" << "0.05" << "0.09975" << std::optional<QString>("0.15");
        // Halves round away from zero here too: -5.985 becomes -5.99.
        QTest::newRow("a refund") << "-60.00" << "0.05" << "0.09975" << std::optional<QString>("-68.99");
        QTest::newRow("taxes included: 68.99 back to 60.00")
            << "68.99" << "-0.05" << "-0.09975" << std::optional<QString>("60.00");
        QTest::newRow("taxes included: 114.98 back to 100.00")
            << "114.98" << "-0.05" << "-0.09975" << std::optional<QString>("100.00");
        // An unparsable price or rate yields no value rather than zero.
        QTest::newRow("an empty price changes nothing") << "" << "0.05" << "0.09975" << std::optional<QString>();
        QTest::newRow("an unreadable rate changes nothing")
            << "50.00" << "" << "0.09975" << std::optional<QString>();
    }
    void calculTaxes()
    {
        QFETCH(QString, prix);
        QFETCH(QString, tps);
        QFETCH(QString, tvq);
        QFETCH(std::optional<QString>, avTx);
        QCOMPARE(::calculTaxes(prix, tps, tvq), avTx);
    }
};

BRINDEL_TEST_MAIN(TestCaseHorairePrice)
#include "tst_casehoraireprice.moc"
