#pragma once

#include "net/formencoding.h"
#include "net/webreply.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QUrl>

#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

// The client of the salon's web service. Every request is an asynchronous
// form POST to base + "webService/brindelApp/" + endpoint name; the reply
// comes back on the UI thread as a WebReply. No header of our own beyond the
// form's content type, no retry, no cookies kept between requests, and
// certificate errors are never ignored. A reply that stalls, never ends,
// grows past the size cap or ends short of its length frees its connection
// and comes back as "no reply": a failing service never holds the window or
// the connections.
//
// A read posted while the same read (same address, same form body) waits for
// its reply joins it instead of leaving again: each caller's `done` runs with
// the same reply, in the order they posted, each dropped only with its own
// context. Nothing is kept once the reply is in: the next identical read goes
// out. Saves are never joined (isJoinableRead). The one exception is a read
// sent ahead of its caller (postAhead).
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

    // Sends a read before the code that needs it exists (the start's
    // account check, sent while the first window is laid out): the first
    // identical read posted afterwards takes its reply, joining it in flight
    // or, once it is in, receiving it from the next turn of the event loop;
    // the reply is then forgotten. One nobody took is dropped after the
    // timeout. Anything but a read is ignored.
    void postAhead(const QString &endpoint, const FormFields &fields);

    QNetworkAccessManager *network() const { return m_network; }

    // `text` with every account key and password posted so far written
    // "***", as they are and percent-encoded: for a reply that goes to the
    // log, which may quote the request.
    QString withoutSecrets(QString text) const;

    // Whether an endpoint only reads, so that identical requests in flight
    // may share one reply: names starting with "get", "search" or
    // "validate", and the few reads named otherwise.
    static bool isJoinableRead(const QString &endpoint);

signals:
    // As each request leaves, in the order they were posted (tests read the
    // order here; the server may see parallel requests in another order).
    // Only what goes on the wire: a read that joins one in flight is
    // reported by requestJoined instead.
    void requestPosted(const QString &endpoint, const FormFields &fields);
    void requestJoined(const QString &endpoint, const FormFields &fields);

private:
    struct Exchange;

    void post(const QString &endpoint, const FormFields &fields, QObject *context, bool decode,
              std::function<void(const WebReply &)> done);
    static void deliver(QNetworkReply *reply, const std::shared_ptr<Exchange> &exchange,
                        QObject *context, bool decode, std::function<void(const WebReply &)> done);

    struct InFlight
    {
        QPointer<QNetworkReply> reply;
        std::shared_ptr<Exchange> exchange;
    };

    QNetworkAccessManager *m_network;
    QUrl m_baseUrl;
    int m_timeoutMs = kDefaultTimeoutMs;
    qint64 m_maxReplyBytes = kDefaultMaxReplyBytes;
    // Reads waiting for their reply, by address and form body.
    QHash<QByteArray, InFlight> m_inFlight;
    // Reads sent ahead that no caller took yet, and the replies of those
    // already in (undecoded).
    QSet<QByteArray> m_aheadWaiting;
    QHash<QByteArray, WebReply> m_aheadIn;
    // The values posted as "license" or "password".
    QSet<QString> m_secrets;
};

// The one service the application talks to; main points it at the
// installation's base address, tests at the fake.
WebService &webService();
