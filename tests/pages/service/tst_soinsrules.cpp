/*
 * Checks the rules that turn a stored service record into its edit form, give the defaults for a
 * new service, look up a species id, and build the tick-list rows for breeds, groomers and parent
 * services. Each rule is a free function called directly, with no page or network involved. Most
 * cases build a record by hand and compare the converted text field by field.
 */
#include "support/storedamounts.h"
#include "support/testenv.h"

#include "pages/service/soinsrules.h"

#include <QtTest>

Q_DECLARE_METATYPE(BreedFilter)

namespace {
// Sets only the breed name and size, the two fields that breedShown filters on.
RaceInfo race(const QString &nom, const QString &taille)
{
    RaceInfo r;
    r.nomRaceFr = nom;
    r.nomTaille = taille;
    return r;
}
} // namespace

class TestSoinsRules : public QObject
{
    Q_OBJECT

private slots:
    void newService()
    {
        const SoinsForm form = newSoinsForm();
        QCOMPARE(form.prix, QStringLiteral("0.00"));
        QCOMPARE(form.minutes, QStringLiteral("0"));
        QVERIFY(form.allRaces && form.dispoWeb);
        QVERIFY(!form.isExtra && !form.tarifAbsolu && !form.tempsAbsolu && !form.inactif);
        QVERIFY(form.espece.isEmpty() && form.soinsParents.isEmpty());

        // The empty record holds present but empty text rather than absent values, except isExtra,
        // which is "0".
        const SoinsInfo empty = emptySoinsInfo();
        QCOMPARE(empty.isExtra, OptionalText(QStringLiteral("0")));
        QCOMPARE(empty.toiletteurs, OptionalText(QStringLiteral("")));
        QCOMPARE(empty.descSoins, OptionalText(QStringLiteral("")));
    }

    void loadedService()
    {
        SoinsInfo s;
        s.descSoins = QStringLiteral("Coupe complète");
        s.codeSoins = QStringLiteral("CC");
        s.soinsTempsExtra = QStringLiteral("1.25");
        s.tarifExtra = QStringLiteral("75");
        s.nomEspece = QStringLiteral("Chien");
        s.idSoinsParent = QStringLiteral("[BS]");
        s.nonUtilise = QStringLiteral("1");
        s.tarifAbsolu = QStringLiteral("1");
        s.tempsAbsolu = QStringLiteral("0");
        s.dispoWeb = QStringLiteral("true");
        s.isExtra = QStringLiteral("1");
        // Stored hours become minutes, so 1.25 × 60 gives 75. The stored price "75" is shown with
        // two decimals. nonUtilise feeds the form's inactif flag.
        const SoinsForm form = soinsFormFromRecord(s);
        QCOMPARE(form.descSoins, QStringLiteral("Coupe complète"));
        QCOMPARE(form.codeSoins, QStringLiteral("CC"));
        QCOMPARE(form.minutes, QStringLiteral("75"));
        QCOMPARE(form.prix, QStringLiteral("75.00"));
        QCOMPARE(form.espece, QStringLiteral("Chien"));
        QCOMPARE(form.soinsParents, QStringLiteral("[BS]"));
        QVERIFY(form.inactif);
        QVERIFY(form.tarifAbsolu);
        QVERIFY(!form.tempsAbsolu);
        // Only "1" is on.
        QVERIFY(!form.dispoWeb);
        QVERIFY(form.isExtra);
        // The record never sets allRaces, and an unset flag reads as off.
        QVERIFY(!form.allRaces);
    }

    void speciesId()
    {
        EspeceInfo chien;
        chien.idEspece = QStringLiteral("1");
        chien.nomEspece = QStringLiteral("Chien");
        EspeceInfo chat;
        chat.idEspece = QStringLiteral("2");
        chat.nomEspece = QStringLiteral("Chat");
        // The lookup matches on the species name and returns "0" for an unknown name or an empty
        // list.
        QCOMPARE(idEspeceOf({chien, chat}, QStringLiteral("Chat")), QStringLiteral("2"));
        QCOMPARE(idEspeceOf({chien, chat}, QStringLiteral("Lapin")), QStringLiteral("0"));
        QCOMPARE(idEspeceOf({}, QString()), QStringLiteral("0"));
    }

    void breedFilter_data()
    {
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<BreedFilter>("filter");
        QTest::addColumn<bool>("shown");
        // The name filter is a case-insensitive substring match, while the size filter must equal
        // nomTaille exactly, case included. "Ticked only" hides unticked breeds. A filter with
        // every part empty shows every breed.
        QTest::newRow("no filter") << false << BreedFilter{} << true;
        QTest::newRow("name, case aside") << false << BreedFilter{"LAB", "", false} << true;
        QTest::newRow("accents are not folded") << false << BreedFilter{"epa", "", false} << false;
        QTest::newRow("other name") << false << BreedFilter{"berger", "", false} << false;
        QTest::newRow("ticked only, unticked") << false << BreedFilter{"", "", true} << false;
        QTest::newRow("ticked only, ticked") << true << BreedFilter{"", "", true} << true;
        QTest::newRow("exact size") << false << BreedFilter{"", "Grand chien", false} << true;
        QTest::newRow("partial size hides") << false << BreedFilter{"", "Grand", false} << false;
        QTest::newRow("size, case counts") << false << BreedFilter{"", "grand chien", false} << false;
    }

    void breedFilter()
    {
        QFETCH(bool, ticked);
        QFETCH(BreedFilter, filter);
        QFETCH(bool, shown);
        QCOMPARE(breedShown(race("Retriever du Labrador", "Grand chien"), ticked, filter), shown);
        // A prefix typed with its accent does match the accented name.
        QCOMPARE(breedShown(race("Épagneul", "Grand chien"), ticked, {"Épa", "", false}), true);
    }

    // The rows come from a shared helper that pairs a stored amount with the text it should show.
    void breedRowAmount_data() { storedAmountRows(); }

    void breedRowAmount()
    {
        QFETCH(QString, amount);
        QFETCH(QString, shown);
        RaceInfo r = race("Caniche", "Petit chien");
        r.tempsExtra = QStringLiteral("0.5");
        r.tarifExtra = amount;
        // 0.5 hours is written as 00h30. The tarif follows on a second line after fixed padding.
        QCOMPARE(breedRow(r, false).subtitle, QStringLiteral("Temps : 00h30\nTarif :    ") + shown);
    }

    void rows()
    {
        RaceInfo r = race("Caniche", "Petit chien");
        r.codeTaille = QStringLiteral("P1");
        r.tempsExtra = QStringLiteral("0.5");
        r.tarifExtra = QStringLiteral("12,5");
        // The badge is the first character of codeTaille. A comma in the tarif is read as a
        // decimal point, so "12,5" shows as 12.50.
        const TickRow breed = breedRow(r, true);
        QCOMPARE(breed.badge, QStringLiteral("P"));
        QCOMPARE(breed.title, QStringLiteral("Caniche"));
        QCOMPARE(breed.subtitle, QStringLiteral("Temps : 00h30\nTarif :    12.50"));
        QVERIFY(breed.ticked);

        ToiletteurInfo g;
        g.prenomToiletteur = QStringLiteral("Émilie");
        g.nomToiletteur = QStringLiteral("Fortin");
        // The badge joins the initials of the first and last names. The title joins both names
        // with a space, so an empty record still gives a single space.
        const TickRow groomer = groomerRow(g, false);
        QCOMPARE(groomer.badge, QStringLiteral("ÉF"));
        QCOMPARE(groomer.title, QStringLiteral("Émilie Fortin"));
        QVERIFY(groomer.subtitle.isEmpty());
        QVERIFY(!groomer.ticked);
        QCOMPARE(groomerRow(ToiletteurInfo(), false).title, QStringLiteral(" "));
    }

    void parents()
    {
        SoinsInfo a;
        a.codeDisplay = QStringLiteral("GR");
        SoinsInfo b;
        b.codeDisplay = QStringLiteral("BS");
        // codes lists each service's codeDisplay in list order. chosen keeps only the codes found
        // in the bracketed string, in list order rather than string order, so "[BS][ZZ][GR]" gives
        // GR then BS and the unknown ZZ is dropped. An empty string chooses none.
        const ParentChoices choices = parentChoices({a, b}, QStringLiteral("[BS][ZZ][GR]"));
        QCOMPARE(choices.codes, (QStringList{"GR", "BS"}));
        QCOMPARE(choices.chosen, (QStringList{"GR", "BS"}));
        QVERIFY(parentChoices({a, b}, QString()).chosen.isEmpty());
    }
};

BRINDEL_TEST_MAIN(TestSoinsRules)
#include "tst_soinsrules.moc"
