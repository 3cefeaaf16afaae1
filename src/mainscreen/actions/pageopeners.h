#pragma once

#include "mainscreen/mainscreencontext.h"
#include "model/clientInfo.h"
#include "model/paramAppInfo.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class CalendarModel;
class MainSession;
class Navigation;
class Page;
struct FrameState;
struct GroomerState;
struct NavigationState;
struct SessionState;

// The openers of the pages the main screen opens. Each builds its page
// through pageFactory() with the account key and the groomer lists of the
// session, opens it over the screen, and on "saved" shows "sauvegardé" and
// refreshes what its result asks for within one redraw (which posts the
// showing list again). Callers do not wait. It holds no state: what it reads
// is the others' (const), the session's settings and counts and the
// calendar reload through their owners, and what the parts to its right do
// with a result they hear by its signals.
class PageOpeners : public QObject
{
    Q_OBJECT

public:
    using Settings = std::optional<ParamAppInfo>;

    PageOpeners(const MainScreenContext &context, MainSession &session, Navigation &navigation,
                CalendarModel &calendar, const FrameState &frame, QObject *parent = nullptr);

    void openCaseHorairePage(const QString &idCaseHoraire, const QList<ClientInfo> &clients,
                             const QStringList &listNom, const QStringList &listId, const QString &idToiletteur,
                             const QString &idToiletteurDefaut, const QDateTime &dateDebut, const Settings &settings,
                             const QString &idAttente, const QString &idClient, const QString &nomAnimal,
                             const QString &codeSoins);
    void openCaseNaPage(const QString &idCaseHoraire, const QString &idToiletteur, const QDateTime &dateDebut);
    void openAnimalPage(const QString &idAnimal, const QString &idClient, const QStringList &listNom,
                        const Settings &settings);
    void openClientPage(const QString &idClient, const Settings &settings);
    void openRacePage(const QString &idRace);
    // Refreshes the services list whatever the page returned.
    void openSoinsPage(const QString &idSoins, const QString &codeSoins, const QString &nomEspece);
    void openAttentePage(const QString &idAttente, const QList<ClientInfo> &clients, const QStringList &listNom,
                         const QStringList &listId, const QString &idToiletteurSelected,
                         const QString &idToiletteurSession, const Settings &settings,
                         const QString &idCaseHoraire);
    void openModeleHorairePage(const QString &idModeleHoraire, const QStringList &listNom,
                               const QStringList &listId, const QString &nomToiletteur);
    void openDepensePage(const QString &idDepense, const Settings &settings);
    void openParamAppPage(const QString &license);
    // The schedule page for the groomer of the pressed cell (idToiletteurCellule);
    // in the boarding section, among the boarding groomers.
    void openHorairePage(const QDateTime &dateDebut, const Settings &settings);
    // Nothing is done with its result.
    void openExportPage(const Settings &settings, const QString &license, const QStringList &listNom,
                        const QStringList &listId);

    // The screen closed: a page's result changes nothing any more.
    void stop() { m_stopped = true; }

signals:
    // The appointment editor left or saved: the information bar closes.
    void infoBarCloseRequested();
    // An appointment saved in the calendar section: the booking bar, when it
    // proposes free slots, lets the client go; otherwise the calendar reloads.
    void appointmentSavedInCalendar();

private:
    // Opens `page`; on "saved" shows the toast, runs `refresh` and redraws.
    void openForSaved(Page *page, const std::function<void()> &refresh);
    bool acts() const;
    void savedToast();

    const MainScreenContext &m_context;
    MainSession &m_mainSession;
    const SessionState &m_session;
    const GroomerState &m_groomers;
    Navigation &m_navigation;
    const NavigationState &m_where;
    CalendarModel &m_calendar;
    const FrameState &m_frame;
    bool m_stopped = false;
};
