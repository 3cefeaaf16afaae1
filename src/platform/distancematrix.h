#pragma once

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

// Driving distances from the maps platform's distance service: one origin,
// one destination, one HTTPS GET to maps/distanceMatrixUrl with the key of
// maps/apiKey. The request's address holds the key: it is never logged,
// shown or put in a message.

// The reply model. Each fromJson gives nothing when a value present has
// another type than the model's; only the fields below are kept.
struct Distance
{
    qint64 value = 0; // metres

    static std::optional<Distance> fromJson(const QJsonObject &object);
};

// Keeps nothing: "text" and "value" are only checked.
struct Duration
{
    static std::optional<Duration> fromJson(const QJsonObject &object);
};

struct Element
{
    // Absent when the service measured nothing for this pair.
    std::optional<Distance> distance;

    static std::optional<Element> fromJson(const QJsonObject &object);
};

// The longest leg a reply may hold: 2,000 km, past a day's driving.
inline constexpr qint64 kLongestLegMetres = 2'000'000;

struct DistanceMatrixInfo
{
    QStringList destinationAddresses; // "" for a destination not placed
    QStringList originAddresses;
    QList<Element> elements; // of the first row: a request has one origin

    static std::optional<DistanceMatrixInfo> fromJson(const QJsonObject &object);

    // The first pair's distance in kilometres, unrounded (12345 m: 12.345);
    // nothing when the reply holds none, or one below 0 or past
    // kLongestLegMetres, which makes the reply unreadable.
    std::optional<double> kilometres() const;
    // The first entries of the address lists, "" when there is none.
    QString firstOrigin() const;
    QString firstDestination() const;
};

// What a caller gets back from one distance request.
struct DistanceOutcome
{
    enum class Kind {
        NotFound,       // an address was not placed
        InvalidRequest, // the service refused the request
        Distance,       // measured: `info` holds the reply
        NoDistance,     // no usable reply: `reason` says why
    };
    enum class Reason { None, NoKey, BadServiceAddress, NoReply, Unreadable };

    Kind kind = Kind::NoDistance;
    // NotFound: the address was not placed; InvalidRequest: its list came
    // back empty.
    bool originMissing = false;
    bool destinationMissing = false;
    std::optional<DistanceMatrixInfo> info;
    Reason reason = Reason::None;

    // The distance in kilometres of a measured pair.
    double kilometres() const;
    // Why there is no distance, in French: the whole toast when the
    // installation cannot ask ("Calcul du kilométrage indisponible : ..."),
    // else the reason alone ("aucune réponse du service de distances");
    // "" for the other kinds.
    QString message() const;
};

// Reads a reply's text: "NOT_FOUND", then "INVALID_REQUEST", then the
// decoded reply down to its first distance (0 to kLongestLegMetres), else
// no distance (Unreadable).
DistanceOutcome classifyDistanceReply(const QString &text);

// The query: "units", "origins", "destinations", "key" in this order, each
// blank as "+" and everything but ASCII letters, digits and "-_.~"
// percent-encoded from UTF-8, so that "&", "#", "=" and "+" stay inside
// their address.
QByteArray distanceMatrixQuery(const QString &origin, const QString &destination, const QString &key);
// The request's address, or empty when `serviceUrl` is neither https nor
// plain http to this machine.
QUrl distanceMatrixRequestUrl(const QString &serviceUrl, const QString &origin, const QString &destination,
                              const QString &key);

// Why this installation cannot ask for distances (no maps key, or a service
// address that is not https), as the toast to show; "" when it can.
QString distanceServiceUnavailableMessage();

using DistanceDone = std::function<void(const DistanceOutcome &)>;

// Asks the distance between two addresses, as typed (not trimmed). `done`
// runs once on the UI thread, always after the call returns, and not once
// `context` is destroyed. Without a key, or without a usable service
// address, nothing is sent and the outcome is NoDistance with NoKey or
// BadServiceAddress. A
// reply is read whatever its status; none within the installation's
// time-out is NoDistance / NoReply.
void requestDistance(const QString &origin, const QString &destination, QObject *context, DistanceDone done);
