/*
 * Answers the demo salon's search, delete, merge and reordering requests, each registered under
 * its endpoint name. Searches go through matches(): every word of the query, lowercased and
 * stripped of accents, must appear somewhere in a record's texts. A query that looks like a phone
 * number is first reduced to its digits. Phone fields are therefore searched both as written and
 * as bare digits. Handlers reach the salon through a raw pointer, so the salon must outlive them.
 */
#include "demosections.h"

#include "demoreplies.h"

#include "util/textfold.h"

#include <QRegularExpression>


namespace {

QString digitsOf(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit())
            digits += c;
    }
    return digits;
}

bool matches(const QString &search, const QStringList &texts)
{
    // The texts are joined with spaces, so a word matches inside any one text. An empty search has
    // no words and matches every record.
    const QString haystack = removeAccent(texts.join(QLatin1Char(' '))).toLower();
    const QStringList words =
        removeAccent(demoSearchText(search)).toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &word : words) {
        if (!haystack.contains(word))
            return false;
    }
    return true;
}

template <typename Record>
HttpAnswer searched(const QList<Record> &records, const QString &search,
                    const std::function<QStringList(const Record &)> &texts)
{
    QList<Record> found;
    for (const Record &r : records) {
        if (matches(search, texts(r)))
            found << r;
    }
    return jsonList(found);
}

// Removes the record whose id field is `id`: "succes", or the service's
// "erreur" when there is none.
template <typename Record>
HttpAnswer removeById(QList<Record> &records, OptionalText Record::*idField, const QString &id)
{
    // Only the first record with this id is removed.
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (records.at(i).*idField == id) {
            records.removeAt(i);
            return HttpAnswer::text(QStringLiteral("succes"));
        }
    }
    return HttpAnswer::text(QStringLiteral("erreur : enregistrement %1 introuvable").arg(id));
}

// "actif" "1" lists the active clients only.
HttpAnswer searchClient(const DemoSalon &salon, const DemoFields &fields)
{
    // Any value other than "0", including a missing field, keeps the inactive clients out.
    const bool activeOnly = field(fields, QStringLiteral("actif")) != QLatin1String("0");
    QList<ClientInfo> found;
    const QString search = field(fields, QStringLiteral("search"));
    const QHash<QString, QString> animaux = salon.animauxTexts();
    for (const ClientInfo &c : salon.clients) {
        if (activeOnly && c.actif != QLatin1String("1"))
            continue;
        const QString named = animaux.value(orEmpty(c.idClient));
        if (matches(search, QStringList{orEmpty(c.nomClient), orEmpty(c.prenomClient), named}
                                + demoPhoneTexts(orEmpty(c.telCell)) + demoPhoneTexts(orEmpty(c.telMaison)))) {
            found << c;
            // The copy sent back carries the client's animal text, which is also searched.
            found.last().animaux = named;
        }
    }
    return jsonList(found);
}

// "idToiletteur" "1001" lists every groomer's entries.
HttpAnswer searchAttente(const DemoSalon &salon, const DemoFields &fields)
{
    const QString idToiletteur = field(fields, QStringLiteral("idToiletteur"));
    QList<AttenteInfo> found;
    for (const AttenteInfo &a : salon.attentes) {
        // Any other id keeps only the entries with exactly that groomer.
        if (idToiletteur != QLatin1String("1001") && a.idToiletteur != idToiletteur)
            continue;
        if (matches(field(fields, QStringLiteral("search")),
                    {orEmpty(a.prenomClient), orEmpty(a.nomClient), orEmpty(a.nomAnimal), orEmpty(a.nomRace)}))
            found << a;
    }
    return jsonList(found);
}

// The expenses of the dates given, year-month-day texts compared as dates.
HttpAnswer searchDepense(const DemoSalon &salon, const DemoFields &fields)
{
    const QString debut = field(fields, QStringLiteral("dateDebut"));
    const QString fin = field(fields, QStringLiteral("dateFin"));
    QList<DepenseInfo> found;
    for (const DepenseInfo &d : salon.depenses) {
        const QString day = orEmpty(d.dateDepense);
        // Both bounds are inclusive; for year-month-day texts, text order and date order agree.
        if (day < debut || day > fin)
            continue;
        if (matches(field(fields, QStringLiteral("search")), {orEmpty(d.descDepense)}))
            found << d;
    }
    return jsonList(found);
}

// The client to delete goes; her animals, appointments and waiting-list
// entries become the client kept's.
HttpAnswer mergeClient(DemoSalon &salon, const DemoFields &fields)
{
    const QString keep = field(fields, QStringLiteral("idClientToKeep"));
    const QString drop = field(fields, QStringLiteral("idClientToDelete"));
    qsizetype kept = -1;
    qsizetype dropped = -1;
    QList<ClientInfo> &clients = salon.clients;
    for (qsizetype i = 0; i < clients.size(); ++i) {
        if (clients.at(i).idClient == keep)
            kept = i;
        if (clients.at(i).idClient == drop)
            dropped = i;
    }
    // Both clients must exist and be different clients, otherwise nothing changes.
    if (kept < 0 || dropped < 0 || kept == dropped)
        return HttpAnswer::text(QStringLiteral("error : fusion impossible"));
    clients.removeAt(dropped);
    for (AnimalInfo &a : salon.animaux) {
        if (a.idClient == drop)
            a.idClient = keep;
    }
    // Appointments, boarding stays and reminders each get the kept client's id.
    for (QList<CaseHoraire> *cells : {&salon.cells, &salon.pension, &salon.rappels}) {
        for (CaseHoraire &c : *cells) {
            if (c.idClient == drop)
                c.idClient = keep;
        }
    }
    for (AttenteInfo &a : salon.attentes) {
        if (a.idClient == drop)
            a.idClient = keep;
    }
    // This runs only after every reassignment has been made.
    salon.refreshAppointmentsOf(keep);
    return HttpAnswer::text(QStringLiteral("succes"));
}

// The appointments and stays that have their receipt, the newest first.
HttpAnswer receipts(const DemoSalon &salon, const QString &search)
{
    QList<CaseHoraire> found;
    // Only cells with a non-empty receipt id are kept.
    for (const CaseHoraire &h : salon.cells + salon.pension) {
        if (!orEmpty(h.idRecu).isEmpty()
            && matches(search, {orEmpty(h.prenomClient), orEmpty(h.nomClient), orEmpty(h.nomAnimal), orEmpty(h.idRecu)}))
            found << h;
    }
    // Rows are ordered by date text and then by start hour, both descending. The stable sort keeps
    // appointments ahead of stays when both keys are equal.
    std::stable_sort(found.begin(), found.end(), [](const CaseHoraire &a, const CaseHoraire &b) {
        return std::pair(orEmpty(a.dateJour), orEmpty(a.hreDebut).toDouble())
               > std::pair(orEmpty(b.dateJour), orEmpty(b.hreDebut).toDouble());
    });
    return cellList(found);
}

// The services in the order of the ids given, each followed by ";".
HttpAnswer updateSoinsOrdre(DemoSalon &salon, const DemoFields &fields)
{
    const QStringList ids = field(fields, QStringLiteral("idSoinsOrdre")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QList<SoinsInfo> &soins = salon.soins;
    // The list is replaced only once every id has been found, so an error leaves the old order in
    // place.
    if (ids.size() != soins.size())
        return HttpAnswer::text(QStringLiteral("erreur : ordre incomplet"));
    QList<SoinsInfo> ordered;
    for (const QString &id : ids) {
        const auto it = std::find_if(soins.cbegin(), soins.cend(),
                                     [&id](const SoinsInfo &s) { return s.idSoins == id; });
        if (it == soins.cend())
            return HttpAnswer::text(QStringLiteral("erreur : soin %1 introuvable").arg(id));
        ordered << *it;
    }
    soins = ordered;
    return HttpAnswer::text(QStringLiteral("succes"));
}

} // namespace

bool demoSearchMatches(const QString &search, const QStringList &texts)
{
    return matches(search, texts);
}

QString demoSearchText(const QString &search)
{
    // Only digits, spaces and "().+/-" may appear, with at least one digit. For example "(514)
    // 555-12" becomes "51455512"; any other search is returned untrimmed.
    static const QRegularExpression phone(QStringLiteral("^[0-9 ().+/-]*[0-9][0-9 ().+/-]*$"));
    const QString trimmed = search.trimmed();
    return phone.match(trimmed).hasMatch() ? digitsOf(trimmed) : search;
}

QStringList demoPhoneTexts(const QString &phone)
{
    const QString digits = digitsOf(phone);
    // A phone number that is already only digits is listed once.
    return digits == phone ? QStringList{phone} : QStringList{phone, digits};
}

void addSectionEndpoints(const DemoAdd &add, DemoSalon &salon)
{
    DemoSalon *s = &salon;
    const auto search = [](const DemoFields &f) { return field(f, QStringLiteral("search")); };
    const QList<QPair<QString, DemoHandler>> handlers{
        {QStringLiteral("searchClientV1.php"), [s](const DemoFields &f) { return searchClient(*s, f); }},
        // The service editor searches by the species' name.
        {QStringLiteral("searchRace.php"),
         [s, search](const DemoFields &f) {
             return searched<RaceInfo>(s->races, search(f), [](const RaceInfo &r) {
                 return QStringList{orEmpty(r.nomRaceFr), orEmpty(r.nomEspece)};
             });
         }},
        {QStringLiteral("searchSoinsV1.php"),
         [s, search](const DemoFields &f) {
             return searched<SoinsInfo>(s->soins, search(f), [](const SoinsInfo &s) {
                 return QStringList{orEmpty(s.descSoins), orEmpty(s.codeSoins)};
             });
         }},
        {QStringLiteral("searchAttenteV2.php"), [s](const DemoFields &f) { return searchAttente(*s, f); }},
        {QStringLiteral("searchModeleHoraire.php"),
         [s, search](const DemoFields &f) {
             return searched<ModeleHoraireInfo>(s->modeles, search(f), [](const ModeleHoraireInfo &m) {
                 return QStringList{orEmpty(m.nomModele), orEmpty(m.prenomToiletteur)};
             });
         }},
        {QStringLiteral("searchDepense_V1.php"), [s](const DemoFields &f) { return searchDepense(*s, f); }},
        {QStringLiteral("getCaseHoraireRecuV1.php"), [s, search](const DemoFields &f) { return receipts(*s, search(f)); }},
        {QStringLiteral("getNbAttente_V1.php"),
         [s](const DemoFields &) { return HttpAnswer::text(QString::number(s->attentes.size())); }},
        {QStringLiteral("deleteDepense.php"),
         [s](const DemoFields &f) {
             return removeById(s->depenses, &DepenseInfo::idDepense, field(f, QStringLiteral("idDepense")));
         }},
        {QStringLiteral("deleteModeleHoraire.php"),
         [s](const DemoFields &f) {
             return removeById(s->modeles, &ModeleHoraireInfo::idModeleHoraire,
                               field(f, QStringLiteral("idModeleHoraire")));
         }},
        {QStringLiteral("deleteAttente.php"),
         [s](const DemoFields &f) {
             return removeById(s->attentes, &AttenteInfo::idAttente, field(f, QStringLiteral("idAttente")));
         }},
        {QStringLiteral("mergeClient.php"), [s](const DemoFields &f) { return mergeClient(*s, f); }},
        {QStringLiteral("updateSoinsOrdre.php"), [s](const DemoFields &f) { return updateSoinsOrdre(*s, f); }},
    };
    // Endpoints are registered in the order of the list.
    for (const auto &[endpoint, handler] : handlers)
        add(endpoint, handler);
}
