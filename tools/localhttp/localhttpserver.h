#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

class QSslConfiguration;
class QTcpServer;
class QTcpSocket;

// One HTTP request as it reached the server.
struct HttpRequest
{
    QByteArray method;
    QByteArray target; // path and query as sent
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    QByteArray header(const QByteArray &name) const;
    QString path() const; // target without the query, percent-decoded
    // The body read as a form, the way PHP reads it ("+" is a space), in order.
    QList<QPair<QString, QString>> formFields() const;
};

// Holds answers back until released: a test acts while a request is on its
// way, for as long as it needs, without guessing a delay.
class HttpHold : public QObject
{
    Q_OBJECT
public:
    bool isReleased() const { return m_released; }
    void release()
    {
        if (m_released)
            return;
        m_released = true;
        emit released();
    }

signals:
    void released();

private:
    bool m_released = false;
};

// What the server answers, possibly late, or nothing at all (connection
// dropped, or left open without a word).
struct HttpAnswer
{
    int status = 200;
    QByteArray contentType = QByteArrayLiteral("text/html; charset=UTF-8");
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers; // extra ones, e.g. Set-Cookie
    int delayMs = 0;
    bool dropConnection = false;
    bool silent = false;
    // The Content-Length sent: -1 the body's own, -2 none (the body ends
    // when the connection closes); a larger one makes a body cut short.
    qint64 contentLength = -1;
    // Sent only once this hold is released (then after delayMs).
    QPointer<HttpHold> hold;

    // `text` sent as UTF-8 and said so.
    static HttpAnswer text(const QString &text, int status = 200);
    // Raw bytes with the given Content-Type (empty: no such header).
    static HttpAnswer bytes(const QByteArray &body, const QByteArray &contentType, int status = 200);
    // No answer: the connection is closed once the request is in.
    static HttpAnswer dropped();
    // No answer ever: the connection stays open until the client leaves.
    static HttpAnswer silence();
    // The same answer after `ms` milliseconds.
    HttpAnswer late(int ms) const;
};

// A small HTTP/1.1 server on 127.0.0.1 for the fake web service and the demo
// service: one request per connection, answered by a handler.
class LocalHttpServer : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<HttpAnswer(const HttpRequest &)>;

    explicit LocalHttpServer(QObject *parent = nullptr);
    ~LocalHttpServer() override;

    // Port 0 picks a free one.
    bool listen(quint16 port = 0);
    // The same over TLS with the given certificate and key.
    bool listenTls(const QSslConfiguration &tls, quint16 port = 0);
    quint16 port() const;
    QUrl baseUrl() const; // "http://127.0.0.1:<port>/", "https://..." over TLS

    void setHandler(Handler handler);

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void respond(QTcpSocket *socket, const HttpRequest &request);

    QTcpServer *m_server = nullptr;
    Handler m_handler;
};
