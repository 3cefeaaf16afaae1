#pragma once

#include <QString>
#include <QtTest>

// The amounts a broken or hostile service may store, and what every screen
// shows for each: two decimals; "0.00" for a text that is no number at all;
// nothing for a number no salon uses (NaN, an infinity in any spelling,
// 1e308), never "NaN" nor "1e+308". Columns "amount" and "shown".
inline void storedAmountRows()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("shown");
    QTest::newRow("NaN") << QStringLiteral("NaN") << QString();
    QTest::newRow("Infinity") << QStringLiteral("Infinity") << QString();
    QTest::newRow("-Infinity") << QStringLiteral("-Infinity") << QString();
    QTest::newRow("1e+308") << QStringLiteral("1e+308") << QString();
    QTest::newRow("nan, no number") << QStringLiteral("nan") << QStringLiteral("0.00");
    QTest::newRow("inf") << QStringLiteral("inf") << QString();
    QTest::newRow("-inf") << QStringLiteral("-inf") << QString();
    QTest::newRow("+inf") << QStringLiteral("+inf") << QString();
    QTest::newRow("INF") << QStringLiteral("INF") << QString();
    QTest::newRow("infinity") << QStringLiteral("infinity") << QString();
    QTest::newRow("-INFINITY") << QStringLiteral(" -INFINITY ") << QString();
    QTest::newRow("info, no number") << QStringLiteral("info") << QStringLiteral("0.00");
    QTest::newRow("empty") << QStringLiteral("") << QStringLiteral("0.00");
    QTest::newRow("abc") << QStringLiteral("abc") << QStringLiteral("0.00");
    QTest::newRow("12.5") << QStringLiteral("12.5") << QStringLiteral("12.50");
    QTest::newRow("60.00") << QStringLiteral("60.00") << QStringLiteral("60.00");
}

// The record with both its prices, with and before taxes, set to `amount`.
template <typename Record>
Record withPrices(Record record, const QString &amount)
{
    record.prixFinal = amount;
    record.prixAvTx = amount;
    return record;
}

// A shown amount followed by its "$", or nothing for no amount.
inline QString withDollar(const QString &shown)
{
    return shown.isEmpty() ? QString() : shown + QLatin1Char('$');
}
