/*
 * Creates, updates and lists clients and their animals in the salon, and merges two animals by
 * moving every appointment, stay, reminder and waiting-list entry of one onto the other. New and
 * updated clients are refused with "doublon" when a phone number matches another client's.
 * Autocomplete GET requests on the Places path are answered from a fixed list of Quebec addresses.
 */
#include "democlients.h"

#include "demoreplies.h"
#include "model/animalInfo.h"
#include "model/clientInfo.h"
#include "model/jsonrecord.h"
#include "util/textfold.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>


using namespace Qt::StringLiterals;

namespace {

const QString kPlacesPath = u"/maps/api/place/autocomplete/json"_s;

// Maps the posted field names onto the record, for example noteClient to note. Reminders are
// always allowed and the balance starts at "0.00"; an update puts the stored balance back.
ClientInfo clientFromFields(const DemoFields &f, const QString &idClient)
{
    ClientInfo c = emptyRecord<ClientInfo>();
    c.idClient = idClient;
    c.actif = field(f, u"actif"_s);
    c.prenomClient = field(f, u"prenom"_s);
    c.nomClient = field(f, u"nom"_s);
    c.telMaison = field(f, u"telMaison"_s);
    c.telCell = field(f, u"telCell"_s);
    c.courriel = field(f, u"courriel"_s);
    c.anniversaire = field(f, u"anniversaire"_s);
    c.adresseDep = field(f, u"adresseDep"_s);
    c.note = field(f, u"noteClient"_s);
    c.note2 = field(f, u"noteClient2"_s);
    c.note3 = field(f, u"noteClient3"_s);
    c.note4 = field(f, u"noteClient4"_s);
    c.disableWeb = field(f, u"disableWeb"_s);
    c.rappelAutorise = u"1"_s;
    c.balance = u"0.00"_s;
    return c;
}

const QStringList &quebecAddresses()
{
    // Built once on first use and shared by every call.
    static const QStringList addresses{
        u"1200 Rue Sainte-Catherine Ouest, Montréal, QC, Canada"_s,
        u"12 Rue des Érables, Laval, QC, Canada"_s,
        u"350 Boulevard Charest Est, Québec, QC, Canada"_s,
        u"88 Rue Ontario Est, Montréal, QC, Canada"_s,
        u"45 Rue King Ouest, Sherbrooke, QC, Canada"_s,
        u"1500 Boulevard des Forges, Trois-Rivières, QC, Canada"_s,
        u"210 Rue Principale, Saint-Sauveur, QC, Canada"_s,
    };
    return addresses;
}

} // namespace

void addClientEndpoints(const DemoAdd &add, DemoSalon &salon)
{
    DemoSalon *s = &salon;
    add(u"insertClientV2.php"_s, [s](const DemoFields &f) {
        // With an empty id, no stored client is skipped, so the phone check runs against all of
        // them.
        const ClientInfo client = clientFromFields(f, QString());
        if (demoPhoneTaken(*s, client))
            return HttpAnswer::text(u"doublon"_s);
        ClientInfo added = client;
        added.idClient = s->newId();
        s->clients.append(added);
        // The new id follows "succes~" in the reply.
        return HttpAnswer::text(u"succes~"_s + orEmpty(added.idClient));
    });
    add(u"updateClientV1.php"_s, [s](const DemoFields &f) {
        const ClientInfo client = clientFromFields(f, field(f, u"idClient"_s));
        ClientInfo *stored = s->client(orEmpty(client.idClient));
        // An unknown id is rejected before the phone check, so it never answers "doublon".
        if (!stored)
            return HttpAnswer::text(u"error: client inconnu"_s);
        if (demoPhoneTaken(*s, client))
            return HttpAnswer::text(u"doublon"_s);
        const OptionalText balance = stored->balance;
        *stored = client;
        stored->balance = balance;
        s->refreshAppointmentsOf(orEmpty(client.idClient));
        return succes();
    });
    // addNew "1" ends the list with the record that stands for a new animal.
    add(u"getAnimalFromClientV1.php"_s, [s](const DemoFields &f) {
        const QString idClient = field(f, u"idClient"_s);
        QList<AnimalInfo> animals = s->animalsOf(idClient);
        if (field(f, u"addNew"_s) == u"1"_s) {
            // The placeholder has id "0" and always comes last, after the client's real animals.
            AnimalInfo all = emptyRecord<AnimalInfo>();
            all.idAnimal = u"0"_s;
            all.idClient = idClient;
            all.nomAnimal = u"Nouvel animal"_s;
            all.soinsTempsExtra = u"0"_s;
            all.tarifExtra = u"0.00"_s;
            animals.append(all);
        }
        return jsonList(animals);
    });
    // The animal merged away goes; its appointments and entries become the
    // other's.
    add(u"mergeAnimal.php"_s, [s](const DemoFields &f) {
        const QString keep = field(f, u"idAnimalToKeep"_s);
        const QString remove = field(f, u"idAnimalToDelete"_s);
        if (keep.isEmpty() || keep == remove || !s->animal(keep) || !s->animal(remove))
            return HttpAnswer::text(u"error: fusion impossible"_s);
        // The owner is copied out before removeIf, which may move the stored animals. The kept
        // animal's owner then becomes the owner of every record moved, even when the removed
        // animal belonged to another client.
        const QString owner = orEmpty(s->animal(keep)->idClient);
        s->animaux.removeIf([&remove](const AnimalInfo &a) { return a.idAnimal == remove; });
        for (QList<CaseHoraire> *cells : {&s->cells, &s->pension, &s->rappels}) {
            for (CaseHoraire &c : *cells) {
                if (c.idAnimal == remove) {
                    c.idAnimal = keep;
                    c.idClient = owner;
                }
            }
        }
        for (AttenteInfo &a : s->attentes) {
            if (a.idAnimal == remove) {
                a.idAnimal = keep;
                a.idClient = owner;
            }
        }
        s->refreshAppointmentsOf(owner);
        return succes();
    });
}

bool demoPhoneTaken(const DemoSalon &salon, const ClientInfo &client)
{
    const QStringList phones{orEmpty(client.telCell).trimmed(), orEmpty(client.telMaison).trimmed()};
    for (const ClientInfo &other : salon.clients) {
        // A client is skipped only when it is the same record with a non-empty id.
        if (other.idClient == client.idClient && !orEmpty(client.idClient).isEmpty())
            continue;
        for (const QString &tel : {orEmpty(other.telCell), orEmpty(other.telMaison)}) {
            // Numbers are compared after trimming, and an empty number never matches: " 514 " on
            // the new client matches "514" on another.
            if (!tel.trimmed().isEmpty() && phones.contains(tel.trimmed()))
                return true;
        }
    }
    return false;
}

bool isDemoPlacesRequest(const HttpRequest &request)
{
    return request.method == "GET" && request.path() == kPlacesPath;
}

HttpAnswer demoPlacesAnswer(const HttpRequest &request)
{
    const qsizetype mark = request.target.indexOf('?');
    // The query starts after the first "?"; a target without one gives an empty query.
    const QUrlQuery query(QString::fromUtf8(mark < 0 ? QByteArray() : request.target.mid(mark + 1)));
    // The input is compared without accents and case; an empty input matches every address.
    const QString input = removeAccent(query.queryItemValue(u"input"_s, QUrl::FullyDecoded)).toLower().trimmed();
    QJsonArray predictions;
    for (const QString &address : quebecAddresses()) {
        if (removeAccent(address).toLower().contains(input))
            predictions.append(QJsonObject{{u"description"_s, address}});
    }
    // The status is "ZERO_RESULTS" when nothing matched and "OK" otherwise, and the reply is
    // compact JSON.
    const QJsonObject reply{{u"status"_s, predictions.isEmpty() ? u"ZERO_RESULTS"_s : u"OK"_s},
                            {u"predictions"_s, predictions}};
    return HttpAnswer::bytes(QJsonDocument(reply).toJson(QJsonDocument::Compact), "application/json; charset=utf-8");
}
