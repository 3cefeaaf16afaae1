/*
 * Fetches address suggestions for Canada, in French, from a places autocomplete service. search
 * builds the query with requestUrl and sends it on one network manager that all instances share.
 * It then passes the reply body to readPredictions, and the list reaches the caller together with
 * the text it answers. A failed, aborted, oversized or malformed reply reports nothing.
 */
#include "platform/placesautocomplete.h"

#include "platform/installsettings.h"
#include "util/applicationobjects.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QUrlQuery>

namespace {

// A transfer that makes no progress for 15 s is dropped, and a reply over 1 MiB is aborted while
// it arrives.
constexpr int kTimeoutMs = 15000;
constexpr qint64 kMaxReplyBytes = 1 << 20;

// Made on first use as a child of the application. If the manager is destroyed, the QPointer turns
// null, so a later call builds a new manager rather than use a dead one.
QNetworkAccessManager &placesNetwork()
{
    static QPointer<QNetworkAccessManager> network;
    if (!network) {
        network = new QNetworkAccessManager(QCoreApplication::instance());
        endWithApplication(network);
    }
    return *network;
}

bool isAcceptable(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    return url.scheme() == QLatin1String("http")
           && (url.host() == QLatin1String("127.0.0.1") || url.host() == QLatin1String("localhost"));
}

} // namespace

PlacesAutocomplete::PlacesAutocomplete(QObject *parent)
    : PlacesAutocomplete(installSettings().placesUrl, installSettings().mapsApiKey, parent)
{
}

PlacesAutocomplete::PlacesAutocomplete(const QString &placesUrl, const QString &apiKey, QObject *parent)
    : QObject(parent)
    , m_url(placesUrl)
    , m_key(apiKey)
{
}

bool PlacesAutocomplete::isAvailable() const
{
    return !m_key.isEmpty() && isAcceptable(QUrl(m_url));
}

// Each key and value is percent-encoded before it enters the query. A "&", "=" or "+" in the text
// therefore reaches the service as data; for example, "A&B" goes out as input=A%26B.
QUrl PlacesAutocomplete::requestUrl(const QString &placesUrl, const QString &apiKey, const QString &text)
{
    QUrl url(placesUrl);
    QUrlQuery query;
    const auto add = [&query](const QString &key, const QString &value) {
        query.addQueryItem(QString::fromLatin1(QUrl::toPercentEncoding(key)),
                           QString::fromLatin1(QUrl::toPercentEncoding(value)));
    };
    add(QStringLiteral("input"), text.trimmed());
    add(QStringLiteral("key"), apiKey);
    add(QStringLiteral("components"), QStringLiteral("country:ca"));
    add(QStringLiteral("language"), QStringLiteral("fr"));
    url.setQuery(query);
    return url;
}

std::optional<QStringList> PlacesAutocomplete::readPredictions(const QByteArray &reply)
{
    // Text that is not a JSON object gives no "predictions" value, and so nothing.
    const QJsonValue predictions = QJsonDocument::fromJson(reply).object().value(QLatin1String("predictions"));
    // An empty list is an answer too: nothing matches the text any more.
    if (!predictions.isArray())
        return std::nullopt;
    QStringList descriptions;
    // A prediction without a "description" adds an empty string, so the list keeps the service's
    // order.
    for (const QJsonValue &prediction : predictions.toArray())
        descriptions.append(prediction.toObject().value(QLatin1String("description")).toString());
    return descriptions;
}

void PlacesAutocomplete::search(const QString &text, Done done)
{
    // Without a key or an acceptable address, the call returns at once and done is never called.
    if (!isAvailable())
        return;
    QNetworkRequest request(requestUrl(m_url, m_key, text));
    request.setTransferTimeout(kTimeoutMs);
    QNetworkReply *reply = placesNetwork().get(request);
    // Past 1 MiB the reply is aborted. It then finishes with an error, and the finished handler
    // reports nothing.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > kMaxReplyBytes)
            reply->abort();
    });
    // This object is the handler's context, so the handler does not run once the object is gone.
    // The reply is deleted later on every path.
    connect(reply, &QNetworkReply::finished, this, [reply, text, done = std::move(done)] {
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError)
            return;
        if (const auto descriptions = readPredictions(reply->readAll()))
            done(text, *descriptions);
    });
    // The reply ends with this object (a closed page) rather than report.
    connect(this, &QObject::destroyed, reply, [reply] { reply->abort(); });
}
