#pragma once

#include "net/formencoding.h"
#include "net/webreply.h"

#include <QObject>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;

// The client of the salon's web service. Every request is an asynchronous
// form POST to base + "webService/brindelApp/" + endpoint name; the reply
// comes back on the UI thread as a WebReply. No header of our own beyond the
// form's content type, no retry, no cookies kept between requests, and
// certificate errors are never ignored. A reply that stalls, never ends,
// grows past the size cap or ends short of its length frees its connection
// and comes back as "no reply": a failing service never holds the window or
// the connections.
class WebService : public QObject
{
    Q_OBJECT

public:
    explicit WebService(QObject *parent = nullptr);
    ~WebService() override;

    // The service's base address, e.g. "https://service.example.com/".
    void setBaseUrl(const QUrl &baseUrl);
    QUrl baseUrl() const;

    // Full address of an endpoint such as "getStatut.php".
    QUrl endpointUrl(const QString &endpoint) const;

    // A request ends as "no reply" when nothing moves for this long once it
    // has left, or when the whole exchange, queue included, takes ten times
    // as long (a reply that trickles).
    static constexpr int kDefaultTimeoutMs = 30'000;
    void setTimeout(int milliseconds);
    int timeout() const { return m_timeoutMs; }

    // A reply body past this many bytes ends the request as a failure.
    static constexpr qint64 kDefaultMaxReplyBytes = 64LL * 1024 * 1024;
    void setMaxReplySize(qint64 bytes);
    qint64 maxReplySize() const { return m_maxReplyBytes; }

    // Posts the fields, in order. `done` runs once with the reply, or with a
    // reply whose `received` is false when none came; it is dropped when
    // `context` is destroyed first (a closed page). A null context means the
    // service itself.
    void post(const QString &endpoint, const FormFields &fields, QObject *context,
              std::function<void(const WebReply &)> done);
    // The same, but the reply's text is not decoded: it comes as `body`, for
    // a large reply decoded off the UI thread (WebReply::decodeText).
    void postUndecoded(const QString &endpoint, const FormFields &fields, QObject *context,
                       std::function<void(const WebReply &)> done);

    QNetworkAccessManager *network() const { return m_network; }

signals:
    // As each request leaves, in the order they were posted (tests read the
    // order here; the server may see parallel requests in another order).
    void requestPosted(const QString &endpoint, const FormFields &fields);

private:
    void post(const QString &endpoint, const FormFields &fields, QObject *context, bool decode,
              std::function<void(const WebReply &)> done);

    QNetworkAccessManager *m_network;
    QUrl m_baseUrl;
    int m_timeoutMs = kDefaultTimeoutMs;
    qint64 m_maxReplyBytes = kDefaultMaxReplyBytes;
};

// The one service the application talks to; main points it at the
// installation's base address, tests at the fake.
WebService &webService();
