/*
 * Turns the export form's state into plain decisions, with no widgets involved. It gives the
 * extraction names on offer, the groomer lists with an all-groomers entry added, and which fields
 * an extraction shows. It also keeps the two picked dates in order. The built-in names are tested
 * before any saved query, so a saved query titled like a built-in one is never consulted.
 */
#include "pages/export/exportpagerules.h"

#include "pages/export/savedqueryrules.h"

QStringList builtInExtractions()
{
    return {ExportExtraction::revenuService(), ExportExtraction::listeClients(),
            ExportExtraction::calculKilometrage(), ExportExtraction::calculDepenses()};
}

GroomerChoices exportGroomerChoices(const QStringList &noms, const QStringList &ids)
{
    GroomerChoices choices{noms, ids};
    // The test looks at names only: when "Tous" is already among the names, no "1001" id is
    // appended and the given ids stand as they are.
    if (!choices.noms.contains(QStringLiteral("Tous"))) {
        choices.ids.append(QStringLiteral("1001"));
        choices.noms.append(QStringLiteral("Tous"));
    }
    return choices;
}

QString selectedGroomerId(const GroomerChoices &choices, const QString &nom)
{
    // indexOf gives -1 for an unknown name, and QStringList::value returns an empty string for an
    // out-of-range index, so the lookup never fails.
    return choices.ids.value(choices.noms.indexOf(nom));
}

ExportFieldVisibility exportFieldVisibility(const QString &extraction, const QList<RequeteInfo> &requetes)
{
    ExportFieldVisibility shown;
    if (extraction == ExportExtraction::revenuService() || extraction == ExportExtraction::calculKilometrage())
        return shown;
    if (extraction == ExportExtraction::calculDepenses()) {
        shown.toiletteur = false;
        return shown;
    }
    if (extraction == ExportExtraction::listeClients()) {
        shown.toiletteur = shown.dateDebut = shown.dateFin = false;
        return shown;
    }
    // A title that matches no saved query is read from a default-constructed record instead.
    const RequeteInfo requete = savedQueryTitled(requetes, extraction).value_or(RequeteInfo());
    // The comparison ignores case, so a param1 of "Toiletteur" shows the groomer field.
    shown.toiletteur = orEmpty(requete.param1).toLower() == QLatin1String("toiletteur");
    shown.dateDebut = orEmpty(requete.param2).toLower() == QLatin1String("datedebut");
    shown.dateFin = orEmpty(requete.param3).toLower() == QLatin1String("datefin");
    const OptionalText *labels[] = {&requete.param4, &requete.param5, &requete.param6};
    for (int i = 0; i < 3; ++i) {
        shown.libreLabels[i] = orEmpty(*labels[i]);
        shown.libres[i] = !shown.libreLabels[i].isEmpty();
    }
    return shown;
}

QDate firstPickableDate()
{
    return QDate(2000, 1, 1);
}

QDate lastPickableDate()
{
    return QDate(2101, 1, 1);
}

ExportDates pickedDateDebut(const ExportDates &dates, const QDate &picked)
{
    ExportDates result{picked, dates.fin};
    // Example: picking the 10th as debut while fin is the 1st moves fin to the 10th, so the period
    // never runs backwards.
    if (result.debut > result.fin)
        result.fin = result.debut;
    return result;
}

ExportDates pickedDateFin(const ExportDates &dates, const QDate &picked)
{
    ExportDates result{dates.debut, picked};
    // This mirrors the debut case: a fin picked before debut pulls debut back to it.
    if (result.debut > result.fin)
        result.debut = result.fin;
    return result;
}
