/*
 * Checks getLegendeList, which maps the salon's statuses to legend rows in order and adds a
 * closing waiting-list row. Any colour that fails to read gives no list at all.
 */
#include "mainscreen/frame/legendrows.h"

#include "support/testenv.h"

#include <QtTest>

namespace {

// Builds a status for the tests. A std::nullopt colour stands for a status that has no colour.
StatutInfo statut(const QString &texte, const std::optional<QString> &couleur)
{
    StatutInfo s;
    s.statut = texte;
    s.couleur = couleur;
    return s;
}

} // namespace

class TestLegendRows : public QObject
{
    Q_OBJECT

private slots:
    void eightStatusesGiveNineRows()
    {
        const QList<StatutInfo> statuts = {
            statut("Inscrit", "#2196F3"),         statut("Texto de confirmation envoyé", "9C27B0"),
            statut("Confirmé", "#4CAF50"),        statut("Absent", "#F44336"),
            statut("Message laissé", "#FF9800"),  statut("Client arrivé", "#00BCD4"),
            statut("Toilettage terminé", "#795548"), statut("Annulé", "#809E9E9E"),
        };
        const auto rows = getLegendeList(statuts);
        QVERIFY(rows);
        // The 8 statuses give 8 rows, plus the fixed waiting-list row, for 9 in all.
        QCOMPARE(rows->size(), 9);
        QCOMPARE(rows->at(0), (LegendRow{QColor(0x21, 0x96, 0xF3), "Inscrit"}));
        // Without "#" and with alpha, as HexColor reads them.
        QCOMPARE(rows->at(1).color, QColor(0x9C, 0x27, 0xB0));
        // "#809E9E9E" has eight hex digits. The leading pair is read as alpha, giving grey with an
        // alpha of 0x80.
        QCOMPARE(rows->at(7).color, QColor(0x9E, 0x9E, 0x9E, 0x80));
        QCOMPARE(rows->at(6).text, QStringLiteral("Toilettage terminé"));
        // The last row is always the fixed grey waiting-list entry, whatever statuses come before
        // it.
        QCOMPARE(rows->last(), (LegendRow{QColor(0x9E, 0x9E, 0x9E),
                                          "Statut plus foncé = Client sur la liste d'attente"}));
    }

    void noStatusesOnlyTheWaitingListRow()
    {
        // An empty status list still gives a list, not an empty optional, holding only the
        // waiting-list row.
        const auto rows = getLegendeList({});
        QVERIFY(rows);
        QCOMPARE(rows->size(), 1);
        QCOMPARE(rows->first().text, kLegendeAttente);
    }

    void aColourThatDoesNotReadOpensNothing_data()
    {
        QTest::addColumn<std::optional<QString>>("couleur");
        QTest::newRow("word") << std::optional<QString>("bleu");
        QTest::newRow("empty") << std::optional<QString>("");
        QTest::newRow("absent") << std::optional<QString>();
    }

    void aColourThatDoesNotReadOpensNothing()
    {
        QFETCH(std::optional<QString>, couleur);
        // One unreadable colour among good ones empties the whole result. A missing colour is
        // refused just like a word or an empty string.
        QVERIFY(!getLegendeList({statut("Inscrit", "#2196F3"), statut("Autre", couleur)}));
    }
};

BRINDEL_TEST_MAIN(TestLegendRows)
#include "tst_legendrows.moc"
