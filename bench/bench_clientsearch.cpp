// Typing a name in the client search while the service answers 5,000
// clients to every letter: the time from a reply to its rows on screen,
// beside the decoding of the same reply alone, and how late a 16 ms timer of
// the UI thread runs meanwhile.
//   bench_clientsearch
// Exits with 2 when showing costs more than decoding, or when the timer runs
// more than three periods late.
#include "app/appwindow.h"
#include "app/page.h"
#include "app/pagestack.h"
#include "localhttp/localhttpserver.h"
#include "mainscreen/frame/frameactions.h"
#include "mainscreen/maincalendar.h"
#include "mainscreen/sections/mainsectionsarea.h"
#include "mainscreen/sections/sectionlistview.h"
#include "mainscreen/sections/sectionloader.h"
#include "model/clientInfo.h"
#include "net/webservice.h"
#include "platform/installsettings.h"

#include "benchtiming.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kClients = 5000;
constexpr int kTimerMs = 16;
const QString kLetters = u"tremblayju"_s;

// Every field filled, as the service sends them.
QByteArray makeClients()
{
    const QStringList prenoms{u"Julie"_s, u"Émile"_s, u"Noémie"_s, u"Marc"_s, u"Chloé"_s};
    const QStringList noms{u"Tremblay"_s, u"Gagnon"_s, u"Côté"_s, u"Bouchard"_s, u"Roy"_s};
    QJsonArray array;
    for (int i = 0; i < kClients; ++i) {
        QJsonObject c;
        for (const RecordField<ClientInfo> &field : ClientInfo::fields())
            c.insert(field.key, u"%1-%2"_s.arg(field.key).arg(i % 89));
        c.insert(u"idClient"_s, QString::number(1000 + i));
        c.insert(u"prenomClient"_s, prenoms.at(i % prenoms.size()));
        c.insert(u"nomClient"_s, noms.at(i % noms.size()));
        c.insert(u"telCell"_s, u"5145551234"_s);
        c.insert(u"telMaison"_s, u"4505550101"_s);
        c.insert(u"actif"_s, i % 13 ? u"1"_s : u"0"_s);
        c.insert(u"animaux"_s, u"Pistache (Caniche nain), Moka"_s);
        array.append(c);
    }
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

// What the main screen asks for at start-up, and the clients.
HttpAnswer answer(const HttpRequest &request, const QByteArray &clients)
{
    const QString endpoint = request.path().section(u'/', -1);
    if (endpoint == u"validateLicenseKeyAndOptions.php"_s)
        return HttpAnswer::text(u"ok~Salon~x~12~admin~CLE"_s);
    if (endpoint == u"getParam_V10.php"_s)
        return HttpAnswer::text(uR"([{"hreOuverture":"09:00","hreFermeture":"17:00"}])"_s);
    if (endpoint == u"getToiletteurBySessionV3.php"_s)
        return HttpAnswer::text(uR"([{"idToiletteur":"12","prenomToiletteur":"Mathieu"}])"_s);
    if (endpoint == u"searchClientV1.php"_s)
        return HttpAnswer::bytes(clients, "application/json; charset=utf-8");
    if (endpoint.startsWith(u"getNb"_s) || endpoint.startsWith(u"getFacture"_s))
        return HttpAnswer::text(u"0"_s);
    if (endpoint.startsWith(u"getLatestVersion"_s))
        return HttpAnswer::text(u"1.0.0"_s);
    return HttpAnswer::text(u"[]"_s);
}

bool waitFor(const std::function<bool()> &done, int ms = 30000)
{
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    const QByteArray clients = makeClients();
    // The service in a thread of its own, as a remote one would be: its work
    // is not the UI thread's.
    QThread serviceThread;
    serviceThread.start();
    LocalHttpServer server;
    server.setHandler([&clients](const HttpRequest &r) { return answer(r, clients); });
    server.moveToThread(&serviceThread);
    bool listening = false;
    QMetaObject::invokeMethod(&server, [&] { listening = server.listen(); }, Qt::BlockingQueuedConnection);
    if (!listening)
        return 1;
    const auto stopService = qScopeGuard([&] {
        QMetaObject::invokeMethod(&server, [&] { server.moveToThread(QCoreApplication::instance()->thread()); },
                                  Qt::BlockingQueuedConnection);
        serviceThread.quit();
        serviceThread.wait();
    });
    webService().setBaseUrl(server.baseUrl());
    InstallSettings settings = installSettings();
    settings.serviceBaseUrl = server.baseUrl();
    setInstallSettings(settings);

    AppWindow window;
    window.resize(1000, 800);
    auto *base = new Page;
    window.pageStack()->push(base);
    auto *main = new MainCalendar(u"CLE"_s);
    base->openPage(main);
    window.show();
    // Ready: the groomer chosen (which puts the screen on the calendar) and
    // its first load over.
    if (!waitFor([main] {
            return main->mainSession().groomers().idToiletteurSelected != u"-1"_s && main->mainSession().state().paramApp.has_value() && !main->isLoadingList
                   && !main->calendarModel().state().isLoadingCalendar;
        })) {
        std::fprintf(stderr, "the main screen did not start\n");
        return 1;
    }

    SectionLoader *loader = main->sections().loader();
    SectionListView *view = main->sectionsArea()->view(SectionList::Clients);
    QElapsedTimer clock;
    clock.start();
    qint64 replyAt = -1;
    std::vector<double> shownMs;
    QObject::connect(loader, &SectionLoader::replyArrived, [&](SectionList list) {
        if (list == SectionList::Clients)
            replyAt = clock.nsecsElapsed();
    });
    // From a reply to its rows painted, and the part of it that shows the
    // decoded records: the model's reset and the visible rows painted.
    qint64 resetAt = -1;
    std::vector<double> showingMs;
    QObject::connect(view->model(), &QAbstractItemModel::modelAboutToBeReset,
                     [&] { resetAt = clock.nsecsElapsed(); });
    // Connected after the list's own view: runs once the rows are in.
    QObject::connect(loader, &SectionLoader::changed, [&](SectionList list) {
        if (list != SectionList::Clients || replyAt < 0 || loader->isLoading(list))
            return;
        view->viewport()->repaint();
        const qint64 now = clock.nsecsElapsed();
        shownMs.push_back((now - replyAt) / 1e6);
        showingMs.push_back(resetAt > replyAt ? (now - resetAt) / 1e6 : 0.0);
        replyAt = -1;
    });

    // How late the UI thread's 16 ms timer fires, at worst.
    double worstLateMs = 0;
    qint64 lastTick = -1;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(kTimerMs);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (lastTick >= 0)
            worstLateMs = std::max(worstLateMs, (now - lastTick) / 1e6 - kTimerMs);
        lastTick = now;
    });

    // The newest reply of the client list is on screen.
    const auto shownNow = [&] {
        return !loader->isLoading(SectionList::Clients) && loader->shown(SectionList::Clients).has_value();
    };

    main->frame()._onItemTapped(1);
    if (!waitFor([&] { return shownMs.size() == 1 && shownNow(); }) || main->navigation().state().bottomIndex != 1) {
        std::fprintf(stderr, "the client list did not show\n");
        return 1;
    }
    shownMs.clear();
    showingMs.clear();

    // One letter at a time, each reply shown before the next letter.
    ticker.start();
    lastTick = -1;
    QString typed;
    for (const QChar letter : kLetters) {
        typed += letter;
        const std::size_t before = shownMs.size();
        main->controllerSearchClient->setText(typed);
        if (!waitFor([&] { return shownMs.size() > before && shownNow(); })) {
            std::fprintf(stderr, "no reply for \"%s\" (search \"%s\", loading %d, shown %d)\n", qPrintable(typed),
                         qPrintable(main->navigation().state().searchClient), loader->isLoading(SectionList::Clients),
                         loader->shown(SectionList::Clients).has_value());
            return 1;
        }
    }
    const double lateOneByOne = worstLateMs;

    // Typed faster than the service answers: the replies overtaken are not read.
    const std::vector<double> oneByOne = shownMs;
    const std::vector<double> showingOneByOne = showingMs;
    std::size_t before = shownMs.size();
    main->controllerSearchClient->clear();
    waitFor([&] { return shownMs.size() > before && shownNow(); });
    const int supersededBefore = loader->supersededReplies();
    worstLateMs = 0;
    lastTick = -1;
    typed.clear();
    for (const QChar letter : kLetters) {
        typed += letter;
        main->controllerSearchClient->setText(typed);
        QDeadlineTimer pause(20);
        while (!pause.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    waitFor([&] { return main->navigation().state().searchClient == typed && shownNow(); });
    ticker.stop();
    const double lateFast = worstLateMs;
    const int superseded = loader->supersededReplies() - supersededBefore;

    // The reply as the loader gets it: the text of the service's answer.
    const QString replyText = QString::fromUtf8(clients);
    const double decodeMs = medianMs(15, [&replyText] { return recordsFromJson<ClientInfo>(replyText); });
    const double replyToShownMs = median(oneByOne);
    const double showMs = median(showingOneByOne);

    std::printf("%d clients per reply (%.1f MB), %d letters typed\n", kClients, clients.size() / 1e6,
                int(kLetters.size()));
    std::printf("reply to its rows shown (median of %zu):     %7.2f ms\n", oneByOne.size(), replyToShownMs);
    std::printf("  decoding, off the UI thread (median of 15): %7.2f ms\n", decodeMs);
    std::printf("  showing on the UI thread (median of %zu):    %7.2f ms\n", showingOneByOne.size(), showMs);
    std::printf("16 ms timer, worst lateness, one by one:      %7.2f ms\n", lateOneByOne);
    std::printf("16 ms timer, worst lateness, fast typing:     %7.2f ms (%d replies overtaken, not read)\n",
                lateFast, superseded);
    const bool ok = showMs <= decodeMs && lateOneByOne <= 3 * kTimerMs && lateFast <= 3 * kTimerMs;
    std::printf("%s\n", ok ? "goal met" : "goal missed");
    return ok ? 0 : 2;
}
