// Each record page opened as its opener opens it, against the demo salon
// served through the tests' fake service, whose every reply waits 40 ms (a
// service across the internet) or nothing: from the opener's call to the
// filled form painted (no request left in flight, then whatever is still to
// be laid out and painted). Beside each, its chain of dependent requests,
// counted as it runs: a request is one deeper than the deepest reply in
// when it left. Goal: with the delay, at most chain x 40 ms + 2 x the same
// opening without it. The client page with no delay is also held to twice
// its own requests posted together plus a bare page's first paint.
#include "app/appwindow.h"
#include "app/page.h"
#include "app/pagefactory.h"
#include "app/pagestack.h"
#include "net/webservice.h"
#include "support/fakewebservice.h"
#include "widgets/theme.h"

#include "benchevents.h"
#include "benchpage.h"
#include "demoservice.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

int kRuns = 15;
constexpr int kDelayMs = 40;
// A long history, as a salon's regular clients have.
constexpr int kLongHistory = 240;

using Opener = std::function<Page *(PageFactory &)>;

struct PageCase
{
    QString name;
    Opener open;
};

struct Opening
{
    double ms = -1;
    int chain = 0;
    QList<QPair<QString, FormFields>> posted;
};

// Counts the service's requests in flight and the depth of each.
class RequestWatch : public QObject
{
public:
    RequestWatch()
    {
        connect(&webService(), &WebService::requestPosted, this, [this](const QString &endpoint, const FormFields &fields) {
            posted.append({endpoint, fields});
            const int depth = deepestArrived + 1;
            chain = std::max(chain, depth);
            ++inFlight;
            for (QNetworkReply *reply : webService().network()->findChildren<QNetworkReply *>()) {
                if (!reply->property("benchDepth").isValid())
                    reply->setProperty("benchDepth", depth);
            }
        });
        connect(webService().network(), &QNetworkAccessManager::finished, this, [this](QNetworkReply *reply) {
            --inFlight;
            deepestArrived = std::max(deepestArrived, reply->property("benchDepth").toInt());
        });
    }

    int inFlight = 0;
    int deepestArrived = 0;
    int chain = 0;
    QList<QPair<QString, FormFields>> posted;
};

Opening openPage(Page *base, const Opener &open)
{
    Opening opening;
    RequestWatch watch;
    QElapsedTimer clock;
    clock.start();
    Page *page = open(pageFactory());
    base->openPage(page);
    // A reply's handler may post again, at once or from the next turn.
    bool settled = false;
    for (int turn = 0; turn < 50 && !settled; ++turn) {
        if (!waitFor([&] { return watch.inFlight == 0; }, 20000))
            return opening;
        flushLayoutAndPaint();
        QCoreApplication::processEvents();
        settled = watch.inFlight == 0;
    }
    flushLayoutAndPaint();
    opening.ms = clock.nsecsElapsed() / 1e6;
    opening.chain = watch.chain;
    opening.posted = watch.posted;
    closeMeasuredPage(page);
    return opening;
}

// The requests posted together and their JSON read, without the page.
double togetherRequestsMs(const QList<QPair<QString, FormFields>> &posted)
{
    QObject context;
    int answered = 0;
    QElapsedTimer clock;
    clock.start();
    for (const auto &[endpoint, fields] : posted) {
        webService().post(endpoint, fields, &context, [&answered](const WebReply &reply) {
            (void)QJsonDocument::fromJson(reply.text.toUtf8());
            ++answered;
        });
    }
    if (!waitFor([&] { return answered == posted.size(); }))
        return -1;
    return clock.nsecsElapsed() / 1e6;
}

double worst(const std::vector<double> &values)
{
    return *std::max_element(values.begin(), values.end());
}

// The client with the most appointments, and its first appointment.
QString busiestClient(const DemoSalon &salon, CaseHoraire *first)
{
    QHash<QString, int> counts;
    for (const CaseHoraire &cell : salon.cells) {
        if (!orEmpty(cell.idClient).isEmpty() && orEmpty(cell.idClient) != u"0"_s)
            ++counts[orEmpty(cell.idClient)];
    }
    QString best;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (best.isEmpty() || it.value() > counts.value(best))
            best = it.key();
    }
    for (const CaseHoraire &cell : salon.cells) {
        if (orEmpty(cell.idClient) == best) {
            *first = cell;
            break;
        }
    }
    return best;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Theme::apply(app);
    if (argc > 1)
        kRuns = std::max(1, QString::fromLocal8Bit(argv[1]).toInt());

    DemoSalon salon = DemoSalon::sample(QDate::currentDate());
    CaseHoraire appointment;
    const QString idClient = busiestClient(salon, &appointment);
    // A second client whose history is long: the busiest one's first
    // appointment, again and again over the past weeks.
    ClientInfo regular = salon.clients.first();
    for (const ClientInfo &c : std::as_const(salon.clients)) {
        if (orEmpty(c.idClient) != idClient) {
            regular = c;
            break;
        }
    }
    const QString idRegular = orEmpty(regular.idClient);
    for (int i = 0; i < kLongHistory; ++i) {
        CaseHoraire cell = appointment;
        cell.idCaseHoraire = QString::number(800000 + i);
        cell.idClient = idRegular;
        cell.dateJour = salon.today.addDays(-7 * (i + 1)).toString(Qt::ISODate);
        salon.cells.append(cell);
    }
    DemoService demo(salon);
    int delayMs = 0;
    FakeWebService fake;
    fake.replyToOthers([&demo, &delayMs](const FakeRequest &request) {
        HttpAnswer answer = demo.answer(request.endpoint, request.fields);
        answer.delayMs = delayMs;
        return answer;
    });

    QStringList noms, ids;
    for (const ToiletteurInfo &t : std::as_const(salon.groomers)) {
        noms << orEmpty(t.prenomToiletteur);
        ids << orEmpty(t.idToiletteur);
    }
    noms << u"Tous"_s;
    ids << u"1001"_s;
    const QString key = salon.licenseKey;
    const PageFactory::Settings settings = salon.settings;
    const QDateTime slot(salon.today.addDays(1), QTime(9, 0));
    const AnimalInfo animal = salon.animaux.first();
    const SoinsInfo soins = salon.soins.first();

    const QList<PageCase> pages{
        {u"editor, existing appointment"_s,
         [&](PageFactory &f) {
             return f.caseHorairePage(orEmpty(appointment.idCaseHoraire), {}, noms, ids, ids.first(), ids.first(),
                                      key, slot, settings, u"0"_s, QString(), QString(), QString());
         }},
        {u"client page"_s,
         [&](PageFactory &f) { return f.clientPage(idClient, key, u"admin"_s, ids, noms, {}, {}, settings); }},
        {u"client page, 240 appointments"_s,
         [&](PageFactory &f) { return f.clientPage(idRegular, key, u"admin"_s, ids, noms, {}, {}, settings); }},
        {u"animal"_s,
         [&](PageFactory &f) {
             return f.animalPage(orEmpty(animal.idAnimal), orEmpty(animal.idClient), key, settings, noms);
         }},
        {u"breed"_s, [&](PageFactory &f) { return f.racePage(orEmpty(salon.races.first().idRace), key); }},
        {u"service"_s,
         [&](PageFactory &f) {
             return f.soinsPage(orEmpty(soins.idSoins), key, orEmpty(soins.codeSoins), orEmpty(soins.nomEspece));
         }},
        {u"waiting-list entry"_s,
         [&](PageFactory &f) {
             return f.attentePage(orEmpty(salon.attentes.first().idAttente), {}, noms, ids, ids.first(), ids.first(),
                                  key, settings, u"0"_s);
         }},
        {u"expense"_s,
         [&](PageFactory &f) { return f.depensePage(orEmpty(salon.depenses.first().idDepense), key, settings); }},
        {u"schedule template"_s,
         [&](PageFactory &f) {
             return f.modeleHorairePage(key, ids, noms, noms.first(),
                                        orEmpty(salon.modeles.first().idModeleHoraire), settings);
         }},
        {u"settings"_s, [&](PageFactory &f) { return f.paramAppPage(key); }},
        {u"export"_s, [&](PageFactory &f) { return f.exportPage(key, ids, noms, settings); }},
    };

    AppWindow window;
    Page *base = showBenchWindow(window);
    if (!base) {
        std::fprintf(stderr, "the window is not shown\n");
        return 1;
    }

    // The measures take turns, round after round, so that each ratio
    // compares figures taken side by side. Round 0 warms the caches.
    const int n = int(pages.size());
    std::vector<std::vector<double>> delayed(n), direct(n), together(n), bare(n);
    std::vector<int> chains(n, 0), requests(n, 0);
    for (int run = 0; run <= kRuns; ++run) {
        for (int p = 0; p < n; ++p) {
            delayMs = kDelayMs;
            const Opening slow = openPage(base, pages[p].open);
            delayMs = 0;
            const Opening quick = openPage(base, pages[p].open);
            if (slow.ms < 0 || quick.ms < 0) {
                std::fprintf(stderr, "%s: a request did not end\n", qPrintable(pages[p].name));
                return 1;
            }
            const double requestsMs = togetherRequestsMs(quick.posted);
            const double bareMs = barePageMs(base);
            if (run == 0)
                continue;
            chains[p] = std::max(chains[p], slow.chain);
            requests[p] = int(quick.posted.size());
            delayed[p].push_back(slow.ms);
            direct[p].push_back(quick.ms);
            together[p].push_back(requestsMs);
            bare[p].push_back(bareMs);
        }
    }

    bool met = true;
    std::printf("each page from the opener's call to its filled form painted, the demo salon, replies delayed "
                "%d ms or not; median (worst) of %d runs\n",
                kDelayMs, kRuns);
    std::printf("%-32s %5s %5s %18s %18s %9s  %s\n", "page", "reqs", "chain", "40 ms replies", "no delay",
                "goal", "");
    for (int p = 0; p < n; ++p) {
        const double slowMs = median(delayed[p]);
        const double quickMs = median(direct[p]);
        const double goal = chains[p] * kDelayMs + 2 * quickMs;
        const bool ok = slowMs <= goal;
        met = met && ok;
        std::printf("%-32s %5d %5d %8.1f (%7.1f) %8.1f (%7.1f) %9.1f  %s\n", qPrintable(pages[p].name), requests[p],
                    chains[p], slowMs, worst(delayed[p]), quickMs, worst(direct[p]), goal, ok ? "ok" : "MISSED");
    }
    for (int p = 0; p < n; ++p) {
        if (!pages[p].name.startsWith(u"client page"_s))
            continue;
        const double quickMs = median(direct[p]);
        const double requestsMs = median(together[p]);
        const double bareMs = median(bare[p]);
        const double ratio = quickMs / (requestsMs + bareMs);
        met = met && ratio <= 2;
        std::printf("%s, no delay: %.1f ms against its %d requests together %.1f ms + a bare page %.1f ms: "
                    "ratio %.2f (worst run %.1f ms; goal: at most 2)\n",
                    qPrintable(pages[p].name), quickMs, requests[p], requestsMs, bareMs, ratio, worst(direct[p]));
    }
    return met ? 0 : 2;
}
