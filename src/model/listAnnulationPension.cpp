/*
 * Keeps one function-static list of cancelled boarding appointments, created empty on first use,
 * picks them out by status "99" and case type "1", and joins the list's leading ids into the
 * button's request text.
 */
#include "model/listAnnulationPension.h"

using namespace Qt::StringLiterals;

QList<CaseHoraire> &listAnnulationPension()
{
    static QList<CaseHoraire> list;
    return list;
}

bool isAnnulationPension(const CaseHoraire &record)
{
    return record.idStatut == u"99"_s && record.typeCase == u"1"_s;
}

QString annulationPensionIds(qsizetype count)
{
    const QList<CaseHoraire> &list = listAnnulationPension();
    QString ids;
    for (qsizetype i = 0; i < count && i < list.size(); ++i)
        ids += orEmpty(list.at(i).idCaseHoraire) + u","_s;
    // Ids "5" and "8" with count 5 give "5,8,-999". Count 0 or an empty list gives "-999".
    return ids + u"-999"_s;
}
