/*
 * Builds one group cell out of several schedule cells. GroupBuilder takes the cells one at a time
 * through add, which either rejects a cell with a French reason or folds it into its running
 * state. infos then turns that state into the group's times, ids, subject text and background
 * colour. getInfosFromListCaseHoraire runs this over a whole list and stops at the first rejected
 * cell.
 */
#include "mainscreen/load/groupbuilder.h"

#include "model/recordlookup.h"
#include "util/utils.h"

using namespace Qt::StringLiterals;

namespace {

// A plain group none of whose statuses has a colour of its own.
const QColor kCouleurGroupe(0x42, 0x06, 0x9F);

// Puts the reason into `error` when the caller passed one, and yields no group.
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
    // Null cells are skipped, not rejected, so they neither count toward the group nor fail it.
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
    // With AtTheEnd, an unreadable background is reported only by infos, once every cell has
    // joined.
    GroupBuilder group(listStatut, GroupBuilder::ColourCheck::AtTheEnd);
    for (const CaseHoraire *cell : cells) {
        if (const std::optional<QString> why = group.add(*cell))
            return failWith(error, *why);
    }
    return group.infos(error);
}

namespace {
// A status colour that cannot be read matters only when it is the one used.
QColor colourOf(const StatutInfo &s) { return HexColor(orEmpty(s.couleur)); }
} // namespace

GroupBuilder::GroupBuilder(const QList<StatutInfo> &listStatut, ColourCheck check)
    : m_listStatut(listStatut), m_check(check)
{
    // The lookups below dereference their result, which needs a non-empty list. With an empty list
    // the colours stay default and add refuses every cell.
    if (listStatut.isEmpty())
        return;
    // The first status with that id, else the list's first one.
    const auto statut = [&listStatut](const QString &id) { return *findInAnimalInfoList(listStatut, id); };
    m_couleur101 = colourOf(statut(u"101"_s));
    m_couleur102 = colourOf(statut(u"102"_s));
    m_couleur2 = colourOf(statut(u"2"_s));
    m_couleur3 = colourOf(statut(u"3"_s));
    m_couleur6 = colourOf(statut(u"6"_s));
}

// Priority order: a single status first, then a single client, then statuses 1, 2, 6 and 3, and
// the plain group colour last. For a single client with mixed statuses, the colour of the highest
// status level is used when that level is above 1.
QColor GroupBuilder::background(const Look &look) const
{
    if (look.sameStatut && m_firstStatutIs1)
        return look.clientGroup ? m_couleur102 : m_couleur101;
    if (look.sameStatut)
        return m_firstStatutColour;
    if (look.clientGroup)
        return look.highest > 1 ? look.highestColour : m_couleur102;
    if (look.has1)
        return m_couleur101;
    if (look.has2)
        return m_couleur2;
    if (look.has6)
        return m_couleur6;
    if (look.has3)
        return m_couleur3;
    return kCouleurGroupe;
}

std::optional<QString> GroupBuilder::add(const CaseHoraire &cell)
{
    if (m_listStatut.isEmpty())
        return u"statuts non chargés"_s;
    // Only the first cell gives the group its start, client name and reference status. That is why
    // its start hour must be readable while later cells need only a date and an end.
    const bool first = m_size == 0;
    const std::optional<QDate> day = factDate(cell.dateJour);
    const std::optional<CellHours> debut = factCellHours(cell.hreDebut);
    const std::optional<CellHours> fin = factCellHours(cell.hreFin);
    if (!day || !fin || (first && !debut))
        return u"date ou heure illisible"_s;
    const QString idStatut = orEmpty(cell.idStatut);
    bool ok = false;
    const int level = idStatut.toInt(&ok);
    if (!ok)
        return u"statut illisible"_s;

    // The look is changed on a copy and kept only once every check has passed, so a rejected cell
    // leaves the builder as it was.
    Look look = m_look;
    if (level > look.highest) {
        const std::optional<QColor> colour = cell.getColor();
        if (!colour)
            return u"couleur illisible"_s;
        look.highest = level;
        look.highestColour = *colour;
    }
    if (first) {
        m_firstStatut = idStatut;
        const StatutInfo found = *findInAnimalInfoList(m_listStatut, idStatut);
        m_firstStatutColour = colourOf(found);
        m_firstStatutIs1 = found.idStatut == u"1"_s;
        m_firstIdClient = cell.idClient;
    }
    if (cell.idClient != m_firstIdClient)
        look.clientGroup = false;
    if (idStatut != m_firstStatut)
        look.sameStatut = false;
    look.has1 = look.has1 || idStatut == u"1"_s;
    look.has2 = look.has2 || idStatut == u"2"_s;
    look.has3 = look.has3 || idStatut == u"3"_s;
    look.has6 = look.has6 || idStatut == u"6"_s;
    // The first cell is not checked here; infos checks the colour a group of one gets.
    if (m_check == ColourCheck::EachJoin && !first && !background(look).isValid())
        return u"couleur de statut illisible"_s;

    // Read whole: from here on nothing fails.
    m_look = look;
    if (first) {
        m_from = getDateTimeFromMinutes(*day, debut->minutes());
        m_client = orEmpty(cell.prenomClient) + u' ' + orEmpty(cell.nomClient);
    }
    ++m_size;
    const QString code = orEmpty(cell.codeSoins);
    // Codes keep the order in which they first appeared, each with its count. For codes A, B, A
    // the lines read "2[A]" then "1[B]".
    const auto known = m_codeIndex.constFind(code);
    if (known == m_codeIndex.constEnd()) {
        m_codeIndex.insert(code, m_codes.size());
        m_codes << code;
        m_counts << 1;
    } else {
        ++m_counts[*known];
    }
    m_ids += orEmpty(cell.idCaseHoraire) + u';';
    // Ends are compared as minutes since a fixed day. For example, 17:30 on a day whose Julian day
    // number is J gives J*1440+1050. A later day always wins over a later hour, and on a tie the
    // earlier cell keeps the end.
    const qint64 end = day->toJulianDay() * 1440 + fin->minutes();
    if (!m_endDay.isValid() || end > m_end) {
        m_end = end;
        m_endDay = *day;
        m_endMinutes = fin->minutes();
    }
    return std::nullopt;
}

std::optional<GroupInfos> GroupBuilder::infos(QString *error) const
{
    if (m_size == 0)
        return failWith(error, u"groupe vide"_s);
    QString codeLines;
    for (qsizetype i = 0; i < m_codes.size(); ++i)
        codeLines += QString::number(m_counts[i]) + u'[' + m_codes[i] + u"]\n"_s;

    GroupInfos infos;
    infos.from = m_from;
    infos.to = getDateTimeFromMinutes(m_endDay, m_endMinutes);
    infos.idCaseHoraire = m_ids;
    infos.background = background(m_look);
    const QString times = getTimePart(infos.from) + u'\n' + getTimePart(infos.to) + u'\n';
    if (m_look.clientGroup) {
        infos.subject = u"GROUPE CLIENT\n"_s + times + m_client + u'\n' + codeLines;
        infos.typeCase = kTypeGroupeClient;
    } else {
        infos.subject = u"GROUPE\n"_s + times + codeLines;
        infos.typeCase = kTypeGroupe;
    }
    // Under either colour check, no group is handed out with an invalid background.
    if (!infos.background.isValid())
        return failWith(error, u"couleur de statut illisible"_s);
    return infos;
}
