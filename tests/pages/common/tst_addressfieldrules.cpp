/*
 * Checks AddressFieldRules, the address type-ahead logic kept apart from any widget or network. It
 * decides when typed text is long enough to ask for suggestions, what Enter leaves in the field
 * given the last answered text and its suggestions, and which suggestion an index picks. Each test
 * feeds answer() the way a reply would, then queries the rules.
 */
#include "support/testenv.h"

#include "pages/common/addressfieldrules.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestAddressFieldRules : public QObject
{
    Q_OBJECT

private slots:
    void asksFromTheSecondCharacterTrimmed_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("asks");
        QTest::newRow("one character") << "1" << false;
        QTest::newRow("two characters") << "12" << true;
        // Length is counted after trimming, so "  1 " is a single character and asks nothing.
        QTest::newRow("one character among blanks") << "  1 " << false;
        QTest::newRow("blanks only") << "    " << false;
    }

    void asksFromTheSecondCharacterTrimmed()
    {
        QFETCH(QString, text);
        QFETCH(bool, asks);
        QCOMPARE(AddressFieldRules::asksFor(text), asks);
    }

    void enterTakesTheFirstSuggestionOnlyForTheTextItAnswers_data()
    {
        QTest::addColumn<QString>("answered");
        QTest::addColumn<QStringList>("suggestions");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("left");
        const QStringList two{u"12 Rue Laval, Montréal, QC"_s, u"12 Rue Laval, Québec, QC"_s};
        QTest::newRow("answers the text") << u"12 rue la"_s << two << u"12 rue la"_s << two.first();
        // The trailing blank is ignored when the typed text is matched against the answered one,
        // so the first suggestion still applies.
        QTest::newRow("answers it but for blanks") << u"12 rue la"_s << two << u"12 rue la "_s << two.first();
        // Once the text differs from the one answered, Enter keeps what was typed.
        QTest::newRow("typed on since") << u"12 rue la"_s << two << u"12 rue lavoie"_s << u"12 rue lavoie"_s;
        QTest::newRow("no suggestion") << QString() << QStringList() << u"12 rue"_s << u"12 rue"_s;
    }

    void enterTakesTheFirstSuggestionOnlyForTheTextItAnswers()
    {
        QFETCH(QString, answered);
        QFETCH(QStringList, suggestions);
        QFETCH(QString, typed);
        QFETCH(QString, left);
        AddressFieldRules rules;
        rules.answer(answered, suggestions);
        QCOMPARE(rules.submitted(typed), left);
    }

    void theLastReplyToArriveHolds()
    {
        AddressFieldRules rules;
        rules.answer(u"12 rue"_s, {u"12 Rue A"_s});
        // The later answer replaces the earlier one even though it answers a shorter text: arrival
        // order decides, not which text was answered.
        rules.answer(u"12"_s, {u"12 Rue B"_s, u"12 Rue C"_s});
        QCOMPARE(rules.suggestions(), QStringList({u"12 Rue B"_s, u"12 Rue C"_s}));
        QCOMPARE(rules.chosen(1), u"12 Rue C"_s);
        // Indexes past either end give an empty string.
        QCOMPARE(rules.chosen(2), QString());
        QCOMPARE(rules.chosen(-1), QString());
    }
};

BRINDEL_TEST_MAIN(TestAddressFieldRules)
#include "tst_addressfieldrules.moc"
