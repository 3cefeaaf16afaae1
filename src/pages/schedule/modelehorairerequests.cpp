/*
 * Builds the schedule template editor's requests and reads their replies: the id fields that load
 * a template, readers for the kinds, the header and the rows, and the fields of the save.
 * updateModeleHoraireFields turns the page's week into text, resolving the groomer to an id and
 * each "HH:MM" time to decimal hours through decimalHoursText. If any step fails, it returns a
 * toast text instead of the fields. modeleHoraireSaveRules gives the save's refusal mapping.
 */
#include "pages/schedule/modelehorairerequests.h"

#include "net/replyreaders.h"
#include "util/numbers.h"

#include <QTime>

FormFields idModeleHoraireFields(const QString &license, const QString &idModeleHoraire)
{
    return {{QStringLiteral("license"), license}, {QStringLiteral("idModeleHoraire"), idModeleHoraire}};
}

std::optional<QList<TypeCaseInfo>> readTypeCaseReply(const WebReply &reply)
{
    // Only a reply that never arrived is refused; a body with any status goes to the JSON reader.
    if (!reply.received)
        return std::nullopt;
    return recordsFromJson<TypeCaseInfo>(reply.text);
}

std::optional<QList<ModeleHoraireInfo>> readModeleHoraireByIdReply(const WebReply &reply)
{
    return recordsFromReply<ModeleHoraireInfo>(reply, NonOkStatus::Fails);
}

std::optional<QList<ModeleHoraireItemInfo>> readModeleHoraireItemReply(const WebReply &reply)
{
    return recordsFromReply<ModeleHoraireItemInfo>(reply, NonOkStatus::Fails);
}

std::optional<QString> decimalHoursText(const QString &hhmm)
{
    const QTime time = QTime::fromString(hhmm, QStringLiteral("HH:mm"));
    if (!time.isValid())
        return std::nullopt;
    // Minutes become a fraction of an hour: 09:30 gives 9 + 30/60 = 9.5.
    return doubleToText(time.hour() + time.minute() / 60.0);
}

QString chooseToiletteurMessage()
{
    return QStringLiteral("Choisissez un toiletteur dans la liste");
}

QString invalidHourMessage(int jour)
{
    return QStringLiteral("Heure invalide : ") + jourLabel(jour);
}

std::variant<FormFields, QString> updateModeleHoraireFields(const QString &license, const ModeleHoraireForm &form)
{
    QString idToiletteur;
    if (form.prenomToiletteur == QLatin1String("Tous")) {
        // The service's own id for every groomer, whatever the list holds.
        idToiletteur = QStringLiteral("-1");
    } else {
        // The name and id lists are parallel, so the name's position picks the id. A name missing
        // from the names, or placed past the end of a shorter id list, refuses the save.
        const qsizetype position = form.listNomToiletteur.indexOf(form.prenomToiletteur);
        if (position < 0 || position >= form.listIdToiletteur.size())
            return chooseToiletteurMessage();
        idToiletteur = form.listIdToiletteur.at(position);
    }

    const ModeleHoraireWeek &week = form.week;
    QStringList ouv;
    QStringList ferm;
    QStringList conges;
    for (int jour = 0; jour < kJoursSemaine; ++jour) {
        // value() gives an empty text for a missing day, which fails to parse and refuses the save
        // with that day's label.
        const std::optional<QString> debut = decimalHoursText(week.hreOuvertureJour.value(jour));
        const std::optional<QString> fin = decimalHoursText(week.hreFermetureJour.value(jour));
        if (!debut || !fin)
            return invalidHourMessage(jour);
        ouv << *debut;
        ferm << *fin;
        conges << (week.congeJour.value(jour) ? QStringLiteral("1") : QStringLiteral("0"));
    }

    QString blocs;
    for (int jour = 0; jour < kJoursSemaine; ++jour) {
        const QList<ModeleHoraireItemInfo> &items = week.listHoraireItem.at(jour);
        for (int i = 0; i < items.size(); ++i) {
            // Blocks still labelled "éditer" were added but never confirmed, so they are left out
            // rather than sent with empty hours.
            if (week.listTagHoraireItem.at(jour).value(i) == editerLabel())
                continue;
            const ModeleHoraireItemInfo &bloc = items.at(i);
            const std::optional<QString> debut = decimalHoursText(orEmpty(bloc.hreDebut));
            const std::optional<QString> fin = decimalHoursText(orEmpty(bloc.hreFin));
            if (!debut || !fin)
                return invalidHourMessage(jour);
            // Each block is "start;end;kind id;weekday|": a Monday block from 09:00 to 10:30 of
            // kind id 3 gives "9.0;10.5;3;1|".
            blocs += *debut + QLatin1Char(';') + *fin + QLatin1Char(';') + orEmpty(bloc.typeCase) + QLatin1Char(';')
                     + QString::number(jour) + QLatin1Char('|');
        }
    }

    return FormFields{
        {QStringLiteral("license"), license},
        {QStringLiteral("idModeleHoraire"), form.idModeleHoraire},
        {QStringLiteral("idToiletteur"), idToiletteur},
        {QStringLiteral("nomModele"), form.nomModele},
        {QStringLiteral("heuresOuv"), ouv.join(QStringLiteral("; "))},
        {QStringLiteral("heuresFerm"), ferm.join(QStringLiteral("; "))},
        {QStringLiteral("conges"), conges.join(QLatin1Char(';'))},
        {QStringLiteral("blocs"), blocs},
    };
}

SaveReplyRules modeleHoraireSaveRules()
{
    return {{{QStringLiteral("doublon"), QStringLiteral("doublon Descriptif Horaire")}}};
}
