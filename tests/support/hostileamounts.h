#pragma once

#include <QString>
#include <QtTest>

// The amounts and rates a broken or hostile service may store, as the
// documents (the receipt e-mail, the CSV exports) meet them, with sound ones
// beside them: a document prints a sound amount as the screens do, and on
// any other stops, naming the record, so nothing wrong leaves the program.

// Columns "amount" (the stored text), "absent" (the key is missing; amount is
// then empty) and "printed" (the amount as a document writes it, or empty
// when the document must stop).
inline void documentAmountRows()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("absent");
    QTest::addColumn<QString>("printed");
    const auto sound = [](const char *name, const QString &amount, const QString &printed) {
        QTest::newRow(name) << amount << false << printed;
    };
    const auto hostile = [](const char *name, const QString &amount) {
        QTest::newRow(name) << amount << false << QString();
    };
    sound("sound 60.00", QStringLiteral("60.00"), QStringLiteral("60.00"));
    sound("sound 57.49", QStringLiteral("57.49"), QStringLiteral("57.49"));
    sound("sound 12,5", QStringLiteral("12,5"), QStringLiteral("12.50"));
    sound("sound 0", QStringLiteral("0"), QStringLiteral("0.00"));
    sound("sound 2.675", QStringLiteral("2.675"), QStringLiteral("2.68"));
    sound("sound 1234567.8", QStringLiteral("1234567.8"), QStringLiteral("1234567.80"));
    hostile("NaN", QStringLiteral("NaN"));
    hostile("nan", QStringLiteral("nan"));
    hostile("Infinity", QStringLiteral("Infinity"));
    hostile("-Infinity", QStringLiteral("-Infinity"));
    hostile("inf", QStringLiteral("inf"));
    hostile("-inf", QStringLiteral("-inf"));
    hostile("+inf", QStringLiteral("+inf"));
    hostile("INFINITY", QStringLiteral("INFINITY"));
    hostile("1e308", QStringLiteral("1e308"));
    hostile("1e+308", QStringLiteral("1e+308"));
    hostile("5.0000000000000006e+306", QStringLiteral("5.0000000000000006e+306"));
    hostile("1e13", QStringLiteral("1e13"));
    hostile("-1e13", QStringLiteral("-1e13"));
    hostile("14 digits", QStringLiteral("10000000000000"));
    hostile("abc", QStringLiteral("abc"));
    hostile("both marks", QStringLiteral("1,234.50"));
    hostile("blank", QString());
    hostile("blanks", QStringLiteral("   "));
    QTest::newRow("absent") << QString() << true << QString();
}

// Columns "tauxTPS", "tauxTVQ" (stored texts) and "usable": both rates from 0
// to 1, or both negative down to -1 (the prices include the taxes).
inline void documentRateRows()
{
    QTest::addColumn<QString>("tauxTPS");
    QTest::addColumn<QString>("tauxTVQ");
    QTest::addColumn<bool>("usable");
    const auto row = [](const char *name, const char *tps, const char *tvq, bool usable) {
        QTest::newRow(name) << QString::fromLatin1(tps) << QString::fromLatin1(tvq) << usable;
    };
    row("sound 0.05 0.09975", "0.05", "0.09975", true);
    row("sound taxes included", "-0.05", "-0.09975", true);
    row("sound no taxes", "0", "0", true);
    row("sound TPS only", "0.05", "0", true);
    row("sound comma", "0,05", "0,09975", true);
    row("sound whole rates", "1", "1", true);
    row("TPS 5 for 5 %", "5", "0.09975", false);
    row("TVQ 9.975", "0.05", "9.975", false);
    row("TPS NaN", "NaN", "0.09975", false);
    row("TVQ inf", "0.05", "inf", false);
    row("TPS 1e13", "1e13", "0.09975", false);
    row("TPS negative alone", "-0.05", "0.09975", false);
    row("TVQ negative alone", "0.05", "-0.09975", false);
    row("negative beside zero", "-0.05", "0", false);
    row("both below -1", "-5", "-9.975", false);
    row("TPS blank", "", "0.09975", false);
    row("TVQ text", "0.05", "abc", false);
}
