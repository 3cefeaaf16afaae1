#pragma once

#include "mainscreen/mainscreencontext.h"
#include "mainscreen/sections/sectionloader.h"
#include "mainscreen/sections/sectionlistsstate.h"
#include "mainscreen/sections/sectionrequests.h"
#include "model/attenteInfo.h"
#include "model/casehoraire.h"
#include "model/clientInfo.h"
#include "net/formencoding.h"
#include "net/webreply.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class CalendarMessaging;
class DisplaySettings;
class MainSession;
class Navigation;
class PageOpeners;
class QTimer;
struct FrameState;
struct GroomerState;
struct RowMenuAction;
struct SessionState;

// The only writer of the section lists' state: the caches of the last empty
// search (clients, services, waiting list), the inactive clients' box, the
// waiting list's groomer filter, the client held for a merge and the
// services' reorder. It posts the list shown through its SectionLoader and
// runs what the rows start: deletions, merge, new order of the services,
// the receipt and the phone, SMS, e-mail and map hand-offs.
class SectionLists : public QObject
{
    Q_OBJECT

public:
    SectionLists(const MainScreenContext &context, MainSession &session, const Navigation &navigation,
                 const DisplaySettings &display, CalendarMessaging &messaging, PageOpeners &openers,
                 const FrameState &frame, QObject *parent = nullptr);

    const SectionListsState &state() const { return m_state; }
    // The loads of the lists; the rows show its newest replies.
    SectionLoader *loader() const { return m_loader; }
    // Row `row` of what the list shows; null when there is none.
    template <typename Record>
    const Record *recordAt(SectionList list, int row) const
    {
        const QList<Record> *records = m_loader->shownAs<Record>(list);
        return records && row >= 0 && row < records->size() ? &records->at(row) : nullptr;
    }
    // The list of the section shown; none outside the list sections.
    std::optional<SectionList> listShown() const;
    // Positions dropped while searching would not be those of the whole list.
    bool soinsDraggable() const;
    // The choices of the waiting list's groomer filter.
    const QStringList &groomerNames() const;

    // The list sections' part of a redraw: the list shown, forgotten when its
    // section is entered anew (rows of an earlier visit never stand in for
    // the next reply); none outside the list sections.
    std::optional<SectionList> redrawn();
    // The list shown posted again at the next turn of the event loop: several
    // redraws in one turn post it once.
    void fetchSoon();
    // Posts the request of the list shown.
    void loadSectionList();

    // A row tapped: its record's page.
    void openRecord(SectionList list, int row);

    // The box "Afficher clients inactifs".
    void setAfficherInactifs(bool afficher);
    // The waiting list's groomer filter, by first name (the first groomer of
    // that name; a name no longer listed keeps the id), then a redraw.
    void onSelectAttenteToiletteurFilter(const QString &nom);
    // The same without the redraw, for the waiting-list dialog.
    void chooseAttenteGroomer(const QString &nom);
    // The filter on a groomer by id, its name when the groomer is listed.
    void chooseAttenteGroomerId(const QString &id);

    // The menus of the client and waiting-list rows (values of sectionmenus.h).
    void onClickMenuClient(const ClientInfo &client, const QString &value);
    void onClickMenuAttente(const AttenteInfo &attente, const QString &value);
    void deleteDepenseConfirm(const QString &idDepense);
    void deleteDepense(const QString &idDepense);
    void onClickDeleteModeleHoraire(const QString &idModeleHoraire);
    void deleteModeleHoraire(const QString &idModeleHoraire);
    void deleteAttenteConfirm(const QString &idAttente, const QString &licenseKey);
    // Shows the reply ("Supprimé" on success), redraws and counts the waiting
    // list again; `failed` runs after a refusal or no reply.
    void deleteAttente(const QString &idAttente, const QString &licenseKey, std::function<void()> failed = {});
    // The phone, SMS, e-mail, map and alert choices of the row menus; false
    // for any other.
    bool runHandoff(const RowMenuAction &action);
    // "Fusionner" on a client row: holds the client, or, with one held,
    // asks to merge the row's client into it.
    void onClickMenuMerge(const ClientInfo &client);
    void showFlushbarMergeClient(const ClientInfo &client);
    void dismissFlushbarMergeClient();
    void mergeClient(const QString &idClientToKeep, const QString &idClientToDelete);
    // A service row dropped: positions before the move, from 0.
    void updateSoinsOrdre(int oldIdx, int newIdx);
    // The receipt row's mail button: the receipt, viewed or sent.
    void envoyerRecu(const CaseHoraire &caseHoraire);

    // The screen closed: nothing more is posted, and no reply acts.
    void stop();

signals:
    // A receipt row tapped: its appointment in the editor, with the client in hand.
    void receiptOpenRequested(const CaseHoraire &receipt);

private:
    bool acts() const;
    // Posts unless the screen closed; a reply after it closed is dropped.
    void post(const QString &endpoint, const FormFields &fields, std::function<void(const WebReply &)> done);
    QWidget *parentWidget() const { return m_context.dialogParent; }

    SectionListsState m_state;
    const MainScreenContext &m_context;
    MainSession &m_mainSession;
    const SessionState &m_session;
    const GroomerState &m_groomers;
    const Navigation &m_navigation;
    const DisplaySettings &m_display;
    CalendarMessaging &m_messaging;
    PageOpeners &m_openers;
    const FrameState &m_frame;
    SectionLoader *m_loader = nullptr;
    QTimer *m_fetch = nullptr;
    // The list of the last redraw, to tell when a section is entered anew.
    std::optional<SectionList> m_shown;
    bool m_stopped = false;
};
