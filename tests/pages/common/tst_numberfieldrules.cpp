/*
 * Checks the number rules the pages share: what a typed amount or minutes field reports as an
 * error, and how a number received from the service is shown and valued. Each check is fed by its
 * own data rows, so a new case is one added row. The two typed-field rules must agree on every row
 * and differ only in the wording of the message.
 */
#include "support/testenv.h"

#include "pages/common/numberfieldrules.h"

#include <QtTest>

class TestNumberFieldRules : public QObject
{
    Q_OBJECT

private slots:
    void typedTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("money");
        QTest::addColumn<QString>("minutes");
        const QString montant = QStringLiteral("Montant invalide");
        const QString minutes = QStringLiteral("Minutes invalides");
        // An empty or blank field gets no message from these rules; whether it must be filled is
        // left to each page's own check.
        QTest::newRow("blank is the page's own rule") << "" << "" << "";
        QTest::newRow("blanks") << "  " << "" << "";
        QTest::newRow("whole") << "45" << "" << "";
        QTest::newRow("point") << "12.50" << "" << "";
        QTest::newRow("comma") << "12,50" << "" << "";
        QTest::newRow("negative") << "-5" << "" << "";
        QTest::newRow("blanks around") << " 7 " << "" << "";
        QTest::newRow("letters after digits") << "12abc" << montant << minutes;
        QTest::newRow("one letter") << "45x" << montant << minutes;
        QTest::newRow("a word") << "vingt" << montant << minutes;
        // A comma or a point alone is taken as the decimal mark, but a text holding both, as with
        // a thousands separator, is refused.
        QTest::newRow("both marks") << "1,234.50" << montant << minutes;
        QTest::newRow("dollar sign") << "12$" << montant << minutes;
        QTest::newRow("NaN") << "NaN" << montant << minutes;
        QTest::newRow("Infinity") << "Infinity" << montant << minutes;
        QTest::newRow("-Infinity") << "-Infinity" << montant << minutes;
        // Text that parses to a non-finite number or reaches 1e13 is refused; the row below,
        // thirteen nines, is the largest whole value expected to pass.
        QTest::newRow("1e308") << "1e308" << montant << minutes;
        QTest::newRow("1e13") << "1e13" << montant << minutes;
        QTest::newRow("just under 1e13") << "9999999999999" << "" << "";
    }

    void typedTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, money);
        QFETCH(QString, minutes);
        QCOMPARE(moneyFieldMessage(text), money);
        QCOMPARE(minutesFieldMessage(text), minutes);
    }

    void serviceNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("value");
        QTest::newRow("amount") << "12.50" << "12.50" << 12.5;
        QTest::newRow("empty") << "" << "" << 0.0;
        // Non-finite or huge numbers from the service are blanked and valued 0. Text that is no
        // number at all is kept as shown, so the field's own check can flag it, and its value is
        // still 0.
        QTest::newRow("NaN") << "NaN" << "" << 0.0;
        QTest::newRow("Infinity") << "Infinity" << "" << 0.0;
        QTest::newRow("-Infinity") << "-Infinity" << "" << 0.0;
        QTest::newRow("1e308") << "1e308" << "" << 0.0;
        QTest::newRow("no number stays for the check") << "abc" << "abc" << 0.0;
        QTest::newRow("markup stays as text") << "<b>5</b>" << "<b>5</b>" << 0.0;
    }

    void serviceNumbers()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFETCH(double, value);
        QCOMPARE(serviceNumberText(text), shown);
        // Every row goes through both the plain and the optional overload, and an empty optional
        // must give an empty text and 0.
        QCOMPARE(serviceNumberText(std::optional<QString>(text)), shown);
        QCOMPARE(serviceNumberValue(text), value);
        QCOMPARE(serviceNumberText(std::optional<QString>()), QString());
        QCOMPARE(serviceNumberValue(std::nullopt), 0.0);
    }
};

BRINDEL_TEST_MAIN(TestNumberFieldRules)
#include "tst_numberfieldrules.moc"
