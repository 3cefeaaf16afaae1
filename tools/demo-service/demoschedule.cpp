/*
 * Serves the demo salon's weekly schedule templates and writes them into its calendar. A template
 * is stored as a name record in the salon's template list plus a flat list of day rows keyed by
 * its id. The rows are rebuilt from the save form's fields on every save. Applying a template
 * expands a groomer id to the groomers it covers and, for each date, swaps that day's grey slots
 * for the template's rows. Every handler reaches the salon through one shared Schedules object, so
 * the salon must outlive the registered endpoints.
 */
#include "demoschedule.h"

#include "demoreplies.h"
#include "model/modeleHoraireItemInfo.h"

#include <QDate>
#include <QHash>

#include <memory>

namespace {

struct Schedules
{
    DemoSalon *salon = nullptr;
};

const QString kAvant = QStringLiteral("-1");
const QString kApres = QStringLiteral("-2");
const QString kConge = QStringLiteral("-5");
const QString kDiner = QStringLiteral("-3");
// The ids of "every groomer": the template's, the calendar's and the boarding's.
const QStringList kTous{QStringLiteral("-1"), QStringLiteral("1001"), QStringLiteral("1002")};

QString kindName(const QString &type)
{
    // Types missing from the table come back unchanged as their own description.
    static const QHash<QString, QString> names{{kAvant, QStringLiteral("Ouverture")},
                                               {kApres, QStringLiteral("Fermeture")},
                                               {kDiner, QStringLiteral("Dîner")},
                                               {QStringLiteral("-4"), QStringLiteral("Pause")},
                                               {kConge, QStringLiteral("Vacances")}};
    return names.value(type, type);
}

ModeleHoraireItemInfo item(const QString &idModele, int jour, const QString &type, double debut, double fin)
{
    // The row id stays empty here; week() numbers the rows once the whole list is built.
    ModeleHoraireItemInfo r;
    r.idModeleHoraireItem = QString();
    r.idModeleHoraire = idModele;
    r.typeCase = type;
    r.hreDebut = QString::number(debut);
    r.hreFin = QString::number(fin);
    r.jourSemaine = QString::number(jour);
    r.descFr = kindName(type);
    return r;
}

// A stored week as the service writes it: the closed periods around each
// day's hours, a day off over its whole opening, then the blocks.
QList<ModeleHoraireItemInfo> week(const QString &idModele, const QList<double> &ouv, const QList<double> &ferm,
                                  const QList<bool> &conges,
                                  const QList<std::tuple<int, double, double, QString>> &blocs)
{
    // Each day yields two closed rows, from 0 to its opening and from its closing to 24, then a
    // day-off row. The blocks follow in the order given.
    QList<ModeleHoraireItemInfo> rows;
    for (int jour = 0; jour < 7; ++jour) {
        rows << item(idModele, jour, kAvant, 0, ouv.at(jour)) << item(idModele, jour, kApres, ferm.at(jour), 24);
        if (conges.at(jour))
            rows << item(idModele, jour, kConge, ouv.at(jour), ferm.at(jour));
    }
    for (const auto &[jour, debut, fin, type] : blocs)
        rows << item(idModele, jour, type, debut, fin);
    // Row ids are the template id followed by a running count from 1, so template "5" gets "51",
    // "52" and so on.
    int n = 1;
    for (ModeleHoraireItemInfo &row : rows)
        row.idModeleHoraireItem = idModele + QString::number(n++);
    return rows;
}

QList<ModeleHoraireItemInfo> rowsFromSave(const QString &idModele, const DemoFields &f)
{
    // Opening and closing hours are separated by "; " and day-off flags by ";". A missing entry
    // reads as an empty text, which gives hour 0 and no day off, so week() always gets seven
    // values.
    const QStringList ouv = field(f, QStringLiteral("heuresOuv")).split(QStringLiteral("; "));
    const QStringList ferm = field(f, QStringLiteral("heuresFerm")).split(QStringLiteral("; "));
    const QStringList conges = field(f, QStringLiteral("conges")).split(QLatin1Char(';'));
    QList<double> o;
    QList<double> c;
    QList<bool> off;
    for (int jour = 0; jour < 7; ++jour) {
        o << ouv.value(jour).toDouble();
        c << ferm.value(jour).toDouble();
        off << (conges.value(jour) == QLatin1String("1"));
    }
    QList<std::tuple<int, double, double, QString>> blocs;
    // Each block is "start;end;type;day". A block that does not split into exactly four parts is
    // dropped. For example "9;12;-3;1" gives day 1 from 9 to 12 with type "-3".
    for (const QString &bloc : field(f, QStringLiteral("blocs")).split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const QStringList parts = bloc.split(QLatin1Char(';'));
        if (parts.size() == 4)
            blocs.append({parts.at(3).toInt(), parts.at(0).toDouble(), parts.at(1).toDouble(), parts.at(2)});
    }
    return week(idModele, o, c, off, blocs);
}

HttpAnswer saveModele(Schedules &s, const DemoFields &f)
{
    QString id = field(f, QStringLiteral("idModeleHoraire"));
    const QString nom = field(f, QStringLiteral("nomModele"));
    if (nom.trimmed().isEmpty())
        return HttpAnswer::text(QStringLiteral("error: nom du modèle vide"));
    QList<ModeleHoraireInfo> &modeles = s.salon->modeles;
    for (const ModeleHoraireInfo &m : modeles) {
        // The name check runs before the lookup, so a template can keep its own name but cannot
        // take another template's name.
        if (m.nomModele == nom && m.idModeleHoraire != id)
            return HttpAnswer::text(QStringLiteral("doublon"));
    }
    ModeleHoraireInfo *modele = nullptr;
    for (ModeleHoraireInfo &m : modeles) {
        // Id "0", or an id not in the list, creates a new template with a fresh id.
        if (id != QLatin1String("0") && m.idModeleHoraire == id)
            modele = &m;
    }
    if (!modele) {
        id = s.salon->newId();
        ModeleHoraireInfo m = emptyRecord<ModeleHoraireInfo>();
        m.idModeleHoraire = id;
        m.typeModele = QStringLiteral("1");
        modeles.append(m);
        // The pointer stays valid because nothing is appended to the list before it is last used.
        modele = &modeles.last();
    }
    modele->nomModele = nom;
    const QString idToiletteur = field(f, QStringLiteral("idToiletteur"));
    modele->idToiletteur = idToiletteur;
    // "Tous" is kept unless a groomer in the salon's list has this id.
    modele->prenomToiletteur = QStringLiteral("Tous");
    modele->nomToiletteur = QString();
    for (const ToiletteurInfo &g : s.salon->groomers) {
        if (g.idToiletteur == idToiletteur) {
            modele->prenomToiletteur = g.prenomToiletteur;
            modele->nomToiletteur = g.nomToiletteur;
        }
    }
    // The saved rows replace all earlier rows of this template.
    s.salon->modeleItems.insert(id, rowsFromSave(id, f));
    return HttpAnswer::text(QStringLiteral("succes"));
}

QStringList groomersOf(const Schedules &s, const QString &idToiletteur)
{
    QStringList ids;
    if (kTous.contains(idToiletteur)) {
        // Id "1002" expands to the boarding groomers; the other shared ids expand to the salon's
        // groomers.
        const QList<ToiletteurInfo> &groomers =
            idToiletteur == QLatin1String("1002") ? s.salon->pensionGroomers : s.salon->groomers;
        for (const ToiletteurInfo &g : groomers)
            ids << orEmpty(g.idToiletteur);
    } else {
        ids << idToiletteur;
    }
    return ids;
}

bool isGreySlot(const CaseHoraire &cell)
{
    const QString type = orEmpty(cell.typeCase);
    // Any type starting with "-" counts as a grey slot, except "-99".
    return type.startsWith(QLatin1Char('-')) && type != QLatin1String("-99");
}

// The range's grey slots of the groomers go.
void deleteGreySlots(Schedules &s, const QDate &debut, const QDate &fin, const QStringList &groomers)
{
    s.salon->cells.removeIf([&](const CaseHoraire &cell) {
        const QDate day = QDate::fromString(orEmpty(cell.dateJour), Qt::ISODate);
        return isGreySlot(cell) && day >= debut && day <= fin && groomers.contains(orEmpty(cell.idToiletteur));
    });
}

HttpAnswer applyModele(Schedules &s, const DemoFields &f)
{
    // Dates are ";"-separated ISO texts. An invalid date stops the loop with an error, and the
    // dates before it stay applied.
    const QString id = field(f, QStringLiteral("idModeleHoraire"));
    if (!s.salon->modeleItems.contains(id))
        return HttpAnswer::text(QStringLiteral("error: modèle inconnu"));
    const QStringList groomers = groomersOf(s, field(f, QStringLiteral("idToiletteur")));
    for (const QString &text : field(f, QStringLiteral("dates")).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QDate day = QDate::fromString(text, Qt::ISODate);
        if (!day.isValid())
            return HttpAnswer::text(QStringLiteral("error: date invalide ") + text);
        // The template replaces what stood there.
        deleteGreySlots(s, day, day, groomers);
        // Qt numbers Monday 1 through Sunday 7, so the modulo turns Sunday into 0 and matches rows
        // whose days run from 0 to 6.
        const QString jour = QString::number(day.dayOfWeek() % 7);
        for (const QString &idToiletteur : groomers) {
            for (const ModeleHoraireItemInfo &row : s.salon->modeleItems.value(id)) {
                if (row.jourSemaine != jour)
                    continue;
                // Each template row becomes a new cell with its own fresh id, one for every
                // groomer in the list.
                CaseHoraire cell = demoBlankCell(orEmpty(row.typeCase), s.salon->newId());
                cell.descFr = row.descFr;
                s.salon->placeOn(cell, text, orEmpty(row.hreDebut).toDouble(), orEmpty(row.hreFin).toDouble(),
                                 idToiletteur);
                s.salon->cells.append(cell);
            }
        }
    }
    return HttpAnswer::text(QStringLiteral("succes"));
}

HttpAnswer deleteByDates(Schedules &s, const DemoFields &f)
{
    const QDate debut = QDate::fromString(field(f, QStringLiteral("dateDeb")), Qt::ISODate);
    const QDate fin = QDate::fromString(field(f, QStringLiteral("dateFin")), Qt::ISODate);
    if (!debut.isValid() || !fin.isValid())
        return HttpAnswer::text(QStringLiteral("error: dates invalides"));
    // Both bounds are inclusive, and only the grey slots of the groomers given are removed.
    deleteGreySlots(s, debut, fin, groomersOf(s, field(f, QStringLiteral("idToiletteur"))));
    return HttpAnswer::text(QStringLiteral("succes"));
}

} // namespace

void addScheduleEndpoints(const DemoAdd &add, DemoSalon &salon)
{
    // The lambdas hold the shared pointer, so the Schedules object lives as long as the registered
    // handlers.
    const auto s = std::make_shared<Schedules>();
    s->salon = &salon;
    // The result has at most the templates with this id and is empty when none matches.
    const auto byId = [s](const DemoFields &f) {
        const QString id = field(f, QStringLiteral("idModeleHoraire"));
        QList<ModeleHoraireInfo> found;
        for (const ModeleHoraireInfo &m : s->salon->modeles) {
            if (m.idModeleHoraire == id)
                found << m;
        }
        return found;
    };
    add(QStringLiteral("getModeleHoraire.php"), [s](const DemoFields &) { return jsonList(s->salon->modeles); });
    add(QStringLiteral("getModeleHoraireById.php"), [byId](const DemoFields &f) { return jsonList(byId(f)); });
    add(QStringLiteral("getModeleHoraireItemV1.php"), [s](const DemoFields &f) {
        // An unknown template id answers an empty list.
        return jsonList(s->salon->modeleItems.value(field(f, QStringLiteral("idModeleHoraire"))));
    });
    add(QStringLiteral("updateModeleHoraireSemaineV1.php"), [s](const DemoFields &f) { return saveModele(*s, f); });
    add(QStringLiteral("insertCaseNaFromModele_V3.php"), [s](const DemoFields &f) { return applyModele(*s, f); });
    add(QStringLiteral("deleteCaseNaByDates_V3.php"), [s](const DemoFields &f) { return deleteByDates(*s, f); });
}
