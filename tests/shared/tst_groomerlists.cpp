/*
 * Checks how the calendar and boarding groomer lists are built, and how ownGroomer and
 * groomerByName choose one entry from them. The calendar lists end with "Tous" (id "1001") and the
 * boarding lists do not. A choice holds a position, a name, an id and a flag. A miss falls back to
 * position 0 with the flag false, and lists with no entry give no choice at all.
 */
#include "shared/groomerlists.h"

#include "support/testenv.h"

#include <QtTest>

namespace {

// Fills only the id and first name; a std::nullopt first name stands for a groomer the service
// sends without one.
ToiletteurInfo groomer(const QString &id, const std::optional<QString> &prenom)
{
    ToiletteurInfo t;
    t.idToiletteur = id;
    t.prenomToiletteur = prenom;
    return t;
}

// The order matters to the expected positions: Émilie at 0 is the fallback, and "Tous" lands at 3
// after these three.
const QList<ToiletteurInfo> trois{groomer("11", "Émilie"), groomer("12", "Mathieu"),
                                  groomer("13", "Chloé")};

} // namespace

// Lets a QTest data column hold std::optional<GroomerChoice>.
Q_DECLARE_METATYPE(std::optional<GroomerChoice>)

class TestGroomerLists : public QObject
{
    Q_OBJECT

private slots:
    // Groomers keep their input order, and "Tous" with id "1001" comes last in both lists, so
    // names and ids stay aligned by position.
    void calendarListsEndWithTous()
    {
        const GroomerLists lists = calendarGroomerLists(trois);
        QCOMPARE(lists.noms, (QStringList{"Émilie", "Mathieu", "Chloé", "Tous"}));
        QCOMPARE(lists.ids, (QStringList{"11", "12", "13", "1001"}));
    }

    void noGroomerLeavesTousAlone()
    {
        const GroomerLists lists = calendarGroomerLists({});
        QCOMPARE(lists.noms, QStringList{"Tous"});
        QCOMPARE(lists.ids, QStringList{"1001"});
    }

    // A missing first name still takes its place as "", so its index matches its id's.
    void absentFirstNameIsEmpty()
    {
        const GroomerLists lists = calendarGroomerLists({groomer("7", std::nullopt)});
        QCOMPARE(lists.noms, (QStringList{"", "Tous"}));
    }

    void boardingListsHaveNoTous()
    {
        const GroomerLists lists = boardingGroomerLists({groomer("21", "Sophie")});
        QCOMPARE(lists.noms, QStringList{"Sophie"});
        QCOMPARE(lists.ids, QStringList{"21"});
    }

    // Each expected choice reads position, name, id, and true only when the session's id matched.
    // With no groomer the calendar list holds only "Tous", which then becomes the fallback.
    void ownGroomer_data()
    {
        QTest::addColumn<QList<ToiletteurInfo>>("groomers");
        QTest::addColumn<QString>("idSession");
        QTest::addColumn<std::optional<GroomerChoice>>("expected");
        QTest::newRow("own groomer") << trois << "12"
                                     << std::optional(GroomerChoice{1, "Mathieu", "12", true});
        QTest::newRow("missing: the first")
            << trois << "99" << std::optional(GroomerChoice{0, "Émilie", "11", false});
        // " 12" does not match "12": the id is compared as given.
        QTest::newRow("exact text: no trimming")
            << trois << " 12" << std::optional(GroomerChoice{0, "Émilie", "11", false});
        QTest::newRow("no groomer: Tous")
            << QList<ToiletteurInfo>{} << "12" << std::optional(GroomerChoice{0, "Tous", "1001", false});
    }

    void ownGroomer()
    {
        QFETCH(QList<ToiletteurInfo>, groomers);
        QFETCH(QString, idSession);
        QFETCH(std::optional<GroomerChoice>, expected);
        // The leading :: reaches the free function that this slot's own name hides.
        QCOMPARE(::ownGroomer(calendarGroomerLists(groomers), idSession), expected);
    }

    void byName_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<std::optional<GroomerChoice>>("expected");
        QTest::newRow("a groomer") << "Chloé" << std::optional(GroomerChoice{2, "Chloé", "13", true});
        // "Tous" can be chosen by name like any groomer, here at position 3.
        QTest::newRow("Tous") << "Tous" << std::optional(GroomerChoice{3, "Tous", "1001", true});
        QTest::newRow("not in the list: the first")
            << "Julie" << std::optional(GroomerChoice{0, "Émilie", "11", false});
        // "Chloe" without its accent does not match "Chloé", so the fallback Émilie is chosen.
        QTest::newRow("accents count") << "Chloe" << std::optional(GroomerChoice{0, "Émilie", "11", false});
    }

    void byName()
    {
        QFETCH(QString, nom);
        QFETCH(std::optional<GroomerChoice>, expected);
        QCOMPARE(groomerByName(calendarGroomerLists(trois), nom), expected);
    }

    // Fully empty lists, without even "Tous", yield no choice rather than a fallback.
    void emptyListsSelectNobody()
    {
        QCOMPARE(groomerByName({}, QStringLiteral("Tous")), std::optional<GroomerChoice>());
        QCOMPARE(::ownGroomer({}, QStringLiteral("1")), std::optional<GroomerChoice>());
    }
};

BRINDEL_TEST_MAIN(TestGroomerLists)
#include "tst_groomerlists.moc"
