/*
 * Checks the free helpers from util/utils.h with Qt Test: money and integer text, number parsing
 * and printing, tax totals worked forward and back, hour and minute conversions, date-time
 * assembly and week bounds, phone checks, accent removal, hex colours and screen sizes. Most
 * checks come in pairs: a `_data` slot declares columns and rows, and the slot of the same name
 * fetches one row at a time and compares one call against it. Qt Test runs the slots in the order
 * they are declared. initTestCase therefore fixes TZ to an Eastern rule before any date check
 * runs, and the one slot that changes TZ sets it back before it returns. Some rows come from the
 * shared support helpers, and the slots fetch those rows' columns by name.
 */
#include "util/utils.h"

#include "support/hostileamounts.h"
#include "support/storedamounts.h"
#include "support/testenv.h"

#include <QtTest>

#include <cmath>
#include <ctime>

using OptText = std::optional<QString>;
// Registers the optional text type so that QTest columns and QFETCH can hold it. An absent value
// is then a row of its own, apart from an empty string.
Q_DECLARE_METATYPE(OptText)
using OptDouble = std::optional<double>;
// Registration for optional doubles, so a column can expect "no result" as well as a number.
Q_DECLARE_METATYPE(OptDouble)

class TestUtils : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before every other slot, and sets the time zone that the date rows below rely on.
    void initTestCase();

    void getMoneyFormat_data();
    void getMoneyFormat();
    void getMoneyFormatOfNumber();
    void serviceMoneyText_data();
    void serviceMoneyText();
    void getIntFormat_data();
    void getIntFormat();
    void strToDouble_data();
    void strToDouble();
    void doubleToText_data();
    void doubleToText();
    void doubleToTimeStrFormat();

    void calculateApresTaxes_data();
    void calculateApresTaxes();
    void calculateAvantTaxes_data();
    void calculateAvantTaxes();
    void totalsGiveTheirAmountsBack();
    void calculatePrixAvTx_data();
    void calculatePrixAvTx();
    void documentAmounts_data();
    void documentAmounts();
    void usableTaxRates_data();
    void usableTaxRates();

    void floatToTimeFormat_data();
    void floatToTimeFormat();
    void strMinuteToHour_data();
    void strMinuteToHour();
    void strHourToMinutes_data();
    void strHourToMinutes();
    void strHeureToMinute_data();
    void strHeureToMinute();
    void strTimeFloatFormat_data();
    void strTimeFloatFormat();
    void timeAndDateParts();
    void getDateTimeFromStrings_data();
    void getDateTimeFromStrings();
    // Declared after getDateTimeFromStrings, so it runs after the fixed-zone rows. It restores the
    // zone itself, so the slots declared after it still see Eastern time.
    void getDateTimeFromStringsFollowsTimeZone();
    void weekBounds_data();
    void weekBounds();

    void phoneFormat_data();
    void phoneFormat();
    void validateTel_data();
    void validateTel();
    void removeAccent_data();
    void removeAccent();
    void findInArrayString();
    void hexColor_data();
    void hexColor();
    void isTablet_data();
    void isTablet();
};

void TestUtils::getDateTimeFromStringsFollowsTimeZone()
{
    // Local date-times are kept for reuse; a change of zone must not reuse them.
    const auto nine = ::getDateTimeFromStrings(u"2024-01-15"_qs, u"9"_qs);
    // This first call runs under the EST5EDT rule set by initTestCase. A January date is in
    // standard time, so the offset is five hours behind UTC.
    QCOMPARE(nine->offsetFromUtc(), -5 * 3600);
    // tzset makes the C library reread TZ. Without it, the process could keep using the Eastern
    // rule and the Pacific checks would prove nothing.
    qputenv("TZ", "PST8PDT,M3.2.0,M11.1.0");
    tzset();
    const auto pacific = ::getDateTimeFromStrings(u"2024-01-15"_qs, u"9"_qs);
    // The wall-clock time stays 9:00 and only the offset moves to UTC-8. A date-time reused from
    // the Eastern call would show UTC-5 here.
    QCOMPARE(pacific->time(), QTime(9, 0));
    QCOMPARE(pacific->offsetFromUtc(), -8 * 3600);
    // Puts back the zone that initTestCase chose. The last check then proves that the Pacific
    // result is not reused either, and the slots that follow still see the Eastern rule.
    qputenv("TZ", "EST5EDT,M3.2.0,M11.1.0");
    tzset();
    QCOMPARE(::getDateTimeFromStrings(u"2024-01-15"_qs, u"9"_qs)->offsetFromUtc(), -5 * 3600);
}

void TestUtils::initTestCase()
{
    // Eastern time with its daylight-saving rule, written out so that no zone
    // files are needed: the wall-clock rules get exercised on any machine.
    qputenv("TZ", "EST5EDT,M3.2.0,M11.1.0");
    // Without tzset, the qputenv above may not affect this process's local-time conversions.
    tzset();
    // Mid-January must be UTC-5 and mid-July UTC-4. If the platform ignored the TZ rule, the test
    // fails here and not inside some later date row.
    QCOMPARE(QDateTime(QDate(2024, 1, 15), QTime(12, 0)).offsetFromUtc(), -5 * 3600);
    QCOMPARE(QDateTime(QDate(2024, 7, 15), QTime(12, 0)).offsetFromUtc(), -4 * 3600);
}

// The rows describe how the text is read. A point or a comma may be the decimal mark, but not both
// together. Blanks are trimmed around the text but refused inside it. The decimal value is rounded
// to cents with halves away from zero. Absent, empty or unreadable text prints "0.00".
void TestUtils::getMoneyFormat_data()
{
    QTest::addColumn<OptText>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("whole") << OptText("12") << "12.00";
    QTest::newRow("comma mark") << OptText("12,5") << "12.50";
    // The third decimal is 5, so 12.345 rounds up to 12.35.
    QTest::newRow("stored just above the half") << OptText("12.345") << "12.35";
    QTest::newRow("exact half rounds away") << OptText("0.125") << "0.13";
    QTest::newRow("negative exact half rounds away") << OptText("-0.125") << "-0.13";
    // The decimal value the text holds is rounded, not the double nearest it.
    QTest::newRow("2.675, held below the half in binary") << OptText("2.675") << "2.68";
    QTest::newRow("-2.675 away from zero") << OptText("-2.675") << "-2.68";
    QTest::newRow("114.975, held below the half in binary") << OptText("114.975") << "114.98";
    QTest::newRow("1.005, held below the half in binary") << OptText("1.005") << "1.01";
    // Every digit after the cents is looked at. The twenty-digit text lies below the half, so it
    // stays at 1.00.
    QTest::newRow("just below the half") << OptText("1.00499999999999999999") << "1.00";
    QTest::newRow("0.005 stored just above") << OptText("0.005") << "0.01";
    QTest::newRow("carry into the units") << OptText("9.999") << "10.00";
    // The carry runs through all three nines: 999.995 becomes 1000.00.
    QTest::newRow("carry into a new digit") << OptText("999.995") << "1000.00";
    QTest::newRow("negative") << OptText("-3") << "-3.00";
    // A comma and a point together are refused. The comma is not read as a thousands separator.
    QTest::newRow("both marks") << OptText("1,234.50") << "0.00";
    QTest::newRow("absent") << OptText() << "0.00";
    QTest::newRow("empty") << OptText("") << "0.00";
    QTest::newRow("words") << OptText("abc") << "0.00";
    QTest::newRow("dollar sign") << OptText("12.50$") << "0.00";
    QTest::newRow("blanks around") << OptText("  7.1 ") << "7.10";
    QTest::newRow("blank inside") << OptText("1 000") << "0.00";
    QTest::newRow("leading point") << OptText(".5") << "0.50";
    QTest::newRow("trailing point") << OptText("5.") << "5.00";
    QTest::newRow("plus sign") << OptText("+4") << "4.00";
    QTest::newRow("exponent") << OptText("1e2") << "100.00";
    QTest::newRow("many decimals") << OptText("0.3333333") << "0.33";
    // NaN and the infinities come back as words and are not replaced by 0.00.
    QTest::newRow("not a number") << OptText("NaN") << "NaN";
    QTest::newRow("infinity") << OptText("-Infinity") << "-Infinity";
    // From 1e21 the number is written in exponent form with no cents. Just below it, the plain
    // digits still get ".00".
    QTest::newRow("1e21 in exponent form") << OptText("1e21") << "1e+21";
    QTest::newRow("just below 1e21: its own digits") << OptText("999999999999999900000") << "999999999999999900000.00";
}

void TestUtils::getMoneyFormat()
{
    QFETCH(OptText, text);
    QFETCH(QString, expected);
    // The :: prefix reaches the free function and not this slot of the same name. The same holds
    // in every slot below.
    QCOMPARE(::getMoneyFormat(text), expected);
}

void TestUtils::serviceMoneyText_data()
{
    // The shared rows set the amount and shown columns that serviceMoneyText fetches. The four
    // rows below follow that column order.
    storedAmountRows();
    // 1e13 prints nothing, while 9999999999999 just under it still prints with cents. This row
    // pins the upper limit.
    QTest::newRow("1e13") << "1e13" << "";
    QTest::newRow("just under 1e13") << "9999999999999" << "9999999999999.00";
    QTest::newRow("comma, blanks around") << " 7,1 " << "7.10";
    // Unlike getMoneyFormat, which writes NaN as a word, this gives empty text.
    QTest::newRow("NaN among blanks") << " NaN " << "";
}

void TestUtils::serviceMoneyText()
{
    QFETCH(QString, amount);
    QFETCH(QString, shown);
    QCOMPARE(::serviceMoneyText(amount), shown);
    // An absent amount gives "0.00", not empty text. It is checked on every row even though it
    // does not depend on the row.
    QCOMPARE(::serviceMoneyText(std::nullopt), QStringLiteral("0.00"));
}

// The double overload rounds the binary value it is given. 2.675 is held just below the half, so
// it gives 2.67, while the text "2.675" gives 2.68. 0.125 is exact in binary and rounds away to
// 0.13.
void TestUtils::getMoneyFormatOfNumber()
{
    QCOMPARE(::getMoneyFormat(57.4875), QStringLiteral("57.49"));
    QCOMPARE(::getMoneyFormat(2.675), QStringLiteral("2.67"));
    QCOMPARE(::getMoneyFormat(0.125), QStringLiteral("0.13"));
    QCOMPARE(::getMoneyFormat(60), QStringLiteral("60.00"));
}

// Rounds to a whole number with halves away from zero and no decimal mark. Unreadable text gives
// "0", and very large values use exponent form.
void TestUtils::getIntFormat_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("no decimal mark left") << "90.0" << "90";
    QTest::newRow("exact half rounds away") << "2.5" << "3";
    QTest::newRow("negative half rounds away") << "-2.5" << "-3";
    // Must give 0. In double arithmetic 0.49999999999999994 + 0.5 comes out as 1.0, so rounding by
    // adding a half and then flooring would fail this row.
    QTest::newRow("just below the half") << "0.49999999999999994" << "0";
    QTest::newRow("comma mark") << "3,7" << "4";
    QTest::newRow("blanks") << "   " << "0";
    QTest::newRow("empty") << "" << "0";
    QTest::newRow("words") << "abc" << "0";
    QTest::newRow("both marks") << "1,234.5" << "0";
    QTest::newRow("huge") << "1e21" << "1e+21";
}

void TestUtils::getIntFormat()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(::getIntFormat(text), expected);
}

// An absent result means the text could not be read. Overflow and underflow are not errors: they
// give infinity and zero.
void TestUtils::strToDouble_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<OptDouble>("expected");

    QTest::newRow("point") << "9.5" << OptDouble(9.5);
    QTest::newRow("comma") << "9,5" << OptDouble(9.5);
    QTest::newRow("blanks around") << " 2 " << OptDouble(2.0);
    QTest::newRow("exponent") << "1.5E-3" << OptDouble(0.0015);
    QTest::newRow("overflow is infinite") << "1e400" << OptDouble(HUGE_VAL);
    QTest::newRow("underflow is zero") << "1e-400" << OptDouble(0.0);
    QTest::newRow("both marks") << "1,234.5" << OptDouble();
    QTest::newRow("empty") << "" << OptDouble();
    QTest::newRow("sign alone") << "-" << OptDouble();
    QTest::newRow("exponent without digits") << "1e" << OptDouble();
    // Only decimal notation is accepted. Hex prefixes, the lower-case word "inf" and non-ASCII
    // digits are all refused.
    QTest::newRow("hexadecimal") << "0x10" << OptDouble();
    QTest::newRow("lower-case infinity") << "inf" << OptDouble();
    // This character is a digit in Unicode but still not accepted.
    QTest::newRow("arabic-indic digit") << QString::fromUtf8("\u0661") << OptDouble();
}

void TestUtils::strToDouble()
{
    QFETCH(QString, text);
    QFETCH(OptDouble, expected);
    // Comparing optionals checks presence first, then the value.
    QCOMPARE(::strToDouble(text), expected);
}

// Writes the shortest digits that read back as the same double. Whole numbers keep ".0". The form
// is plain from 1e-6 up to just below 1e21 and exponent form outside that range, with "e+" or "e-"
// and no padded exponent.
void TestUtils::doubleToText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("whole keeps .0") << 1.0 << "1.0";
    QTest::newRow("hundred") << 100.0 << "100.0";
    QTest::newRow("zero") << 0.0 << "0.0";
    // The sign of negative zero is kept.
    QTest::newRow("negative zero") << -0.0 << "-0.0";
    QTest::newRow("third") << 1.0 / 3 << "0.3333333333333333";
    QTest::newRow("shortest") << 0.1 + 0.2 << "0.30000000000000004";
    QTest::newRow("1e21") << 1e21 << "1e+21";
    QTest::newRow("largest plain") << 123456789012345680000.0 << "123456789012345680000.0";
    QTest::newRow("1e-6 plain") << 0.000001 << "0.000001";
    // 1e-7 is below the 1e-6 limit, so it gets exponent form.
    QTest::newRow("1e-7 exponent") << 1e-7 << "1e-7";
    QTest::newRow("1.5e-7") << -1.5e-7 << "-1.5e-7";
    QTest::newRow("NaN") << std::nan("") << "NaN";
    QTest::newRow("infinity") << HUGE_VAL << "Infinity";
}

void TestUtils::doubleToText()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(::doubleToText(value), expected);
}

void TestUtils::doubleToTimeStrFormat()
{
    // Always four decimals. 1.00005 gives 1.0001 because the fifth decimal rounds the fourth up.
    QCOMPARE(::doubleToTimeStrFormat(9.5), QStringLiteral("9.5000"));
    QCOMPARE(::doubleToTimeStrFormat(1.00005), QStringLiteral("1.0001"));
    QCOMPARE(::doubleToTimeStrFormat(1.0 / 3), QStringLiteral("0.3333"));
}

// The amount is first rounded to cents, then each tax is worked out and rounded on its own.
// Example: 100 × 0.09975 = 9.975 becomes 9.98, and 100 + 5.00 + 9.98 = 114.98.
void TestUtils::calculateApresTaxes_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("rate1");
    QTest::addColumn<QString>("rate2");
    QTest::addColumn<OptDouble>("expected");

    // Each tax to the cent, halves away from zero; the total their sum.
    QTest::newRow("100: 5.00 + 9.98") << "100" << "0.05" << "0.09975" << OptDouble(114.98);
    // 60 × 0.09975 = 5.985 becomes 5.99. With 3.00 that gives 68.99.
    QTest::newRow("60: 3.00 + 5.99") << "60" << "0.05" << "0.09975" << OptDouble(68.99);
    QTest::newRow("0.10: 0.01 + 0.01") << "0.10" << "0.05" << "0.09975" << OptDouble(0.12);
    // 2.68 × 0.05 = 0.134 becomes 0.13, and 2.68 × 0.09975 = 0.267 becomes 0.27. The sum 2.68 +
    // 0.13 + 0.27 is 3.08.
    QTest::newRow("2.675 is 2.68: 0.13 + 0.27") << "2.675" << "0.05" << "0.09975" << OptDouble(3.08);
    // 1.01 × 0.05 = 0.0505 becomes 0.05, and 1.01 × 0.09975 = 0.1007 becomes 0.10, which gives
    // 1.16.
    QTest::newRow("1.005 is 1.01: 0.05 + 0.10") << "1.005" << "0.05" << "0.09975" << OptDouble(1.16);
    QTest::newRow("0.125 is 0.13: 0.01 + 0.01") << "0.125" << "0.05" << "0.09975" << OptDouble(0.15);
    QTest::newRow("-100: away from zero") << "-100" << "0.05" << "0.09975" << OptDouble(-114.98);
    QTest::newRow("-60") << "-60" << "0.05" << "0.09975" << OptDouble(-68.99);
    // 50 × 0.09975 = 4.9875 becomes 4.99. Adding 2.50 gives 57.49.
    QTest::newRow("57.4875 rounds up")
        << "50" << "0.05" << "0.09975" << OptDouble(57.49);
    QTest::newRow("comma in a rate") << "100" << "0,05" << "0.09975" << OptDouble(114.98);
    // A NaN amount carries through as NaN and is not treated as unreadable.
    QTest::newRow("NaN stays NaN") << "NaN" << "0.05" << "0.09975" << OptDouble(std::nan(""));
    // A negative rate takes its share off: 100 − 5.00 = 95.00.
    QTest::newRow("one negative rate lowers") << "100" << "-0.05" << "0" << OptDouble(95.0);
    QTest::newRow("zero") << "0" << "0.05" << "0.09975" << OptDouble(0.0);
    QTest::newRow("unreadable amount") << "abc" << "0.05" << "0.09975" << OptDouble();
    // An empty rate is unreadable, so the whole result is absent.
    QTest::newRow("unreadable rate") << "100" << "" << "0.09975" << OptDouble();
}

void TestUtils::calculateApresTaxes()
{
    QFETCH(QString, amount);
    QFETCH(QString, rate1);
    QFETCH(QString, rate2);
    QFETCH(OptDouble, expected);
    const OptDouble total = ::calculateApresTaxes(amount, rate1, rate2);
    // NaN never equals itself, so a NaN expectation is checked with isnan rather than QCOMPARE.
    if (expected && std::isnan(*expected))
        QVERIFY(total && std::isnan(*total));
    else
        QCOMPARE(total, expected);
}

void TestUtils::totalsGiveTheirAmountsBack()
{
    // Every amount to 250.00 at Quebec's rates, and at 5 % and 15 %.
    for (const auto &[tps, tvq] : {std::pair{QStringLiteral("0.05"), QStringLiteral("0.09975")},
                                  std::pair{QStringLiteral("0.05"), QStringLiteral("0.15")}}) {
        // There are 25001 amounts, from 0.00 to 250.00 one cent at a time, for each pair of rates.
        for (int cents = 0; cents <= 25000; ++cents) {
            // Builds the two-decimal text by hand. For cents = 307 this gives "3" + "." + "07".
            const QString amount = QString::number(cents / 100) + u'.'
                                   + QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
            const OptDouble total = ::calculateApresTaxes(amount, tps, tvq);
            QVERIFY(total);
            // The total is first printed to cents, as a screen would show it, and then worked
            // back. It must equal cents / 100 exactly, so a result one cent off fails.
            const OptDouble back = ::calculateAvantTaxes(::getMoneyFormat(*total), tps, tvq);
            // The message names the amount and the second rate. If no amount came back, value_or
            // prints it as -1.00.
            if (back != OptDouble(cents / 100.0))
                QFAIL(qPrintable(amount + QStringLiteral(" at ") + tvq + QStringLiteral(" comes back as ")
                                 + ::getMoneyFormat(back.value_or(-1))));
        }
    }
}

// Works a taxed total back to the amount before taxes.
void TestUtils::calculateAvantTaxes_data()
{
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("rate1");
    QTest::addColumn<QString>("rate2");
    QTest::addColumn<OptDouble>("expected");

    QTest::newRow("114.98") << "114.98" << "0.05" << "0.09975" << OptDouble(100.0);
    QTest::newRow("57.49") << "57.49" << "0.05" << "0.09975" << OptDouble(50.0);
    QTest::newRow("68.99") << "68.99" << "0.05" << "0.09975" << OptDouble(60.0);
    QTest::newRow("0.12") << "0.12" << "0.05" << "0.09975" << OptDouble(0.10);
    QTest::newRow("-114.98") << "-114.98" << "0.05" << "0.09975" << OptDouble(-100.0);
    // 505.93 / 1.24975 gives 404.82, but 404.82 taxes to 505.92. 404.83 gives 40.38 + 60.72, which
    // is 505.93, so the cent beside the quotient is returned.
    QTest::newRow("the cent beside gives the total back")
        << "505.93" << "0.09975" << "0.15" << OptDouble(404.83);
    // 100.00 taxes to 114.98 and 99.99 to 114.96, so nothing gives 114.97. The plain quotient,
    // 100.00 after rounding, is returned.
    QTest::newRow("no amount gives 114.97 back: the quotient")
        << "114.97" << "0.05" << "0.09975" << OptDouble(100.0);
    QTest::newRow("one rate") << "105" << "0.05" << "0" << OptDouble(100.0);
    QTest::newRow("unreadable") << "x" << "0.05" << "0.09975" << OptDouble();
}

void TestUtils::calculateAvantTaxes()
{
    QFETCH(QString, total);
    QFETCH(QString, rate1);
    QFETCH(QString, rate2);
    QFETCH(OptDouble, expected);
    QCOMPARE(::calculateAvantTaxes(total, rate1, rate2), expected);
}

// The incluses column is what taxesIncluses must report. Two negative rates mean the price already
// holds the taxes, and they are removed.
void TestUtils::calculatePrixAvTx_data()
{
    QTest::addColumn<QString>("prix");
    QTest::addColumn<QString>("tps");
    QTest::addColumn<QString>("tvq");
    QTest::addColumn<bool>("incluses");
    QTest::addColumn<OptDouble>("expected");

    QTest::newRow("positive rates add the taxes")
        << "100.00" << "0.05" << "0.09975" << false << OptDouble(114.98);
    // This reverses the 50.00 row of calculateApresTaxes: 57.49 gives 50.00.
    QTest::newRow("both negative remove them")
        << "57.49" << "-0.05" << "-0.09975" << true << OptDouble(50.0);
    // With a single negative rate beside a zero, the taxes are not counted as included. The rate
    // just lowers the price, as in calculateApresTaxes.
    QTest::newRow("one negative beside zero lowers")
        << "100.00" << "-0.05" << "0" << false << OptDouble(95.0);
    QTest::newRow("no taxes") << "40" << "0" << "0" << false << OptDouble(40.0);
    // An unreadable rate gives no price. A minus sign on the other rate does not make the taxes
    // count as included.
    QTest::newRow("unreadable rate is not negative")
        << "100" << "-0.05" << "abc" << false << OptDouble();
}

void TestUtils::calculatePrixAvTx()
{
    QFETCH(QString, prix);
    QFETCH(QString, tps);
    QFETCH(QString, tvq);
    QFETCH(bool, incluses);
    QFETCH(OptDouble, expected);
    QCOMPARE(::taxesIncluses(tps, tvq), incluses);
    QCOMPARE(::calculatePrixAvTx(prix, tps, tvq), expected);
}

// The rows come from the shared helper. The slot fetches its amount, absent and printed columns.
void TestUtils::documentAmounts_data() { documentAmountRows(); }

// What a document may print is what usableNumber accepts, written as the
// screens write it.
void TestUtils::documentAmounts()
{
    QFETCH(QString, amount);
    QFETCH(bool, absent);
    QFETCH(QString, printed);
    // Rows marked absent have no text to check here.
    if (absent)
        return;
    // An empty printed column means usableNumber must refuse the amount. Otherwise it must accept
    // it, and getMoneyFormat must print exactly that text.
    QCOMPARE(::usableNumber(amount).has_value(), !printed.isEmpty());
    if (!printed.isEmpty())
        QCOMPARE(::getMoneyFormat(amount), printed);
}

void TestUtils::usableTaxRates_data() { documentRateRows(); }

void TestUtils::usableTaxRates()
{
    QFETCH(QString, tauxTPS);
    QFETCH(QString, tauxTVQ);
    QFETCH(bool, usable);
    const auto rates = ::usableTaxRates(tauxTPS, tauxTVQ);
    QCOMPARE(rates.has_value(), usable);
    if (rates) {
        // The taxes count as included exactly when the first rate's text starts with a minus sign.
        QCOMPARE(rates->incluses, tauxTPS.startsWith(u'-'));
        // The rates kept are the parsed values. Usable rows are taken to parse, so the dereference
        // needs that.
        QCOMPARE(rates->tps, *::strToDouble(tauxTPS));
        QCOMPARE(rates->tvq, *::strToDouble(tauxTVQ));
    }
}

// The hours are rounded to the nearest minute and wrapped into one day, and negatives count back
// from midnight. Unreadable, NaN, infinite or out-of-range values give 00:00.
void TestUtils::floatToTimeFormat_data()
{
    QTest::addColumn<QString>("hours");
    QTest::addColumn<QString>("expected");

    QTest::newRow("half hour") << "9.5" << "09:30";
    QTest::newRow("comma") << "8,25" << "08:15";
    QTest::newRow("quarter to") << "10.75" << "10:45";
    QTest::newRow("zero") << "0" << "00:00";
    QTest::newRow("24 wraps") << "24" << "00:00";
    QTest::newRow("past midnight wraps") << "25.5" << "01:30";
    QTest::newRow("negative counts back") << "-1" << "23:00";
    // 0.0083 h is 0.498 min, which rounds to 00:00. 0.00834 h is 0.5004 min, which rounds to
    // 00:01.
    QTest::newRow("below half a minute") << "0.0083" << "00:00";
    QTest::newRow("above half a minute") << "0.00834" << "00:01";
    QTest::newRow("words") << "abc" << "00:00";
    QTest::newRow("not a number") << "NaN" << "00:00";
    QTest::newRow("infinite") << "Infinity" << "00:00";
    QTest::newRow("out of range") << "1e300" << "00:00";
}

void TestUtils::floatToTimeFormat()
{
    QFETCH(QString, hours);
    QFETCH(QString, expected);
    QCOMPARE(::floatToTimeFormat(hours), expected);
}

// Divides by 60 and writes the result with doubleToText's rules. For example, 6e23 / 60 = 1e22
// comes out in exponent form.
void TestUtils::strMinuteToHour_data()
{
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("expected");

    QTest::newRow("one hour keeps .0") << "60" << "1.0";
    QTest::newRow("ninety") << "90" << "1.5";
    QTest::newRow("shortest round trip") << "20" << "0.3333333333333333";
    QTest::newRow("comma") << "45,5" << "0.7583333333333333";
    QTest::newRow("negative") << "-30" << "-0.5";
    QTest::newRow("zero") << "0" << "0.0";
    QTest::newRow("exponent when large") << "6e23" << "1e+22";
    QTest::newRow("exponent when small") << "0.0000006" << "1e-8";
    // Unreadable text gives "0", not the "0.0" that a parsed zero gives.
    QTest::newRow("words") << "abc" << "0";
}

void TestUtils::strMinuteToHour()
{
    QFETCH(QString, minutes);
    QFETCH(QString, expected);
    QCOMPARE(::strMinuteToHour(minutes), expected);
}

void TestUtils::strHourToMinutes_data()
{
    QTest::addColumn<QString>("hours");
    QTest::addColumn<QString>("expected");

    QTest::newRow("hour and a half") << "1.5" << "90";
    // 0.3333 × 60 = 19.998, which rounds to 20 minutes.
    QTest::newRow("rounded") << "0.3333" << "20";
    QTest::newRow("comma") << "1,25" << "75";
    QTest::newRow("words") << "abc" << "0";
}

void TestUtils::strHourToMinutes()
{
    QFETCH(QString, hours);
    QFETCH(QString, expected);
    QCOMPARE(::strHourToMinutes(hours), expected);
}

// Stricter than strHourToMinutes. A comma or NaN gives no minutes instead of a zero.
void TestUtils::strHeureToMinute_data()
{
    QTest::addColumn<QString>("hours");
    QTest::addColumn<std::optional<qint64>>("expected");

    QTest::newRow("hour and a half") << "1.5" << std::optional<qint64>(90);
    QTest::newRow("rounded") << "0.3333" << std::optional<qint64>(20);
    QTest::newRow("comma is an error") << "1,5" << std::optional<qint64>();
    QTest::newRow("not a number") << "NaN" << std::optional<qint64>();
}

void TestUtils::strHeureToMinute()
{
    QFETCH(QString, hours);
    QFETCH(std::optional<qint64>, expected);
    QCOMPARE(::strHeureToMinute(hours), expected);
}

// The text needs a two-digit hour. Seconds are dropped rather than rounded: 08:15:59 gives 8.25.
void TestUtils::strTimeFloatFormat_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<OptDouble>("expected");

    QTest::newRow("half past nine") << "09:30" << OptDouble(9.5);
    QTest::newRow("evening") << "23:45" << OptDouble(23.75);
    QTest::newRow("with seconds") << "08:15:59" << OptDouble(8.25);
    // 24:00 is read as midnight, 0.0.
    QTest::newRow("24:00 is midnight") << "24:00" << OptDouble(0.0);
    QTest::newRow("one-digit hour") << "9:30" << OptDouble();
    QTest::newRow("empty") << "" << OptDouble();
    QTest::newRow("letters") << "ab:cd" << OptDouble();
}

void TestUtils::strTimeFloatFormat()
{
    QFETCH(QString, time);
    QFETCH(OptDouble, expected);
    QCOMPARE(::strTimeFloatFormat(time), expected);
}

void TestUtils::timeAndDateParts()
{
    // The seconds are dropped everywhere. 07:04:59 gives "07:04" and 7 + 4/60 hours.
    const QDateTime dt(QDate(2024, 3, 5), QTime(7, 4, 59));
    QCOMPARE(::getTimePart(dt), QStringLiteral("07:04"));
    QCOMPARE(::getDatePart(dt), QStringLiteral("2024-03-05"));
    QCOMPARE(::timeFloatFormat(dt), 7 + 4 / 60.0);
}

// The date must be in year-month-day form and the hours decimal with a point. 10.999 h is 10 h
// 59.94 min, which rounds to 11:00. Hours past 24 or below zero move to the next or previous day.
void TestUtils::getDateTimeFromStrings_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("hours");
    QTest::addColumn<QDateTime>("expected");

    QTest::newRow("half past nine") << "2024-05-15" << "9.5"
                                    << QDateTime(QDate(2024, 5, 15), QTime(9, 30));
    QTest::newRow("rounded to the minute") << "2024-05-15" << "10.999"
                                           << QDateTime(QDate(2024, 5, 15), QTime(11, 0));
    QTest::newRow("past 24 is the next day") << "2024-05-15" << "25"
                                             << QDateTime(QDate(2024, 5, 16), QTime(1, 0));
    QTest::newRow("negative is the day before") << "2024-05-15" << "-0.5"
                                                << QDateTime(QDate(2024, 5, 14), QTime(23, 30));
    // Under the EST5EDT rule, 2024-03-10 is the spring change. A later wall time is kept as
    // written, not shifted by the lost hour.
    QTest::newRow("wall clock on the spring change") << "2024-03-10" << "9.5"
                                                     << QDateTime(QDate(2024, 3, 10), QTime(9, 30));
    // 2:30 does not exist that night, and the row expects it to become 3:30.
    QTest::newRow("in the skipped hour") << "2024-03-10" << "2.5"
                                         << QDateTime(QDate(2024, 3, 10), QTime(3, 30));
    // 2024-11-03 is the fall change. 14 h still gives 14:00, so the hours count wall time and not
    // hours elapsed since midnight.
    QTest::newRow("wall clock on the fall change") << "2024-11-03" << "14"
                                                   << QDateTime(QDate(2024, 11, 3), QTime(14, 0));
    QTest::newRow("comma is an error") << "2024-05-15" << "9,5" << QDateTime();
    QTest::newRow("blank hours") << "2024-05-15" << "" << QDateTime();
    QTest::newRow("month 13") << "2024-13-01" << "9" << QDateTime();
    QTest::newRow("day-first date") << "15/05/2024" << "9" << QDateTime();
    QTest::newRow("empty date") << "" << "9" << QDateTime();
}

void TestUtils::getDateTimeFromStrings()
{
    QFETCH(QString, date);
    QFETCH(QString, hours);
    QFETCH(QDateTime, expected);
    const auto got = ::getDateTimeFromStrings(date, hours);
    // A valid expectation stands for "some value expected". An invalid one means nothing may come
    // back.
    QCOMPARE(got.has_value(), expected.isValid());
    if (got) {
        // Only the date and the time of day are compared, not the zone or the offset.
        QCOMPARE(got->date(), expected.date());
        QCOMPARE(got->time(), expected.time());
    }
}

// Weeks run Sunday to Saturday, and the time of day is kept. A Sunday or Saturday is its own
// bound.
void TestUtils::weekBounds_data()
{
    QTest::addColumn<QDateTime>("given");
    QTest::addColumn<QDateTime>("sunday");
    QTest::addColumn<QDateTime>("saturday");

    const QTime ten(10, 0);
    QTest::newRow("wednesday") << QDateTime(QDate(2024, 5, 15), ten)
                               << QDateTime(QDate(2024, 5, 12), ten)
                               << QDateTime(QDate(2024, 5, 18), ten);
    QTest::newRow("sunday is its own start") << QDateTime(QDate(2024, 5, 12), ten)
                                             << QDateTime(QDate(2024, 5, 12), ten)
                                             << QDateTime(QDate(2024, 5, 18), ten);
    QTest::newRow("saturday is its own end") << QDateTime(QDate(2024, 5, 18), ten)
                                             << QDateTime(QDate(2024, 5, 12), ten)
                                             << QDateTime(QDate(2024, 5, 18), ten);
    QTest::newRow("across the spring change") << QDateTime(QDate(2024, 3, 13), ten)
                                              << QDateTime(QDate(2024, 3, 10), ten)
                                              << QDateTime(QDate(2024, 3, 16), ten);
    // Going back 72 hours from Wednesday 00:00 would land on Sunday 01:00, since that midnight is
    // still daylight time. The Sunday must come out at 00:00.
    QTest::newRow("across the fall change at midnight")
        << QDateTime(QDate(2024, 11, 6), QTime(0, 0)) << QDateTime(QDate(2024, 11, 3), QTime(0, 0))
        << QDateTime(QDate(2024, 11, 9), QTime(0, 0));
}

void TestUtils::weekBounds()
{
    QFETCH(QDateTime, given);
    QFETCH(QDateTime, sunday);
    QFETCH(QDateTime, saturday);
    QCOMPARE(::getPreviousSunday(given), sunday);
    QCOMPARE(::getNextSaturday(given), saturday);
}

void TestUtils::phoneFormat_data()
{
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("expected");

    // Exactly ten digits are split 3-3-4 around the separator. Any other text comes back
    // unchanged.
    QTest::newRow("ten digits") << "5145551234" << "-" << "514-555-1234";
    QTest::newRow("blank separator") << "5145551234" << " " << "514 555 1234";
    QTest::newRow("already dashed") << "514-555-1234" << "-" << "514-555-1234";
    QTest::newRow("nine digits") << "514555123" << "-" << "514555123";
    QTest::newRow("empty") << "" << "-" << "";
}

void TestUtils::phoneFormat()
{
    QFETCH(QString, phone);
    QFETCH(QString, separator);
    QFETCH(QString, expected);
    QCOMPARE(::phoneFormat(phone, separator), expected);
}

// Returns an empty string for a valid number, or else one of three messages. The blank-only rows
// show the text is trimmed first. The dashed rows show that length is checked before characters:
// twelve characters give the length message, while ten characters with a dash give the character
// message.
void TestUtils::validateTel_data()
{
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("expected");

    const QString vide = QStringLiteral("est vide");
    const QString longueur = QStringLiteral("doit contenir 10 chiffres.");
    const QString invalides = QString::fromUtf8("a des caractères invalides");
    QTest::newRow("empty") << "" << vide;
    QTest::newRow("blanks") << "   " << vide;
    QTest::newRow("nine digits") << "514555123" << longueur;
    QTest::newRow("eleven digits") << "15145551234" << longueur;
    QTest::newRow("dashed") << "514-555-1234" << longueur;
    QTest::newRow("nine digits and a letter") << "514555123a" << invalides;
    QTest::newRow("dash inside ten") << "514-551234" << invalides;
    // Ten characters with a sign and blanks are refused, so the check is not a number parse that
    // would accept a sign.
    QTest::newRow("sign alone and nine blanks") << "-        9" << invalides;
    QTest::newRow("ten digits") << "5145551234" << QString();
    QTest::newRow("ten digits with blanks around") << "  5145551234 " << QString();
}

void TestUtils::validateTel()
{
    QFETCH(QString, phone);
    QFETCH(QString, expected);
    QCOMPARE(::validateTel(phone), expected);
}

void TestUtils::removeAccent_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // Letters become their ASCII forms, and ligatures expand to two letters. ß becomes a single
    // "s".
    QTest::newRow("capital e acute") << QString::fromUtf8("É") << "E";
    QTest::newRow("oe ligature") << QString::fromUtf8("œ") << "oe";
    QTest::newRow("AE ligature") << QString::fromUtf8("Æ") << "AE";
    QTest::newRow("o slash") << QString::fromUtf8("ø") << "o";
    QTest::newRow("title-case digraph") << QString::fromUtf8("ǲ") << "Dz";
    QTest::newRow("sharp s") << QString::fromUtf8("ß") << "s";
    QTest::newRow("circled letter") << QString::fromUtf8("Ⓐ") << "A";
    QTest::newRow("control 8C") << QString(QChar(0x8C)) << "OE";
    QTest::newRow("control 9C") << QString(QChar(0x9C)) << "oe";
    QTest::newRow("names") << QString::fromUtf8("Hélène Côté, François Müller")
                           << "Helene Cote, Francois Muller";
    QTest::newRow("ascii unchanged") << "Rex ~ [B] 12.50$" << "Rex ~ [B] 12.50$";
    // DEL, characters with no mapping, and characters outside the BMP are left as they are.
    QTest::newRow("delete unchanged") << QString(QChar(0x7F)) << QString(QChar(0x7F));
    QTest::newRow("unlisted unchanged") << QString::fromUtf8("€ ¿") << QString::fromUtf8("€ ¿");
    // The é after the surrogate pair is still mapped, so the pair does not shift the scan.
    QTest::newRow("outside the BMP unchanged") << QString::fromUtf8("a😀é") << QString::fromUtf8("a😀e");
    QTest::newRow("empty") << "" << "";
}

void TestUtils::removeAccent()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(::removeAccent(text), expected);
}

void TestUtils::findInArrayString()
{
    // Returns the first index of an exact, case-sensitive match, or -1 when there is none or the
    // list is empty.
    QCOMPARE(::findInArrayString({}, QStringLiteral("a")), -1);
    const QStringList list{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("b")};
    QCOMPARE(::findInArrayString(list, QStringLiteral("b")), 1);
    QCOMPARE(::findInArrayString(list, QStringLiteral("B")), -1);
}

void TestUtils::hexColor_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<quint32>("argb");

    // Six hex digits get a full alpha of FF. Eight digits put alpha first. Leading '#' signs are
    // stripped, even two of them.
    QTest::newRow("six digits with #") << "#ca2c92" << true << 0xFFCA2C92u;
    QTest::newRow("six digits without #") << "ca2c92" << true << 0xFFCA2C92u;
    QTest::newRow("upper case") << "#3366FF" << true << 0xFF3366FFu;
    QTest::newRow("eight digits: alpha first") << "#80112233" << true << 0x80112233u;
    QTest::newRow("eight digits transparent") << "00ffffff" << true << 0x00FFFFFFu;
    QTest::newRow("two #") << "##DEC742" << true << 0xFFDEC742u;
    // Three digits are read as a plain number and not expanded, so alpha and the high channels are
    // 0.
    QTest::newRow("three digits as they are") << "FFF" << true << 0x00000FFFu;
    QTest::newRow("colour word") << "blue" << false << 0u;
    QTest::newRow("empty") << "" << false << 0u;
    QTest::newRow("# alone") << "#" << false << 0u;
}

void TestUtils::hexColor()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(quint32, argb);
    const auto number = ::getColorFromHex(text);
    const QColor color = ::HexColor(text);
    QCOMPARE(number.has_value(), valid);
    QCOMPARE(color.isValid(), valid);
    if (valid) {
        QCOMPARE(*number, argb);
        // The QColor must agree with the number: alpha is the top byte and red the next one.
        QCOMPARE(color.rgba(), argb);
        QCOMPARE(color.alpha(), int(argb >> 24));
        QCOMPARE(color.red(), int((argb >> 16) & 0xFF));
    }
}

void TestUtils::isTablet_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<bool>("tablet");
    QTest::addColumn<bool>("landscape");

    // Tablet means a diagonal strictly above 1100. 800×600 gives 1000 and 900×700 gives about
    // 1140.2.
    QTest::newRow("diagonal 1000") << QSizeF(800, 600) << false << true;
    QTest::newRow("diagonal about 1140") << QSizeF(900, 700) << true << true;
    // √(660² + 880²) is exactly 1100, so this size is not a tablet. Landscape needs width greater
    // than height, so a square is not landscape.
    QTest::newRow("diagonal exactly 1100") << QSizeF(660, 880) << false << false;
    QTest::newRow("square") << QSizeF(500, 500) << false << false;
}

void TestUtils::isTablet()
{
    QFETCH(QSizeF, size);
    QFETCH(bool, tablet);
    QFETCH(bool, landscape);
    QCOMPARE(::isTablet(size), tablet);
    QCOMPARE(::isLandscape(size), landscape);
}

BRINDEL_TEST_MAIN(TestUtils)
#include "tst_utils.moc"
