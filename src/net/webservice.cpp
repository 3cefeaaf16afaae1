#include "net/webservice.h"

#include "net/replytext.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <cstring>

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

WebReply readReply(QNetworkReply *reply)
{
    WebReply result;
    if (!replyArrived(reply)) {
        // Qt has no words of its own for a body it could not send twice.
        result.error = reply->error() == QNetworkReply::ContentReSendError
                           ? QStringLiteral("Connection closed before the reply; not sent again")
                           : reply->errorString();
        return result;
    }
    result.received = true;
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.text = decodeReplyText(reply->readAll(), reply->rawHeader("Content-Type"));
    return result;
}
} // namespace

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
    if (!context)
        context = this;
    QNetworkRequest request(endpointUrl(endpoint));
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded; charset=utf-8"));
    const QByteArray form = encodeForm(fields);
    // Unbuffered, the body's own refusal to rewind reaches the HTTP layer.
    request.setHeader(QNetworkRequest::ContentLengthHeader, form.size());
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    auto *body = new OneShotBody(form, nullptr);
    QNetworkReply *reply = m_network->post(request, body);
    body->setParent(reply);
    emit requestPosted(endpoint, fields);
    // Freed whatever became of the caller.
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    // With `context` as receiver the handler is disconnected when it dies.
    connect(reply, &QNetworkReply::finished, context,
            [reply, done = std::move(done)] {
                if (done)
                    done(readReply(reply));
            });
}

WebService &webService()
{
    static QPointer<WebService> instance;
    if (!instance)
        instance = new WebService(QCoreApplication::instance());
    return *instance;
}
