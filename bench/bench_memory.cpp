// The resident size of the real main screen under "Tous" with five
// groomers: once started with its week shown, then with a year of 20,000
// records loaded (the three-pass load of a tap two weeks back). The fake
// service runs in a child process, so that its replies are not counted.
#include "net/webservice.h"
#include "platform/installsettings.h"

#include "benchmainscreen.h"

#include <QApplication>
#include <QProcess>

#include <cstdio>

namespace {

int serve(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    BenchSalonService service(FakeWebService::Use::Standalone);
    std::printf("%s\n", qPrintable(service.fake.baseUrl().toString()));
    std::fflush(stdout);
    return app.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "--serve") == 0)
        return serve(argc, argv);
    prepareBenchEnvironment();
    QApplication app(argc, argv);
    prepareBenchApplication(app);

    QProcess server;
    server.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--serve")});
    if (!server.waitForStarted() || !waitFor([&server] { return server.canReadLine(); }, 30000)) {
        std::fprintf(stderr, "the fake service did not start\n");
        return 1;
    }
    const QUrl base(QString::fromUtf8(server.readLine().trimmed()));
    webService().setBaseUrl(base);
    InstallSettings settings = installSettings();
    settings.serviceBaseUrl = base;
    setInstallSettings(settings);

    BenchMainScreen screen;
    if (!screen.open()) {
        std::fprintf(stderr, "the main screen did not open\n");
        return 1;
    }
    runEvents(1000);
    const qsizetype weekEntries = screen.entries();
    const double week = residentMegabytes();

    const QDate shown = screen.main->calendarController->displayDate().date();
    screen.main->getData_fillCaseHoraire(shown.addDays(-14).toString(Qt::ISODate), QString(kIdTous));
    if (!waitFor([&screen] { return screen.entries() >= kBenchYearRecords && screen.atRest(); })) {
        std::fprintf(stderr, "the year was not loaded\n");
        return 1;
    }
    runEvents(1000);
    const double year = residentMegabytes();

    server.kill();
    server.waitForFinished();
    std::printf("main screen under \"Tous\", five groomers (offscreen)\n");
    std::printf("week shown (%lld entries)          %7.1f MB  (goal: at most 60 MB)\n", qlonglong(weekEntries),
                week);
    std::printf("year loaded (%lld entries)       %7.1f MB  (goal: at most 120 MB)\n", qlonglong(screen.entries()),
                year);
    std::printf("resident: %.0f MB with the week, %.0f MB with the year\n", week, year);
    return week <= 60 && year <= 120 ? 0 : 2;
}
