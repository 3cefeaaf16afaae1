/*
 * Runs the signed-in session's start-up as a chain of service requests and keeps what their
 * replies bring in SessionState and GroomerState. start stores the key and credentials, and
 * getData_validateLicenseKey posts the account check. Only an accepted check sends the settings,
 * status and groomer requests and starts the refresh timer. Each reply handler writes its part of
 * the state, then redraws through the context or emits a signal the calendar listens to. The
 * settings reply leads on to the unpaid-invoice and version requests. The groomer reply leads on
 * to the waiting-list count and hands the groomer lists to the application session.
 */
#include "mainscreen/session/mainsession.h"

#include "app/session.h"
#include "app/signinreply.h"
#include "net/replyreaders.h"
#include "net/webservice.h"
#include "platform/installsettings.h"
#include "platform/osinfo.h"
#include "shared/groomerlists.h"
#include "util/langue.h"
#include "util/utils.h"

#include <QTimer>

MainSession::MainSession(const MainScreenContext &context, std::chrono::milliseconds refreshPeriod,
                         QObject *parent)
    : ScreenPart(parent)
    , m_context(context)
    , m_refreshPeriod(refreshPeriod)
{
}

MainSession::~MainSession()
{
    // The application session holds pointers into m_groomers from setGroomerLists. The destructor
    // body runs before the members are destroyed, so the lists are withdrawn while they still
    // exist.
    session().forgetGroomerLists(&m_groomers.listNomToiletteur);
}

void MainSession::stop()
{
    ScreenPart::stop();
    // The timer exists only once an account check has been accepted, so it is still null if the
    // screen closes before that.
    if (m_refreshTimer)
        m_refreshTimer->stop();
}

// Must come before getData_validateLicenseKey, whose request reads these three fields from
// m_state.
void MainSession::start(const QString &license)
{
    m_state.username = installSettings().accountCheckUser;
    m_state.password = installSettings().accountCheckPassword;
    m_state.license = license;
}

void MainSession::getData_validateLicenseKey()
{
    // The key, user name and password go out in that order. The reply ends in one of three ways:
    // unreachable, refused, or accepted.
    post(kValidateLicenseEndpoint, signInFields(m_state.license, m_state.username, m_state.password),
         [this](const WebReply &reply) {
             // A service that cannot be reached has refused nothing: the
             // key and the screen stay, nothing loads and no timer starts
             // until a try gets through; signing out is the other way on.
             if (!reply.isOk()) {
                 emit checkUnreachable(serviceUnreachableText(reply));
                 return;
             }
             // An empty optional means the service answered but did not accept the key.
             const std::optional<SignInReply> accepted = readSignInReply(reply.text);
             if (!accepted) {
                 // The stored key stays: the next start is refused again.
                 emit keyRefused();
                 return;
             }
             // The settings and statuses go out with the key the
             // page was opened with, the groomer loads with item 5.
             getParamApp();
             getStatut();
             // These three fields are set before the two groomer requests below, which read them
             // from m_state. toiletteurFields sends the session's own groomer id and account type.
             m_state.idToiletteurSession = accepted->groomerId;
             m_state.typeCompte = accepted->accountType;
             m_state.license = accepted->accountKey;
             getData_fillListToiletteuse();
             getData_fillListToiletteurPension();

             // A new timer is made for each accepted check and is owned by this object. Its period
             // comes from the constructor; the header's default is kRefreshPeriod, 300 s.
             m_refreshTimer = new QTimer(this);
             m_refreshTimer->setObjectName(QStringLiteral("refreshTimer"));
             m_refreshTimer->setInterval(m_refreshPeriod);
             // A tick only emits refreshDue. What it then does is decided through refreshTickIn.
             connect(m_refreshTimer, &QTimer::timeout, this, &MainSession::refreshDue);
             m_refreshTimer->start();
         });
}

void MainSession::getParamApp()
{
    post(kGetParamEndpoint, licenseFields(m_state.license), [this](const WebReply &reply) {
        // When no list can be read, nothing changes and no signal is sent.
        const auto records = recordsFromReply<ParamAppInfo>(reply, NonOkStatus::EmptyList);
        if (!records)
            return;
        // An empty list keeps the settings already held.
        if (!records->isEmpty())
            m_state.paramApp = records->first();
        // Sent even when an empty list kept the old settings.
        emit settingsArrived();
        m_context.redraw();
        // The invoice and version requests need the settings. If no settings record has ever
        // arrived, both are skipped.
        if (m_state.paramApp) {
            // orEmpty turns an absent idkey or token into "".
            getNbFactureNonPaye(orEmpty(m_state.paramApp->idkey), orEmpty(m_state.paramApp->token));
            getLatestVersion();
        }
    });
}

void MainSession::getStatut()
{
    // The status list is replaced whole, and no redraw follows.
    post(kGetStatutEndpoint, licenseFields(m_state.license), [this](const WebReply &reply) {
        // Used at the next drawing of the legend and the status menus.
        if (const auto records = recordsFromReply<StatutInfo>(reply, NonOkStatus::EmptyList))
            m_state.listStatut = *records;
    });
}

void MainSession::getData_fillListToiletteuse()
{
    post(kGetToiletteurEndpoint, toiletteurFields(m_state.license, m_state.idToiletteurSession, m_state.typeCompte),
         [this](const WebReply &reply) {
             // "Failed to load internet": no list, no selection, an empty calendar.
             const auto records = recordsFromReply<ToiletteurInfo>(reply);
             // If the lists cannot be read they stay empty and idToiletteurSelected stays "-1".
             if (!records)
                 return;
             GroomerState &g = m_groomers;
             // Every record adds a dialog item, but setToiletteurAffiche takes each first name
             // once. For example, records Ann, Bob, Ann give three items and the names [Ann, Bob].
             for (const ToiletteurInfo &t : *records) {
                 const QString prenom = orEmpty(t.prenomToiletteur);
                 g.listMultiSelectToiletteur.append({prenom, prenom});
                 if (!g.setToiletteurAffiche.contains(prenom))
                     g.setToiletteurAffiche.append(prenom);
             }
             const GroomerLists lists = calendarGroomerLists(*records);
             g.listNomToiletteur += lists.noms;
             g.listIdToiletteur += lists.ids;

             // If the session's own id is not among the ids, the selection is left as it was.
             if (const auto own = ownGroomer({g.listNomToiletteur, g.listIdToiletteur}, m_state.idToiletteurSession)) {
                 g.nomToiletteurSelected = own->nom;
                 g.idToiletteurSelected = own->id;
             }

             // The count is of the records received and does not include the "Tous" entry.
             emit groomersArrived(int(records->size()));
             getNbListeAttente();
             // Addresses of the lists are passed, so later changes to them, such as the boarding
             // lists filling in, reach the application session.
             session().setGroomerLists({&g.listNomToiletteur, &g.listIdToiletteur, &g.listNomToiletteurPension,
                                        &g.listIdToiletteurPension});
         });
}

void MainSession::getData_fillListToiletteurPension()
{
    post(kGetToiletteurPensionEndpoint, licenseFields(m_state.license), [this](const WebReply &reply) {
        const auto records = recordsFromReply<ToiletteurInfo>(reply);
        if (!records)
            return;
        const GroomerLists lists = boardingGroomerLists(*records);
        // Filled in place: the top-level lists are these very lists.
        m_groomers.listToiletteurPension = *records;
        m_groomers.listNomToiletteurPension = lists.noms;
        m_groomers.listIdToiletteurPension = lists.ids;
    });
}

bool MainSession::onSelectToiletteuse(const QString &nom)
{
    // No groomer list (its load failed): nothing to select, the id stays "-1".
    const std::optional<GroomerChoice> choice =
        groomerByName({m_groomers.listNomToiletteur, m_groomers.listIdToiletteur}, nom);
    if (!choice)
        return false;
    // The name asked for is stored first so that groomerChoosing listeners read it. It is then
    // overwritten by the groomer the lists resolve.
    m_groomers.nomToiletteurSelected = nom;
    emit groomerChoosing(nom, nom == Langue::tous());
    m_groomers.nomToiletteurSelected = choice->nom;
    m_groomers.idToiletteurSelected = choice->id;
    // Redraws before groomerChosen, so the calendar loads with the new id already set.
    m_context.redraw();
    emit groomerChosen();
    return true;
}

RefreshTick MainSession::refreshTickIn(int bottomIndex) const
{
    // Pairs the section with the lifecycle this session holds.
    return refreshTick(bottomIndex, m_state.lifecycleState);
}

void MainSession::getNbListeAttente()
{
    post(kGetNbAttenteEndpoint, licenseFields(m_state.license), [this](const WebReply &reply) {
        if (!reply.isOk())
            return;
        // If the count cannot be read, the old count and the badge stay unchanged.
        if (const auto count = replyCount(reply.text)) {
            m_state.nbListeAttente = *count;
            m_context.redraw();
        }
    });
}

void MainSession::getNbFactureNonPaye(const QString &idkey, const QString &token)
{
    // Reset before sending, so a failed or unreadable reply leaves the badge at 0.
    m_state.nbFactureNonPaye = 0;
    post(kGetFactureNonPayeEndpoint, factureNonPayeFields(idkey, token), [this](const WebReply &reply) {
        if (!reply.isOk())
            return;
        m_state.nbFactureNonPaye = replyCount(reply.text).value_or(0);
        m_context.redraw();
    });
}

void MainSession::getLatestVersion()
{
    // The endpoint depends on the system, and the request carries no fields.
    post(latestVersionEndpoint(osKind()), {}, [this](const WebReply &reply) {
        if (!reply.isOk())
            return;
        // Stored whatever it holds; updateAvailable does the comparison.
        m_state.latestVersion = replyVersion(reply.text);
        m_context.redraw();
    });
}

void MainSession::setNbListeAttente(int count)
{
    m_state.nbListeAttente = count;
}

void MainSession::setNbAnnulationPension(int count)
{
    m_state.nbAnnulationPension = count;
}

void MainSession::setLifecycleState(AppLifecycle lifecycle)
{
    // Later refresh ticks read this through refreshTickIn.
    m_state.lifecycleState = lifecycle;
}

void MainSession::setToiletteurAffiche(const QStringList &noms)
{
    m_groomers.setToiletteurAffiche = noms;
}

// No redraw and no signal, unlike onSelectToiletteuse.
void MainSession::showGroomer(const QString &nom, const QString &id)
{
    m_groomers.nomToiletteurSelected = nom;
    m_groomers.idToiletteurSelected = id;
}

void MainSession::showGroomerName(const QString &nom)
{
    m_groomers.nomToiletteurSelected = nom;
}
