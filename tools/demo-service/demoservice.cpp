#include "demoservice.h"

#include "demoappointment.h"
#include "demobooking.h"
#include "demoexport.h"
#include "demoschedule.h"
#include "demomessaging.h"
#include "demoreplies.h"
#include "demowaitinglist.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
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

HttpAnswer jsonReply(const QList<CaseHoraire> &cells)
{
    QJsonArray array;
    for (const CaseHoraire &cell : cells)
        array.append(cell.toJson());
    return HttpAnswer::text(QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact)));
}

// The cells of those dates (year-month-day texts compare as dates) and of
// that groomer ("1001" or "": any). A day note is the salon's: every groomer
// gets it.
HttpAnswer cellsBetween(const QList<CaseHoraire> &cells, const DemoService::Fields &fields,
                        const QString &idToiletteur)
{
    const QString debut = field(fields, QStringLiteral("dateDebut"));
    const QString fin = field(fields, QStringLiteral("dateFin"));
    QList<CaseHoraire> found;
    for (const CaseHoraire &cell : cells) {
        const QString day = orEmpty(cell.dateJour);
        // A stay past midnight is seen on each of its days.
        const int days = int(orEmpty(cell.hreFin).toDouble() / 24.0001);
        const QString lastDay =
            QDate::fromString(day, Qt::ISODate).addDays(days).toString(Qt::ISODate);
        if (lastDay < debut || day > fin)
            continue;
        if (!idToiletteur.isEmpty() && idToiletteur != QLatin1String("1001")
            && cell.idToiletteur != idToiletteur && cell.typeCase != QLatin1String("-99"))
            continue;
        found << cell;
    }
    return jsonReply(found);
}

} // namespace

DemoService::DemoService(DemoSalon salon, QObject *parent)
    : QObject(parent)
    , m_salon(std::move(salon))
    , m_records(m_salon.groomers)
    , m_sections(m_salon.today, m_salon.groomers, m_records.races, m_records.soins)
{
    add(QStringLiteral("validateLicenseKeyAndOptions.php"),
        [this](const Fields &f) { return validateLicenseKeyAndOptions(f); });
    add(QStringLiteral("getCaseHoraireByToiletteurV14.php"),
        [this](const Fields &f) { return getCaseHoraireByToiletteurV14(f); });
    add(QStringLiteral("getRappel.php"), [this](const Fields &f) { return getRappel(f); });
    add(QStringLiteral("getCaseHorairePension_V1.php"),
        [this](const Fields &f) { return getCaseHorairePension_V1(f); });
    add(QStringLiteral("getParam_V10.php"),
        [this](const Fields &) { return jsonList(QList<ParamAppInfo>{m_salon.settings}); });
    add(QStringLiteral("getStatut.php"), [this](const Fields &) { return jsonList(m_salon.statuses); });
    // Every account of the demo sees every groomer, whatever its id and type.
    add(QStringLiteral("getToiletteurBySessionV3.php"),
        [this](const Fields &) { return jsonList(m_salon.groomers); });
    add(QStringLiteral("getToiletteurPension.php"),
        [this](const Fields &) { return jsonList(m_salon.pensionGroomers); });
    add(QStringLiteral("getFactureNonPaye.php"), [this](const Fields &f) { return getFactureNonPaye(f); });
    for (const char *system : {"Windows", "Macos", "Android", "Ios"}) {
        add(QStringLiteral("getLatestVersion%1.php").arg(QLatin1String(system)),
            [this](const Fields &) { return HttpAnswer::text(m_salon.latestVersion); });
    }

    // The record pages: animals, breeds, services; the editors' breeds too.
    for (const auto &[endpoint, handler] : m_records.handlers())
        add(endpoint, handler);
    // The section lists, their actions and the waiting list's count; the
    // editors' waiting-list deletion covers the sections' entries too.
    for (const auto &[endpoint, handler] : m_sections.handlers())
        add(endpoint, handler);
    for (const auto &[endpoint, handler] : demoAppointmentEndpoints(m_salon, m_sections, m_records.races))
        add(endpoint, handler);
    addBookingEndpoints([this](const QString &endpoint, Handler handler) { add(endpoint, std::move(handler)); },
                        m_salon);
    addMessagingEndpoints([this](const QString &endpoint, Handler handler) { add(endpoint, std::move(handler)); },
                          m_salon);
    // The export page's files and saved queries, over the appointments the
    // editor's endpoints completed with their addresses.
    for (const auto &[endpoint, handler] : demoExportEndpoints(m_salon, m_sections))
        add(endpoint, handler);
    // The schedule templates' rows and saves, and their application to the calendar.
    for (const auto &[endpoint, handler] : demoScheduleEndpoints(m_salon, m_sections))
        add(endpoint, handler);
    // The waiting-list entry page, over the editor's clients and entry and the sections' list.
    addWaitingListEndpoints([this](const QString &endpoint, Handler handler) { add(endpoint, std::move(handler)); },
                            [this](const QString &endpoint) { return m_endpoints.value(endpoint); }, m_salon,
                            m_sections);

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
    const HttpAnswer reply = m_pictures.handles(request)     ? m_pictures.answer(request)
                             : isDemoDistanceRequest(request) ? demoDistanceAnswer(request)
                             : request.method == "POST"       ? answer(endpoint, request.formFields())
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

// The groomer's cells ("1001": every groomer's) from dateDebut to dateFin.
HttpAnswer DemoService::getCaseHoraireByToiletteurV14(const Fields &fields) const
{
    const QString idToiletteur = field(fields, QStringLiteral("idToiletteur"));
    return cellsBetween(m_salon.cells, fields, idToiletteur.isEmpty() ? QStringLiteral("-") : idToiletteur);
}

// Every reminder, whatever the dates: the key is the only field.
HttpAnswer DemoService::getRappel(const Fields &) const
{
    return jsonReply(m_salon.rappels);
}

// Every boarding groomer's cells from dateDebut to dateFin.
HttpAnswer DemoService::getCaseHorairePension_V1(const Fields &fields) const
{
    return cellsBetween(m_salon.pension, fields, QString());
}

// The invoice account answers only for the salon's own key and token.
HttpAnswer DemoService::getFactureNonPaye(const Fields &fields) const
{
    const bool ours = field(fields, QStringLiteral("idkey")) == m_salon.settings.idkey
                      && field(fields, QStringLiteral("token")) == m_salon.settings.token;
    return HttpAnswer::text(QString::number(ours ? m_salon.unpaidInvoiceCount : 0));
}
