#include "net/webservice.h"

#include "net/replytext.h"
#include "platform/largememory.h"
#include "util/applicationobjects.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

namespace {
// Forgets every cookie: each request stands alone.
class NoCookieJar : public QNetworkCookieJar
{
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    bool setCookiesFromUrl(const QList<QNetworkCookie> &, const QUrl &) override { return false; }
    QList<QNetworkCookie> cookiesForUrl(const QUrl &) const override { return {}; }
};

// The form body, read once. Qt's HTTP/1 layer sends a request again when the
// connection closes before any reply byte; the service may have saved it
// already, so a second copy could make a second record. This body cannot be
// rewound: Qt then ends the reply with an error instead.
class OneShotBody : public QIODevice
{
public:
    OneShotBody(QByteArray bytes, QObject *parent)
        : QIODevice(parent)
        , m_bytes(std::move(bytes))
    {
        open(QIODevice::ReadOnly);
    }

    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    qint64 bytesAvailable() const override
    {
        return m_bytes.size() - m_read + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 left = m_bytes.size() - m_read;
        if (left == 0)
            return -1;
        const qint64 size = qMin(left, maxSize);
        std::memcpy(data, m_bytes.constData() + m_read, size_t(size));
        m_read += size;
        return size;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    const QByteArray m_bytes;
    qint64 m_read = 0;
};

// An HTTP status with its body arrived; a transport failure did not, even when
// it broke off after the status line.
bool replyArrived(const QNetworkReply *reply)
{
    if (!reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        return false;
    const int code = reply->error();
    const bool contentError = code >= QNetworkReply::ContentAccessDenied && code <= QNetworkReply::UnknownContentError;
    const bool serverError = code >= QNetworkReply::InternalServerError && code <= QNetworkReply::UnknownServerError;
    return code == QNetworkReply::NoError || contentError || serverError;
}

// Qt's error code alone sometimes reports a body cut short as complete. A
// body Qt decompressed has lost its Content-Length, and nothing is checked.
bool bodyComplete(const QNetworkReply *reply, const QByteArray &body)
{
    const QByteArray declared = reply->rawHeader("Content-Length").trimmed();
    if (declared.isEmpty() || !reply->rawHeader("Content-Encoding").isEmpty())
        return true;
    bool ok = false;
    const qint64 length = declared.toLongLong(&ok);
    return !ok || length == body.size();
}

QString failureText(WebFailure failure)
{
    switch (failure) {
    case WebFailure::NoReply:
        return QStringLiteral("Aucune réponse dans le délai");
    case WebFailure::Certificate:
        return QStringLiteral("Certificat du service refusé");
    case WebFailure::TooLarge:
        return QStringLiteral("Réponse trop volumineuse");
    case WebFailure::Incomplete:
        return QStringLiteral("Réponse incomplète");
    case WebFailure::None:
        break;
    }
    return {};
}

WebReply failed(WebFailure failure, const QString &error = QString())
{
    WebReply result;
    result.failure = failure;
    result.error = error.isEmpty() ? failureText(failure) : error;
    return result;
}

WebReply readReply(QNetworkReply *reply, QByteArray taken, WebFailure endedFor, qint64 maxBytes, bool decode)
{
    if (endedFor != WebFailure::None)
        return failed(endedFor);
    if (!replyArrived(reply)) {
        if (reply->error() == QNetworkReply::SslHandshakeFailedError)
            return failed(WebFailure::Certificate, reply->errorString());
        // Qt has no words of its own for a body it could not send twice.
        return failed(WebFailure::NoReply,
                      reply->error() == QNetworkReply::ContentReSendError
                          ? QStringLiteral("Connection closed before the reply; not sent again")
                          : reply->errorString());
    }
    QByteArray body = std::move(taken);
    body += reply->readAll();
    if (body.size() > maxBytes)
        return failed(WebFailure::TooLarge);
    if (!bodyComplete(reply, body))
        return failed(WebFailure::Incomplete);
    WebReply result;
    result.received = true;
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.body = body;
    result.contentType = reply->rawHeader("Content-Type");
    if (decode)
        result.decodeText();
    return result;
}

// The reads named otherwise than get, search or validate.
const QStringList &otherReads()
{
    static const QStringList reads{QStringLiteral("GetPension_vRDV.php")};
    return reads;
}
} // namespace

// One request's reply as every caller waiting for it gets it: read once,
// decoded once for those who asked for text.
struct WebService::Exchange
{
    // Ends a request before the service does: the reason the reply will give.
    WebFailure endedFor = WebFailure::None;
    QByteArray taken;
    qint64 maxBytes = 0;
    std::optional<WebReply> undecoded;
    std::optional<WebReply> decoded;

    const WebReply &result(QNetworkReply *reply, bool decode)
    {
        if (!undecoded)
            undecoded = readReply(reply, std::exchange(taken, {}), endedFor, maxBytes, false);
        if (!decode)
            return *undecoded;
        if (!decoded) {
            decoded = *undecoded;
            decoded->decodeText();
        }
        return *decoded;
    }
};

WebService::WebService(QObject *parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
{
    m_network->setCookieJar(new NoCookieJar(m_network));
    // A 3xx is handed back as it is rather than turned into a GET elsewhere.
    m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

WebService::~WebService() = default;

void WebService::setBaseUrl(const QUrl &baseUrl)
{
    m_baseUrl = baseUrl;
}

void WebService::setTimeout(int milliseconds)
{
    m_timeoutMs = qMax(1, milliseconds);
}

void WebService::setMaxReplySize(qint64 bytes)
{
    m_maxReplyBytes = qMax<qint64>(1, bytes);
}

QUrl WebService::baseUrl() const
{
    return m_baseUrl;
}

QUrl WebService::endpointUrl(const QString &endpoint) const
{
    QString base = m_baseUrl.toString();
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return QUrl(base + QStringLiteral("webService/brindelApp/") + endpoint);
}

void WebService::post(const QString &endpoint, const FormFields &fields, QObject *context,
                      std::function<void(const WebReply &)> done)
{
    post(endpoint, fields, context, true, std::move(done));
}

void WebService::postUndecoded(const QString &endpoint, const FormFields &fields, QObject *context,
                               std::function<void(const WebReply &)> done)
{
    post(endpoint, fields, context, false, std::move(done));
}

bool WebService::isJoinableRead(const QString &endpoint)
{
    return endpoint.startsWith(QLatin1String("get")) || endpoint.startsWith(QLatin1String("search"))
           || endpoint.startsWith(QLatin1String("validate")) || otherReads().contains(endpoint);
}

void WebService::post(const QString &endpoint, const FormFields &fields, QObject *context,
                      bool decode, std::function<void(const WebReply &)> done)
{
    if (!context)
        context = this;
    for (const auto &[name, value] : fields) {
        if (!value.isEmpty() && (name == QLatin1String("license") || name == QLatin1String("password")))
            m_secrets.insert(value);
    }
    const QUrl url = endpointUrl(endpoint);
    const QByteArray form = encodeForm(fields);
    QByteArray key;
    if (isJoinableRead(endpoint)) {
        key = url.toEncoded() + '\n' + form;
        m_aheadWaiting.remove(key);
        if (const auto in = m_aheadIn.find(key); in != m_aheadIn.end()) {
            WebReply reply = std::move(*in);
            m_aheadIn.erase(in);
            emit requestJoined(endpoint, fields);
            if (decode)
                reply.decodeText();
            // As a reply in flight would: never from within the call.
            QMetaObject::invokeMethod(
                context, [reply = std::move(reply), done = std::move(done)] {
                    if (done)
                        done(reply);
                },
                Qt::QueuedConnection);
            return;
        }
        const auto found = m_inFlight.constFind(key);
        if (found != m_inFlight.cend() && found->reply && !found->reply->isFinished()) {
            emit requestJoined(endpoint, fields);
            deliver(found->reply, found->exchange, context, decode, std::move(done));
            return;
        }
    }

    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded; charset=utf-8"));
    // Unbuffered, the body's own refusal to rewind reaches the HTTP layer.
    request.setHeader(QNetworkRequest::ContentLengthHeader, form.size());
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    auto *body = new OneShotBody(form, nullptr);
    QNetworkReply *reply = m_network->post(request, body);
    body->setParent(reply);
    emit requestPosted(endpoint, fields);

    auto exchange = std::make_shared<Exchange>();
    exchange->maxBytes = m_maxReplyBytes;
    if (!key.isEmpty()) {
        m_inFlight.insert(key, {reply, exchange});
        // Before any caller hears the reply: a read posted from a handler
        // goes out again rather than joining a finished one.
        connect(reply, &QNetworkReply::finished, this, [this, key, reply] {
            const auto found = m_inFlight.constFind(key);
            if (found != m_inFlight.cend() && found->reply == reply)
                m_inFlight.erase(found);
        });
    }

    // Aborting frees the connection for the requests queued behind it.
    const auto end = [reply, exchange](WebFailure why) {
        if (reply->isFinished())
            return;
        exchange->endedFor = why;
        reply->abort();
    };
    auto *idle = new QTimer(reply);
    idle->setSingleShot(true);
    idle->setInterval(m_timeoutMs);
    auto *whole = new QTimer(reply);
    whole->setSingleShot(true);
    whole->setInterval(int(qMin<qint64>(qint64(m_timeoutMs) * 10, std::numeric_limits<int>::max())));
    connect(idle, &QTimer::timeout, reply, [end] { end(WebFailure::NoReply); });
    connect(whole, &QTimer::timeout, reply, [end] { end(WebFailure::NoReply); });
    const qint64 maxBytes = m_maxReplyBytes;
    // A request queued behind busy connections is not counted idle: its
    // clock starts when it leaves (only the whole exchange's bound runs before).
    const auto moving = [idle] { idle->start(); };
    connect(reply, &QNetworkReply::socketStartedConnecting, idle, moving);
    connect(reply, &QNetworkReply::requestSent, idle, moving);
    connect(reply, &QNetworkReply::uploadProgress, idle, moving);
    // The body is taken as it arrives: read in one piece at the end, a
    // year of appointments (tens of megabytes) held the UI thread for some
    // fifty milliseconds.
    QByteArray *taken = &exchange->taken;
    connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, idle, end, maxBytes, taken, exchange] {
        idle->start();
        bool ok = false;
        const qint64 declared = reply->rawHeader("Content-Length").trimmed().toLongLong(&ok);
        if (ok && declared > maxBytes)
            end(WebFailure::TooLarge);
        else if (ok && declared > 0 && reply->rawHeader("Content-Encoding").isEmpty()) {
            taken->reserve(declared);
            adviseFilledWhole(taken->data(), taken->capacity());
        }
    });
    connect(reply, &QNetworkReply::downloadProgress, reply,
            [idle, end, maxBytes](qint64 received, qint64) {
                idle->start();
                if (received > maxBytes)
                    end(WebFailure::TooLarge);
            });
    // What Qt holds for us, once decompressed.
    connect(reply, &QNetworkReply::readyRead, reply, [reply, end, maxBytes, taken, exchange] {
        const qint64 available = reply->bytesAvailable();
        if (taken->size() + available > maxBytes) {
            end(WebFailure::TooLarge);
            return;
        }
        const qsizetype at = taken->size();
        taken->resize(at + available);
        const qint64 read = reply->read(taken->data() + at, available);
        taken->resize(at + qMax<qint64>(read, 0));
    });
    whole->start();

    // Freed whatever became of the caller.
    connect(reply, &QNetworkReply::finished, reply, [reply, idle, whole] {
        idle->stop();
        whole->stop();
        reply->deleteLater();
    });
    deliver(reply, exchange, context, decode, std::move(done));
}

QString WebService::withoutSecrets(QString text) const
{
    for (const QString &secret : m_secrets) {
        text.replace(secret, QStringLiteral("***"));
        text.replace(QString::fromLatin1(percentEncodeFormValue(secret)), QStringLiteral("***"));
    }
    return text;
}

void WebService::postAhead(const QString &endpoint, const FormFields &fields)
{
    if (!isJoinableRead(endpoint))
        return;
    const QByteArray key = endpointUrl(endpoint).toEncoded() + '\n' + encodeForm(fields);
    if (m_aheadWaiting.contains(key) || m_aheadIn.contains(key))
        return;
    post(endpoint, fields, this, false, [this, key](const WebReply &reply) {
        // A caller that joined it in flight took it already.
        if (!m_aheadWaiting.remove(key))
            return;
        m_aheadIn.insert(key, reply);
        QTimer::singleShot(m_timeoutMs, this, [this, key] { m_aheadIn.remove(key); });
    });
    m_aheadWaiting.insert(key);
}

void WebService::deliver(QNetworkReply *reply, const std::shared_ptr<Exchange> &exchange,
                         QObject *context, bool decode, std::function<void(const WebReply &)> done)
{
    // With `context` as receiver the handler is disconnected when it dies,
    // and only that caller's.
    connect(reply, &QNetworkReply::finished, context, [reply, exchange, decode, done = std::move(done)] {
        if (done)
            done(exchange->result(reply, decode));
    });
}

WebService &webService()
{
    static QPointer<WebService> instance;
    if (!instance) {
        instance = new WebService(QCoreApplication::instance());
        endWithApplication(instance);
    }
    return *instance;
}
