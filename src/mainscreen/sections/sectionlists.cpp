/*
 * Owns the section lists' state and drives their loads and row actions. A redraw calls redrawn and
 * then fetchSoon; the zero-interval single-shot timer folds the calls of one event-loop turn into
 * one loadSectionList, which builds a SectionQuery from navigation, this state and the frame's
 * fields and hands it to the SectionLoader. Each loader reply is copied into the caches. Taps,
 * menus, deletions, merge and the service reorder post through post, which drops both requests and
 * replies once stop has run or the context is closed. Most replies end in a redraw, and
 * confirmation dialogs capture a QPointer so that a confirmation after this object is gone does
 * nothing.
 */
#include "mainscreen/sections/sectionlists.h"

#include "mainscreen/actions/calendarmessaging.h"
#include "mainscreen/actions/pageopeners.h"
#include "mainscreen/frame/framestate.h"
#include "mainscreen/sections/mergeclientbar.h"
#include "mainscreen/sections/sectionmenus.h"
#include "mainscreen/sections/soinsorder.h"
#include "mainscreen/session/displaysettings.h"
#include "mainscreen/session/mainsession.h"
#include "mainscreen/session/navigation.h"
#include "net/replyreaders.h"
#include "net/webservice.h"
#include "platform/urlhandoff.h"
#include "util/utils.h"
#include "widgets/dialogs/dialogs.h"
#include "widgets/toast.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <utility>

namespace {

// The toast shown after a deletion succeeds.
const QString kSupprime = QStringLiteral("Supprimé");

} // namespace

SectionLists::SectionLists(const MainScreenContext &context, MainSession &session, const Navigation &navigation,
                           const DisplaySettings &display, CalendarMessaging &messaging, PageOpeners &openers,
                           const FrameState &frame, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_mainSession(session)
    , m_session(session.state())
    , m_groomers(session.groomers())
    , m_navigation(navigation)
    , m_display(display)
    , m_messaging(messaging)
    , m_openers(openers)
    , m_frame(frame)
{
    m_loader = new SectionLoader(this);
    connect(m_loader, &SectionLoader::recordsRead, this,
            [this](const SectionQuery &query, const SectionRecords &records) {
                // The count goes through a local copy handed to keepInCaches with the caches; only
                // a waiting-list reply writes it back through MainSession, so replies of other
                // lists never touch the count.
                int nbListeAttente = m_session.nbListeAttente;
                keepInCaches({m_state.listClient, m_state.listSoins, m_state.listAttente, nbListeAttente}, query,
                             records);
                if (query.list == SectionList::Attente)
                    m_mainSession.setNbListeAttente(nbListeAttente);
            });
    // Restarting a single-shot timer that is still pending does not queue a second timeout, so
    // three fetchSoon calls in one turn give one loadSectionList.
    m_fetch = new QTimer(this);
    m_fetch->setSingleShot(true);
    m_fetch->setInterval(0);
    connect(m_fetch, &QTimer::timeout, this, &SectionLists::loadSectionList);
}

bool SectionLists::acts() const
{
    // False after stop or once the context reports closed; it gates both the posting and the
    // handling of replies.
    return !m_stopped && !m_context.isClosed();
}

void SectionLists::post(const QString &endpoint, const FormFields &fields,
                        std::function<void(const WebReply &)> done)
{
    if (!acts())
        return;
    // Checked again when the reply comes, because the screen may close while the request is
    // pending.
    webService().post(endpoint, fields, this, [this, done = std::move(done)](const WebReply &reply) {
        if (acts())
            done(reply);
    });
}

void SectionLists::stop()
{
    m_stopped = true;
    // Stopping the timer drops a fetch already scheduled; the loader is stopped as well.
    m_fetch->stop();
    m_loader->stop();
}

std::optional<SectionList> SectionLists::listShown() const
{
    const NavigationState &where = m_navigation.state();
    // None when the bottom and "more" indices point outside the list sections.
    return sectionListOf(where.bottomIndex, where.moreIndex);
}

bool SectionLists::soinsDraggable() const
{
    return m_navigation.state().searchSoins.isEmpty();
}

const QStringList &SectionLists::groomerNames() const
{
    return m_groomers.listNomToiletteur;
}

std::optional<SectionList> SectionLists::redrawn()
{
    const std::optional<SectionList> list = listShown();
    // Only a change of list forgets: going from clients to services forgets the services' shown
    // rows, while a redraw within the same section keeps them.
    if (list != m_shown) {
        m_shown = list;
        if (list)
            m_loader->forget(*list);
    }
    return list;
}

void SectionLists::fetchSoon()
{
    // Nothing is scheduled after stop.
    if (acts())
        m_fetch->start();
}

void SectionLists::loadSectionList()
{
    const std::optional<SectionList> list = listShown();
    // Checked again at the timeout, since navigation may have left the list sections, or the
    // screen closed, after fetchSoon.
    if (!list || !acts())
        return;
    const NavigationState &where = m_navigation.state();
    SectionSearch search;
    search.searchClient = where.searchClient;
    search.afficherInactifs = m_state.afficherInactifs;
    search.searchRace = where.searchRace;
    search.searchSoins = where.searchSoins;
    search.searchAttente = where.searchAttente;
    search.idToiletteurAttente = m_state.idToiletteurAttente;
    // The schedule-template and expense filters are read from the frame's line edits; the others
    // come from navigation and this state.
    search.searchModeleHoraire = m_frame.controllerSearchModeleHoraire->text();
    search.searchDepense = m_frame.controllerSearchDepense->text();
    search.dateDebutDepense = m_frame.controllerDateDebutDepense->text();
    search.dateFinDepense = m_frame.controllerDateFinDepense->text();
    search.searchRecu = where.searchRecu;
    const SectionQuery query = sectionQuery(*list, m_session.license, search);
    // After a reorder the services answer once from their own list.
    const bool fromCache = query.list == SectionList::Soins && std::exchange(m_state.skipFetchSoins, false);
    // A null list makes the loader fetch from the service.
    m_loader->load(query, fromCache ? &m_state.listSoins : nullptr);
}

void SectionLists::openRecord(SectionList list, int row)
{
    const SessionState &session = m_session;
    const GroomerState &g = m_groomers;
    switch (list) {
    case SectionList::Clients:
        // recordAt checks the row against what the loader shows now, so a row index outside the
        // current records opens nothing.
        if (const auto *c = recordAt<ClientInfo>(list, row))
            m_openers.openClientPage(orEmpty(c->idClient), session.paramApp);
        break;
    case SectionList::Races:
        if (const auto *r = recordAt<RaceInfo>(list, row))
            m_openers.openRacePage(orEmpty(r->idRace));
        break;
    case SectionList::Soins:
        if (const auto *s = recordAt<SoinsInfo>(list, row))
            m_openers.openSoinsPage(orEmpty(s->idSoins), orEmpty(s->codeSoins), orEmpty(s->nomEspece));
        break;
    case SectionList::Attente:
        if (const auto *a = recordAt<AttenteInfo>(list, row)) {
            // The waiting-list page also gets the cached client list and the groomers' names and
            // ids.
            m_openers.openAttentePage(orEmpty(a->idAttente), m_state.listClient, g.listNomToiletteur,
                                      g.listIdToiletteur, g.idToiletteurSelected, session.idToiletteurSession,
                                      session.paramApp, orEmpty(a->idCase));
        }
        break;
    case SectionList::ModeleHoraire:
        if (const auto *m = recordAt<ModeleHoraireInfo>(list, row))
            m_openers.openModeleHorairePage(orEmpty(m->idModeleHoraire), g.listNomToiletteur, g.listIdToiletteur,
                                            g.nomToiletteurSelected);
        break;
    case SectionList::Depense:
        if (const auto *d = recordAt<DepenseInfo>(list, row))
            m_openers.openDepensePage(orEmpty(d->idDepense), session.paramApp);
        break;
    case SectionList::Recu:
        if (const auto *r = recordAt<CaseHoraire>(list, row))
            emit receiptOpenRequested(*r);
        break;
    }
}

void SectionLists::setAfficherInactifs(bool afficher)
{
    m_state.afficherInactifs = afficher;
    // The flag only changes this state; the next query built by loadSectionList reads it.
    m_context.redraw();
}

void SectionLists::onSelectAttenteToiletteurFilter(const QString &nom)
{
    chooseAttenteGroomer(nom);
    m_context.redraw();
}

void SectionLists::chooseAttenteGroomer(const QString &nom)
{
    m_state.nomToiletteurAttente = nom;
    // The first groomer of that name; a name no longer listed keeps the id.
    const int at = findInArrayString(m_groomers.listNomToiletteur, nom);
    if (at >= 0 && at < m_groomers.listIdToiletteur.size())
        m_state.idToiletteurAttente = m_groomers.listIdToiletteur.at(at);
}

void SectionLists::chooseAttenteGroomerId(const QString &id)
{
    m_state.idToiletteurAttente = id;
    // The mirror of chooseAttenteGroomer: an id not listed is stored anyway and keeps the previous
    // name.
    const int at = findInArrayString(m_groomers.listIdToiletteur, id);
    if (at >= 0 && at < m_groomers.listNomToiletteur.size())
        m_state.nomToiletteurAttente = m_groomers.listNomToiletteur.at(at);
}

bool SectionLists::runHandoff(const RowMenuAction &action)
{
    using Kind = RowMenuAction::Kind;
    // Each hand-off is done here and reported as handled; every other kind falls through to
    // default and returns false, so the caller has to act on it.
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
        showDirection(action.address, m_display.state().mapApp);
        return true;
    case Kind::Alert:
        showSimpleAlert(parentWidget(), QString(), action.alert, QStringLiteral("fermer"));
        return true;
    default:
        return false;
    }
}

void SectionLists::onClickMenuClient(const ClientInfo &client, const QString &value)
{
    const RowMenuAction action = clientMenuAction(client, value);
    // A merge needs the client held by this object, so it is not a hand-off.
    if (action.kind == RowMenuAction::Kind::Merge)
        onClickMenuMerge(client);
    else
        runHandoff(action);
}

void SectionLists::onClickMenuAttente(const AttenteInfo &attente, const QString &value)
{
    const RowMenuAction action = attenteMenuAction(attente, value);
    // Opening pages and deleting need session and groomer data, so they are handled here before
    // the plain hand-offs.
    switch (action.kind) {
    case RowMenuAction::Kind::OpenClient:
        m_openers.openClientPage(orEmpty(attente.idClient), m_session.paramApp);
        break;
    case RowMenuAction::Kind::OpenAnimal:
        m_openers.openAnimalPage(orEmpty(attente.idAnimal), orEmpty(attente.idClient), m_groomers.listNomToiletteur,
                                 m_session.paramApp);
        break;
    case RowMenuAction::Kind::Delete:
        deleteAttenteConfirm(orEmpty(attente.idAttente), m_session.license);
        break;
    default:
        runHandoff(action);
        break;
    }
}

// ---- deletions

void SectionLists::deleteDepenseConfirm(const QString &idDepense)
{
    // The dialog's callback may run after this object is destroyed; the QPointer turns it into a
    // no-op then.
    const QPointer<SectionLists> self(this);
    showDoubleActionDialog(parentWidget(), QStringLiteral("Supprimer cette dépense?"), QString(), QColor(),
                           QString(), QStringLiteral("annuler"), {}, QStringLiteral("SUPPRIMER"),
                           [self, idDepense] {
                               if (self)
                                   self->deleteDepense(idDepense);
                           });
}

void SectionLists::deleteDepense(const QString &idDepense)
{
    post(kDeleteDepenseEndpoint, deleteDepenseFields(m_session.license, idDepense), [this](const WebReply &reply) {
        // No reply: the list stays as it is, and the user is told.
        if (!reply.received)
            return showFailureAlert(parentWidget(), serviceUnreachableText(reply));
        if (const std::optional<QString> failure = actionFailure(reply))
            showFailureAlert(parentWidget(), *failure);
        else
            textToast(parentWidget(), kSupprime);
        // The list is redrawn after a refusal too, so it shows what the service holds.
        m_context.redraw();
    });
}

void SectionLists::onClickDeleteModeleHoraire(const QString &idModeleHoraire)
{
    const QPointer<SectionLists> self(this);
    showConfirmDialog(parentWidget(), QStringLiteral("SUPPRIMER"),
                      QStringLiteral("Êtes-vous sûr(e) de vouloir supprimer ce modèle horaire?"), QColor(),
                      QStringLiteral("non"), QStringLiteral("SUPPRIMER"), [self, idModeleHoraire] {
                          if (self)
                              self->deleteModeleHoraire(idModeleHoraire);
                      });
}

void SectionLists::deleteModeleHoraire(const QString &idModeleHoraire)
{
    post(kDeleteModeleHoraireEndpoint, deleteModeleHoraireFields(m_session.license, idModeleHoraire),
         [this](const WebReply &reply) {
             // With no reply, the handler ends after the alert and there is no redraw.
             if (!reply.received)
                 return showFailureAlert(parentWidget(), serviceUnreachableText(reply));
             // A success says nothing: the template leaves the list.
             if (const std::optional<QString> failure = actionFailure(reply))
                 showFailureAlert(parentWidget(), *failure);
             m_context.redraw();
         });
}

void SectionLists::deleteAttenteConfirm(const QString &idAttente, const QString &licenseKey)
{
    const QPointer<SectionLists> self(this);
    showDoubleActionDialog(parentWidget(), QStringLiteral("Supprimer ce client de la liste d'attente"), QString(),
                           QColor(), QString(), QStringLiteral("annuler"), {}, QStringLiteral("SUPPRIMER"),
                           [self, idAttente, licenseKey] {
                               if (self)
                                   self->deleteAttente(idAttente, licenseKey);
                           });
}

void SectionLists::deleteAttente(const QString &idAttente, const QString &licenseKey, std::function<void()> failed)
{
    post(kDeleteAttenteEndpoint, deleteAttenteFields(licenseKey, idAttente), [this, failed](const WebReply &reply) {
        if (!reply.received) {
            showFailureAlert(parentWidget(), serviceUnreachableText(reply));
            // The caller's failure callback also runs when nothing came back.
            if (failed)
                failed();
            return;
        }
        const std::optional<QString> failure = actionFailure(reply);
        const bool refused = failure.has_value();
        if (refused)
            showFailureAlert(parentWidget(), *failure);
        else
            textToast(parentWidget(), kSupprime);
        // failed runs only on a refusal, after the alert; a success only redraws and recounts.
        if (refused && failed)
            failed();
        m_context.redraw();
        // The waiting list is counted again so the shown count follows the deletion.
        m_mainSession.getNbListeAttente();
    });
}

// ---- merge of two clients

void SectionLists::onClickMenuMerge(const ClientInfo &client)
{
    // With no client held, this row's client becomes the held one and the banner shows; only a
    // second pick asks to merge.
    if (orEmpty(m_state.clientMerge.idClient).isEmpty()) {
        showFlushbarMergeClient(client);
        return;
    }
    const QPointer<SectionLists> self(this);
    const QString idClientToDelete = orEmpty(client.idClient);
    showDoubleActionDialog(parentWidget(), QStringLiteral("Êtes-vous sûr de vouloir fusionner ces 2 clients ?"),
                           QString(), QColor(), QString(), QStringLiteral("annuler"), {},
                           QStringLiteral("Fusionner"), [self, idClientToDelete] {
                               if (self)
                                   self->mergeClient(orEmpty(self->m_state.clientMerge.idClient), idClientToDelete);
                           });
}

void SectionLists::showFlushbarMergeClient(const ClientInfo &client)
{
    // One banner at a time: a banner already shown is deleted at once before the new client is
    // held.
    if (m_state.flushbarMergeClient)
        delete m_state.flushbarMergeClient.data();
    m_state.clientMerge = client;
    auto *bar = new MergeClientBar(parentWidget(), mergeBannerText(client));
    connect(bar, &MergeClientBar::endRequested, this, &SectionLists::dismissFlushbarMergeClient);
    m_state.flushbarMergeClient = bar;
}

void SectionLists::dismissFlushbarMergeClient()
{
    if (m_state.flushbarMergeClient)
        m_state.flushbarMergeClient->deleteLater();
    m_state.flushbarMergeClient = nullptr;
    // Clearing the held client makes the next "Fusionner" start a new pick.
    m_state.clientMerge = ClientInfo::empty();
}

void SectionLists::mergeClient(const QString &idClientToKeep, const QString &idClientToDelete)
{
    // The same client on both sides is refused locally and nothing is posted.
    if (idClientToKeep == idClientToDelete) {
        textToast(parentWidget(), QStringLiteral("Fusion impossilble"));
        return;
    }
    post(kMergeClientEndpoint, mergeClientFields(m_session.license, idClientToKeep, idClientToDelete),
         [this](const WebReply &reply) {
             // Not merged: the held client and the banner stay for another try.
             if (const std::optional<QString> failure = actionFailure(reply)) {
                 showFailureAlert(parentWidget(), *failure);
             } else {
                 dismissFlushbarMergeClient();
                 textToast(parentWidget(), QStringLiteral("Fusion réussie"));
             }
             // The list is redrawn whether or not the merge succeeded.
             m_context.redraw();
         });
}

// ---- order of the services

void SectionLists::updateSoinsOrdre(int oldIdx, int newIdx)
{
    // Positions of a filtered list would not be those of the whole list.
    if (!m_navigation.state().searchSoins.isEmpty())
        return;
    // None means there is nothing to store: no redraw and no post.
    const std::optional<SoinsReorder> reorder = reorderSoins(m_state.listSoins, oldIdx, newIdx);
    if (!reorder)
        return;
    // The list shows the new order at once; the next load asks the service.
    m_state.skipFetchSoins = true;
    // This redraw leads to the services load that uses the local list.
    m_context.redraw();
    post(kUpdateSoinsOrdreEndpoint,
         updateSoinsOrdreFields(m_session.license, reorder->idSoinsOrdre, oldIdx, reorder->newIdx),
         [this](const WebReply &reply) {
             // The order shown was not stored.
             if (const std::optional<QString> failure = actionFailure(reply))
                 showFailureAlert(parentWidget(), *failure);
         });
}

void SectionLists::envoyerRecu(const CaseHoraire &caseHoraire)
{
    // The receipt is sent or viewed by CalendarMessaging; this object only forwards it.
    m_messaging.envoyerRecu(caseHoraire);
}
