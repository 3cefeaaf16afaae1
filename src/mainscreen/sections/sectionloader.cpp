/*
 * Fetches, decodes and keeps the rows of the section lists. load numbers each request per list and
 * posts it through webService. onReply drops superseded replies that nothing needs, settles
 * failures at once, and gives the reply text to a one-thread pool. That pool decodes it into the
 * list's SectionRecords alternative and queues the result back to the UI thread. onDecoded reports
 * each decoded reply through recordsRead, then shows it only if it answers the newest request;
 * replaced lists are freed through releaseOffThread.
 */
#include "mainscreen/sections/sectionloader.h"

#include "net/webservice.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

// The variant alternative is picked by record type. Text that does not parse gives no records, not
// an empty list.
template <typename Record>
std::optional<SectionRecords> decode(const QString &text)
{
    if (auto records = recordsFromJsonUtf8<Record>(text.toUtf8()))
        return SectionRecords(std::move(*records));
    return std::nullopt;
}

// Each list maps to one record type, the receipts to CaseHoraire. This pairing lets keepInCaches
// and shownAs take the alternative from the list.
std::optional<SectionRecords> decodeList(SectionList list, const QString &text)
{
    switch (list) {
    case SectionList::Clients:
        return decode<ClientInfo>(text);
    case SectionList::Races:
        return decode<RaceInfo>(text);
    case SectionList::Soins:
        return decode<SoinsInfo>(text);
    case SectionList::Attente:
        return decode<AttenteInfo>(text);
    case SectionList::ModeleHoraire:
        return decode<ModeleHoraireInfo>(text);
    case SectionList::Depense:
        return decode<DepenseInfo>(text);
    case SectionList::Recu:
        return decode<CaseHoraire>(text);
    }
    return std::nullopt;
}

} // namespace

QString sectionLoadFailureText(const QString &reason)
{
    return QStringLiteral("Liste non chargée : ") + reason + QLatin1Char('.');
}

// Only a reply whose query feeds the cache replaces it, and the old list is freed off the UI
// thread. std::get throws if the records are not the list's own alternative. The badge is
// recounted from the cache on each waiting-list reply, whether the cache changed or not.
void keepInCaches(const SectionCaches &caches, const SectionQuery &query, const SectionRecords &records)
{
    if (query.feedsCache) {
        if (query.list == SectionList::Clients)
            releaseOffThread(std::exchange(caches.listClient, std::get<QList<ClientInfo>>(records)));
        else if (query.list == SectionList::Soins)
            releaseOffThread(std::exchange(caches.listSoins, std::get<QList<SoinsInfo>>(records)));
        else if (query.list == SectionList::Attente)
            releaseOffThread(std::exchange(caches.listAttente, std::get<QList<AttenteInfo>>(records)));
    }
    if (query.list == SectionList::Attente)
        caches.nbListeAttente = int(caches.listAttente.size());
}

SectionLoader::SectionLoader(QObject *parent)
    : QObject(parent)
{
    // With a single decoding thread, replies are decoded and queued back in the order they
    // arrived.
    m_decoding.setMaxThreadCount(1);
}

SectionLoader::~SectionLoader()
{
    // Waits for any decoding under way. Its queued result then finds the loader gone through the
    // QPointer.
    m_decoding.waitForDone();
}

void SectionLoader::load(const SectionQuery &query, const QList<SoinsInfo> *cachedSoins)
{
    if (m_stopped)
        return;
    ListState &list = state(query.list);
    // Each request takes its list's next number; isLoading holds while that number differs from
    // the answered one.
    const quint64 number = ++list.posted;
    // Cached services answer at once: no request is sent, the number is marked answered, and a
    // copy of the cache is shown.
    if (query.list == SectionList::Soins && cachedSoins) {
        list.answered = number;
        list.failure.clear();
        releaseOffThread(std::exchange(list.shown, SectionRecords(*cachedSoins)));
        ++list.version;
        emit changed(query.list);
        return;
    }
    webService().post(query.endpoint, query.fields, this,
                      [this, query, number](const WebReply &reply) { onReply(query, number, reply); });
    // Emitted after posting so the list can show that it is loading.
    emit changed(query.list);
}

void SectionLoader::onReply(const SectionQuery &query, quint64 number, const WebReply &reply)
{
    if (m_stopped)
        return;
    emit replyArrived(query.list);
    // For example, if requests 1, 2 and 3 were posted, reply 2 arrives superseded and is counted.
    const bool newest = number == state(query.list).posted;
    if (!newest)
        ++m_superseded;
    // A superseded reply that keeps no cache and counts nothing is not even
    // read: typing a name in a long client list decodes the last reply only.
    if (!newest && !query.feedsCache && query.list != SectionList::Attente)
        return;
    if (!reply.isOk()) {
        // Failures skip the thread and are settled at once with the reply's reason.
        onDecoded(query, number, std::nullopt, replyFailureReason(reply));
        return;
    }
    // A long list decodes off the UI thread. One decoding thread keeps the
    // replies in the order they arrived.
    const QPointer<SectionLoader> self(this);
    // The reply text is copied into the task. The result is queued to the application object so it
    // runs on the UI thread, and is freed off-thread if the loader was destroyed in the meantime.
    m_decoding.start([self, query, number, text = reply.text] {
        std::optional<SectionRecords> records = decodeList(query.list, text);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, query, number, records = std::move(records)]() mutable {
                if (self)
                    self->onDecoded(query, number, std::move(records), QStringLiteral("réponse illisible"));
                else
                    releaseOffThread(std::move(records));
            },
            Qt::QueuedConnection);
    });
}

void SectionLoader::onDecoded(const SectionQuery &query, quint64 number, std::optional<SectionRecords> records,
                              const QString &reason)
{
    if (m_stopped) {
        releaseOffThread(std::move(records));
        return;
    }
    // Every decoded reply reaches recordsRead, newest or not, so the caches follow the replies in
    // arrival order.
    if (records)
        emit recordsRead(query, *records);
    ListState &list = state(query.list);
    // A newer request may have left while this one decoded.
    if (number != list.posted) {
        releaseOffThread(std::move(records));
        return;
    }
    list.answered = number;
    // A list that did not load says so: it never looks like loading.
    list.failure = records ? QString() : sectionLoadFailureText(reason);
    releaseOffThread(std::exchange(list.shown, std::move(records)));
    ++list.version;
    emit changed(query.list);
}

const std::optional<SectionRecords> &SectionLoader::shown(SectionList list) const
{
    return state(list).shown;
}

bool SectionLoader::isLoading(SectionList list) const
{
    const ListState &s = state(list);
    // For example, posted 3 and answered 2 means request 3 is still under way.
    return s.posted != s.answered;
}

// posted and answered are left as they are, so a reply still under way is shown when it arrives.
void SectionLoader::forget(SectionList list)
{
    ListState &s = state(list);
    releaseOffThread(std::exchange(s.shown, std::nullopt));
    s.failure.clear();
    ++s.version;
    emit changed(list);
}

void SectionLoader::stop()
{
    // Decoding that has already started still runs; onDecoded frees its result unseen.
    m_stopped = true;
}
