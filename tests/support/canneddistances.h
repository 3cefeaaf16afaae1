#pragma once

#include <QString>

// Replies of the maps platform's distance service as it lays them out, for
// tests: the NOT_FOUND markers are matched character for character.

inline QString cannedDistanceReply(const QString &origin, const QString &destination, qint64 metres)
{
    return QStringLiteral("{\n   \"destination_addresses\" : [ \"%2\" ],\n   \"origin_addresses\" : [ \"%1\" ],\n"
                          "   \"rows\" : [\n      {\n         \"elements\" : [\n            {\n"
                          "               \"distance\" : { \"text\" : \"1 km\", \"value\" : %3 },\n"
                          "               \"duration\" : { \"text\" : \"1 min\", \"value\" : 60 },\n"
                          "               \"status\" : \"OK\"\n            }\n         ]\n      }\n   ],\n"
                          "   \"status\" : \"OK\"\n}")
        .arg(origin, destination)
        .arg(metres);
}

// NOT_FOUND, each address placed or not ("" in its list).
inline QString cannedNotFoundReply(const QString &origin, const QString &destination)
{
    return QStringLiteral("{\n   \"destination_addresses\" : [ \"%2\" ],\n   \"origin_addresses\" : [ \"%1\" ],\n"
                          "   \"rows\" : [ { \"elements\" : [ { \"status\" : \"NOT_FOUND\" } ] } ],\n"
                          "   \"status\" : \"OK\"\n}")
        .arg(origin, destination);
}
