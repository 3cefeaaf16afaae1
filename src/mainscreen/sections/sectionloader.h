#pragma once

#include "mainscreen/sections/sectionrequests.h"
#include "model/attenteInfo.h"
#include "model/casehoraire.h"
#include "model/clientInfo.h"
#include "model/depenseInfo.h"
#include "model/modeleHoraireInfo.h"
#include "model/raceInfo.h"
#include "model/soinsInfo.h"
#include "net/webreply.h"

#include <QList>
#include <QObject>
#include <QThreadPool>

#include <array>
#include <optional>
#include <variant>

// The records of one list, in reply order; the alternative's position is
// the SectionList's.
using SectionRecords = std::variant<QList<ClientInfo>, QList<RaceInfo>, QList<SoinsInfo>, QList<AttenteInfo>,
                                    QList<ModeleHoraireInfo>, QList<DepenseInfo>, QList<CaseHoraire>>;

// Lets go of `value` on a worker thread: the last copy of a list of
// thousands of records takes milliseconds to free, not the UI thread's.
template <typename T>
void releaseOffThread(T &&value)
{
    QThreadPool::globalInstance()->start([held = std::move(value)]() mutable { T gone = std::move(held); });
}

// The caches of the lists of the last empty search (the clients, services
// and waiting list the pages are handed) and the waiting list's badge, kept
// by their owner from what the loader read.
struct SectionCaches
{
    QList<ClientInfo> &listClient;
    QList<SoinsInfo> &listSoins;
    QList<AttenteInfo> &listAttente;
    int &nbListeAttente;
};
// A reply read for `query`: the list of an empty search replaces its cache,
// and the badge counts the waiting list of the last empty search, whatever
// this reply was.
void keepInCaches(const SectionCaches &caches, const SectionQuery &query, const SectionRecords &records);

// The section lists' loads. Each redraw of a list section posts its request
// and the requests of a list may overlap: only the reply to the newest one is
// shown, while every reply to an empty search keeps the list's cache (the
// clients, services and waiting list the pages are handed), in the order the
// replies arrive. Replies decode on a thread of their own and come back to
// the UI thread, where recordsRead reports each to the caches' owner.
// A list's load that failed, with the reason of replyFailureReason() or
// "réponse illisible": "Liste non chargée : statut 500.".
QString sectionLoadFailureText(const QString &reason);

class SectionLoader : public QObject
{
    Q_OBJECT

public:
    explicit SectionLoader(QObject *parent = nullptr);
    ~SectionLoader() override;

    // Posts the list's request; the services answer from `cachedSoins`
    // instead when it is given (once after a reorder).
    void load(const SectionQuery &query, const QList<SoinsInfo> *cachedSoins = nullptr);

    // The rows of the newest reply; none before the first reply, after the
    // newest request failed, and after forget().
    const std::optional<SectionRecords> &shown(SectionList list) const;
    template <typename Record>
    const QList<Record> *shownAs(SectionList list) const
    {
        const std::optional<SectionRecords> &records = shown(list);
        return records ? std::get_if<QList<Record>>(&*records) : nullptr;
    }
    // Why the newest answered request brought no rows: "Liste non chargée :
    // statut 500." (or "aucune réponse", "réponse illisible"); empty while
    // rows are shown, before the first reply and after forget().
    QString failure(SectionList list) const { return state(list).failure; }
    // Changes each time what shown() or failure() holds is replaced.
    quint64 shownVersion(SectionList list) const { return state(list).version; }
    // A request newer than what is shown is under way.
    bool isLoading(SectionList list) const;
    // The list's section is entered anew: it shows nothing until its next reply.
    void forget(SectionList list);
    // The screen closed: replies are dropped and nothing more is posted.
    void stop();

    // Replies to a request that was not the newest one by then.
    int supersededReplies() const { return m_superseded; }

signals:
    // A reply was read, newest or not, before what is shown changes.
    void recordsRead(const SectionQuery &query, const SectionRecords &records);
    // What the list shows, or whether it is loading, changed.
    void changed(SectionList list);
    // A reply reached the loader, before anything was decoded (for timing).
    void replyArrived(SectionList list);

private:
    struct ListState
    {
        quint64 posted = 0;   // number of the newest request
        quint64 answered = 0; // number of the request whose outcome is shown
        std::optional<SectionRecords> shown;
        QString failure;
        quint64 version = 0;
    };

    void onReply(const SectionQuery &query, quint64 number, const WebReply &reply);
    // No records: `reason` says why.
    void onDecoded(const SectionQuery &query, quint64 number, std::optional<SectionRecords> records,
                   const QString &reason = QString());
    ListState &state(SectionList list) { return m_lists[std::size_t(list)]; }
    const ListState &state(SectionList list) const { return m_lists[std::size_t(list)]; }

    std::array<ListState, kSectionListCount> m_lists;
    bool m_stopped = false;
    int m_superseded = 0;
    QThreadPool m_decoding;
};
