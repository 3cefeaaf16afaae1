#pragma once

#include <QString>
#include <QtTest>

// Replies of the maps platform's distance service as it lays them out, for
// tests: the NOT_FOUND markers are matched character for character.

// The distance's "value" as its JSON text: "12345", or "-1", "1e13", "NaN".
inline QString cannedDistanceReply(const QString &origin, const QString &destination, const QString &value)
{
    return QStringLiteral("{\n   \"destination_addresses\" : [ \"%2\" ],\n   \"origin_addresses\" : [ \"%1\" ],\n"
                          "   \"rows\" : [\n      {\n         \"elements\" : [\n            {\n"
                          "               \"distance\" : { \"text\" : \"1 km\", \"value\" : %3 },\n"
                          "               \"duration\" : { \"text\" : \"1 min\", \"value\" : 60 },\n"
                          "               \"status\" : \"OK\"\n            }\n         ]\n      }\n   ],\n"
                          "   \"status\" : \"OK\"\n}")
        .arg(origin, destination, value);
}

inline QString cannedDistanceReply(const QString &origin, const QString &destination, qint64 metres)
{
    return cannedDistanceReply(origin, destination, QString::number(metres));
}

// Column "reply": replies no distance can be read from, among them a
// distance no day's driving gives (below 0, past 2,000 km).
inline void unreadableDistanceRows(const QString &origin, const QString &destination)
{
    QTest::addColumn<QString>("reply");
    QTest::newRow("not JSON") << QStringLiteral("<html>quota</html>");
    QTest::newRow("no rows") << QStringLiteral("{\"rows\": []}");
    for (const char *value : {"-1", "2000001", "1e13", "NaN"})
        QTest::addRow("%s m", value) << cannedDistanceReply(origin, destination, QString::fromLatin1(value));
}

// NOT_FOUND, each address placed or not ("" in its list).
inline QString cannedNotFoundReply(const QString &origin, const QString &destination)
{
    return QStringLiteral("{\n   \"destination_addresses\" : [ \"%2\" ],\n   \"origin_addresses\" : [ \"%1\" ],\n"
                          "   \"rows\" : [ { \"elements\" : [ { \"status\" : \"NOT_FOUND\" } ] } ],\n"
                          "   \"status\" : \"OK\"\n}")
        .arg(origin, destination);
}
