#include "pages/appointment/casehorairepage.h"

#include "net/replyreaders.h"
#include "net/webservice.h"
#include "pages/history/historytabrules.h"
#include "pages/history/historytabwidget.h"
#include "shared/messaging/appointmentmessaging.h"
#include "shared/messaging/messagingrequests.h"
#include "shared/messaging/pagemessaginghost.h"
#include "widgets/dialogs/dialogs.h"
#include "widgets/tabrowbar.h"

QWidget *CaseHorairePage::buildHistoryTab()
{
    HistoryTabHost host;
    host.filterName = [this] { return nomAnimalFiltre; };
    host.filterNames = [this] { return listNomAnimalFiltre; };
    host.rows = [this] { return listCaseHoraireClient; };
    host.rowsAvailable = [this] { return historyRowsAvailable; };
    host.fetching = [this] { return historyFetching; };
    host.generation = [this] { return historyGeneration; };
    host.chooseFilter = [this](const QString &nom) { onSelectAnimalFilter(nom); };
    host.menuChosen = [this](const CaseHoraire &ch, const QString &value, HistoryMenu) { onHistoryMenu(ch, value); };
    host.reload = [this] { redraw(); };
    m_history = new HistoryTabWidget(std::move(host));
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
                          if (m_history)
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
    // A status stored may bring the row a receipt number and always its
    // colour: the retained rows are asked for again.
    host.statusChanged = [this] {
        isListCaseHoraireLoaded = false;
        redraw();
    };
    m_messaging = new AppointmentMessaging(std::move(host), this);
    return m_messaging;
}

void CaseHorairePage::onHistoryMenu(const CaseHoraire &ch, const QString &value)
{
    if (const auto action = historyAction(value))
        HistoryTabWidget::runAction(this, messaging(), *action, ch, paramApp);
}
