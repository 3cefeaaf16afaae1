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
// form's content type, no time-out, no retry, no cookies kept between
// requests, and certificate errors are never ignored.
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

    // Posts the fields, in order. `done` runs once with the reply, or with a
    // reply whose `received` is false when none came; it is dropped when
    // `context` is destroyed first (a closed page). A null context means the
    // service itself.
    void post(const QString &endpoint, const FormFields &fields, QObject *context,
              std::function<void(const WebReply &)> done);

    QNetworkAccessManager *network() const { return m_network; }

signals:
    // As each request leaves, in the order they were posted (tests read the
    // order here; the server may see parallel requests in another order).
    void requestPosted(const QString &endpoint, const FormFields &fields);

private:
    QNetworkAccessManager *m_network;
    QUrl m_baseUrl;
};

// The one service the application talks to; main points it at the
// installation's base address, tests at the fake.
WebService &webService();
