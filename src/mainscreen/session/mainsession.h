#pragma once

#include "mainscreen/mainscreencontext.h"
#include "mainscreen/screenpart.h"
#include "mainscreen/session/groomerstate.h"
#include "mainscreen/session/sessionstate.h"
#include "net/formencoding.h"
#include "net/webreply.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

class QTimer;

// The only writer of the signed-in session: the account check, the salon
// settings and statuses, the groomer lists and the groomer shown, the badge
// counts and the refresh timer. What the calendar does after each of these
// is news it hears by the signals below, fired where the work used to run.
class MainSession : public ScreenPart
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kRefreshPeriod = std::chrono::seconds(300);

    MainSession(const MainScreenContext &context, std::chrono::milliseconds refreshPeriod,
                QObject *parent = nullptr);
    ~MainSession() override;

    const SessionState &state() const { return m_state; }
    const GroomerState &groomers() const { return m_groomers; }
    // Tests only: a state the service could have sent, set in place.
    SessionState &stateForTest() { return m_state; }
    GroomerState &groomersForTest() { return m_groomers; }

    // The key the screen was opened with and the installation's
    // placeholder credentials, then the account check.
    void start(const QString &license);
    void getData_validateLicenseKey();
    void getParamApp();
    void getStatut();
    void getData_fillListToiletteuse();
    void getData_fillListToiletteurPension();
    // The groomer of that name, or the first one when the list lacks it; no
    // groomer list (its load failed): nothing changes and false.
    bool onSelectToiletteuse(const QString &nom);
    void getNbListeAttente();
    void getNbFactureNonPaye(const QString &idkey, const QString &token);
    void getLatestVersion();

    // Null until the account check has accepted the key.
    QTimer *refreshTimer() const { return m_refreshTimer; }
    // What a tick does in that section (0 to 5).
    RefreshTick refreshTickIn(int bottomIndex) const;
    // The screen closed: no request, reply or tick acts any more.
    void stop() override;

    // What other parts of the screen learn and report.
    void setNbListeAttente(int count);
    void setNbAnnulationPension(int count);
    void setLifecycleState(AppLifecycle lifecycle);
    // The groomers shown under "Tous".
    void setToiletteurAffiche(const QStringList &noms);
    // A groomer shown without being chosen (not saved, nothing reloaded).
    void showGroomer(const QString &nom, const QString &id);
    void showGroomerName(const QString &nom);

signals:
    // The account check got no usable reply: `text` tells why.
    void checkUnreachable(const QString &text);
    // The service refused the key.
    void keyRefused();
    // A settings reply was read (the settings may be unchanged).
    void settingsArrived();
    // The groomer lists were filled with that many groomers, the own one
    // selected.
    void groomersArrived(int count);
    // A groomer is being chosen by that name: the name asked for, before the
    // lists have set the one shown.
    void groomerChoosing(const QString &nom, bool tous);
    // The groomer shown is set: the calendar loads it.
    void groomerChosen();
    // A tick of the refresh timer.
    void refreshDue();

private:
    const MainScreenContext &m_context;
    SessionState m_state;
    GroomerState m_groomers;
    std::chrono::milliseconds m_refreshPeriod;
    QTimer *m_refreshTimer = nullptr;
};
