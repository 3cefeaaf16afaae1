#include "net/webservice.h"

#include "net/replytext.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

namespace {
// Forgets every cookie: each request stands alone.
class NoCookieJar : public QNetworkCookieJar
{
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    bool setCookiesFromUrl(const QList<QNetworkCookie> &, const QUrl &) override { return false; }
    QList<QNetworkCookie> cookiesForUrl(const QUrl &) const override { return {}; }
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
        result.error = reply->errorString();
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
    QNetworkReply *reply = m_network->post(request, encodeForm(fields));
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
