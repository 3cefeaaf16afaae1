/*
 * A minimal HTTP/1.1 server bound to the loopback address, serving one request per connection.
 * Each socket gathers its bytes in a property until the headers and a body of Content-Length bytes
 * are in. That request goes to the handler, and the answer is written with "Connection: close".
 * HttpAnswer's builders also ask for special outcomes: abort the connection, never answer, answer
 * after a delay, or wait for an HttpHold to be released. Bodies over one piece are streamed as the
 * socket drains instead of written at once.
 */
#include "localhttp/localhttpserver.h"

#include <QHostAddress>
#include <QPointer>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {
// Any status not listed gets the word "Status" as its reason phrase.
const char *reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// Bytes read so far on one connection.
const char *bufferProperty = "brindelHttpBuffer";
// The largest body written to the socket in one go.
constexpr qsizetype kPiece = 1 << 20;
} // namespace

HttpAnswer HttpAnswer::text(const QString &text, int status)
{
    HttpAnswer a;
    a.status = status;
    a.body = text.toUtf8();
    return a;
}

HttpAnswer HttpAnswer::bytes(const QByteArray &body, const QByteArray &contentType, int status)
{
    HttpAnswer a;
    a.status = status;
    a.contentType = contentType;
    a.body = body;
    return a;
}

HttpAnswer HttpAnswer::dropped()
{
    HttpAnswer a;
    a.dropConnection = true;
    return a;
}

HttpAnswer HttpAnswer::silence()
{
    HttpAnswer a;
    a.silent = true;
    return a;
}

// Returns a copy with the delay set, leaving this answer unchanged.
HttpAnswer HttpAnswer::late(int ms) const
{
    HttpAnswer a = *this;
    a.delayMs = ms;
    return a;
}

// Names compare without case, and the first match wins; an absent header gives an empty array.
QByteArray HttpRequest::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

// The query is cut before decoding, so "/a%20b?x=1" gives "/a b".
QString HttpRequest::path() const
{
    QByteArray p = target;
    const qsizetype q = p.indexOf('?');
    if (q >= 0)
        p.truncate(q);
    return QString::fromUtf8(QByteArray::fromPercentEncoding(p));
}

// '+' becomes a space before percent decoding, so "a=b+c%2Bd" gives ("a", "b c+d"). A part without
// '=' gets an empty value, and "a=1&&b=2" also yields an ("", "") pair.
QList<QPair<QString, QString>> HttpRequest::formFields() const
{
    const auto decode = [](QByteArray part) {
        part.replace('+', ' ');
        return QString::fromUtf8(QByteArray::fromPercentEncoding(part));
    };
    QList<QPair<QString, QString>> fields;
    if (body.isEmpty())
        return fields;
    for (const QByteArray &pair : body.split('&')) {
        const qsizetype eq = pair.indexOf('=');
        if (eq < 0)
            fields.append({decode(pair), QString()});
        else
            fields.append({decode(pair.left(eq)), decode(pair.mid(eq + 1))});
    }
    return fields;
}

LocalHttpServer::LocalHttpServer(QObject *parent)
    : QObject(parent)
{
}

LocalHttpServer::~LocalHttpServer() = default;

// A previous server is deleted first, and only the loopback address is bound.
bool LocalHttpServer::listen(quint16 port)
{
    delete m_server;
    m_server = new QTcpServer(this);
    connect(m_server, &QTcpServer::pendingConnectionAvailable, this, &LocalHttpServer::onNewConnection);
    return m_server->listen(QHostAddress::LocalHost, port);
}

bool LocalHttpServer::listenTls(const QSslConfiguration &tls, quint16 port)
{
    delete m_server;
    auto *server = new QSslServer(this);
    server->setSslConfiguration(tls);
    m_server = server;
    // Only connections whose handshake succeeded come out as pending.
    connect(m_server, &QTcpServer::pendingConnectionAvailable, this, &LocalHttpServer::onNewConnection);
    return m_server->listen(QHostAddress::LocalHost, port);
}

quint16 LocalHttpServer::port() const
{
    // Before listen this gives 0; after listen(0) it gives the port the system chose.
    return m_server ? m_server->serverPort() : 0;
}

QUrl LocalHttpServer::baseUrl() const
{
    // The scheme follows the kind of server listen or listenTls created.
    const bool tls = qobject_cast<QSslServer *>(m_server) != nullptr;
    return QUrl(QStringLiteral("%1://127.0.0.1:%2/").arg(tls ? "https" : "http").arg(port()));
}

void LocalHttpServer::setHandler(Handler handler)
{
    m_handler = std::move(handler);
}

void LocalHttpServer::onNewConnection()
{
    // Takes every pending connection, not just one per signal.
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        // The socket is freed once the peer disconnects, which also drops its buffered property.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void LocalHttpServer::onReadyRead(QTcpSocket *socket)
{
    // Bytes accumulate across readyRead calls, since a request can arrive in several reads.
    QByteArray buffer = socket->property(bufferProperty).toByteArray() + socket->readAll();
    socket->setProperty(bufferProperty, buffer);
    // Once a request on this socket has been answered, later bytes are stored but never parsed, so
    // each connection serves one request.
    if (socket->property("brindelHttpAnswered").toBool())
        return;

    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    // Waits for the blank line ending the headers.
    if (headerEnd < 0)
        return;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    // A request line with fewer than two words cannot give a method and a target, so the
    // connection is aborted.
    if (requestLine.size() < 2) {
        socket->abort();
        return;
    }
    HttpRequest request;
    request.method = requestLine.at(0);
    request.target = requestLine.at(1);
    // Lines were split on '\n' and trimmed, which removes the '\r'; a line with no colon, or
    // starting with one, is skipped.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    // A missing or non-numeric Content-Length reads as 0. With headerEnd 100 and a length of 20,
    // the request waits until 124 bytes are in.
    const qsizetype length = request.header("Content-Length").toLongLong();
    if (buffer.size() < headerEnd + 4 + length)
        return;
    request.body = buffer.mid(headerEnd + 4, length);
    // Marked before responding, so bytes read while the answer is pending are not parsed as a
    // second request.
    socket->setProperty("brindelHttpAnswered", true);
    respond(socket, request);
}

void LocalHttpServer::respond(QTcpSocket *socket, const HttpRequest &request)
{
    // Without a handler every request gets an empty 404.
    HttpAnswer answer;
    if (m_handler)
        answer = m_handler(request);
    else
        answer.status = 404;

    // The answer may be sent later, after a delay or a hold, when the socket can be gone; the
    // guard turns that into a no-op.
    QPointer<QTcpSocket> guard(socket);
    auto send = [guard, answer] {
        if (!guard)
            return;
        if (answer.dropConnection) {
            guard->abort();
            return;
        }
        if (answer.silent)
            return;
        QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reasonPhrase(answer.status) + "\r\n";
        if (!answer.contentType.isEmpty())
            head += "Content-Type: " + answer.contentType + "\r\n";
        for (const auto &[name, value] : answer.headers)
            head += name + ": " + value + "\r\n";
        // A contentLength of -2 leaves the header out. Any other negative value sends the body's
        // size, and a non-negative value is sent as given.
        if (answer.contentLength != -2) {
            const qint64 length = answer.contentLength >= 0 ? answer.contentLength : answer.body.size();
            head += "Content-Length: " + QByteArray::number(length) + "\r\n";
        }
        head += "Connection: close\r\n\r\n";
        // A body of up to kPiece bytes, 1 MiB, is written together with the head in one call.
        if (answer.body.size() <= kPiece) {
            guard->write(head + answer.body);
            guard->disconnectFromHost();
            return;
        }
        // A large body goes out a piece at a time as the socket drains:
        // copying tens of megabytes into its buffer at once would hold the
        // event loop of the process the service runs in for as long.
        guard->write(head);
        // Shared, so every call of the copied lambda advances the same count.
        auto sent = std::make_shared<qsizetype>(0);
        QTcpSocket *socket = guard.data();
        const auto more = [socket, body = answer.body, sent] {
            if (*sent >= body.size())
                return;
            // Tops up while less than one piece is queued. A body of 3.5 MiB goes out as three 1
            // MiB pieces and a last 0.5 MiB piece, as bytesWritten reports progress.
            while (*sent < body.size() && socket->bytesToWrite() < kPiece) {
                const qsizetype n = std::min(kPiece, body.size() - *sent);
                socket->write(body.constData() + *sent, n);
                *sent += n;
            }
            if (*sent >= body.size())
                socket->disconnectFromHost();
        };
        // The socket is the connection's context, so the streaming stops with it.
        connect(socket, &QTcpSocket::bytesWritten, socket, more);
        more();
    };
    // The timer uses the socket as context, so a socket destroyed during the delay cancels the
    // send.
    auto sendInTime = [socket, send, delayMs = answer.delayMs] {
        if (delayMs > 0)
            QTimer::singleShot(delayMs, socket, send);
        else
            send();
    };
    // An unreleased hold defers the answer to its released signal, connected once. A hold already
    // released, or none at all, sends now, subject to the delay.
    if (answer.hold && !answer.hold->isReleased())
        connect(answer.hold, &HttpHold::released, socket, sendInTime, Qt::SingleShotConnection);
    else
        sendInTime();
}
