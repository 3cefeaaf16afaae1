/*
 * Answers the export page from the demo salon and imitates the maps distance service. The
 * appointment lists filter salon.cells by an inclusive date range and a groomer, then sort by day
 * and start hour; the expense list filters by date alone. The custom statistics endpoint runs no
 * SQL. Instead, it turns the first two saved queries into anchored regular expressions and, on a
 * match, builds the rows itself. The distance reply is fixed-layout JSON text, and its distance
 * comes from a hash of the address pair.
 */
#include "demoexport.h"

#include "demoreplies.h"
#include "model/requeteInfo.h"
#include "util/numbers.h"

#include <QRegularExpression>
#include <QUrlQuery>

#include <algorithm>

namespace {

const QString kDistancePath = QStringLiteral("/maps/api/distancematrix/json");

// The query text with its placeholders as the values the page may put there.
QRegularExpression queryPattern(const RequeteInfo &requete)
{
    // escape() puts a backslash before "@", so each placeholder is searched as "\@paramN" in the
    // escaped text. Every other character of the saved SQL matches only itself.
    QString pattern = QRegularExpression::escape(orEmpty(requete.requeteSql));
    pattern.replace(QStringLiteral("\\@param1"), QStringLiteral("(\\d+)"));
    pattern.replace(QStringLiteral("\\@param2"), QStringLiteral("(\\d{4}-\\d{2}-\\d{2})"));
    pattern.replace(QStringLiteral("\\@param3"), QStringLiteral("(\\d{4}-\\d{2}-\\d{2})"));
    pattern.replace(QStringLiteral("\\@param4"), QStringLiteral("([^']*)"));
    // Capture groups are numbered by where the placeholders sit in the text, not by N. A
    // placeholder written twice gives two groups.
    return QRegularExpression(QStringLiteral("^") + pattern + QStringLiteral("$"));
}

bool isBilledAppointment(const CaseHoraire &cell)
{
    // Only cells of type "1" that have a client and a status other than "99" are counted.
    return cell.typeCase == QLatin1String("1") && !orEmpty(cell.idClient).isEmpty()
           && cell.idStatut != QLatin1String("99");
}

// The period's appointments of the groomer ("1001": all), by day and hour.
QList<CaseHoraire> appointmentsBetween(const DemoSalon &salon, const QString &debut, const QString &fin,
                                       const QString &idToiletteur)
{
    QList<CaseHoraire> found;
    for (const CaseHoraire &cell : salon.cells) {
        const QString day = orEmpty(cell.dateJour);
        // ISO dates compare correctly as text, so plain string comparison gives date order, and
        // both ends are inclusive.
        if (!isBilledAppointment(cell) || day < debut || day > fin)
            continue;
        if (idToiletteur != QLatin1String("1001") && cell.idToiletteur != idToiletteur)
            continue;
        found.append(cell);
    }
    // The start hour is compared as a number, so "9.5" sorts before "10", which text order would
    // not do. Equal keys keep the salon's order.
    std::stable_sort(found.begin(), found.end(), [](const CaseHoraire &a, const CaseHoraire &b) {
        return std::pair(orEmpty(a.dateJour), orEmpty(a.hreDebut).toDouble())
               < std::pair(orEmpty(b.dateJour), orEmpty(b.hreDebut).toDouble());
    });
    return found;
}

QString revenueRows(const DemoSalon &salon, const QString &idToiletteur, const QString &debut, const QString &fin)
{
    QString rows;
    for (const ToiletteurInfo &groomer : salon.groomers) {
        if (idToiletteur != QLatin1String("1001") && groomer.idToiletteur != idToiletteur)
            continue;
        // Each selected groomer gets its own period list, and a groomer with no appointments gives
        // no row at all.
        const QList<CaseHoraire> rdvs = appointmentsBetween(salon, debut, fin, orEmpty(groomer.idToiletteur));
        if (rdvs.isEmpty())
            continue;
        double total = 0;
        // A prixFinal that does not parse counts as zero.
        for (const CaseHoraire &rdv : rdvs)
            total += strToDouble(orEmpty(rdv.prixFinal)).value_or(0.0);
        // One row per groomer: first name, appointment count and formatted total, separated by
        // ';'.
        rows += orEmpty(groomer.prenomToiletteur) + u';' + QString::number(rdvs.size()) + u';'
                + getMoneyFormat(total) + u'\n';
    }
    return rows;
}

QString clientRows(const DemoSalon &salon, const QString &ville)
{
    QList<ClientInfo> clients;
    for (const ClientInfo &client : salon.clients) {
        // A case-insensitive substring of the whole address, so an empty town matches every
        // client.
        if (orEmpty(client.adresseDep).contains(ville, Qt::CaseInsensitive))
            clients.append(client);
    }
    // Sorted by last name only; clients with the same last name keep the salon's order.
    std::stable_sort(clients.begin(), clients.end(), [](const ClientInfo &a, const ClientInfo &b) {
        return orEmpty(a.nomClient) < orEmpty(b.nomClient);
    });
    QString rows;
    for (const ClientInfo &client : clients)
        rows += orEmpty(client.nomClient) + u';' + orEmpty(client.prenomClient) + u';' + orEmpty(client.adresseDep)
                + u'\n';
    return rows;
}

HttpAnswer getStatsCustom(const DemoSalon &salon, const QString &custom)
{
    const QList<RequeteInfo> &queries = salon.requetes;
    // With fewer than two saved queries nothing can be recognised, so the reply is "error".
    if (queries.size() < 2)
        return HttpAnswer::text(QStringLiteral("error"));
    const QRegularExpressionMatch revenue = queryPattern(queries.at(0)).match(custom);
    // The revenue text matches only when groups 1 and 2 hold the same groomer id. Groups 3 and 4
    // are then passed as the period's ends.
    if (revenue.hasMatch() && revenue.captured(1) == revenue.captured(2))
        return HttpAnswer::text(revenueRows(salon, revenue.captured(1), revenue.captured(3), revenue.captured(4)));
    // Tried only after the revenue query fails; its group 1 is the town text.
    const QRegularExpressionMatch city = queryPattern(queries.at(1)).match(custom);
    if (city.hasMatch())
        return HttpAnswer::text(clientRows(salon, city.captured(1)));
    return HttpAnswer::text(QStringLiteral("error"));
}

// A distance that stays the same for a pair, whichever way it is driven.
qint64 demoMetres(const QString &a, const QString &b)
{
    // Ordering the pair makes (a, b) and (b, a) hash the same string, so both directions get one
    // distance.
    const QString pair = a < b ? a + u'|' + b : b + u'|' + a;
    // Range 1500 to 19499 metres: 1500 plus a remainder from 0 to 17999.
    return 1500 + qint64(qHash(pair, 7) % 18000);
}

QString jsonText(const QString &text)
{
    // Serialising a one-element array and dropping the brackets leaves the string as a quoted,
    // escaped JSON literal. For example, a"b becomes "a\"b".
    const QByteArray quoted = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(quoted.mid(1, quoted.size() - 2));
}

} // namespace

void addExportEndpoints(const DemoAdd &add, const DemoSalon &salon)
{
    const DemoSalon *s = &salon;
    // The handlers keep this pointer, so the salon must outlive them.
    add(QStringLiteral("getRequete.php"), [s](const DemoFields &) { return jsonList(s->requetes); });
    // One handler serves both appointment endpoints, so both answer the same list.
    const DemoHandler appointments = [s](const DemoFields &f) {
        return cellList(appointmentsBetween(*s, field(f, QStringLiteral("dateDebut")), field(f, QStringLiteral("dateFin")),
                                            field(f, QStringLiteral("idToiletteur"))));
    };
    add(QStringLiteral("getStatsCaseHoraireV1.php"), appointments);
    add(QStringLiteral("getStatsCaseHoraireRevenus.php"), appointments);
    add(QStringLiteral("getStatsDepense.php"), [s](const DemoFields &f) {
        const QString debut = field(f, QStringLiteral("dateDebut"));
        const QString fin = field(f, QStringLiteral("dateFin"));
        QList<DepenseInfo> found;
        for (const DepenseInfo &d : s->depenses) {
            // Same inclusive text comparison as the appointments; the expenses stay in salon
            // order.
            if (orEmpty(d.dateDepense) >= debut && orEmpty(d.dateDepense) <= fin)
                found.append(d);
        }
        return jsonList(found);
    });
    add(QStringLiteral("getStatsCustom.php"),
        [s](const DemoFields &f) { return getStatsCustom(*s, field(f, QStringLiteral("custom"))); });
}

bool isDemoDistanceRequest(const HttpRequest &request)
{
    return request.method == "GET" && request.path() == kDistancePath;
}

HttpAnswer demoDistanceAnswer(const HttpRequest &request)
{
    // The query is taken from the raw target after '?'. '+' becomes %20 first because QUrlQuery
    // does not decode '+' as a space, so "1+rue" decodes to "1 rue".
    const qsizetype mark = request.target.indexOf('?');
    QString query = QString::fromUtf8(mark < 0 ? QByteArray() : request.target.mid(mark + 1));
    query.replace(u'+', QStringLiteral("%20"));
    const QUrlQuery items(query);
    const QString origin = items.queryItemValue(QStringLiteral("origins"), QUrl::FullyDecoded);
    const QString destination = items.queryItemValue(QStringLiteral("destinations"), QUrl::FullyDecoded);
    // A missing or empty key gets the service's REQUEST_DENIED body, still sent as an ordinary
    // text answer.
    if (items.queryItemValue(QStringLiteral("key")).isEmpty())
        return HttpAnswer::text(QStringLiteral("{\n   \"destination_addresses\" : [],\n   \"error_message\" : "
                                               "\"You must use an API key\",\n   \"origin_addresses\" : [],\n"
                                               "   \"rows\" : [],\n   \"status\" : \"REQUEST_DENIED\"\n}"));
    const auto placed = [](const QString &address) {
        // An address containing "introuvable" becomes empty. That empty value produces NOT_FOUND
        // and is also what the reply echoes for that address.
        return address.contains(QStringLiteral("introuvable"), Qt::CaseInsensitive) ? QString()
                                                                                       : address.trimmed();
    };
    const QString from = placed(origin);
    const QString to = placed(destination);
    if (from.isEmpty() || to.isEmpty()) {
        return HttpAnswer::text(
            QStringLiteral("{\n   \"destination_addresses\" : [ %2 ],\n   \"origin_addresses\" : [ %1 ],\n"
                           "   \"rows\" : [\n      {\n         \"elements\" : [\n            {\n"
                           "               \"status\" : \"NOT_FOUND\"\n            }\n"
                           "         ]\n      }\n   ],\n   \"status\" : \"OK\"\n}")
                .arg(jsonText(from), jsonText(to)));
    }
    // The same address at both ends gives zero metres.
    const qint64 metres = from == to ? 0 : demoMetres(from, to);
    // The first arg() fills %1 to %3 and the following calls fill %4, %5 and %6. For 12345 metres:
    // "12.3 km", value 12345, "21 min" (12345 / 600 + 1) and duration value 1234 (12345 / 10).
    return HttpAnswer::text(
        QStringLiteral("{\n   \"destination_addresses\" : [ %2 ],\n   \"origin_addresses\" : [ %1 ],\n"
                       "   \"rows\" : [\n      {\n         \"elements\" : [\n            {\n"
                       "               \"distance\" : {\n                  \"text\" : \"%3 km\",\n"
                       "                  \"value\" : %4\n               },\n"
                       "               \"duration\" : {\n                  \"text\" : \"%5 min\",\n"
                       "                  \"value\" : %6\n               },\n"
                       "               \"status\" : \"OK\"\n            }\n         ]\n      }\n   ],\n"
                       "   \"status\" : \"OK\"\n}")
            .arg(jsonText(from), jsonText(to), QString::number(double(metres) / 1000.0, 'f', 1))
            .arg(metres)
            .arg(metres / 600 + 1)
            .arg(metres / 10));
}
