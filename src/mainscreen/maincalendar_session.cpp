// The main screen's session: account check, salon settings and statuses,
// groomer lists and selection, display preferences, refresh and badge counts.

#include "mainscreen/maincalendar.h"

#include "app/loginpage.h"
#include "app/session.h"
#include "app/signinreply.h"
#include "mainscreen/calendarparam.h"
#include "mainscreen/displaypreferences.h"
#include "mainscreen/frame/frameactions.h"
#include "mainscreen/load/calendarloader.h"
#include "mainscreen/sections/sectionloader.h"
#include "net/replyreaders.h"
#include "net/webservice.h"
#include "platform/osinfo.h"
#include "platform/preferencestore.h"
#include "shared/groomerlists.h"
#include "util/langue.h"
#include "util/utils.h"
#include "widgets/dialogs/dialogs.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace {

QSizeF screenSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? QSizeF(screen->size()) : QSizeF();
}

} // namespace

void MainCalendar::pageClosed()
{
    releaseFirstPaint();
    if (m_refreshTimer)
        m_refreshTimer->stop();
    m_calendarModel.stop();
    m_sections.stop();
    m_openers.stop();
    m_frame->stop();
    m_taps.stop();
    m_menus.stop();
}

void MainCalendar::getData_validateLicenseKey()
{
    post(kValidateLicenseEndpoint, signInFields(license, username, password),
         [this](const WebReply &reply) {
             // A service that cannot be reached has refused nothing: the
             // key and the screen stay, nothing loads and no timer starts
             // until a try gets through; signing out is the other way on.
             if (!reply.isOk()) {
                 releaseFirstPaint();
                 showRetryAlert(this, serviceUnreachableText(reply),
                                [self = QPointer<MainCalendar>(this)] {
                                    if (self)
                                        self->getData_validateLicenseKey();
                                });
                 return;
             }
             const std::optional<SignInReply> accepted = readSignInReply(reply.text);
             if (!accepted) {
                 // The stored key stays: the next start is refused again.
                 replaceWith(new LoginPage(false));
                 return;
             }
             // The settings and statuses go out with the key the
             // page was opened with, the groomer loads with item 5.
             getParamApp();
             getStatut();
             idToiletteurSession = accepted->groomerId;
             typeCompte = accepted->accountType;
             license = accepted->accountKey;
             getData_fillListToiletteuse();
             getData_fillListToiletteurPension();

             m_refreshTimer = new QTimer(this);
             m_refreshTimer->setObjectName(QStringLiteral("refreshTimer"));
             m_refreshTimer->setInterval(m_refreshPeriod);
             connect(m_refreshTimer, &QTimer::timeout, this, &MainCalendar::onRefreshTick);
             m_refreshTimer->start();
         });
}

void MainCalendar::getParamApp()
{
    post(kGetParamEndpoint, licenseFields(license), [this](const WebReply &reply) {
        const auto records = recordsFromReply<ParamAppInfo>(reply, NonOkStatus::EmptyList);
        if (!records)
            return;
        // An empty list keeps the settings already held.
        if (!records->isEmpty())
            paramApp = records->first();
        setCalendarParam(nomToiletteurSelected == Langue::tous());
        m_context.redraw();
        if (paramApp) {
            getNbFactureNonPaye(orEmpty(paramApp->idkey), orEmpty(paramApp->token));
            getLatestVersion();
        }
    });
}

void MainCalendar::getStatut()
{
    post(kGetStatutEndpoint, licenseFields(license), [this](const WebReply &reply) {
        // Used at the next drawing of the legend and the status menus.
        if (const auto records = recordsFromReply<StatutInfo>(reply, NonOkStatus::EmptyList))
            listStatut = *records;
    });
}

void MainCalendar::getData_fillListToiletteuse()
{
    post(kGetToiletteurEndpoint, toiletteurFields(license, idToiletteurSession, typeCompte),
        [this](const WebReply &reply) {
            // "Failed to load internet": no list, no selection, an empty calendar.
            const auto records = recordsFromReply<ToiletteurInfo>(reply);
            if (!records)
                return;
            m_calendarModel.setGroomerCount(records->size());
            for (const ToiletteurInfo &t : *records) {
                const QString prenom = orEmpty(t.prenomToiletteur);
                listMultiSelectToiletteur.append({prenom, prenom});
                if (!setToiletteurAffiche.contains(prenom))
                    setToiletteurAffiche.append(prenom);
            }
            const GroomerLists lists = calendarGroomerLists(*records);
            listNomToiletteur += lists.noms;
            listIdToiletteur += lists.ids;

            if (const auto own = ownGroomer({listNomToiletteur, listIdToiletteur}, idToiletteurSession)) {
                nomToiletteurSelected = own->nom;
                idToiletteurSelected = own->id;
            }

            // After this handler, as the store is read asynchronously.
            QTimer::singleShot(0, this, &MainCalendar::loadSharedPref);
            getNbListeAttente();
            session().setGroomerLists({&listNomToiletteur, &listIdToiletteur, &listNomToiletteurPension,
                                    &listIdToiletteurPension});
        });
}

void MainCalendar::getData_fillListToiletteurPension()
{
    post(kGetToiletteurPensionEndpoint, licenseFields(license),
         [this](const WebReply &reply) {
             const auto records = recordsFromReply<ToiletteurInfo>(reply);
             if (!records)
                 return;
             const GroomerLists lists = boardingGroomerLists(*records);
             // Filled in place: the top-level lists are these very lists.
             listToiletteurPension = *records;
             listNomToiletteurPension = lists.noms;
             listIdToiletteurPension = lists.ids;
         });
}

void MainCalendar::onSelectToiletteuse(const QString &nom)
{
    if (calendar().isLoadingCalendar)
        return;
    // No groomer list (its load failed): nothing to select, the id stays "-1".
    const std::optional<GroomerChoice> choice =
        groomerByName({listNomToiletteur, listIdToiletteur}, nom);
    if (!choice)
        return;

    const bool tous = nom == Langue::tous();
    nomToiletteurSelected = nom;
    m_navigation.setSection(0);
    if (tous && tousShowsOneDay(osKind(), screenSize())) {
        calendar().calendarController->setView(CalendarView::Day);
        m_navigation.setView(CalendarView::Day);
    }
    // The name asked for is saved, even when it is not in the list.
    m_display.saveNomToiletteur(nom);
    setCalendarParam(tous);
    nomToiletteurSelected = choice->nom;
    idToiletteurSelected = choice->id;
    m_context.redraw();
    reloadCalendar();
}

void MainCalendar::setCalendarParam(bool tous)
{
    const CalendarParam param =
        calendarParam(paramApp, tous, calendarEchelle, QDateTime::currentDateTime());
    m_calendarModel.applyCalendarParam(param);
    m_context.redraw();
}

void MainCalendar::loadSharedPref()
{
    const DisplayPreferences p = m_display.load();
    m_context.redraw();
    onSelectToiletteuse(p.nomToiletteur.value_or(nomToiletteurSelected));
}

void MainCalendar::onRefreshTick()
{
    const RefreshTick tick = refreshTick(bottomIndex, lifecycleState);
    // A request that never answered blocks the groomer choice no longer.
    m_calendarModel.forgetRunningLoads();
    m_context.redraw();
    switch (tick) {
    case RefreshTick::ClearOnly:
        return;
    case RefreshTick::ReloadCalendar:
        reloadCalendar();
        break;
    case RefreshTick::ReloadPension:
        reloadPension();
        break;
    }
    getNbListeAttente();
}

void MainCalendar::getNbListeAttente()
{
    post(kGetNbAttenteEndpoint, licenseFields(license),
         [this](const WebReply &reply) {
             if (!reply.isOk())
                 return;
             if (const auto count = replyCount(reply.text)) {
                 nbListeAttente = *count;
                 m_context.redraw();
             }
         });
}

void MainCalendar::getNbFactureNonPaye(const QString &idkey, const QString &token)
{
    nbFactureNonPaye = 0;
    post(kGetFactureNonPayeEndpoint, factureNonPayeFields(idkey, token),
         [this](const WebReply &reply) {
             if (!reply.isOk())
                 return;
             nbFactureNonPaye = replyCount(reply.text).value_or(0);
             m_context.redraw();
         });
}

void MainCalendar::getLatestVersion()
{
    post(latestVersionEndpoint(osKind()), {}, [this](const WebReply &reply) {
        if (!reply.isOk())
            return;
        latestVersion = replyVersion(reply.text);
        m_context.redraw();
    });
}
