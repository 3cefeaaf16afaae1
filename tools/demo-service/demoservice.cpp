#include "demoservice.h"

#include <QTextStream>

namespace {
const QString servicePrefix = QStringLiteral("/webService/brindelApp/");

// Saves, deletions and merges succeed: the demo keeps nothing.
bool isWrite(const QString &endpoint)
{
    static const QStringList verbs{"update", "insert", "add", "save", "delete", "merge", "set"};
    for (const QString &verb : verbs) {
        if (endpoint.startsWith(verb))
            return true;
    }
    return false;
}
} // namespace

DemoService::DemoService(DemoSalon salon, QObject *parent)
    : QObject(parent)
    , m_salon(std::move(salon))
{
    add(QStringLiteral("validateLicenseKeyAndOptions.php"),
        [this](const Fields &f) { return validateLicenseKeyAndOptions(f); });

    m_server.setHandler([this](const HttpRequest &request) { return route(request); });
}

void DemoService::add(const QString &endpoint, Handler handler)
{
    m_endpoints.insert(endpoint, std::move(handler));
}

bool DemoService::listen(quint16 port)
{
    return m_server.listen(port);
}

HttpAnswer DemoService::route(const HttpRequest &request) const
{
    const QString path = request.path();
    const QString endpoint = path.startsWith(servicePrefix) ? path.mid(servicePrefix.size()) : path;
    const HttpAnswer reply = request.method == "POST" ? answer(endpoint, request.formFields())
                                                      : HttpAnswer::text(QString(), 405);
    if (m_verbose)
        QTextStream(stderr) << request.method << ' ' << endpoint << " -> " << reply.status << Qt::endl;
    return reply;
}

HttpAnswer DemoService::answer(const QString &endpoint, const Fields &fields) const
{
    if (const auto it = m_endpoints.constFind(endpoint); it != m_endpoints.constEnd())
        return (*it)(fields);
    if (isWrite(endpoint))
        return HttpAnswer::text(QStringLiteral("succes"));
    return HttpAnswer::text(QStringLiteral("error: service de démonstration, %1 n'existe pas encore").arg(endpoint),
                            404);
}

// Any e-mail and password sign in. Items 3, 4 and 5: own groomer id,
// account type, account key; 0 to 2 are not read by the application.
HttpAnswer DemoService::validateLicenseKeyAndOptions(const Fields &) const
{
    const QStringList items{
        QStringLiteral("ok"),
        m_salon.salonName,
        m_salon.today.addYears(1).toString(Qt::ISODate),
        m_salon.ownGroomerId,
        m_salon.accountType,
        m_salon.licenseKey,
    };
    return HttpAnswer::text(items.join(QLatin1Char('~')));
}
