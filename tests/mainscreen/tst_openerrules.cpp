/*
 * Tests the pure rules behind the page openers: pageOutcome, which maps a closed page's optional
 * result text to a PageOutcome depending on whether the page is an editor, and the groomer-list
 * helpers used by the schedule page.
 */
#include "mainscreen/openerrules.h"

#include "support/testenv.h"

#include <QtTest>

// Lets PageOutcome be a column type for addColumn and QFETCH.
Q_DECLARE_METATYPE(PageOutcome)

class TestOpenerRules : public QObject
{
    Q_OBJECT

private slots:
    void outcome_data()
    {
        QTest::addColumn<QVariant>("result"); // null: no result
        QTest::addColumn<bool>("editor");
        QTest::addColumn<PageOutcome>("outcome");
        QTest::newRow("no result") << QVariant() << false << PageOutcome::None;
        QTest::newRow("cancel") << QVariant("cancel") << false << PageOutcome::Cancel;
        QTest::newRow("saved") << QVariant("saved") << false << PageOutcome::Saved;
        // Equality: a page returns "saved" and nothing else when it saved.
        QTest::newRow("saved with more") << QVariant("saved~succes") << false << PageOutcome::Other;
        QTest::newRow("saved with a blank") << QVariant("saved ") << false << PageOutcome::Other;
        QTest::newRow("Saved") << QVariant("Saved") << false << PageOutcome::Other;
        QTest::newRow("empty text") << QVariant("") << false << PageOutcome::Other;
        // With editor set, the multi-field "saved~succes~..." result counts as Saved, while
        // similar text without it gives Other, as in the row "saved with more".
        QTest::newRow("editor saved") << QVariant("saved~succes~1~2~3~4~no") << true << PageOutcome::Saved;
        QTest::newRow("editor cancel first") << QVariant("cancel") << true << PageOutcome::Cancel;
        QTest::newRow("editor, other") << QVariant("erreur") << true << PageOutcome::Other;
    }

    void outcome()
    {
        QFETCH(QVariant, result);
        QFETCH(bool, editor);
        QFETCH(PageOutcome, outcome);
        // An invalid QVariant stands for a page closed with no result and becomes nullopt, the
        // input the table expects to give None.
        const std::optional<QString> text = result.isValid() ? std::optional<QString>(result.toString()) : std::nullopt;
        QCOMPARE(pageOutcome(text, editor), outcome);
    }

    void schedulePageGroomers()
    {
        const QStringList ids{"21", "22"};
        const QStringList noms{"Chenil", "Félix"};
        QCOMPARE(groomerNameOf(ids, noms, "22"), QStringLiteral("Félix"));
        QCOMPARE(groomerNameOf(ids, noms, "99"), QString());
        // With duplicate ids the first match wins: "21" yields "Chenil", not "Autre".
        QCOMPARE(groomerNameOf({"21", "21"}, {"Chenil", "Autre"}, "21"), QStringLiteral("Chenil"));
        QCOMPARE(withBoardingTousId(ids), (QStringList{"21", "22", "1002"}));
        QCOMPARE(withBoardingTousName(noms), (QStringList{"Chenil", "Félix", "Tous"}));
        // The helpers return new lists; ids still holds its two entries.
        QCOMPARE(ids.size(), 2);
    }
};

BRINDEL_TEST_MAIN(TestOpenerRules)
#include "tst_openerrules.moc"
