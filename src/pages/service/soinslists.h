#pragma once

#include "model/raceInfo.h"
#include "model/toiletteurInfo.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The service editor's two tick lists. The page asks them at each change of
// its state whether a request must go out, and hands them the replies; they
// never post themselves.

// The breeds of the species named in "Espèce", asked again when that name
// changes or while the last list was empty, with a tick per breed from its
// linked services.
class SoinsBreedList
{
public:
    bool needsQuery(const QString &espece) const;
    void queryPosted(const QString &search);
    // The reply to the query for `search`; nothing when it failed. A reply
    // to any other text than the last asked is late and left out. Ticks come
    // from each breed's `soins` against the caller's service code. Whether
    // the list changed.
    bool replyArrived(const QString &search, const std::optional<QList<RaceInfo>> &races,
                      const QString &codeSoinsCheck);
    // A list for this species text has come back: its ticks are what a save posts.
    bool isLoadedFor(const QString &espece) const { return m_answeredFor == espece; }
    // A first list has come back (until then the page shows progress).
    bool hasList() const { return m_answeredFor.has_value(); }

    const QList<RaceInfo> &races() const { return m_races; }
    const QList<bool> &ticks() const { return m_ticks; }
    void toggle(int index);
    // The ids of the ticked breeds, each followed by ",", then the end marker
    // "9999999": every ticked breed, shown or not.
    QString raceIds() const;

private:
    QList<RaceInfo> m_races;
    QStringList m_ids;
    QList<bool> m_ticks;
    QString m_lastAsked;
    bool m_inFlight = false;
    std::optional<QString> m_answeredFor;
};

// The groomers who may offer the service. A reply is held until the
// service's own groomers are known, then published with its ticks, so the
// rows never show groomers without their ticks; a failed load keeps the
// previous list.
class SoinsGroomerList
{
public:
    bool needsQuery() const;
    void queryPosted() { m_inFlight = true; }
    void replyArrived(const std::optional<QList<ToiletteurInfo>> &groomers);
    // A reply waits for the service's groomers.
    bool hasPending() const { return m_pending.has_value(); }
    // Publishes the waiting reply, ticking each groomer whose code the
    // service's `toiletteurs` holds.
    void publish(const QString &toiletteurs);
    bool isPublished() const { return m_published; }

    const QList<ToiletteurInfo> &groomers() const { return m_groomers; }
    const QList<bool> &ticks() const { return m_ticks; }
    void toggle(int index);
    // "" when every groomer or none is ticked (no groomer singled out),
    // else "[code]" per ticked groomer in list order.
    QString toiletteurs() const;

private:
    QList<ToiletteurInfo> m_groomers;
    QStringList m_ids;
    QList<bool> m_ticks;
    std::optional<QList<ToiletteurInfo>> m_pending;
    bool m_inFlight = false;
    bool m_published = false;
};
