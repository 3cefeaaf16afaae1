/*
 * Runs a local HTTP server whose handler, answer(), turns each incoming request into a
 * FakeRequest, records it, and then picks a canned reply for its endpoint. A reply comes first
 * from the endpoint's queue of one-shot answers, then from its standing handler, then from the
 * catch-all handler, and otherwise is a 404 with a warning. A hold registered for an endpoint is
 * attached to the reply until release(). The first change to webService()'s time-out or size cap
 * saves the old value, and the destructor puts it back. postAndWait() spins the event loop until
 * one post's callback has run.
 */
#include "support/fakewebservice.h"

#include "net/webservice.h"
#include "platform/installsettings.h"

#include <QDebug>
#include <QTest>

namespace {
// Stripped from a path to give the endpoint name; a path without it keeps the whole path as its
// endpoint.
const QString servicePrefix = QStringLiteral("/webService/brindelApp/");
} // namespace

// Linear scan where the first match wins, so a repeated field name yields its first value; an
// empty QString when absent.
QString FakeRequest::field(const QString &name) const
{
    for (const auto &[key, value] : fields) {
        if (key == name)
            return value;
    }
    return {};
}

QByteArray FakeRequest::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

bool FakeRequest::hasField(const QString &name) const
{
    for (const auto &[key, value] : fields) {
        if (key == name)
            return true;
    }
    return false;
}

// Reads the raw target, not the body: it splits after the first '?' on '&' and decodes both key
// and value, with '+' as a blank, before comparing. For example, target "/x?a=1&b=c+d" with name
// "b" gives "c d". An item with no '=' matches by its whole text and yields an empty value.
QString FakeRequest::queryItem(const QString &name) const
{
    const qsizetype mark = target.indexOf('?');
    if (mark < 0)
        return {};
    for (const QByteArray &item : target.mid(mark + 1).split('&')) {
        const qsizetype equals = item.indexOf('=');
        const QByteArray key = item.left(equals);
        if (QString::fromUtf8(QByteArray::fromPercentEncoding(QByteArray(key).replace('+', ' '))) == name) {
            const QByteArray value = equals < 0 ? QByteArray() : item.mid(equals + 1);
            return QString::fromUtf8(QByteArray::fromPercentEncoding(QByteArray(value).replace('+', ' ')));
        }
    }
    return {};
}

QStringList FakeRequest::fieldNames() const
{
    QStringList names;
    for (const auto &[key, value] : fields)
        names.append(key);
    return names;
}

// A failed listen() only warns, so a test can check isListening(). The handler captures this,
// which holds because m_server is a member and goes away with the fake.
FakeWebService::FakeWebService(Use use, QObject *parent)
    : QObject(parent)
{
    m_listening = m_server.listen();
    if (!m_listening)
        qWarning("FakeWebService: cannot listen on 127.0.0.1");
    m_server.setHandler([this](const HttpRequest &request) { return answer(request); });
    if (use == Use::AsAppService)
        useAsAppService();
}

// Restores only what the setters below changed; the base URL and install settings set by
// useAsAppService() are left as they are.
FakeWebService::~FakeWebService()
{
    if (m_savedTimeout)
        webService().setTimeout(*m_savedTimeout);
    if (m_savedMaxReplySize)
        webService().setMaxReplySize(*m_savedMaxReplySize);
}

// The original is saved on the first call only, so repeated calls in one test still restore the
// value from before the fake touched it.
void FakeWebService::setServiceTimeout(int milliseconds)
{
    if (!m_savedTimeout)
        m_savedTimeout = webService().timeout();
    webService().setTimeout(milliseconds);
}

void FakeWebService::setServiceMaxReplySize(qint64 bytes)
{
    if (!m_savedMaxReplySize)
        m_savedMaxReplySize = webService().maxReplySize();
    webService().setMaxReplySize(bytes);
}

QUrl FakeWebService::baseUrl() const
{
    return m_server.baseUrl();
}

// Points both the live webService() base URL and the stored install settings at this server.
void FakeWebService::useAsAppService()
{
    webService().setBaseUrl(baseUrl());
    InstallSettings settings = installSettings();
    settings.serviceBaseUrl = baseUrl();
    setInstallSettings(settings);
}

FakeWebService &FakeWebService::reply(const QString &endpoint, const QString &text)
{
    return reply(endpoint, FakeAnswer::text(text));
}

FakeWebService &FakeWebService::reply(const QString &endpoint, int status, const QString &text)
{
    return reply(endpoint, FakeAnswer::text(text, status));
}

FakeWebService &FakeWebService::reply(const QString &endpoint, const FakeAnswer &answer)
{
    // The answer is copied into the handler; a second reply() for the same endpoint replaces the
    // first in the hash.
    m_standing.insert(endpoint, [answer](const FakeRequest &) { return answer; });
    return *this;
}

FakeWebService &FakeWebService::replyWith(const QString &endpoint,
                                          std::function<FakeAnswer(const FakeRequest &)> handler)
{
    m_standing.insert(endpoint, std::move(handler));
    return *this;
}

FakeWebService &FakeWebService::replyOnce(const QString &endpoint, const FakeAnswer &answer)
{
    // Answers queue per endpoint and are used first in, first out, one per request, before the
    // standing answer applies.
    m_once[endpoint].enqueue(answer);
    return *this;
}

FakeWebService &FakeWebService::replyLate(const QString &endpoint, int delayMs, const QString &text)
{
    return reply(endpoint, FakeAnswer::text(text).late(delayMs));
}

FakeWebService &FakeWebService::dropConnection(const QString &endpoint)
{
    return reply(endpoint, FakeAnswer::dropped());
}

FakeWebService &FakeWebService::silence(const QString &endpoint)
{
    return reply(endpoint, FakeAnswer::silence());
}

// Recorded requests and holds stay as they are.
void FakeWebService::clearReplies()
{
    m_standing.clear();
    m_once.clear();
}

// Matches on the endpoint name, meaning the path after the service prefix, and keeps arrival
// order.
QList<FakeRequest> FakeWebService::requests(const QString &endpoint) const
{
    QList<FakeRequest> matching;
    for (const FakeRequest &r : m_requests) {
        if (r.endpoint == endpoint)
            matching.append(r);
    }
    return matching;
}

int FakeWebService::count(const QString &endpoint) const
{
    return int(requests(endpoint).size());
}

// A default FakeRequest when nothing was recorded, so its fields read as empty.
FakeRequest FakeWebService::last() const
{
    return m_requests.isEmpty() ? FakeRequest() : m_requests.last();
}

FakeRequest FakeWebService::last(const QString &endpoint) const
{
    const QList<FakeRequest> matching = requests(endpoint);
    return matching.isEmpty() ? FakeRequest() : matching.last();
}

QStringList FakeWebService::endpointsCalled() const
{
    QStringList names;
    for (const FakeRequest &r : m_requests)
        names.append(r.endpoint);
    return names;
}

QList<FakeRequest> FakeWebService::requestsOfMethod(const QByteArray &method) const
{
    QList<FakeRequest> found;
    for (const FakeRequest &r : m_requests) {
        if (r.method == method)
            found.append(r);
    }
    return found;
}

FakeWebService &FakeWebService::replyToOthers(std::function<FakeAnswer(const FakeRequest &)> handler)
{
    m_others = std::move(handler);
    return *this;
}

// Each request is recorded and signalled before a reply is chosen, so requests answered with 404,
// a dropped connection or silence still show in requests().
HttpAnswer FakeWebService::answer(const HttpRequest &http)
{
    FakeRequest request;
    request.path = http.path();
    request.target = http.target;
    request.endpoint = request.path.startsWith(servicePrefix) ? request.path.mid(servicePrefix.size()) : request.path;
    request.method = http.method;
    request.body = http.body;
    request.contentType = http.header("Content-Type");
    request.headers = http.headers;
    // Fields are decoded only for url-encoded bodies; for any other content type, fields stays
    // empty and only body holds the data.
    if (request.contentType.startsWith("application/x-www-form-urlencoded"))
        request.fields = http.formFields();
    m_requests.append(request);
    emit requestReceived(request);

    HttpAnswer canned;
    // Precedence goes once-queue, standing, catch-all, then 404. For example, after replyOnce("a",
    // X) and reply("a", "Y"), the first request to "a" gets X and later ones get Y.
    auto once = m_once.find(request.endpoint);
    if (once != m_once.end() && !once->isEmpty()) {
        canned = once->dequeue();
    } else if (const auto it = m_standing.constFind(request.endpoint); it != m_standing.constEnd()) {
        canned = (*it)(request);
    } else if (m_others) {
        canned = m_others(request);
    } else {
        qWarning().noquote() << "FakeWebService: no answer set for" << request.endpoint;
        canned = FakeAnswer::text(QString(), 404);
    }
    // A hold is attached only while it is unreleased, so requests arriving after release() are
    // answered at once. All requests held on one endpoint share the same HttpHold.
    if (HttpHold *held = m_holds.value(request.endpoint); held && !held->isReleased())
        canned.hold = held;
    return canned;
}

// A live hold is kept, so calling this again does not reset it; a released or missing one is
// replaced by a new HttpHold parented to the fake. The released one goes by deleteLater().
FakeWebService &FakeWebService::hold(const QString &endpoint)
{
    if (HttpHold *held = m_holds.value(endpoint); !held || held->isReleased()) {
        if (held)
            held->deleteLater();
        m_holds.insert(endpoint, new HttpHold);
        m_holds.value(endpoint)->setParent(this);
    }
    return *this;
}

// Does nothing for an endpoint that was never held.
void FakeWebService::release(const QString &endpoint)
{
    if (HttpHold *held = m_holds.value(endpoint))
        held->release();
}

// Uses webService() when no service is given. It waits through QTest::qWaitFor for up to 60 s; on
// timeout it warns and returns a default-constructed WebReply.
WebReply postAndWait(const QString &endpoint, const FormFields &fields, WebService *service)
{
    if (!service)
        service = &webService();
    WebReply result;
    bool done = false;
    QObject context;
    service->post(endpoint, fields, &context, [&](const WebReply &reply) {
        result = reply;
        done = true;
    });
    // Past the request layer's own time-out: a test stuck here found a fault.
    if (!QTest::qWaitFor([&] { return done; }, 60000))
        qWarning("postAndWait: no callback for %s", qPrintable(endpoint));
    return result;
}
