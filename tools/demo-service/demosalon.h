#pragma once

#include "model/animalClientInfo.h"
#include "model/animalInfo.h"
#include "model/attenteInfo.h"
#include "model/casehoraire.h"
#include "model/catDepenseInfo.h"
#include "model/clientInfo.h"
#include "model/depenseInfo.h"
#include "model/especeInfo.h"
#include "model/modeleHoraireInfo.h"
#include "model/modeleHoraireItemInfo.h"
#include "model/paramAppInfo.h"
#include "model/raceInfo.h"
#include "model/requeteInfo.h"
#include "model/soinsExtraInfo.h"
#include "model/soinsInfo.h"
#include "model/statutInfo.h"
#include "model/tailleInfo.h"
#include "model/toiletteurInfo.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

// The salon the demo service serves: every record once, every endpoint
// reading and writing these lists. An appointment carries its client's,
// animal's, service's and groomer's texts as the service's replies do; a save
// of one of those records writes them into its appointments again. Ids are
// unique across the salon: no two records share one, whatever their kind.
// Dates are counted from `today`, so the calendar always has something to show.
struct DemoSalon
{
    QDate today;
    QString salonName;
    QString licenseKey;   // the key every sign-in receives
    QString accountType;  // "admin": every section opens
    QString ownGroomerId; // the signed-in user's own groomer
    QList<ToiletteurInfo> groomers;
    QList<ToiletteurInfo> pensionGroomers; // one boarding timeline row each

    QList<EspeceInfo> especes;
    QList<TailleInfo> tailles;
    QList<RaceInfo> races;
    QList<SoinsInfo> soins; // the services, extras too, in the salon's order
    QList<ClientInfo> clients;
    QList<AnimalInfo> animaux;

    QList<CaseHoraire> cells;   // the groomers' appointments, blocks and day notes
    QList<CaseHoraire> pension; // the boarding stays
    QList<CaseHoraire> rappels; // reminders
    QHash<QString, QList<SoinsExtraInfo>> extras; // by appointment id
    QList<StatutInfo> statuses;
    QList<AttenteInfo> attentes;
    QList<ModeleHoraireInfo> modeles;
    QHash<QString, QList<ModeleHoraireItemInfo>> modeleItems; // by template id
    QList<DepenseInfo> depenses;
    QList<CatDepenseInfo> catDepenses;
    QList<RequeteInfo> requetes;

    ParamAppInfo settings; // opening hours, taxes, messages
    int unpaidInvoiceCount = 0;
    QString latestVersion; // what the version check answers
    int lastId = 0;        // the highest id given so far

    // The small hand-written salon of scripts/run.
    static DemoSalon sample(const QDate &today);
    // The large salon generated from `seed`: the same seed, the same salon.
    static DemoSalon large(const QDate &today, quint32 seed = 2024);

    // A new id, above every id of the salon.
    QString newId();

    ClientInfo *client(const QString &idClient);
    const ClientInfo *client(const QString &idClient) const;
    AnimalInfo *animal(const QString &idAnimal);
    const AnimalInfo *animal(const QString &idAnimal) const;
    const RaceInfo *race(const QString &idRace) const;
    const SoinsInfo *service(const QString &idSoins) const;
    const SoinsInfo *serviceByCode(const QString &codeSoins) const;
    // A groomer or a boarding row.
    const ToiletteurInfo *groomer(const QString &idToiletteur) const;
    // An appointment, block or stay, in the calendar or the boarding.
    CaseHoraire *cell(const QString &idCaseHoraire);
    const CaseHoraire *cell(const QString &idCaseHoraire) const;
    bool isPension(const QString &idToiletteur) const;

    // The client's animals, in the salon's order.
    QList<AnimalInfo> animalsOf(const QString &idClient) const;
    // "Pistache (Caniche nain), Moka (Berger allemand)".
    QString animauxText(const QString &idClient) const;
    // The same for every client, by her id.
    QHash<QString, QString> animauxTexts() const;
    // The client with her animals named, as the client list shows her.
    ClientInfo listedClient(const ClientInfo &client) const;
    // One row per client and animal, as the client search finds them.
    QList<AnimalClientInfo> animalClients() const;

    // The texts an appointment carries of its client, animal, service and
    // groomer, from their records.
    void describe(CaseHoraire &cell) const;
    // The same for a waiting-list entry: its client's and animal's texts.
    void describe(AttenteInfo &entry) const;
    void placeOn(CaseHoraire &cell, const QString &dateJour, double debut, double fin,
                 const QString &idToiletteur) const;
    // After a client or animal was saved: its appointments show it.
    void refreshAppointmentsOf(const QString &idClient);
};

// What every demo salon shares: the appointment statuses with their
// colours, the settings (hours, taxes, messages, templates) and the saved
// queries of the export page.
QList<StatutInfo> demoStatuses();
ParamAppInfo demoSettings(const QString &salonName);
QList<RequeteInfo> demoSavedQueries();

// The record of `records` whose `idField` is `id`; none for an empty id.
template <typename Record, typename Text>
Record *byId(QList<Record> &records, Text Record::*idField, const QString &id)
{
    if (id.isEmpty())
        return nullptr;
    for (Record &record : records) {
        if (record.*idField == id)
            return &record;
    }
    return nullptr;
}

template <typename Record, typename Text>
const Record *byId(const QList<Record> &records, Text Record::*idField, const QString &id)
{
    return byId(const_cast<QList<Record> &>(records), idField, id);
}

// A client with what a new one starts with: active, reminders allowed, no balance.
ClientInfo demoNewClient(const QString &idClient);
// A cell with what every cell starts with: registered, grey, no price.
CaseHoraire demoBlankCell(const QString &typeCase, const QString &idCaseHoraire);

// The cell's JSON as the service sends it, its receipt number included.
QJsonObject demoCellJson(const CaseHoraire &cell);

// An appointment paid has its receipt number, "R" and its id, as the seeded
// ones: given once, the same in every reply that carries the appointment.
void demoGiveReceipt(CaseHoraire &cell);
