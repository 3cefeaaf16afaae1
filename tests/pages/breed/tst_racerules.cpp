/*
 * Tests the breed form rules: the defaults of a new form, a form filled from a loaded record,
 * whether choosing a size keeps the linked services, the message for the size field, and how a
 * species' services split into choices and ticked codes. sizes builds a SizeClasses whose names
 * follow the order of kTailles.
 */
#include "support/testenv.h"

#include "pages/breed/racerules.h"

#include "breedfixtures.h"

#include <QtTest>

namespace {
SizeClasses sizes()
{
    SizeClasses s;
    s.list = kTailles;
    for (const TailleInfo &t : kTailles)
        s.names << orEmpty(t.taille);
    return s;
}
} // namespace

class TestRaceRules : public QObject
{
    Q_OBJECT

private slots:
    void newBreed()
    {
        const RaceForm form = newRaceForm();
        QCOMPARE(form.prix, QStringLiteral("0.00"));
        QCOMPARE(form.minutes, QStringLiteral("0"));
        QVERIFY(form.nomRace.isEmpty() && form.espece.isEmpty() && form.soins.isEmpty() && !form.inactif);
    }

    void loadedBreed()
    {
        RaceInfo race;
        race.nomRaceFr = QStringLiteral("Caniche");
        // 0.75 hours shows as 45 minutes, and the comma decimal 12,5 is read and shown as 12.50.
        race.tempsExtra = QStringLiteral("0.75");
        race.tarifExtra = QStringLiteral("12,5");
        race.soins = QStringLiteral("[A][B]");
        race.nomTaille = QStringLiteral("Petit chien");
        race.actif = QStringLiteral("0");
        const RaceForm form = raceFormFromRecord(race);
        QCOMPARE(form.nomRace, QStringLiteral("Caniche"));
        QCOMPARE(form.minutes, QStringLiteral("45"));
        QCOMPARE(form.prix, QStringLiteral("12.50"));
        QCOMPARE(form.soins, QStringLiteral("[A][B]"));
        QCOMPARE(form.espece, QStringLiteral("Petit chien"));
        QVERIFY(form.inactif);
        // actif 0 ticks Inactif; actif 1 leaves it unticked.
        race.actif = QStringLiteral("1");
        QVERIFY(!raceFormFromRecord(race).inactif);
    }

    void sizeChoice_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("keeps");
        // Services are dropped only when both sizes are known and belong to different species; an
        // empty or unknown current size keeps them.
        QTest::newRow("another species") << "Petit chien" << "Chat" << false;
        QTest::newRow("same species") << "Petit chien" << "Grand chien" << true;
        QTest::newRow("same size") << "Chat" << "Chat" << true;
        QTest::newRow("first size of a new breed") << "" << "Chat" << true;
        QTest::newRow("current unknown") << "Moyen" << "Chat" << true;
    }

    void sizeChoice()
    {
        QFETCH(QString, current);
        QFETCH(QString, chosen);
        QFETCH(bool, keeps);
        QCOMPARE(sizeChoiceKeepsServices(sizes(), current, chosen), keeps);
    }

    void especeCheck_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // The lookup among size names is case-sensitive, so chat fails where Chat passes.
        QTest::newRow("empty") << "" << "champ obligatoire";
        QTest::newRow("known") << "Grand chien" << "";
        QTest::newRow("unknown: nothing to post") << "Moyen chien" << "Espèce inexistante";
        QTest::newRow("case counts") << "chat" << "Espèce inexistante";
    }

    void especeCheck()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        QCOMPARE(especeMessage(sizes(), text), message);
    }

    void especeCheckWithoutSizes()
    {
        // With no size list, any non-empty text is unknown.
        QCOMPARE(especeMessage({}, QStringLiteral("Chat")), QStringLiteral("Espèce inexistante"));
    }

    void choicesAndTicks()
    {
        const ServiceChoices c =
            serviceChoices({soins("C", "Griffes"), soins("A", "Bain"), soins("B", "Coupe")}, "[A][Z][C]");
        QCOMPARE(c.choices.size(), 3);
        QCOMPARE(c.choices.at(0).codeSoins, QStringLiteral("C"));
        QCOMPARE(c.choices.at(0).descSoins, QStringLiteral("Griffes"));
        // In reply order; a linked code the species does not offer is not ticked.
        QCOMPARE(c.ticked, (QStringList{"C", "A"}));
    }
};

BRINDEL_TEST_MAIN(TestRaceRules)
#include "tst_racerules.moc"
