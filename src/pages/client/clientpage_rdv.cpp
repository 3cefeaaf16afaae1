// The client page's "RDV" tab: the animal filter, the client's appointments
// (opened in the editor with a press), and the rows' status and message
// menus, whose messages this page hosts.
#include "pages/client/clientpage.h"

#include "model/jsonrecord.h"
#include "net/replyreaders.h"
#include "pages/client/clientrequests.h"
#include "platform/devicehandoffs.h"
#include "platform/osinfo.h"
#include "platform/urlhandoff.h"
#include "shared/messaging/appointmentmessaging.h"
#include "shared/messaging/messagingrequests.h"
#include "shared/messaging/messagingtexts.h"
#include "shared/messaging/pagemessaginghost.h"
#include "widgets/busyoverlay.h"
#include "widgets/dialogs/dialogs.h"

QWidget *ClientPage::buildRdv()
{
    HistoryTabHost host;
    host.filterName = [this] { return m_filter.nom; };
    host.filterNames = [this] { return m_filter.names; };
    host.rows = [this] { return listCaseHoraire(); };
    host.rowsAvailable = [this] {
        readRdvReply();
        return m_rdvAvailable;
    };
    host.fetching = [this] { return m_rdvFetching || m_filterLoading; };
    host.generation = [this] { return m_rdvGeneration; };
    host.chooseFilter = [this](const QString &nom) { onSelectAnimalFilter(nom); };
    host.menuChosen = [this](const CaseHoraire &ch, const QString &value, HistoryMenu menu) {
        onHistoryMenu(ch, value, menu);
    };
    host.reload = [this] { redraw(); };
    host.open = [this](const CaseHoraire &ch) { openCaseHoraire(ch); };
    host.progressUntilFirstList = true;
    m_rdv = new HistoryTabWidget(std::move(host));
    return m_rdv;
}

void ClientPage::ensureRdvTab()
{
    if (m_rdv)
        return;
    placeTab(RdvTab, buildRdv());
    m_rdv->redraw();
}

HistoryTabWidget *ClientPage::rdvTab()
{
    ensureRdvTab();
    return m_rdv;
}

// The tab follows the page's state once it exists.
void ClientPage::redrawRdv()
{
    if (m_rdv)
        m_rdv->redraw();
}

void ClientPage::getData_fillListAnimal()
{
    if (m_idClient.isEmpty() || m_idClient == QLatin1String("0")) {
        m_filter = AnimalFilter{};
        redrawRdv();
        return;
    }
    m_infosBusy->setBusy(true);
    m_filterLoading = true;
    const QString idClient = m_idClient;
    post(kGetAnimalFromClientEndpoint, getAnimalFromClientFields(m_license, m_idClient, true),
         [this, idClient](const WebReply &reply) {
             // The record said there is no such client: its filter stays empty.
             if (!m_filterLoading || idClient != m_idClient)
                 return;
             m_filterLoading = false;
             m_infosBusy->setBusy(false);
             const auto animals = reply.received ? recordsFromJson<AnimalInfo>(reply.text) : std::nullopt;
             m_filter = animalFilterFromRecords(animals.value_or(QList<AnimalInfo>()));
             // The changed flag was cleared when the record filled the form:
             // what was typed since is the user's and stays a change. The
             // animals were asked beside the filter: only the appointments
             // follow it.
             fetchCaseHoraires();
             revealWhenFilled();
         });
}

void ClientPage::onSelectAnimalFilter(const QString &nom)
{
    closeKeyboard(this);
    chooseAnimalFilter(m_filter, nom);
    redraw();
}

void ClientPage::fetchCaseHoraires()
{
    // The rows are built for the filter shown: none before it is known.
    if (m_filterLoading) {
        redrawRdv();
        return;
    }
    const int run = ++m_rdvRun;
    m_rdvFetching = true;
    redrawRdv();
    post(MessagingRequests::getCaseHoraireByClient, caseHoraireByClientFields(m_license, m_filter.idAnimal, m_idClient),
         [this, run](const WebReply &reply) {
             // A reply to an earlier request is not shown.
             if (run != m_rdvRun)
                 return;
             m_rdvFetching = false;
             m_rdvReply = reply;
             ++m_rdvGeneration;
             redrawRdv();
         });
}

void ClientPage::readRdvReply() const
{
    if (!m_rdvReply)
        return;
    const auto rows = recordsFromReply<CaseHoraire>(*m_rdvReply);
    m_rdvReply.reset();
    m_rdvAvailable = rows.has_value();
    m_listCaseHoraire = rows.value_or(QList<CaseHoraire>());
}

const QList<CaseHoraire> &ClientPage::listCaseHoraire() const
{
    readRdvReply();
    return m_listCaseHoraire;
}

void ClientPage::openCaseHoraire(const CaseHoraire &ch)
{
    if (isClosed())
        return;
    const bool pension = orEmpty(ch.nomToiletteur) == QLatin1String("pension");
    const QString idToiletteur = orEmpty(ch.idToiletteur);
    Page *editor = pageFactory().caseHorairePage(
        orEmpty(ch.idCaseHoraire), {}, pension ? m_listNomToiletteurPension : m_listNomToiletteur,
        pension ? m_listIdToiletteurPension : m_listIdToiletteur, idToiletteur, idToiletteur, m_license, QDateTime(),
        m_paramApp, QStringLiteral("0"), QString(), QString(), QString());
    openPage(editor, [this](const std::optional<QString> &result) {
        // No toast here: the rows show what was saved.
        if (result && result->startsWith(QLatin1String("saved")))
            redraw();
    });
}

AppointmentMessaging *ClientPage::messaging()
{
    if (m_messaging)
        return m_messaging;
    MessagingHost host = pageMessagingHost(this);
    host.license = [this] { return m_license; };
    host.settings = [this] { return m_paramApp; };
    host.redraw = [this] { redraw(); };
    host.clearLoading = [this] { redraw(); };
    host.statusChanged = [this] { redraw(); };
    m_messaging = new AppointmentMessaging(std::move(host), this);
    return m_messaging;
}

void ClientPage::onHistoryMenu(const CaseHoraire &ch, const QString &value, HistoryMenu menu)
{
    const auto chosen = clientMenuAction(value, menu == HistoryMenu::Status, m_typeCompte);
    if (!chosen)
        return;
    HistoryTabWidget::runAction(this, messaging(), chosen->action, ch, m_paramApp);
    if (chosen->soinsTerminesToSmsApplication)
        sendAutonomeSoinsTermine(ch);
}

// Where no SMS application takes the text, it would be lost: it goes to the
// clipboard instead, as the other texts for the SMS application do.
void ClientPage::sendAutonomeSoinsTermine(const CaseHoraire &ch)
{
    const QString text = smsSoinsTerminesText(m_paramApp.value_or(ParamAppInfo{}), orEmpty(ch.nomAnimal));
    if (hasPhoneHandOff())
        smsIntent(orEmpty(ch.telCell), text);
    else
        copyToClipboard(this, text);
}
