/*
 * Builds the demo web service and routes each request to its answer. The constructor fills a table
 * from endpoint name to handler: its own few handlers, then each family's from the other files,
 * all over the one DemoSalon held in m_salon. `route` receives every request from the local HTTP
 * server. It sends picture, distance and places requests to their own answers, and POSTs go to
 * `answer`, which looks the endpoint up in the table. A write-like endpoint with no handler still
 * answers "succes", and any other unknown one answers 404.
 */
#include "demoservice.h"

#include "demoappointment.h"
#include "demobooking.h"
#include "democalendar.h"
#include "democalendaractions.h"
#include "democlients.h"
#include "demoexpense.h"
#include "demoexport.h"
#include "demolistdialogs.h"
#include "demorecords.h"
#include "demosections.h"
#include "demomessaging.h"
#include "demoreplies.h"
#include "demoschedule.h"
#include "demosettings.h"
#include "demowaitinglist.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTextStream>

namespace {
// A path under this prefix loses it, so prefix + "getStatut.php" is looked up as "getStatut.php";
// a path without the prefix is looked up whole.
const QString servicePrefix = QStringLiteral("/webService/brindelApp/");

// Saves, deletions and merges succeed: the demo keeps nothing.
bool isWrite(const QString &endpoint)
{
    // Matched as a prefix of the endpoint name, so "updateParam_V8.php" and "deleteX.php" count as
    // writes and "getStatut.php" does not; only consulted when no handler is registered.
    static const QStringList verbs{"update", "insert", "add", "save", "delete", "merge", "set"};
    for (const QString &verb : verbs) {
        if (endpoint.startsWith(verb))
            return true;
    }
    return false;
}

} // namespace

// The handlers below capture `this` or point at m_salon, so they all read and change this object's
// own copy of the salon.
DemoService::DemoService(DemoSalon salon, QObject *parent)
    : QObject(parent)
    , m_salon(std::move(salon))
{
    add(QStringLiteral("validateLicenseKeyAndOptions.php"),
        [this](const Fields &f) { return validateLicenseKeyAndOptions(f); });
    add(QStringLiteral("getParam_V10.php"),
        [this](const Fields &) { return jsonList(QList<ParamAppInfo>{m_salon.settings}); });
    add(QStringLiteral("getStatut.php"), [this](const Fields &) { return jsonList(m_salon.statuses); });
    // Every account of the demo sees every groomer, whatever its id and type.
    add(QStringLiteral("getToiletteurBySessionV3.php"),
        [this](const Fields &) { return jsonList(m_salon.groomers); });
    add(QStringLiteral("getToiletteurPension.php"),
        [this](const Fields &) { return jsonList(m_salon.pensionGroomers); });
    add(QStringLiteral("getFactureNonPaye.php"), [this](const Fields &f) { return getFactureNonPaye(f); });
    // Registers four names, such as "getLatestVersionWindows.php", all answering the same text.
    for (const char *system : {"Windows", "Macos", "Android", "Ios"}) {
        add(QStringLiteral("getLatestVersion%1.php").arg(QLatin1String(system)),
            [this](const Fields &) { return HttpAnswer::text(m_salon.latestVersion); });
    }

    // Each family of endpoints, all over the one salon.
    const DemoAdd adder = [this](const QString &endpoint, DemoHandler handler) { add(endpoint, std::move(handler)); };
    // QHash::insert replaces an existing entry, so a family registering a name already added, here
    // or by an earlier family, takes it over; the order of these calls decides which handler wins.
    addCalendarEndpoints(adder, m_salon);
    addRecordEndpoints(adder, m_salon);
    addSectionEndpoints(adder, m_salon);
    addAppointmentEndpoints(adder, m_salon);
    addBookingEndpoints(adder, m_salon);
    addMessagingEndpoints(adder, m_salon);
    addCalendarActionEndpoints(adder, m_salon);
    addListDialogEndpoints(adder, m_salon);
    addSettingsEndpoints(adder, m_salon);
    addExportEndpoints(adder, m_salon);
    addExpenseEndpoints(adder, m_salon);
    addScheduleEndpoints(adder, m_salon);
    addWaitingListEndpoints(adder, m_salon);
    addClientEndpoints(adder, m_salon);

    // Set last, once the table is complete, so no request can reach a half-filled table.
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

HttpAnswer DemoService::route(const HttpRequest &request)
{
    const QString path = request.path();
    const QString endpoint = path.startsWith(servicePrefix) ? path.mid(servicePrefix.size()) : path;
    // The checks run in this order, so the picture store, then distance, then places requests are
    // claimed before any POST reaches the endpoint table; any other method gets an empty 405.
    const HttpAnswer reply = m_pictures.handles(request)     ? m_pictures.answer(request)
                             : isDemoDistanceRequest(request) ? demoDistanceAnswer(request)
                             : isDemoPlacesRequest(request)   ? demoPlacesAnswer(request)
                             : request.method == "POST"       ? answer(endpoint, request.formFields())
                                                              : HttpAnswer::text(QString(), 405);
    // Only the method, the endpoint and the status are printed, never the form fields.
    if (m_verbose)
        QTextStream(stderr) << request.method << ' ' << endpoint << " -> " << reply.status << Qt::endl;
    return reply;
}

HttpAnswer DemoService::answer(const QString &endpoint, const Fields &fields) const
{
    // The table is checked first, so a registered endpoint whose name looks like a write gets its
    // own handler rather than the blanket "succes".
    if (const auto it = m_endpoints.constFind(endpoint); it != m_endpoints.constEnd())
        return (*it)(fields);
    if (isWrite(endpoint))
        return HttpAnswer::text(QStringLiteral("succes"));
    // The endpoint name is echoed in the message so the log and the application show which one is
    // not served yet.
    return HttpAnswer::text(QStringLiteral("error: service de démonstration, %1 n'existe pas encore").arg(endpoint),
                            404);
}

// Any e-mail and password sign in. Items 3, 4 and 5: own groomer id,
// account type, account key; 0 to 2 are not read by the application.
HttpAnswer DemoService::validateLicenseKeyAndOptions(const Fields &) const
{
    // Joined with '~' into six items, e.g. "ok~<salon name>~<today plus one year, ISO>~<groomer
    // id>~<account type>~<key>"; the date is one year after the salon's own today, not the
    // clock's.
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

// The invoice account answers only for the salon's own key and token.
HttpAnswer DemoService::getFactureNonPaye(const Fields &fields) const
{
    // Both the key and the token must equal the salon settings' values; any mismatch, including a
    // missing field, answers "0".
    const bool ours = field(fields, QStringLiteral("idkey")) == m_salon.settings.idkey
                      && field(fields, QStringLiteral("token")) == m_salon.settings.token;
    return HttpAnswer::text(QString::number(ours ? m_salon.unpaidInvoiceCount : 0));
}
