/*
 * Asks a distance service for the driving distance between two addresses and turns the reply into
 * a DistanceOutcome. requestDistance reads the installation settings, builds the address with
 * distanceMatrixRequestUrl and distanceMatrixQuery, and sends a GET on one shared network manager.
 * It aborts a reply past the size limit. On finish, classifyDistanceReply reads the text: first by
 * textual markers, then through DistanceMatrixInfo::fromJson, which checks the types of Element,
 * Distance and Duration in turn. A measured outcome always holds a first distance from 0 to
 * kLongestLegMetres.
 */
#include "platform/distancematrix.h"

#include "platform/installsettings.h"
#include "platform/uicallback.h"
#include "util/applicationobjects.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <cmath>

namespace {

QNetworkAccessManager &distanceNetwork()
{
    // The manager is made on first use under the application object. The QPointer lets a later
    // call make a new one if it has been destroyed.
    static QPointer<QNetworkAccessManager> network;
    if (!network) {
        network = new QNetworkAccessManager(QCoreApplication::instance());
        endWithApplication(network);
        // The address carries the key: it follows no redirection.
        network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    }
    return *network;
}

bool isInteger(const QJsonValue &value)
{
    if (!value.isDouble())
        return false;
    const double d = value.toDouble();
    // JSON numbers arrive as doubles. The bound keeps the value below 2^53, where a double is
    // exact and fits a qint64. 12345.0 passes; 12.5, NaN and infinity fail.
    return std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15;
}

// A key that, when present, must hold a value of the wanted type.
bool absentOr(const QJsonObject &object, const QString &key, bool (*fits)(const QJsonValue &))
{
    const auto it = object.constFind(key);
    // An absent key is accepted; only a present key of the wrong type fails.
    return it == object.constEnd() || fits(it.value());
}

bool isText(const QJsonValue &value) { return value.isString(); }
bool isObject(const QJsonValue &value) { return value.isObject(); }

std::optional<QStringList> textList(const QJsonObject &object, const QString &key)
{
    const auto it = object.constFind(key);
    // An absent list reads as empty rather than as an error. A non-array, or any entry that is not
    // a string, rejects the whole reply.
    if (it == object.constEnd())
        return QStringList();
    if (!it.value().isArray())
        return std::nullopt;
    QStringList texts;
    for (const QJsonValue &value : it.value().toArray()) {
        if (!value.isString())
            return std::nullopt;
        texts.append(value.toString());
    }
    return texts;
}

DistanceOutcome noDistance(DistanceOutcome::Reason reason)
{
    DistanceOutcome outcome;
    outcome.kind = DistanceOutcome::Kind::NoDistance;
    outcome.reason = reason;
    return outcome;
}

QString unavailable(const QString &why)
{
    return QStringLiteral("Calcul du kilométrage indisponible : ") + why;
}

} // namespace

std::optional<Distance> Distance::fromJson(const QJsonObject &object)
{
    const auto value = object.constFind(QStringLiteral("value"));
    // "value" is required and must be a whole number; "text" may be absent, but when present it
    // must be a string.
    if (value == object.constEnd() || !isInteger(value.value()) || !absentOr(object, QStringLiteral("text"), isText))
        return std::nullopt;
    return Distance{qint64(value.value().toDouble())};
}

std::optional<Duration> Duration::fromJson(const QJsonObject &object)
{
    if (!absentOr(object, QStringLiteral("text"), isText) || !absentOr(object, QStringLiteral("value"), isInteger))
        return std::nullopt;
    return Duration{};
}

std::optional<Element> Element::fromJson(const QJsonObject &object)
{
    if (!absentOr(object, QStringLiteral("status"), isText) || !absentOr(object, QStringLiteral("distance"), isObject)
        || !absentOr(object, QStringLiteral("duration"), isObject))
        return std::nullopt;
    // A malformed duration rejects the element even though nothing of the duration is kept.
    if (object.contains(QStringLiteral("duration"))
        && !Duration::fromJson(object.value(QStringLiteral("duration")).toObject()))
        return std::nullopt;
    Element element;
    if (object.contains(QStringLiteral("distance"))) {
        element.distance = Distance::fromJson(object.value(QStringLiteral("distance")).toObject());
        // A distance object that is present but malformed rejects the element. An absent one
        // leaves `distance` empty.
        if (!element.distance)
            return std::nullopt;
    }
    return element;
}

std::optional<DistanceMatrixInfo> DistanceMatrixInfo::fromJson(const QJsonObject &object)
{
    const std::optional<QStringList> destinations = textList(object, QStringLiteral("destination_addresses"));
    const std::optional<QStringList> origins = textList(object, QStringLiteral("origin_addresses"));
    if (!destinations || !origins || !absentOr(object, QStringLiteral("status"), isText))
        return std::nullopt;
    DistanceMatrixInfo info;
    info.destinationAddresses = *destinations;
    info.originAddresses = *origins;
    // Missing rows, an empty row list or a first row without "elements" still give info, but with
    // no elements. kilometres() then gives nothing, and classifyDistanceReply calls the reply
    // Unreadable.
    const auto rows = object.constFind(QStringLiteral("rows"));
    if (rows == object.constEnd())
        return info;
    if (!rows.value().isArray())
        return std::nullopt;
    const QJsonArray rowList = rows.value().toArray();
    if (rowList.isEmpty())
        return info;
    if (!rowList.first().isObject())
        return std::nullopt;
    const QJsonObject firstRow = rowList.first().toObject();
    const auto elements = firstRow.constFind(QStringLiteral("elements"));
    if (elements == firstRow.constEnd())
        return info;
    if (!elements.value().isArray())
        return std::nullopt;
    // Only the first row is read. One bad element rejects the whole reply instead of being
    // skipped.
    for (const QJsonValue &value : elements.value().toArray()) {
        if (!value.isObject())
            return std::nullopt;
        const std::optional<Element> element = Element::fromJson(value.toObject());
        if (!element)
            return std::nullopt;
        info.elements.append(*element);
    }
    return info;
}

std::optional<double> DistanceMatrixInfo::kilometres() const
{
    if (elements.isEmpty() || !elements.first().distance)
        return std::nullopt;
    // No leg is driven backwards, nor past a day's driving: such a value is
    // a reply gone wrong, never kilometres to write and add up.
    const qint64 metres = elements.first().distance->value;
    // 12345 m gives 12.345 km; -1 m or 2,000,001 m gives nothing.
    if (metres < 0 || metres > kLongestLegMetres)
        return std::nullopt;
    return double(metres) / 1000.0;
}

QString DistanceMatrixInfo::firstOrigin() const
{
    return originAddresses.value(0);
}

QString DistanceMatrixInfo::firstDestination() const
{
    return destinationAddresses.value(0);
}

double DistanceOutcome::kilometres() const
{
    // Without info, or without a usable distance, the result is 0.0.
    return info ? info->kilometres().value_or(0.0) : 0.0;
}

QString DistanceOutcome::message() const
{
    switch (reason) {
    case Reason::None:
        return QString();
    case Reason::NoKey:
        return unavailable(QStringLiteral("aucune clé configurée"));
    case Reason::BadServiceAddress:
        return unavailable(QStringLiteral("adresse du service de distances invalide"));
    case Reason::NoReply:
        return QStringLiteral("aucune réponse du service de distances");
    case Reason::Unreadable:
        return QStringLiteral("réponse illisible du service de distances");
    }
    // Reached only by a value outside the enumeration.
    return QString();
}

DistanceOutcome classifyDistanceReply(const QString &text)
{
    // The markers are the service's own layout, matched character for
    // character.
    DistanceOutcome outcome;
    // NOT_FOUND is tested before INVALID_REQUEST, so a text holding both is NotFound. A list
    // holding one empty string marks an address that was not placed; an empty list marks one the
    // request left out.
    if (text.contains(QLatin1String("NOT_FOUND"))) {
        outcome.kind = DistanceOutcome::Kind::NotFound;
        outcome.destinationMissing = text.contains(QLatin1String(R"("destination_addresses" : [ "" ])"));
        outcome.originMissing = text.contains(QLatin1String(R"("origin_addresses" : [ "" ])"));
        return outcome;
    }
    if (text.contains(QLatin1String("INVALID_REQUEST"))) {
        outcome.kind = DistanceOutcome::Kind::InvalidRequest;
        outcome.destinationMissing = text.contains(QLatin1String(R"("destination_addresses" : [])"));
        outcome.originMissing = text.contains(QLatin1String(R"("origin_addresses" : [])"));
        return outcome;
    }
    // Anything that is not a JSON object, fails the model, or has no first distance within range
    // ends as NoDistance / Unreadable.
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject())
        return noDistance(DistanceOutcome::Reason::Unreadable);
    std::optional<DistanceMatrixInfo> info = DistanceMatrixInfo::fromJson(document.object());
    if (!info || !info->kilometres())
        return noDistance(DistanceOutcome::Reason::Unreadable);
    outcome.kind = DistanceOutcome::Kind::Distance;
    outcome.info = std::move(info);
    return outcome;
}

QByteArray distanceMatrixQuery(const QString &origin, const QString &destination, const QString &key)
{
    const auto value = [](const QString &text) {
        // toPercentEncoding writes a space as %20, which is then turned into "+": "1 rue A&B"
        // becomes "1+rue+A%26B". The key is encoded the same way.
        return QUrl::toPercentEncoding(text).replace("%20", "+");
    };
    return "units=metric&origins=" + value(origin) + "&destinations=" + value(destination) + "&key=" + value(key);
}

QUrl distanceMatrixRequestUrl(const QString &serviceUrl, const QString &origin, const QString &destination,
                              const QString &key)
{
    // Surrounding blanks are trimmed before the address is parsed strictly. An unacceptable
    // address gives an empty QUrl, which requestDistance tests with isEmpty.
    QUrl url(serviceUrl.trimmed(), QUrl::StrictMode);
    if (!InstallSettings::isAcceptableServiceUrl(url))
        return QUrl();
    // setQuery replaces any query already in the configured address, and the fragment is dropped,
    // so only the built parameters are sent.
    url.setQuery(QString::fromLatin1(distanceMatrixQuery(origin, destination, key)), QUrl::StrictMode);
    url.setFragment(QString());
    return url;
}

QString distanceServiceUnavailableMessage()
{
    const InstallSettings &settings = installSettings();
    // These checks follow the same order as requestDistance (key first, then address) and send
    // nothing.
    if (settings.mapsApiKey.isEmpty())
        return noDistance(DistanceOutcome::Reason::NoKey).message();
    if (!InstallSettings::isAcceptableServiceUrl(QUrl(settings.distanceMatrixUrl.trimmed(), QUrl::StrictMode)))
        return noDistance(DistanceOutcome::Reason::BadServiceAddress).message();
    return QString();
}

void requestDistance(const QString &origin, const QString &destination, QObject *context, DistanceDone done)
{
    // The callback is wrapped by guardedCallback with `context` before any path can call it,
    // including the early returns below.
    done = guardedCallback(context, std::move(done));
    const InstallSettings &settings = installSettings();
    if (settings.mapsApiKey.isEmpty())
        return reportLater(std::move(done), noDistance(DistanceOutcome::Reason::NoKey));
    const QUrl url = distanceMatrixRequestUrl(settings.distanceMatrixUrl, origin, destination, settings.mapsApiKey);
    if (url.isEmpty())
        return reportLater(std::move(done), noDistance(DistanceOutcome::Reason::BadServiceAddress));

    QNetworkRequest request(url);
    // The setting is in seconds and Qt takes milliseconds: 30 becomes 30000.
    request.setTransferTimeout(settings.serviceTimeoutSeconds * 1000);
    QNetworkReply *reply = distanceNetwork().get(request);
    // Megabytes are turned into bytes in 64 bits, so 4096 MB gives 4294967296 without overflow.
    const qint64 maxBytes = qint64(settings.maxReplyMegabytes) * 1024 * 1024;
    // The flag is shared by both handlers. It makes abort run once, and tells the finished handler
    // that an aborted reply was too large rather than unanswered.
    auto tooLarge = std::make_shared<bool>(false);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply, maxBytes, tooLarge](qint64 received, qint64) {
                         if (received > maxBytes && !*tooLarge) {
                             *tooLarge = true;
                             reply->abort();
                         }
                     });
    // Nothing of the reply's error reaches a message: Qt's texts quote the
    // address, and with it the key.
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, tooLarge, done = std::move(done)] {
        // deleteLater comes first, so the reply is released on every return path below.
        reply->deleteLater();
        if (*tooLarge)
            return done(noDistance(DistanceOutcome::Reason::Unreadable));
        // A status of any kind is read; a connection that failed, timed out
        // or ended short (Qt's codes below 100) is no reply.
        const bool answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
        const int error = reply->error();
        // An HTTP status is required. Qt's error codes 1 to 99 are connection-level failures;
        // codes from 100 up still have their body classified.
        if (!answered || (error > 0 && error < 100))
            return done(noDistance(DistanceOutcome::Reason::NoReply));
        done(classifyDistanceReply(QString::fromUtf8(reply->readAll())));
    });
}
