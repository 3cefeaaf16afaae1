/*
 * Checks Decimal, which reads decimal text into an exact value, formats it with toFixed rounding
 * half away from zero, adds, subtracts and multiplies exactly, divides to a chosen number of
 * decimals, and compares and converts to and from double. Each *_data slot feeds rows to the slot
 * of the same name, which reads each text and checks the formatted result. The helper d() builds
 * operands that must be readable, so a mistyped operand stops the run at once instead of passing
 * an empty optional into the arithmetic.
 */
#include "util/decimal.h"

#include "support/testenv.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Reads text that must be a decimal; qFatal ends the whole test process, not just the current
// test, so only give it literals known to be readable.
Decimal d(const QString &text)
{
    const std::optional<Decimal> value = Decimal::fromText(text);
    if (!value)
        qFatal("not a decimal");
    return *value;
}

} // namespace

class TestDecimal : public QObject
{
    Q_OBJECT

private slots:
    void readsAndRounds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected"); // "none": not read
        // These three rows only pass if rounding works on the digits as written: 2.675 to 2
        // decimals has 5 as its third digit, so it goes up to 2.68.
        QTest::newRow("half rounds away, held below in binary") << u"2.675"_s << 2 << u"2.68"_s;
        QTest::newRow("1.005") << u"1.005"_s << 2 << u"1.01"_s;
        QTest::newRow("0.125") << u"0.125"_s << 2 << u"0.13"_s;
        QTest::newRow("negative half away from zero") << u"-2.675"_s << 2 << u"-2.68"_s;
        // This has more digits than a double carries; the third decimal is 4, so the expected
        // value rounds down to 2.67 however close the rest is to the half.
        QTest::newRow("just below the half") << u"2.67499999999999999999"_s << 2 << u"2.67"_s;
        // 999.995 goes up by 0.01 to 1000.00, so the carry adds an integer digit.
        QTest::newRow("carry into a new digit") << u"999.995"_s << 2 << u"1000.00"_s;
        // -0.001 rounds to zero but keeps its minus sign in the text, while a value read as "-0"
        // compares equal to Decimal() and is not negative.
        QTest::newRow("negative rounding to zero keeps its sign") << u"-0.001"_s << 2 << u"-0.00"_s;
        QTest::newRow("far below the cents") << u"0.0000001"_s << 2 << u"0.00"_s;
        QTest::newRow("whole") << u"12"_s << 2 << u"12.00"_s;
        QTest::newRow("to whole numbers") << u"2.5"_s << 0 << u"3"_s;
        QTest::newRow("to four decimals") << u"9.5"_s << 4 << u"9.5000"_s;
        QTest::newRow("exponent") << u"1e2"_s << 2 << u"100.00"_s;
        // 12345e-4 is 1.2345; its third decimal is 4, so it gives 1.23.
        QTest::newRow("negative exponent") << u"12345e-4"_s << 2 << u"1.23"_s;
        QTest::newRow("leading point, blanks, plus") << u" +.5 "_s << 2 << u"0.50"_s;
        QTest::newRow("trailing point") << u"5."_s << 2 << u"5.00"_s;
        QTest::newRow("past a double's digits") << u"123456789012345678901.005"_s << 2
                                                << u"123456789012345678901.01"_s;
        QTest::newRow("comma") << u"12,5"_s << 2 << u"none"_s;
        QTest::newRow("NaN") << u"NaN"_s << 2 << u"none"_s;
        QTest::newRow("Infinity") << u"-Infinity"_s << 2 << u"none"_s;
        QTest::newRow("empty") << QString() << 2 << u"none"_s;
        QTest::newRow("sign alone") << u"-"_s << 2 << u"none"_s;
        QTest::newRow("exponent without digits") << u"1e"_s << 2 << u"none"_s;
        // The next two rows together expect the limit to apply to the size of the value: 1e5000 is
        // rejected, while zero with the same exponent reads as 0.00.
        QTest::newRow("exponent far out") << u"1e5000"_s << 2 << u"none"_s;
        QTest::newRow("zero whatever its exponent") << u"0e5000"_s << 2 << u"0.00"_s;
    }

    void readsAndRounds()
    {
        QFETCH(QString, text);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        const std::optional<Decimal> value = Decimal::fromText(text);
        // Maps a rejected text to "none" so read and rejected rows share one expected column.
        QCOMPARE(value ? value->toFixed(decimals) : u"none"_s, expected);
    }

    void arithmeticIsExact_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("sum");
        QTest::addColumn<QString>("difference");
        QTest::addColumn<QString>("product");
        QTest::newRow("a tenth and two") << u"0.1"_s << u"0.2"_s << u"0.3000"_s << u"-0.1000"_s << u"0.0200"_s;
        // 60 × 0.09975 = 5.985, written to the five decimals of the expected product.
        QTest::newRow("a tax") << u"60"_s << u"0.09975"_s << u"60.09975"_s << u"59.90025"_s << u"5.98500"_s;
        QTest::newRow("signs") << u"-2.5"_s << u"1.25"_s << u"-1.25000"_s << u"-3.75000"_s << u"-3.12500"_s;
        QTest::newRow("to zero") << u"4.20"_s << u"-4.2"_s << u"0.00000"_s << u"8.40000"_s << u"-17.64000"_s;
        QTest::newRow("large") << u"1e20"_s << u"99999999999999999999"_s << u"199999999999999999999.00000"_s
                               << u"1.00000"_s << u"9999999999999999999900000000000000000000.00000"_s;
    }

    void arithmeticIsExact()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, sum);
        QFETCH(QString, difference);
        QFETCH(QString, product);
        // The decimal count comes from the expected text: "0.3000" has size 6 and its point at
        // index 1, so 6 - 1 - 1 = 4 decimals; every expected value here therefore holds a point.
        QCOMPARE((d(a) + d(b)).toFixed(sum.size() - sum.indexOf(u'.') - 1), sum);
        QCOMPARE((d(a) - d(b)).toFixed(difference.size() - difference.indexOf(u'.') - 1), difference);
        QCOMPARE((d(a) * d(b)).toFixed(product.size() - product.indexOf(u'.') - 1), product);
    }

    void divisionRoundsTheExactQuotient_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected");
        QTest::newRow("114.98 over 1.14975") << u"114.98"_s << u"1.14975"_s << 2 << u"100.00"_s;
        // 505.93 / 1.24975 is about 404.82497; the third decimal is 4, so it rounds down to
        // 404.82.
        QTest::newRow("505.93 over 1.24975") << u"505.93"_s << u"1.24975"_s << 2 << u"404.82"_s;
        QTest::newRow("an exact half away from zero") << u"1"_s << u"8"_s << 2 << u"0.13"_s;
        QTest::newRow("negative half") << u"-1"_s << u"8"_s << 2 << u"-0.13"_s;
        QTest::newRow("negative divisor") << u"10"_s << u"-3"_s << 4 << u"-3.3333"_s;
        // 2/3 has 6 in every place; the 21st digit is 6, so the 20th rounds up to 7.
        QTest::newRow("thirds to twenty digits") << u"2"_s << u"3"_s << 20 << u"0.66666666666666666667"_s;
        QTest::newRow("scaled divisor") << u"1"_s << u"0.003"_s << 2 << u"333.33"_s;
        QTest::newRow("exponent of the divisor") << u"5"_s << u"2e3"_s << 4 << u"0.0025"_s;
    }

    void divisionRoundsTheExactQuotient()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        const std::optional<Decimal> q = d(a).dividedBy(d(b), decimals);
        QVERIFY(q);
        QCOMPARE(q->toFixed(decimals), expected);
    }

    void divisionByZeroGivesNothing()
    {
        // Both a default Decimal and a scaled zero such as 0.000 count as zero divisors and give
        // an empty optional.
        QVERIFY(!d(u"1"_s).dividedBy(Decimal(), 2));
        QVERIFY(!d(u"1"_s).dividedBy(d(u"0.000"_s), 2));
    }

    void comparesAndConverts()
    {
        QVERIFY(d(u"2.50"_s) == d(u"2.5"_s));
        QVERIFY(d(u"-3"_s) < d(u"-2.99"_s));
        QVERIFY(d(u"0.01"_s) != Decimal());
        QVERIFY(d(u"-0"_s) == Decimal());
        QVERIFY(!d(u"-0"_s).isNegative());
        QVERIFY(d(u"-0.01"_s).isNegative());
        QCOMPARE(d(u"114.98"_s).toDouble(), 114.98);
        QCOMPARE(Decimal(-42).toFixed(0), u"-42"_s);
        // fromDouble keeps the binary sum of 0.1 and 0.2, which shows at 17 decimals.
        QCOMPARE(Decimal::fromDouble(0.1 + 0.2)->toFixed(17), u"0.30000000000000004"_s);
        QVERIFY(!Decimal::fromDouble(std::numeric_limits<double>::quiet_NaN()));
        QVERIFY(d(u"999999999999999999999.99"_s).isBelowPowerOfTen(21));
        QVERIFY(!d(u"1e21"_s).isBelowPowerOfTen(21));
        // -0.5 counts as below 10^0, so the bound is checked against the magnitude.
        QVERIFY(d(u"-0.5"_s).isBelowPowerOfTen(0));
    }
};

BRINDEL_TEST_MAIN(TestDecimal)
#include "tst_decimal.moc"
