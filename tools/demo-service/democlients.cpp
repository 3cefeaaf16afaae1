#include "democlients.h"

#include "demoreplies.h"
#include "model/animalInfo.h"
#include "model/clientInfo.h"
#include "model/jsonrecord.h"
#include "util/textfold.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QUrlQuery>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString kPlacesPath = u"/maps/api/place/autocomplete/json"_s;

struct ClientBook
{
    QHash<QString, ClientInfo> saved;
    QSet<QString> mergedAway;
    int nextId = 9001;
};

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
    return c;
}

// Another client already holds one of these numbers.
bool phoneTaken(const ClientBook &book, const DemoSalon &salon, const ClientInfo &client)
{
    const auto clash = [&client](const QString &id, const QString &tel) {
        return id != client.idClient && !tel.trimmed().isEmpty()
               && (tel == orEmpty(client.telCell) || tel == orEmpty(client.telMaison));
    };
    for (const ClientInfo &other : book.saved) {
        if (clash(orEmpty(other.idClient), orEmpty(other.telCell)) || clash(orEmpty(other.idClient), orEmpty(other.telMaison)))
            return true;
    }
    for (const AnimalClientInfo &other : salon.clients) {
        if (!book.saved.contains(orEmpty(other.idClient)) && clash(orEmpty(other.idClient), orEmpty(other.telCell)))
            return true;
    }
    return false;
}

QList<AnimalInfo> animalsFromReply(const HttpAnswer &answer)
{
    return recordsFromJson<AnimalInfo>(QString::fromUtf8(answer.body)).value_or(QList<AnimalInfo>());
}

const QStringList &quebecAddresses()
{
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

void addClientEndpoints(const std::function<void(const QString &, DemoService::Handler)> &add,
                        const std::function<DemoService::Handler(const QString &)> &existing,
                        const DemoSalon &salon)
{
    auto book = std::make_shared<ClientBook>();
    const DemoService::Handler salonClient = existing(u"getClientById.php"_s);
    const DemoService::Handler salonAnimals = existing(u"getAnimalFromClientV2.php"_s);

    add(u"getClientById.php"_s, [book, salonClient](const DemoFields &f) {
        const QString id = field(f, u"idClient"_s);
        if (book->saved.contains(id))
            return jsonList(QList<ClientInfo>{book->saved.value(id)});
        return salonClient ? salonClient(f) : jsonList(QList<ClientInfo>());
    });
    add(u"insertClientV2.php"_s, [book, &salon](const DemoFields &f) {
        const QString id = QString::number(book->nextId);
        const ClientInfo client = clientFromFields(f, id);
        if (phoneTaken(*book, salon, client))
            return HttpAnswer::text(u"doublon"_s);
        ++book->nextId;
        book->saved.insert(id, client);
        return HttpAnswer::text(u"succes~"_s + id);
    });
    add(u"updateClientV1.php"_s, [book, &salon](const DemoFields &f) {
        const ClientInfo client = clientFromFields(f, field(f, u"idClient"_s));
        if (orEmpty(client.idClient).isEmpty() || client.idClient == u"0"_s)
            return HttpAnswer::text(u"error: client inconnu"_s);
        if (phoneTaken(*book, salon, client))
            return HttpAnswer::text(u"doublon"_s);
        book->saved.insert(orEmpty(client.idClient), client);
        return HttpAnswer::text(u"succes"_s);
    });
    const DemoService::Handler recordAnimals = existing(u"getAnimalFromClientV1.php"_s);
    add(u"getAnimalFromClientV1.php"_s, [book, salonAnimals, recordAnimals](const DemoFields &f) {
        const QString idClient = field(f, u"idClient"_s);
        if (recordAnimals) {
            // The record pages' own list, less the animals merged away.
            QList<AnimalInfo> animals = animalsFromReply(recordAnimals(f));
            animals.removeIf([&book](const AnimalInfo &a) { return book->mergedAway.contains(orEmpty(a.idAnimal)); });
            return jsonList(animals);
        }
        QList<AnimalInfo> animals;
        if (salonAnimals && idClient != u"0"_s) {
            // The editor's list ends with its new-animal row.
            animals = animalsFromReply(salonAnimals(f));
            if (!animals.isEmpty())
                animals.removeLast();
        }
        animals.removeIf([&book](const AnimalInfo &a) { return book->mergedAway.contains(orEmpty(a.idAnimal)); });
        if (field(f, u"addNew"_s) == u"1"_s) {
            AnimalInfo all = emptyRecord<AnimalInfo>();
            all.idAnimal = u"0"_s;
            all.idClient = idClient;
            all.nomAnimal = u"Nouvel animal"_s;
            animals.append(all);
        }
        return jsonList(animals);
    });
    add(u"mergeAnimal.php"_s, [book](const DemoFields &f) {
        const QString keep = field(f, u"idAnimalToKeep"_s);
        const QString remove = field(f, u"idAnimalToDelete"_s);
        if (!keep.isEmpty() && keep == remove)
            return HttpAnswer::text(u"error: animaux identiques"_s);
        if (!remove.isEmpty())
            book->mergedAway.insert(remove);
        return HttpAnswer::text(u"succes"_s);
    });
}

bool isDemoPlacesRequest(const HttpRequest &request)
{
    return request.method == "GET" && request.path() == kPlacesPath;
}

HttpAnswer demoPlacesAnswer(const HttpRequest &request)
{
    const qsizetype mark = request.target.indexOf('?');
    const QUrlQuery query(QString::fromUtf8(mark < 0 ? QByteArray() : request.target.mid(mark + 1)));
    const QString input = removeAccent(query.queryItemValue(u"input"_s, QUrl::FullyDecoded)).toLower().trimmed();
    QJsonArray predictions;
    for (const QString &address : quebecAddresses()) {
        if (removeAccent(address).toLower().contains(input))
            predictions.append(QJsonObject{{u"description"_s, address}});
    }
    const QJsonObject reply{{u"status"_s, predictions.isEmpty() ? u"ZERO_RESULTS"_s : u"OK"_s},
                            {u"predictions"_s, predictions}};
    return HttpAnswer::bytes(QJsonDocument(reply).toJson(QJsonDocument::Compact), "application/json; charset=utf-8");
}
