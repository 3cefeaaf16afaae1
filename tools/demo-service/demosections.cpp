#include "demosections.h"

#include "demoreplies.h"

#include "util/textfold.h"


namespace {

// The service's search: every word of the search, accents and case aside,
// somewhere in the record's texts.
bool matches(const QString &search, const QStringList &texts)
{
    const QString haystack = removeAccent(texts.join(QLatin1Char(' '))).toLower();
    const QStringList words = removeAccent(search).toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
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
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (records.at(i).*idField == id) {
            records.removeAt(i);
            return HttpAnswer::text(QStringLiteral("succes"));
        }
    }
    return HttpAnswer::text(QStringLiteral("erreur : enregistrement %1 introuvable").arg(id));
}

ClientInfo client(const QString &id, const QString &nom, const QString &prenom, const QString &cell,
                  const QString &maison, const QString &courriel, const QString &adresse, const QString &animaux,
                  const QString &actif)
{
    ClientInfo c = ClientInfo::empty();
    c.idClient = id;
    c.nomClient = nom;
    c.prenomClient = prenom;
    c.telCell = cell;
    c.telMaison = maison;
    c.courriel = courriel;
    c.adresseDep = adresse;
    c.animaux = animaux;
    c.actif = actif;
    c.rappelAutorise = QStringLiteral("1");
    c.balance = QStringLiteral("0.00");
    return c;
}

} // namespace

DemoSections::DemoSections(const QDate &today, const QList<ToiletteurInfo> &groomers,
                           QList<RaceInfo> &recordRaces, QList<SoinsInfo> &recordSoins)
    : races(recordRaces)
    , soins(recordSoins)
{
    clients = {
        client(QStringLiteral("101"), QStringLiteral("Tremblay"), QStringLiteral("Julie"), QStringLiteral("5145551234"),
               QStringLiteral("4505550101"), QStringLiteral("julie.tremblay@exemple.ca"),
               QStringLiteral("4321, avenue du Parc, Montréal"), QStringLiteral("Pistache (Caniche nain)"),
               QStringLiteral("1")),
        client(QStringLiteral("102"), QStringLiteral("Gagnon"), QStringLiteral("Marc"), QString(),
               QStringLiteral("5145550202"), QString(), QString(), QStringLiteral("Moka, Filou"),
               QStringLiteral("1")),
        client(QStringLiteral("103"), QStringLiteral("Côté"), QStringLiteral("Émilie"), QStringLiteral("4385550303"),
               QString(), QStringLiteral("emilie.cote@exemple.ca"), QStringLiteral("88, rue Ontario Est, Montréal"),
               QStringLiteral("Câline (Persan)"), QStringLiteral("1")),
        client(QStringLiteral("104"), QStringLiteral("Bouchard"), QStringLiteral("Louise"),
               QStringLiteral("5145550404"), QString(), QString(), QString(), QStringLiteral("Rex"),
               QStringLiteral("0")),
        // The same person entered twice: the one to merge into the first.
        client(QStringLiteral("105"), QStringLiteral("Tremblay"), QStringLiteral("Julie"), QStringLiteral("5145551234"),
               QString(), QString(), QString(), QStringLiteral("Pistache"), QStringLiteral("1")),
    };

    const auto groomer = [&groomers](int i) {
        return i < groomers.size() ? groomers.at(i) : ToiletteurInfo();
    };
    const auto attente = [&](const QString &id, int g, const QString &client, const QString &prenom,
                             const QString &nom, const QString &animal, const QString &idAnimal,
                             const QString &nomRace, const QString &code, const QString &temps, int daysAgo) {
        AttenteInfo a;
        a.idAttente = id;
        a.idToiletteur = groomer(g).idToiletteur;
        a.prenomToiletteur = groomer(g).prenomToiletteur;
        a.idClient = client;
        a.prenomClient = prenom;
        a.nomClient = nom;
        a.idAnimal = idAnimal;
        a.nomAnimal = animal;
        a.nomRace = nomRace;
        a.codeSoins = code;
        a.codeDisplay = code;
        a.tempsEstime = temps;
        a.tarifEstime = QStringLiteral("0");
        a.dateInscription = today.addDays(-daysAgo).toString(Qt::ISODate) + QStringLiteral(" 10:15:00");
        a.idCase = QStringLiteral("0");
        a.noteDispo = QString();
        a.adresse = QString();
        a.tel = QString();
        a.telCell = QString();
        a.courriel = QString();
        return a;
    };
    attentes = {
        attente(QStringLiteral("31"), 0, QStringLiteral("101"), QStringLiteral("Julie"), QStringLiteral("Tremblay"),
                QStringLiteral("Pistache"), QStringLiteral("201"), QStringLiteral("Caniche nain"),
                QStringLiteral("CC"), QStringLiteral("2"), 12),
        attente(QStringLiteral("32"), 1, QStringLiteral("102"), QStringLiteral("Marc"), QStringLiteral("Gagnon"),
                QStringLiteral("Moka"), QStringLiteral("202"), QStringLiteral("Berger allemand"),
                QStringLiteral("BS"), QStringLiteral("1.5"), 5),
        attente(QStringLiteral("33"), 2, QStringLiteral("103"), QStringLiteral("Émilie"), QStringLiteral("Côté"),
                QStringLiteral("Câline"), QStringLiteral("203"), QStringLiteral("Persan"), QStringLiteral("TC"),
                QStringLiteral("1.5"), 2),
    };
    attentes[0].tel = QStringLiteral("5145551234");
    attentes[0].telCell = QStringLiteral("5145551234");
    attentes[0].courriel = QStringLiteral("julie.tremblay@exemple.ca");
    attentes[0].noteDispo = QStringLiteral("Disponible les matins seulement");
    attentes[0].adresse = QStringLiteral("4321, avenue du Parc, Montréal");
    // Wants an earlier date than the appointment already booked.
    attentes[1].tel = QStringLiteral("5145550202");
    attentes[1].idCase = QStringLiteral("5012");
    attentes[1].dateJourCase = today.addDays(9).toString(Qt::ISODate);
    attentes[1].hreDebutCase = QStringLiteral("10.5");
    attentes[2].tel = QStringLiteral("4385550303");
    attentes[2].telCell = QStringLiteral("4385550303");

    const auto modele = [&](const QString &id, const QString &nom, int g) {
        ModeleHoraireInfo m;
        m.idModeleHoraire = id;
        m.nomModele = nom;
        m.idToiletteur = groomer(g).idToiletteur;
        m.prenomToiletteur = groomer(g).prenomToiletteur;
        m.nomToiletteur = groomer(g).nomToiletteur;
        m.typeModele = QStringLiteral("1");
        for (OptionalText ModeleHoraireInfo::*debut :
             {&ModeleHoraireInfo::hreDebutLun, &ModeleHoraireInfo::hreDebutMar, &ModeleHoraireInfo::hreDebutMer,
              &ModeleHoraireInfo::hreDebutJeu, &ModeleHoraireInfo::hreDebutVen})
            m.*debut = QStringLiteral("9");
        for (OptionalText ModeleHoraireInfo::*fin :
             {&ModeleHoraireInfo::hreFinLun, &ModeleHoraireInfo::hreFinMar, &ModeleHoraireInfo::hreFinMer,
              &ModeleHoraireInfo::hreFinJeu, &ModeleHoraireInfo::hreFinVen})
            m.*fin = QStringLiteral("17");
        return m;
    };
    modeles = {modele(QStringLiteral("41"), QStringLiteral("Semaine régulière"), 0),
               modele(QStringLiteral("42"), QStringLiteral("Horaire d'été"), 1)};

    const auto depense = [&](const QString &id, const QString &desc, int daysAgo, const QString &total,
                             const QString &km) {
        DepenseInfo d;
        d.idDepense = id;
        d.descDepense = desc;
        d.dateDepense = today.addDays(-daysAgo).toString(Qt::ISODate);
        d.idCatDepense = QStringLiteral("1");
        d.montantTotal = total;
        d.km = km;
        d.image1 = QString();
        d.image2 = QString();
        return d;
    };
    depenses = {depense(QStringLiteral("51"), QStringLiteral("Shampoing hypoallergénique"), 3,
                        QStringLiteral("86.23"), QStringLiteral("0")),
                depense(QStringLiteral("52"), QStringLiteral("Visite à domicile, Laval"), 10, QStringLiteral("0"),
                        QStringLiteral("24")),
                depense(QStringLiteral("53"), QStringLiteral("Ciseaux de finition"), 40, QStringLiteral("149.47"),
                        QStringLiteral("0"))};
    const auto amounts = [](DepenseInfo &d, const char *montant, const char *tps, const char *tvq) {
        d.montantDepense = QString::fromLatin1(montant);
        d.montantTps = QString::fromLatin1(tps);
        d.montantTvq = QString::fromLatin1(tvq);
    };
    amounts(depenses[0], "75.00", "3.75", "7.48");
    amounts(depenses[2], "130.00", "6.50", "12.97");
    depenses[1].adresseDep = QStringLiteral("1234, rue Saint-Denis, Montréal, QC H2X 3K8");
    depenses[1].adresseDest = QStringLiteral("1800, boulevard Le Corbusier, Laval, QC");
    depenses[1].retourDomicile = QStringLiteral("1");
    // The receipt's photo, in the picture store.
    depenses[0].image1 = QStringLiteral("00000000-0000-4000-8000-000000000551.png");
    depenses[0].refNum = QStringLiteral("F-2291");

    const auto recu = [&](const QString &idCase, const QString &idRecu, const ClientInfo &c, const QString &animal,
                          int daysAgo, const QString &prix) {
        CaseHoraire h;
        h.idCaseHoraire = idCase;
        h.idRecu = idRecu;
        h.typeCase = QStringLiteral("1");
        h.idClient = c.idClient;
        h.prenomClient = c.prenomClient;
        h.nomClient = c.nomClient;
        h.courriel = c.courriel;
        h.nomAnimal = animal;
        h.dateJour = today.addDays(-daysAgo).toString(Qt::ISODate);
        h.prixFinal = prix;
        h.prixAvTx = QString::number(prix.toDouble() * 1.14975, 'f', 2);
        h.tauxTPS = QStringLiteral("0.05");
        h.tauxTVQ = QStringLiteral("0.09975");
        return h;
    };
    recus = {recu(QStringLiteral("6001"), QStringLiteral("1001"), clients.at(0), QStringLiteral("Pistache"), 6,
                  QStringLiteral("75.00")),
             recu(QStringLiteral("6002"), QStringLiteral("1002"), clients.at(1), QStringLiteral("Moka"), 4,
                  QStringLiteral("45.00")),
             recu(QStringLiteral("6003"), QStringLiteral("1003"), clients.at(2), QStringLiteral("Câline"), 1,
                  QStringLiteral("65.00"))};
}

QList<QPair<QString, DemoSections::Handler>> DemoSections::handlers()
{
    const auto search = [](const Fields &f) { return field(f, QStringLiteral("search")); };
    return {
        {QStringLiteral("searchClientV1.php"), [this](const Fields &f) { return searchClient(f); }},
        // The service editor searches by the species' name.
        {QStringLiteral("searchRace.php"),
         [this, search](const Fields &f) {
             return searched<RaceInfo>(races, search(f), [](const RaceInfo &r) {
                 return QStringList{orEmpty(r.nomRaceFr), orEmpty(r.nomEspece)};
             });
         }},
        {QStringLiteral("searchSoinsV1.php"),
         [this, search](const Fields &f) {
             return searched<SoinsInfo>(soins, search(f), [](const SoinsInfo &s) {
                 return QStringList{orEmpty(s.descSoins), orEmpty(s.codeSoins)};
             });
         }},
        {QStringLiteral("searchAttenteV2.php"), [this](const Fields &f) { return searchAttente(f); }},
        {QStringLiteral("searchModeleHoraire.php"),
         [this, search](const Fields &f) {
             return searched<ModeleHoraireInfo>(modeles, search(f), [](const ModeleHoraireInfo &m) {
                 return QStringList{orEmpty(m.nomModele), orEmpty(m.prenomToiletteur)};
             });
         }},
        {QStringLiteral("searchDepense_V1.php"), [this](const Fields &f) { return searchDepense(f); }},
        {QStringLiteral("getCaseHoraireRecuV1.php"),
         [this, search](const Fields &f) {
             return searched<CaseHoraire>(recus, search(f), [](const CaseHoraire &h) {
                 return QStringList{orEmpty(h.prenomClient), orEmpty(h.nomClient), orEmpty(h.nomAnimal),
                                    orEmpty(h.idRecu)};
             });
         }},
        {QStringLiteral("getNbAttente_V1.php"),
         [this](const Fields &) { return HttpAnswer::text(QString::number(attentes.size())); }},
        {QStringLiteral("deleteDepense.php"),
         [this](const Fields &f) {
             return removeById(depenses, &DepenseInfo::idDepense, field(f, QStringLiteral("idDepense")));
         }},
        {QStringLiteral("deleteModeleHoraire.php"),
         [this](const Fields &f) {
             return removeById(modeles, &ModeleHoraireInfo::idModeleHoraire,
                               field(f, QStringLiteral("idModeleHoraire")));
         }},
        {QStringLiteral("deleteAttente.php"),
         [this](const Fields &f) {
             return removeById(attentes, &AttenteInfo::idAttente, field(f, QStringLiteral("idAttente")));
         }},
        {QStringLiteral("mergeClient.php"), [this](const Fields &f) { return mergeClient(f); }},
        {QStringLiteral("updateSoinsOrdre.php"), [this](const Fields &f) { return updateSoinsOrdre(f); }},
    };
}

// "actif" "1" lists the active clients only.
HttpAnswer DemoSections::searchClient(const Fields &fields) const
{
    const bool activeOnly = field(fields, QStringLiteral("actif")) != QLatin1String("0");
    QList<ClientInfo> found;
    for (const ClientInfo &c : clients) {
        if (activeOnly && c.actif != QLatin1String("1"))
            continue;
        if (matches(field(fields, QStringLiteral("search")),
                    {orEmpty(c.nomClient), orEmpty(c.prenomClient), orEmpty(c.telCell), orEmpty(c.telMaison),
                     orEmpty(c.animaux)}))
            found << c;
    }
    return jsonList(found);
}

// "idToiletteur" "1001" lists every groomer's entries.
HttpAnswer DemoSections::searchAttente(const Fields &fields) const
{
    const QString idToiletteur = field(fields, QStringLiteral("idToiletteur"));
    QList<AttenteInfo> found;
    for (const AttenteInfo &a : attentes) {
        if (idToiletteur != QLatin1String("1001") && a.idToiletteur != idToiletteur)
            continue;
        if (matches(field(fields, QStringLiteral("search")),
                    {orEmpty(a.prenomClient), orEmpty(a.nomClient), orEmpty(a.nomAnimal), orEmpty(a.nomRace)}))
            found << a;
    }
    return jsonList(found);
}

// The expenses of the dates given, year-month-day texts compared as dates.
HttpAnswer DemoSections::searchDepense(const Fields &fields) const
{
    const QString debut = field(fields, QStringLiteral("dateDebut"));
    const QString fin = field(fields, QStringLiteral("dateFin"));
    QList<DepenseInfo> found;
    for (const DepenseInfo &d : depenses) {
        const QString day = orEmpty(d.dateDepense);
        if (day < debut || day > fin)
            continue;
        if (matches(field(fields, QStringLiteral("search")), {orEmpty(d.descDepense)}))
            found << d;
    }
    return jsonList(found);
}

// The client to delete goes; its animals join those of the client kept.
HttpAnswer DemoSections::mergeClient(const Fields &fields)
{
    const QString keep = field(fields, QStringLiteral("idClientToKeep"));
    const QString drop = field(fields, QStringLiteral("idClientToDelete"));
    qsizetype kept = -1;
    qsizetype dropped = -1;
    for (qsizetype i = 0; i < clients.size(); ++i) {
        if (clients.at(i).idClient == keep)
            kept = i;
        if (clients.at(i).idClient == drop)
            dropped = i;
    }
    if (kept < 0 || dropped < 0 || kept == dropped)
        return HttpAnswer::text(QStringLiteral("error : fusion impossible"));
    const QString animaux = orEmpty(clients.at(dropped).animaux);
    if (!animaux.isEmpty() && !orEmpty(clients.at(kept).animaux).contains(animaux))
        clients[kept].animaux = orEmpty(clients.at(kept).animaux) + QStringLiteral(", ") + animaux;
    clients.removeAt(dropped);
    return HttpAnswer::text(QStringLiteral("succes"));
}

// The services in the order of the ids given, each followed by ";".
HttpAnswer DemoSections::updateSoinsOrdre(const Fields &fields)
{
    const QStringList ids = field(fields, QStringLiteral("idSoinsOrdre")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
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
