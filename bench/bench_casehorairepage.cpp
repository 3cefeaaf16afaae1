// Opening an existing appointment in the editor against the local fake
// service, from the page's construction to its form filled and painted,
// beside, in the same run, the same requests posted and decoded without the
// page, and a bare page's first paint.
#include "app/appwindow.h"
#include "app/page.h"
#include "app/pagestack.h"
#include "model/animalInfo.h"
#include "model/casehoraire.h"
#include "model/clientInfo.h"
#include "model/raceInfo.h"
#include "model/soinsExtraInfo.h"
#include "model/soinsInfo.h"
#include "net/webservice.h"
#include "pages/appointment/casehorairepage.h"
#include "pages/appointment/casehorairerequests.h"
#include "support/cannedappointment.h"
#include "support/fakewebservice.h"
#include "widgets/theme.h"

#include "benchevents.h"
#include "benchpage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The number of measured rounds, replaced by the first argument (at least 1). main runs one more
// round as a warm-up.
int kRuns = 25;
// openEditorMs waits for listRace to hold exactly this many breeds.
constexpr int kBreeds = 300;

QList<RaceInfo> breeds()
{
    QList<RaceInfo> list;
    for (int i = 0; i < kBreeds; ++i) {
        RaceInfo r = emptyRecord<RaceInfo>();
        r.idRace = QString::number(i + 1);
        r.nomRaceFr = u"Race %1"_s.arg(i + 1);
        r.nomRaceEn = u"Breed %1"_s.arg(i + 1);
        r.nomEspece = u"Chien"_s;
        r.tempsExtra = u"0.25"_s;
        r.tarifExtra = u"5.00"_s;
        r.soins = u"[B][T][BC]"_s;
        list << r;
    }
    return list;
}

QList<SoinsExtraInfo> extras()
{
    QList<SoinsExtraInfo> list;
    // Two extras for appointment 5001, the id openEditorMs opens; it waits for soinsExtras to
    // count 2.
    for (const auto &[code, desc] : {std::pair{"G", "Coupe de griffes"}, std::pair{"D", "Brossage des dents"}}) {
        SoinsExtraInfo e;
        e.idSoinsExtra = u"81"_s;
        e.idCaseHoraire = u"5001"_s;
        e.codeSoinsExtra = QString::fromUtf8(code);
        e.descSoinsExtra = QString::fromUtf8(desc);
        e.montantSoinsExtra = u"11.00"_s;
        e.dureeSoinsExtra = u"10"_s;
        list << e;
    }
    return list;
}

// The client's animal and the "new animal" line the service adds.
QList<AnimalInfo> animals()
{
    AnimalInfo rex = AnimalInfo::empty();
    rex.idAnimal = u"401"_s;
    rex.idClient = u"301"_s;
    rex.nomAnimal = u"Rex"_s;
    rex.nomRace = u"Race 7"_s;
    rex.tarifExtra = u"5"_s;
    rex.soinsTempsExtra = u"0.25"_s;
    rex.note = u"Calme"_s;
    AnimalInfo nouvel = AnimalInfo::empty();
    nouvel.idAnimal = u"0"_s;
    nouvel.nomAnimal = u"Nouvel animal"_s;
    // openEditorMs waits for listAnimal to hold both of these.
    return {rex, nouvel};
}

QList<SoinsInfo> services()
{
    QList<SoinsInfo> list;
    // Two services, matching the 2 entries openEditorMs waits for in listCodeSoins.
    for (const auto &[code, desc] : {std::pair{"B", "Bain"}, std::pair{"BC", "Bain et coupe"}}) {
        SoinsInfo s = emptyRecord<SoinsInfo>();
        s.idSoins = QString::fromUtf8(code);
        s.codeDisplay = QString::fromUtf8(code);
        s.descSoins = QString::fromUtf8(desc);
        s.soinsTempsExtra = u"1"_s;
        s.tarifExtra = u"40"_s;
        s.tempsAbsolu = u"1"_s;
        s.tarifAbsolu = u"1"_s;
        list << s;
    }
    return list;
}

bool decodes(const QString &endpoint, const QString &text)
{
    namespace R = CaseHoraireRequests;
    // Decodes into the record type each endpoint returns; any endpoint not listed here is decoded
    // as ClientInfo.
    if (endpoint == R::getCaseHoraireById)
        return recordsFromJson<CaseHoraire>(text).has_value();
    if (endpoint == R::getRace)
        return recordsFromJson<RaceInfo>(text).has_value();
    if (endpoint == R::getSoinsExtra)
        return recordsFromJson<SoinsExtraInfo>(text).has_value();
    if (endpoint == R::getAnimalFromClient)
        return recordsFromJson<AnimalInfo>(text).has_value();
    if (endpoint == R::getSoinsByRaceToiletteur)
        return recordsFromJson<SoinsInfo>(text).has_value();
    return recordsFromJson<ClientInfo>(text).has_value();
}

// The request whose reply the editor waits for before posting this one:
// the appointment names the client, whose animals name the breed.
QString postedAfter(const QString &endpoint)
{
    namespace R = CaseHoraireRequests;
    // Animals and extras wait for the appointment's reply, and services wait for the animals'. The
    // appointment, the breeds and any other endpoint wait for nothing and get an empty string.
    if (endpoint == R::getAnimalFromClient || endpoint == R::getSoinsExtra)
        return R::getCaseHoraireById;
    if (endpoint == R::getSoinsByRaceToiletteur)
        return R::getAnimalFromClient;
    return {};
}

// The recorded requests, each posted as soon as the one it waits for is
// decoded, as the editor must: the time its chain of replies takes alone.
double chainedRequestsMs(const QList<QPair<QString, FormFields>> &posted)
{
    QObject context;
    int decoded = 0;
    QElapsedTimer clock;
    clock.start();
    // This is a std::function so the reply callbacks can call it again by reference. Started with
    // an empty string, it posts the requests that wait for nothing, and each decoded reply then
    // posts the requests that wait on it. Here the deepest chain is appointment, then animals,
    // then services.
    std::function<void(const QString &)> postAfter = [&](const QString &done) {
        for (const auto &[endpoint, fields] : posted) {
            if (postedAfter(endpoint) != done)
                continue;
            webService().post(endpoint, fields, &context,
                              [&decoded, &postAfter, endpoint = endpoint](const WebReply &reply) {
                                  // A reply that does not decode stops its chain, so decoded never
                                  // reaches posted.size() and the wait yields -1.
                                  if (decodes(endpoint, reply.text)) {
                                      ++decoded;
                                      postAfter(endpoint);
                                  }
                              });
        }
    };
    postAfter(QString());
    // Every recorded request must be decoded, duplicates included.
    if (!waitFor([&] { return decoded == posted.size(); }))
        return -1;
    return clock.nsecsElapsed() / 1e6;
}

// The recorded requests posted together: the time their replies take to
// come and be decoded, without the page.
double togetherRequestsMs(const QList<QPair<QString, FormFields>> &posted)
{
    QObject context;
    int decoded = 0;
    QElapsedTimer clock;
    clock.start();
    // All requests are posted at once, so the time is about that of the slowest reply and its
    // decoding.
    for (const auto &[endpoint, fields] : posted) {
        webService().post(endpoint, fields, &context, [&decoded, endpoint = endpoint](const WebReply &reply) {
            if (decodes(endpoint, reply.text))
                ++decoded;
        });
    }
    if (!waitFor([&] { return decoded == posted.size(); }))
        return -1;
    return clock.nsecsElapsed() / 1e6;
}

// An existing appointment opened in the editor, from the page's
// construction to its form filled and painted; -1 when it is not filled.
double openEditorMs(Page *base, const ParamAppInfo &settings, const QStringList &noms, const QStringList &ids)
{
    QElapsedTimer clock;
    clock.start();
    auto *page = new CaseHorairePage(u"5001"_s, {}, noms, ids, u"12"_s, u"11"_s, u"CLE"_s,
                                     QDateTime(QDate(2024, 3, 15), QTime(9, 30)), settings, u"0"_s, QString(),
                                     QString(), QString());
    base->openPage(page);
    // The form counts as filled when the page is not loading and each list matches the canned
    // replies: 2 extras, 300 breeds, 2 animals and 2 services.
    const bool filled = waitFor([page] {
        return !page->isLoading && page->soinsExtras.count() == 2 && page->listRace.size() == kBreeds
               && page->listAnimal.size() == 2 && page->listCodeSoins.size() == 2;
    });
    // Whatever is still to be laid out and painted.
    flushLayoutAndPaint();
    // The clock is read after the flush even when the wait timed out. The page is closed before
    // returning, so each run builds a fresh one.
    const double ms = clock.nsecsElapsed() / 1e6;
    closeMeasuredPage(page);
    return filled ? ms : -1;
}

} // namespace

int main(int argc, char *argv[])
{
    // Uses the offscreen platform unless the caller chose one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Theme::apply(app);
    if (argc > 1)
        kRuns = std::max(1, QString::fromLocal8Bit(argv[1]).toInt());

    FakeWebService fake;
    // Each endpoint the editor posts gets a fixed reply built from the canned records.
    fake.reply(CaseHoraireRequests::getCaseHoraireById, jsonOf(QList<CaseHoraire>{cannedAppointment()}));
    fake.reply(CaseHoraireRequests::getRace, jsonOf(breeds()));
    fake.reply(CaseHoraireRequests::getSoinsExtra, jsonOf(extras()));
    fake.reply(CaseHoraireRequests::getAnimalFromClient, jsonOf(animals()));
    fake.reply(CaseHoraireRequests::getSoinsByRaceToiletteur, jsonOf(services()));

    AppWindow window;
    Page *base = showBenchWindow(window);
    if (!base) {
        std::fprintf(stderr, "the window is not shown\n");
        return 1;
    }

    QList<QPair<QString, FormFields>> posted;
    QObject recorder;
    // Records each endpoint and its fields as the editor posts them, so the replays below can post
    // them again without the page.
    QObject::connect(&webService(), &WebService::requestPosted, &recorder,
                     [&posted](const QString &endpoint, const FormFields &fields) { posted.append({endpoint, fields}); });

    ParamAppInfo settings = emptyRecord<ParamAppInfo>();
    settings.tauxTPS = u"0.05"_s;
    settings.tauxTVQ = u"0.09975"_s;
    settings.afficherAdresse = u"1"_s;
    const QStringList noms{u"Émilie"_s, u"Mathieu"_s, u"Chloé"_s, u"Tous"_s};
    const QStringList ids{u"11"_s, u"12"_s, u"13"_s, u"1001"_s};

    // The four measures take turns, round after round: this machine's pace
    // drifts within a run, and each ratio compares figures taken side by
    // side. Round 0 warms the caches and records the editor's requests.
    std::vector<double> pageTimes;
    std::vector<double> requestTimes;
    std::vector<double> chainTimes;
    std::vector<double> bareTimes;
    // Runs kRuns + 1 rounds, and the figures of round 0 are dropped.
    for (int run = 0; run <= kRuns; ++run) {
        const double pageMs = openEditorMs(base, settings, noms, ids);
        if (pageMs < 0) {
            std::fprintf(stderr, "the page was not filled\n");
            return 1;
        }
        // Disconnected after the first opening, so posted keeps only the editor's first requests
        // while the replays and later openings post them again.
        if (run == 0)
            QObject::disconnect(&webService(), nullptr, &recorder, nullptr);
        const double requestsMs = togetherRequestsMs(posted);
        const double chainMs = chainedRequestsMs(posted);
        // A replay that times out ends the bench with 1.
        if (requestsMs < 0 || chainMs < 0) {
            std::fprintf(stderr, "a request failed\n");
            return 1;
        }
        const double bareMs = barePageMs(base);
        if (run == 0)
            continue;
        pageTimes.push_back(pageMs);
        requestTimes.push_back(requestsMs);
        chainTimes.push_back(chainMs);
        bareTimes.push_back(bareMs);
    }

    const double pageMs = median(pageTimes);
    const double requestsMs = median(requestTimes);
    const double bareMs = median(bareTimes);
    const double chainMs = median(chainTimes);
    std::printf("existing appointment, %lld requests (%d breeds), median of %d runs\n",
                qlonglong(posted.size()), kBreeds, kRuns);
    std::printf("editor: construction to form filled and painted  %8.2f ms\n", pageMs);
    std::printf("the same requests posted and decoded, no page    %8.2f ms\n", requestsMs);
    std::printf("a bare page's first paint                        %8.2f ms\n", bareMs);
    std::printf("the same requests, each after the one it waits for %6.2f ms\n", chainMs);
    // The goal is at most 2. For example, requests of 10 ms and a bare page of 5 ms allow the
    // editor up to 30 ms.
    std::printf("editor / (requests + bare page)                  %8.2f  (goal: at most 2)\n",
                pageMs / (requestsMs + bareMs));
    std::printf("editor / (requests in turn + bare page)          %8.2f\n", pageMs / (chainMs + bareMs));
    // Exits with 2 when the editor takes more than twice the requests plus the bare page; the
    // chained ratio is only printed.
    return pageMs <= 2 * (requestsMs + bareMs) ? 0 : 2;
}
