// The main screen's section lists and what their rows start: the loads, the
// inactive clients' box and the waiting list's groomer filter, the row menus,
// the deletions, the merge of two clients and the new order of the services.

#include "mainscreen/maincalendar.h"

#include "mainscreen/sections/mainsectionsarea.h"
#include "mainscreen/sections/mergeclientbar.h"
#include "mainscreen/sections/sectionloader.h"
#include "mainscreen/sections/sectionmenus.h"
#include "mainscreen/sections/soinsorder.h"
#include "net/replyreaders.h"
#include "platform/urlhandoff.h"
#include "util/utils.h"
#include "widgets/dialogs/dialogs.h"
#include "widgets/toast.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kSupprime = QStringLiteral("Supprimé");

} // namespace

bool MainCalendar::runHandoff(const RowMenuAction &action)
{
    using Kind = RowMenuAction::Kind;
    switch (action.kind) {
    case Kind::Call:
        callIntent(action.phone);
        return true;
    case Kind::Sms:
        smsIntent(action.phone, action.message);
        return true;
    case Kind::Mail:
        mailtoMultiPlatform(action.message, action.address);
        return true;
    case Kind::Directions:
        showDirection(action.address, mapApp);
        return true;
    case Kind::Alert:
        showSimpleAlert(this, QString(), action.alert, QStringLiteral("fermer"));
        return true;
    default:
        return false;
    }
}

void MainCalendar::buildSections()
{
    m_sectionLoader = new SectionLoader(this);
    connect(m_sectionLoader, &SectionLoader::recordsRead, this,
            [this](const SectionQuery &query, const SectionRecords &records) {
                keepInCaches({listClient, listSoins, listAttente, nbListeAttente}, query, records);
            });
    // Several redraws in one turn of the event loop post the list once.
    m_sectionFetch = new QTimer(this);
    m_sectionFetch->setSingleShot(true);
    m_sectionFetch->setInterval(0);
    connect(m_sectionFetch, &QTimer::timeout, this, &MainCalendar::loadSectionList);
    // The lists wait in an empty place until a list section first shows:
    // the screen opens on the calendar.
    m_sectionsHost = new QWidget;
    m_sectionsHost->setObjectName(QStringLiteral("sectionsHost"));
    auto *layout = new QVBoxLayout(m_sectionsHost);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

MainSectionsArea *MainCalendar::sectionsArea()
{
    if (!m_sectionsArea) {
        m_sectionsArea = new MainSectionsArea(*this);
        m_sectionsHost->layout()->addWidget(m_sectionsArea);
        m_sectionsArea->refresh();
    }
    return m_sectionsArea;
}

void MainCalendar::redrawSections()
{
    const std::optional<SectionList> list = sectionListOf(bottomIndex, moreIndex);
    if (list != m_sectionListShown) {
        m_sectionListShown = list;
        // Rows of an earlier visit never stand in for the next reply.
        if (list)
            m_sectionLoader->forget(*list);
    }
    if (list)
        sectionsArea();
    if (m_sectionsArea)
        m_sectionsArea->refresh();
    if (list && !isClosed())
        m_sectionFetch->start();
}

void MainCalendar::loadSectionList()
{
    const std::optional<SectionList> list = sectionListOf(bottomIndex, moreIndex);
    if (!list || isClosed())
        return;
    SectionSearch search;
    search.searchClient = searchClient;
    search.afficherInactifs = afficherInactifs;
    search.searchRace = searchRace;
    search.searchSoins = searchSoins;
    search.searchAttente = searchAttente;
    search.idToiletteurAttente = idToiletteurAttente;
    search.searchModeleHoraire = controllerSearchModeleHoraire->text();
    search.searchDepense = controllerSearchDepense->text();
    search.dateDebutDepense = controllerDateDebutDepense->text();
    search.dateFinDepense = controllerDateFinDepense->text();
    search.searchRecu = searchRecu;
    const SectionQuery query = sectionQuery(*list, license, search);
    // After a reorder the services answer once from their own list.
    const bool fromCache = query.list == SectionList::Soins && std::exchange(skipFetchSoins, false);
    m_sectionLoader->load(query, fromCache ? &listSoins : nullptr);
}

void MainCalendar::setAfficherInactifs(bool afficher)
{
    afficherInactifs = afficher;
    m_context.redraw();
}

void MainCalendar::onSelectAttenteToiletteurFilter(const QString &nom)
{
    nomToiletteurAttente = nom;
    // The first groomer of that name; a name no longer listed keeps the id.
    const int at = findInArrayString(listNomToiletteur, nom);
    if (at >= 0 && at < listIdToiletteur.size())
        idToiletteurAttente = listIdToiletteur.at(at);
    m_context.redraw();
}

void MainCalendar::onClickMenuClient(const ClientInfo &client, const QString &value)
{
    const RowMenuAction action = clientMenuAction(client, value);
    if (action.kind == RowMenuAction::Kind::Merge)
        onClickMenuMerge(client);
    else
        runHandoff(action);
}

void MainCalendar::onClickMenuAttente(const AttenteInfo &attente, const QString &value)
{
    const RowMenuAction action = attenteMenuAction(attente, value);
    switch (action.kind) {
    case RowMenuAction::Kind::OpenClient:
        m_openers.openClientPage(orEmpty(attente.idClient), paramApp);
        break;
    case RowMenuAction::Kind::OpenAnimal:
        m_openers.openAnimalPage(orEmpty(attente.idAnimal), orEmpty(attente.idClient), listNomToiletteur, paramApp);
        break;
    case RowMenuAction::Kind::Delete:
        deleteAttenteConfirm(orEmpty(attente.idAttente), license);
        break;
    default:
        runHandoff(action);
        break;
    }
}

// ---- deletions

void MainCalendar::deleteDepenseConfirm(const QString &idDepense)
{
    const QPointer<MainCalendar> self(this);
    showDoubleActionDialog(this, QStringLiteral("Supprimer cette dépense?"), QString(), QColor(), QString(),
                           QStringLiteral("annuler"), {}, QStringLiteral("SUPPRIMER"), [self, idDepense] {
                               if (self)
                                   self->deleteDepense(idDepense);
                           });
}

void MainCalendar::deleteDepense(const QString &idDepense)
{
    post(kDeleteDepenseEndpoint, deleteDepenseFields(license, idDepense), [this](const WebReply &reply) {
        // No reply: the list stays as it is, and the user is told.
        if (!reply.received)
            return showFailureAlert(this, serviceUnreachableText(reply));
        if (const std::optional<QString> failure = actionFailure(reply))
            showFailureAlert(this, *failure);
        else
            textToast(this, kSupprime);
        m_context.redraw();
    });
}

void MainCalendar::onClickDeleteModeleHoraire(const QString &idModeleHoraire)
{
    const QPointer<MainCalendar> self(this);
    showConfirmDialog(this, QStringLiteral("SUPPRIMER"),
                      QStringLiteral("Êtes-vous sûr(e) de vouloir supprimer ce modèle horaire?"), QColor(),
                      QStringLiteral("non"), QStringLiteral("SUPPRIMER"), [self, idModeleHoraire] {
                          if (self)
                              self->deleteModeleHoraire(idModeleHoraire);
                      });
}

void MainCalendar::deleteModeleHoraire(const QString &idModeleHoraire)
{
    post(kDeleteModeleHoraireEndpoint, deleteModeleHoraireFields(license, idModeleHoraire),
         [this](const WebReply &reply) {
             if (!reply.received)
                 return showFailureAlert(this, serviceUnreachableText(reply));
             // A success says nothing: the template leaves the list.
             if (const std::optional<QString> failure = actionFailure(reply))
                 showFailureAlert(this, *failure);
             m_context.redraw();
         });
}

void MainCalendar::deleteAttenteConfirm(const QString &idAttente, const QString &licenseKey)
{
    const QPointer<MainCalendar> self(this);
    showDoubleActionDialog(this, QStringLiteral("Supprimer ce client de la liste d'attente"), QString(), QColor(),
                           QString(), QStringLiteral("annuler"), {}, QStringLiteral("SUPPRIMER"),
                           [self, idAttente, licenseKey] {
                               if (self)
                                   self->deleteAttente(idAttente, licenseKey);
                           });
}

void MainCalendar::deleteAttente(const QString &idAttente, const QString &licenseKey, std::function<void()> failed)
{
    post(kDeleteAttenteEndpoint, deleteAttenteFields(licenseKey, idAttente), [this, failed](const WebReply &reply) {
        if (!reply.received) {
            showFailureAlert(this, serviceUnreachableText(reply));
            if (failed)
                failed();
            return;
        }
        const std::optional<QString> failure = actionFailure(reply);
        const bool refused = failure.has_value();
        if (refused)
            showFailureAlert(this, *failure);
        else
            textToast(this, kSupprime);
        if (refused && failed)
            failed();
        m_context.redraw();
        getNbListeAttente();
    });
}

// ---- merge of two clients

void MainCalendar::onClickMenuMerge(const ClientInfo &client)
{
    if (orEmpty(clientMerge.idClient).isEmpty()) {
        showFlushbarMergeClient(client);
        return;
    }
    const QPointer<MainCalendar> self(this);
    const QString idClientToDelete = orEmpty(client.idClient);
    showDoubleActionDialog(this, QStringLiteral("Êtes-vous sûr de vouloir fusionner ces 2 clients ?"), QString(),
                           QColor(), QString(), QStringLiteral("annuler"), {}, QStringLiteral("Fusionner"),
                           [self, idClientToDelete] {
                               if (self)
                                   self->mergeClient(orEmpty(self->clientMerge.idClient), idClientToDelete);
                           });
}

void MainCalendar::showFlushbarMergeClient(const ClientInfo &client)
{
    if (flushbarMergeClient)
        delete flushbarMergeClient.data();
    clientMerge = client;
    auto *bar = new MergeClientBar(this, mergeBannerText(client));
    connect(bar, &MergeClientBar::endRequested, this, &MainCalendar::dismissFlushbarMergeClient);
    flushbarMergeClient = bar;
}

void MainCalendar::dismissFlushbarMergeClient()
{
    if (flushbarMergeClient)
        flushbarMergeClient->deleteLater();
    flushbarMergeClient = nullptr;
    clientMerge = ClientInfo::empty();
}

void MainCalendar::mergeClient(const QString &idClientToKeep, const QString &idClientToDelete)
{
    if (idClientToKeep == idClientToDelete) {
        textToast(this, QStringLiteral("Fusion impossilble"));
        return;
    }
    post(kMergeClientEndpoint, mergeClientFields(license, idClientToKeep, idClientToDelete),
         [this](const WebReply &reply) {
             // Not merged: the held client and the banner stay for another try.
             if (const std::optional<QString> failure = actionFailure(reply)) {
                 showFailureAlert(this, *failure);
             } else {
                 dismissFlushbarMergeClient();
                 textToast(this, QStringLiteral("Fusion réussie"));
             }
             m_context.redraw();
         });
}

// ---- order of the services

void MainCalendar::updateSoinsOrdre(int oldIdx, int newIdx)
{
    // Positions of a filtered list would not be those of the whole list.
    if (!searchSoins.isEmpty())
        return;
    const std::optional<SoinsReorder> reorder = reorderSoins(listSoins, oldIdx, newIdx);
    if (!reorder)
        return;
    // The list shows the new order at once; the next load asks the service.
    skipFetchSoins = true;
    m_context.redraw();
    post(kUpdateSoinsOrdreEndpoint, updateSoinsOrdreFields(license, reorder->idSoinsOrdre, oldIdx, reorder->newIdx),
         [this](const WebReply &reply) {
             // The order shown was not stored.
             if (const std::optional<QString> failure = actionFailure(reply))
                 showFailureAlert(this, *failure);
         });
}
