#include "mainscreen/load/groupbuilder.h"

#include "model/recordlookup.h"
#include "util/utils.h"

using namespace Qt::StringLiterals;

namespace {

// A plain group none of whose statuses has a colour of its own.
const QColor kCouleurGroupe(0x42, 0x06, 0x9F);

std::optional<GroupInfos> failWith(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return std::nullopt;
}

} // namespace

std::optional<GroupInfos> getInfosFromListCaseHoraire(const QList<CaseHorairePtr> &cells,
                                                      const QList<StatutInfo> &listStatut,
                                                      QString *error)
{
    QList<const CaseHoraire *> pointers;
    pointers.reserve(cells.size());
    for (const CaseHorairePtr &cell : cells) {
        if (cell)
            pointers.append(cell.get());
    }
    return getInfosFromListCaseHoraire(pointers, listStatut, error);
}

std::optional<GroupInfos> getInfosFromListCaseHoraire(const QList<const CaseHoraire *> &cells,
                                                      const QList<StatutInfo> &listStatut,
                                                      QString *error)
{
    if (cells.isEmpty())
        return failWith(error, u"groupe vide"_s);
    if (listStatut.isEmpty())
        return failWith(error, u"statuts non chargés"_s);

    // The first status with that id, else the list's first one.
    const auto statut = [&listStatut](const QString &id) {
        return *findInAnimalInfoList(listStatut, id);
    };
    // A status colour that cannot be read matters only when it is the one used.
    const auto colourOf = [](const StatutInfo &s) { return HexColor(orEmpty(s.couleur)); };
    const QColor couleur101 = colourOf(statut(u"101"_s));
    const QColor couleur102 = colourOf(statut(u"102"_s));

    const CaseHoraire &first = *cells.first();
    const std::optional<QDate> firstDay = getDateFromString(orEmpty(first.dateJour));
    const std::optional<qint64> startMinutes = strHeureToMinute(orEmpty(first.hreDebut));
    if (!firstDay || !startMinutes)
        return failWith(error, u"date ou heure illisible"_s);
    const QString client = orEmpty(first.prenomClient) + u' ' + orEmpty(first.nomClient);

    bool clientGroup = true;
    QStringList statuts;
    QStringList codes;
    QList<int> counts;
    QString ids;
    int highest = 1;
    QColor highestColour;
    // The latest end, compared in minutes by the clock.
    QDate endDay;
    qint64 endMinutes = 0;
    for (const CaseHoraire *member : cells) {
        const CaseHoraire &cell = *member;
        if (cell.idClient != first.idClient)
            clientGroup = false;
        const QString idStatut = orEmpty(cell.idStatut);
        statuts << idStatut;
        const QString code = orEmpty(cell.codeSoins);
        const qsizetype at = codes.indexOf(code);
        if (at < 0) {
            codes << code;
            counts << 1;
        } else {
            ++counts[at];
        }
        ids += orEmpty(cell.idCaseHoraire) + u';';
        const std::optional<QDate> day = getDateFromString(orEmpty(cell.dateJour));
        const std::optional<qint64> fin = strHeureToMinute(orEmpty(cell.hreFin));
        if (!day || !fin)
            return failWith(error, u"date ou heure illisible"_s);
        if (!endDay.isValid()
            || day->toJulianDay() * 1440 + *fin > endDay.toJulianDay() * 1440 + endMinutes) {
            endDay = *day;
            endMinutes = *fin;
        }
        bool ok = false;
        const int level = idStatut.toInt(&ok);
        if (!ok)
            return failWith(error, u"statut illisible"_s);
        if (level > highest) {
            const std::optional<QColor> colour = cell.getColor();
            if (!colour)
                return failWith(error, u"couleur illisible"_s);
            highest = level;
            highestColour = *colour;
        }
    }

    QString codeLines;
    for (qsizetype i = 0; i < codes.size(); ++i)
        codeLines += QString::number(counts[i]) + u'[' + codes[i] + u"]\n"_s;

    GroupInfos infos;
    infos.from = getDateTimeFromMinutes(*firstDay, *startMinutes);
    infos.to = getDateTimeFromMinutes(endDay, endMinutes);
    infos.idCaseHoraire = ids;
    const QString times = getTimePart(infos.from) + u'\n' + getTimePart(infos.to) + u'\n';
    if (clientGroup) {
        infos.subject = u"GROUPE CLIENT\n"_s + times + client + u'\n' + codeLines;
        infos.typeCase = kTypeGroupeClient;
        infos.background = highest > 1 ? highestColour : couleur102;
    } else {
        infos.subject = u"GROUPE\n"_s + times + codeLines;
        infos.typeCase = kTypeGroupe;
        if (statuts.contains(u"1"_s))
            infos.background = couleur101;
        else if (statuts.contains(u"2"_s))
            infos.background = colourOf(statut(u"2"_s));
        else if (statuts.contains(u"6"_s))
            infos.background = colourOf(statut(u"6"_s));
        else if (statuts.contains(u"3"_s))
            infos.background = colourOf(statut(u"3"_s));
        else
            infos.background = kCouleurGroupe;
    }
    if (statuts.count(statuts.first()) == statuts.size()) {
        const StatutInfo found = statut(statuts.first());
        infos.background = colourOf(found);
        if (found.idStatut == u"1"_s)
            infos.background = clientGroup ? couleur102 : couleur101;
    }
    if (!infos.background.isValid())
        return failWith(error, u"couleur de statut illisible"_s);
    return infos;
}
