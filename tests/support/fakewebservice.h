#pragma once

#include "net/formencoding.h"
#include "net/webreply.h"
#include "localhttp/localhttpserver.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

// One request the application made, as the service saw it.
struct FakeRequest
{
    QString endpoint;   // "getStatut.php", or the whole path for other addresses
    QString path;       // "/webService/brindelApp/getStatut.php"
    QByteArray target;  // path and query as sent
    QByteArray method;  // "POST"
    FormFields fields;  // decoded, in the order sent
    QByteArray body;    // as sent
    QByteArray contentType;
    QList<QPair<QByteArray, QByteArray>> headers;

    // Value of a request header, name in any case ("" when absent).
    QByteArray header(const QByteArray &name) const;
    // Value of the first field of that name ("" when absent).
    QString field(const QString &name) const;
    bool hasField(const QString &name) const;
    // Value of the first query item of that name, decoded ("+" is a blank).
    QString queryItem(const QString &name) const;
    QStringList fieldNames() const;
};

// A canned answer: FakeAnswer::text("succes"), FakeAnswer::bytes(latin1, "text/plain"),
// FakeAnswer::dropped(), FakeAnswer::silence(), any of them .late(ms).
using FakeAnswer = HttpAnswer;

// In-process stand-in for the salon's web service, on 127.0.0.1 and a free
// port. Set answers per endpoint, let the code under test post, then look at
// what it sent:
//
//     FakeWebService fake;                  // listening, and webService() points at it
//     fake.reply("getStatut.php", "[]");
//     ... code posts ...
//     QTRY_COMPARE(fake.count("getStatut.php"), 1);
//     QCOMPARE(fake.last().field("license"), "abc");
//
// An endpoint without an answer gets 404 with an empty body, and a warning.
class WebService;

class FakeWebService : public QObject
{
    Q_OBJECT

public:
    // Points the application's webService() and installSettings() at this
    // fake unless told not to.
    enum class Use { AsAppService, Standalone };
    explicit FakeWebService(Use use = Use::AsAppService, QObject *parent = nullptr);
    ~FakeWebService() override;

    bool isListening() const { return m_listening; }
    QUrl baseUrl() const;

    // Makes this fake the service of webService() and installSettings().
    void useAsAppService();

    // Same answer to every request of the endpoint from now on.
    FakeWebService &reply(const QString &endpoint, const QString &text);
    FakeWebService &reply(const QString &endpoint, int status, const QString &text);
    FakeWebService &reply(const QString &endpoint, const FakeAnswer &answer);
    // The answer computed from the request.
    FakeWebService &replyWith(const QString &endpoint, std::function<FakeAnswer(const FakeRequest &)> handler);
    // The answer to every request whose endpoint has none of its own (the
    // picture storage's objects, named afresh by each run).
    FakeWebService &replyToOthers(std::function<FakeAnswer(const FakeRequest &)> handler);
    // Answers used once each, in turn, before the standing answer.
    FakeWebService &replyOnce(const QString &endpoint, const FakeAnswer &answer);
    FakeWebService &replyLate(const QString &endpoint, int delayMs, const QString &text);
    // Closes the connection without a word, once the request is read. The
    // request is seen once: webService() does not let Qt's HTTP layer send it
    // again, and the reply is "no reply".
    FakeWebService &dropConnection(const QString &endpoint);
    // Never answers: the request ends on the request layer's time-out.
    FakeWebService &silence(const QString &endpoint);
    // Holds the answers of the endpoint's requests, from now on, until
    // release(): a test acts while they are on their way.
    FakeWebService &hold(const QString &endpoint);
    void release(const QString &endpoint);
    // webService()'s time-out and size cap for this test, as they were
    // again once this fake is gone.
    void setServiceTimeout(int milliseconds);
    void setServiceMaxReplySize(qint64 bytes);
    void clearReplies();

    QList<FakeRequest> requests() const { return m_requests; }
    QList<FakeRequest> requests(const QString &endpoint) const;
    // The requests of one method ("PUT", "DELETE"), in order.
    QList<FakeRequest> requestsOfMethod(const QByteArray &method) const;
    int count() const { return int(m_requests.size()); }
    int count(const QString &endpoint) const;
    // The latest request (of that endpoint); empty when none.
    FakeRequest last() const;
    FakeRequest last(const QString &endpoint) const;
    QStringList endpointsCalled() const;
    void clearRequests() { m_requests.clear(); }

signals:
    void requestReceived(const FakeRequest &request);

private:
    HttpAnswer answer(const HttpRequest &request);

    LocalHttpServer m_server;
    bool m_listening = false;
    QList<FakeRequest> m_requests;
    QHash<QString, std::function<FakeAnswer(const FakeRequest &)>> m_standing;
    QHash<QString, QQueue<FakeAnswer>> m_once;
    std::function<FakeAnswer(const FakeRequest &)> m_others;
    QHash<QString, HttpHold *> m_holds;
    std::optional<int> m_savedTimeout;
    std::optional<qint64> m_savedMaxReplySize;
};

// Posts through `service` (webService() by default) and waits for the reply,
// up to a minute: for tests of the request layer itself.
WebReply postAndWait(const QString &endpoint, const FormFields &fields, WebService *service = nullptr);
