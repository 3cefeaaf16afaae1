#include "pages/appointment/casehorairepage.h"

#include "mainscreen/messaging/appointmentmessaging.h"
#include "mainscreen/messaging/messagingrequests.h"
#include "mainscreen/messaging/pagemessaginghost.h"
#include "net/replyreaders.h"
#include "net/webservice.h"
#include "pages/appointment/historytabrules.h"
#include "pages/appointment/historytabwidget.h"
#include "util/dialogs.h"
#include "util/tabrowbar.h"

namespace {
constexpr int kHistoryTab = 2;
}

QWidget *CaseHorairePage::buildHistoryTab()
{
    m_history = new HistoryTabWidget(*this);
    connect(m_tabBar, &TabRowBar::currentChanged, this, [this](int index) {
        if (index == kHistoryTab)
            redrawHistoryTab();
    });
    return m_history;
}

// Only while the tab is in view: the user typing on the other tabs of a new
// appointment (no client yet, nothing retained) posts nothing.
void CaseHorairePage::redrawHistoryTab()
{
    if (m_tabBar->currentIndex() != kHistoryTab)
        return;
    _fetchDataCaseHoraireInfo(idClient, idAnimalFiltre);
    m_history->redraw();
}

void CaseHorairePage::_fetchDataCaseHoraireInfo(const QString &client, const QString &idAnimal)
{
    if (isListCaseHoraireLoaded || isClosed())
        return;
    const int run = ++m_historyRun;
    historyFetching = true;
    webService().post(MessagingRequests::getCaseHoraireByClient,
                      MessagingRequests::clientHistoryFields(license, client, idAnimal), this,
                      [this, run, client](const WebReply &reply) {
                          // A reply of an earlier redraw is not shown.
                          if (run != m_historyRun)
                              return;
                          historyFetching = false;
                          const auto rows = recordsFromReply<CaseHoraire>(reply);
                          historyRowsAvailable = rows.has_value();
                          listCaseHoraireClient = rows.value_or(QList<CaseHoraire>());
                          ++historyGeneration;
                          // Without a client the rows are asked for again at each redraw.
                          isListCaseHoraireLoaded = rows && client != QLatin1String("0");
                          m_history->redraw();
                      });
}

AppointmentMessaging *CaseHorairePage::messaging()
{
    if (m_messaging)
        return m_messaging;
    MessagingHost host = pageMessagingHost(this);
    host.license = [this] { return license; };
    host.settings = [this] { return paramApp; };
    host.redraw = [this] { redraw(); };
    host.clearLoading = [this] {
        isLoading = false;
        redraw();
    };
    host.statusChanged = host.redraw;
    m_messaging = new AppointmentMessaging(std::move(host), this);
    return m_messaging;
}

void CaseHorairePage::onHistoryMenu(const CaseHoraire &ch, const QString &value)
{
    const auto action = historyAction(value);
    if (!action)
        return;
    const QString id = orEmpty(ch.idCaseHoraire);
    if (action->confirmCancel) {
        showConfirmDialog(this, QStringLiteral("Suppression du RDV"),
                          QString::fromUtf8("Êtes-vous sûr(e) de vouloir annuler cette case?"), QColor(),
                          QStringLiteral("non"), QStringLiteral("SUPPRIMER"),
                          [this, id, statut = action->statut] { messaging()->updateStatutCaseHoraire(id, statut); });
        return;
    }
    // The status first, then the message, neither waiting for the other.
    if (!action->statut.isEmpty())
        messaging()->updateStatutCaseHoraire(id, action->statut);
    using M = HistoryAction::Message;
    switch (action->message) {
    case M::None: break;
    case M::SmsConfirmation: messaging()->sendSmsConfirmation(ch); break;
    case M::SmsSoinsTermines: messaging()->sendSmsSoinsTermines(ch); break;
    case M::CourrielRdv: messaging()->envoyerEmailRDV(ch); break;
    case M::Recu: messaging()->envoyerRecu(ch); break;
    case M::CellConfirmation: messaging()->sendSmsConfirmationCell(ch); break;
    case M::CellSoinsTermines: messaging()->sendPhoneSmsSoinsTermine(ch, paramApp); break;
    case M::CellMsg1: messaging()->sendPhoneSmsMsg1(ch); break;
    case M::CellMsg2: messaging()->sendPhoneSmsMsg2(ch); break;
    }
}
