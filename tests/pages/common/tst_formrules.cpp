/*
 * Checks the shared form helpers, each a free function compared against a literal result. They
 * cover the required-field message, joining codes into one bracketed string, testing whether a
 * code is in such a string, and the text a date field shows.
 */
#include "support/testenv.h"

#include "pages/common/formrules.h"

#include <QtTest>

class TestFormRules : public QObject
{
    Q_OBJECT

private slots:
    void required_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << "" << "champ obligatoire";
        // Only the empty string counts as missing; a single blank is not trimmed away.
        QTest::newRow("one blank counts as filled") << " " << "";
        QTest::newRow("text") << "Bain" << "";
    }

    void required()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        QCOMPARE(requiredFieldMessage(text), message);
    }

    void bracketCodesJoinWithoutSeparator_data()
    {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << QStringList{} << "";
        QTest::newRow("two") << QStringList{"B12", "C3"} << "[B12][C3]";
        QTest::newRow("an empty code") << QStringList{""} << "[]";
    }

    void bracketCodesJoinWithoutSeparator()
    {
        QFETCH(QStringList, codes);
        QFETCH(QString, text);
        QCOMPARE(bracketCodes(codes), text);
    }

    void membership_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("listed");
        QTest::newRow("listed") << "[B12][C3]" << "C3" << true;
        // Membership needs a whole bracketed code: "B1" and "12" appear as text inside "[B12]" but
        // are not codes, and letter case must match.
        QTest::newRow("a prefix is not the code") << "[B12][C3]" << "B1" << false;
        QTest::newRow("a suffix is not the code") << "[B12][C3]" << "12" << false;
        QTest::newRow("case counts") << "[AB]" << "ab" << false;
        // An empty code is found only when an empty pair of brackets is present.
        QTest::newRow("empty code only when [] stands") << "[A][]" << "" << true;
        QTest::newRow("empty code, no []") << "[A]" << "" << false;
    }

    void membership()
    {
        QFETCH(QString, text);
        QFETCH(QString, code);
        QFETCH(bool, listed);
        QCOMPARE(hasBracketCode(text, code), listed);
    }

    void dateTexts()
    {
        // Month and day are zero-padded to two digits, giving year-month-day.
        QCOMPARE(dateFieldText(2024, 3, 5), QStringLiteral("2024-03-05"));
        QCOMPARE(dateFieldText(1900, 12, 31), QStringLiteral("1900-12-31"));
    }
};

BRINDEL_TEST_MAIN(TestFormRules)
#include "tst_formrules.moc"
