/*
 * Turns a CannedSalon's fields into the text the fake web service sends back. Settings, statuses
 * and groomers become compact JSON arrays, the account check becomes one tilde-separated line, and
 * the counters become bare numbers. answer() registers each reply under its endpoint's name, the
 * same version on every system's endpoint, and answers the three calendar loads with "[]" only
 * when emptyCalendars is set.
 */
#include "support/cannedsalon.h"

#include "support/fakewebservice.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// One-line JSON, without the indentation QJsonDocument adds by default.
QString compact(const QJsonArray &array)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

// Used by both the groomers and boarding groomers replies; each groomer becomes an object with id,
// first name and last name, kept in list order.
QString groomerArray(const QList<CannedSalon::Groomer> &groomers)
{
    QJsonArray array;
    for (const CannedSalon::Groomer &g : groomers)
        array.append(QJsonObject{{"idToiletteur", g.id}, {"prenomToiletteur", g.prenom}, {"nomToiletteur", g.nom}});
    return compact(array);
}

} // namespace

QStringList CannedSalon::versionEndpoints()
{
    return {kVersionIos, kVersionMacos, kVersionWindows, kVersionAndroid};
}

QString CannedSalon::accountCheckReply() const
{
    // The expiry is fixed; the defaults give "ok~Salon Poil Doux~2030-01-01~12~admin~CLE-ITEM5".
    return QStringLiteral("ok~%1~2030-01-01~%2~%3~%4").arg(salonName, ownGroomer, accountType, key);
}

QString CannedSalon::settingsReply() const
{
    // A one-object array; idkey and token go in unchanged, padding and special characters
    // included.
    return compact(QJsonArray{QJsonObject{{"nomSalon", salonName},
                                          {"hreOuverture", opening},
                                          {"hreFermeture", closing},
                                          {"password", password},
                                          {"idkey", idkey},
                                          {"token", token},
                                          {"idSalon", idSalon},
                                          {"htmlRecu", htmlRecu},
                                          {"htmlRDV", htmlRDV}}});
}

QString CannedSalon::statusesReply() const
{
    QJsonArray array;
    for (int i = 0; i < statuses.size(); ++i) {
        const Status &s = statuses.at(i);
        // "ordre" comes from list position, not from the id: the default statuses 1, 3, 101 and
        // 102 get orders 1 to 4.
        array.append(QJsonObject{{"idStatut", s.id},
                                 {"statut", s.statut},
                                 {"couleur", s.couleur},
                                 {"ordre", QString::number(i + 1)}});
    }
    return compact(array);
}

QString CannedSalon::groomersReply() const
{
    return groomerArray(groomers);
}

QString CannedSalon::boardingGroomersReply() const
{
    return groomerArray(boardingGroomers);
}

void CannedSalon::answer(FakeWebService &fake) const
{
    fake.reply(kAccountCheck, accountCheckReply());
    fake.reply(kSettings, settingsReply());
    fake.reply(kStatuses, statusesReply());
    fake.reply(kGroomers, groomersReply());
    fake.reply(kBoardingGroomers, boardingGroomersReply());
    fake.reply(kWaitingListCount, QString::number(waitingListCount));
    fake.reply(kUnpaidInvoices, QString::number(unpaidInvoices));
    for (const QString &endpoint : versionEndpoints())
        fake.reply(endpoint, latestVersion);
    // With the flag off, these three endpoints get no reply here, so a test answers them itself or
    // leaves them unanswered.
    if (emptyCalendars) {
        for (const QString &endpoint : {kCalendar, kReminders, kBoardingCalendar})
            fake.reply(endpoint, QStringLiteral("[]"));
    }
}
