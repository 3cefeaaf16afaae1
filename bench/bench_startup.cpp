// Start-up: from the start of main to the first paint of a calendar holding
// entries, against the demo service on this machine, beside a bare Qt
// window's first paint, each in a fresh process (offscreen), median of
// several runs, each run's ratio of the two. The application's process also reports its resident size
// once its week is shown.
//
// The demo service answers in a process of its own, and its answers are no
// part of the start: the goal compares the start with a bare window that
// asks the same requests at once (the ones the start posted before its first
// paint, each reply read as JSON) and is done when both its paint and its
// replies are in. The bare window alone is printed beside it.
#include "app/appwindow.h"
#include "app/calendarapp.h"
#include "app/welcomepage.h"
#include "net/installation.h"
#include "platform/calendar/calendarwidget.h"
#include "net/webservice.h"
#include "platform/fontconfiguration.h"
#include "platform/preferencestore.h"

#include "benchevents.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Prints the time since `clock` started once the first paint that `accept`
// takes is over, and quits.
class FirstPaint : public QObject
{
public:
    FirstPaint(const QElapsedTimer &clock, std::function<bool(QObject *)> accept,
               std::function<bool()> ready = [] { return true; })
        : m_clock(clock), m_accept(std::move(accept)), m_ready(std::move(ready))
    {
    }

    // Quits once the paint is over and `ready` holds, whichever comes last.
    void check()
    {
        if (!m_painted || m_done || !m_ready())
            return;
        m_done = true;
        const double ms = m_clock.nsecsElapsed() / 1e6;
        std::printf("%.2f %.1f\n", ms, residentMegabytes());
        std::fflush(stdout);
        if (atDone)
            atDone();
        QCoreApplication::exit(0);
    }

    std::function<void()> atDone;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_seen && event->type() == QEvent::Paint && m_accept(watched)) {
            m_seen = true;
            QTimer::singleShot(0, this, [this] {
                m_painted = true;
                check();
            });
        }
        return false;
    }

private:
    const QElapsedTimer &m_clock;
    std::function<bool(QObject *)> m_accept;
    std::function<bool()> m_ready;
    bool m_seen = false;
    bool m_painted = false;
    bool m_done = false;
};

// Where the application's run leaves the requests it posted before its first
// paint, for the bare window's run to post together.
QString requestsFile()
{
    return qEnvironmentVariable("BRINDEL_BENCH_REQUESTS");
}

void saveRequests(const QList<QPair<QString, FormFields>> &posted)
{
    QJsonArray list;
    for (const auto &[endpoint, fields] : posted) {
        QJsonArray pairs;
        for (const auto &[name, value] : fields)
            pairs.append(QJsonArray{name, value});
        list.append(QJsonObject{{QStringLiteral("endpoint"), endpoint}, {QStringLiteral("fields"), pairs}});
    }
    QFile file(requestsFile());
    if (file.open(QIODevice::WriteOnly))
        file.write(QJsonDocument(list).toJson(QJsonDocument::Compact));
}

QList<QPair<QString, FormFields>> savedRequests()
{
    QList<QPair<QString, FormFields>> posted;
    QFile file(requestsFile());
    if (!file.open(QIODevice::ReadOnly))
        return posted;
    for (const QJsonValue &request : QJsonDocument::fromJson(file.readAll()).array()) {
        FormFields fields;
        for (const QJsonValue &pair : request[QStringLiteral("fields")].toArray())
            fields.append({pair[0].toString(), pair[1].toString()});
        posted.append({request[QStringLiteral("endpoint")].toString(), fields});
    }
    return posted;
}

// The application's own main, up to its first calendar painted with entries.
int runApplication(const QElapsedTimer &clock, int argc, char *argv[])
{
    startReadingFontConfiguration();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Brindel"));
    QApplication::setApplicationName(QStringLiteral("Brindel"));
    CalendarApp::prepare(app);
    const QString problem = loadInstallation();
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        return 1;
    }
    FirstPaint watch(clock, [](QObject *o) {
        auto *calendar = qobject_cast<CalendarWidget *>(o);
        return calendar && calendar->dataSource() && calendar->dataSource()->count() > 0;
    });
    QList<QPair<QString, FormFields>> posted;
    QObject::connect(&webService(), &WebService::requestPosted, &watch,
                     [&posted](const QString &endpoint, const FormFields &fields) { posted.append({endpoint, fields}); });
    watch.atDone = [&posted] { saveRequests(posted); };
    app.installEventFilter(&watch);
    AppWindow *window = CalendarApp::build();
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return app.exec();
}

// A bare window's first paint; with `withRequests`, also the start's
// requests posted together to the same service and their replies read.
int runBare(const QElapsedTimer &clock, int argc, char *argv[], bool withRequests)
{
    QApplication app(argc, argv);
    QObject context;
    qsizetype answered = 0;
    QList<QPair<QString, FormFields>> posted;
    if (withRequests) {
        const QString problem = loadInstallation();
        if (!problem.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(problem));
            return 1;
        }
        posted = savedRequests();
    }
    QWidget window;
    FirstPaint watch(clock, [&window](QObject *o) { return o == &window; },
                     [&answered, &posted] { return answered == posted.size(); });
    for (const auto &[endpoint, fields] : std::as_const(posted)) {
        webService().post(endpoint, fields, &context, [&answered, &watch](const WebReply &reply) {
            (void)QJsonDocument::fromJson(reply.text.toUtf8());
            ++answered;
            watch.check();
        });
    }
    app.installEventFilter(&watch);
    window.resize(1200, 800);
    window.show();
    return app.exec();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// One child run: its first paint in ms and its resident size, or nothing.
bool runChild(const QString &mode, double &ms, double &mb)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {mode});
    if (!child.waitForFinished(60000) || child.exitCode() != 0) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(mode), child.readAllStandardError().constData());
        return false;
    }
    const QList<QByteArray> parts = child.readAllStandardOutput().trimmed().split(' ');
    ms = parts.value(0).toDouble();
    mb = parts.value(1).toDouble();
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer clock;
    clock.start();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "--application")
        return runApplication(clock, argc, argv);
    if (mode == "--bare")
        return runBare(clock, argc, argv, false);
    if (mode == "--bare-requests")
        return runBare(clock, argc, argv, true);

    int runs = 7;
    if (argc > 1)
        runs = std::max(1, QByteArray(argv[1]).toInt());
    // A folder of this run's own: settings file, preferences, the demo's key
    // saved as after a sign-in.
    QTemporaryDir work;
    const QByteArray root = QDir(work.path()).absolutePath().toUtf8();
    qputenv("XDG_CONFIG_HOME", root + "/config");
    qputenv("XDG_DATA_HOME", root + "/data");
    qputenv("XDG_CACHE_HOME", root + "/cache");
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Brindel"));
    QCoreApplication::setApplicationName(QStringLiteral("Brindel"));

    QProcess demo;
    demo.start(QCoreApplication::applicationDirPath() + QStringLiteral("/brindel-demo-service"),
               {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--quiet")});
    if (!demo.waitForStarted() || !waitFor([&demo] { return demo.canReadLine(); }, 30000)) {
        std::fprintf(stderr, "the demo service did not start\n");
        return 1;
    }
    const QByteArray base = demo.readLine().trimmed();
    QFile ini(work.filePath(QStringLiteral("brindel.ini")));
    if (!ini.open(QIODevice::WriteOnly))
        return 1;
    ini.write("[service]\nbaseUrl=" + base + "\n[site]\nurl=https://www.example.com/\n"
              "[smtp]\nhost=127.0.0.1\nport=465\nreceiptsSender=recus@example.com\n"
              "appointmentsSender=rendez-vous@example.com\npassword=demo\n"
              "[maps]\napiKey=demo\n[accountCheck]\nusername=demo\npassword=demo\n"
              "[support]\nemail=soutien@example.com\nphone=5145550100\n[account]\nspecialKey=\n"
              "[storage]\nbucket=demo-bucket\ndownloadUrl=" + base + "v0/b/demo-bucket\ntoken=demo\n");
    ini.close();
    qputenv("BRINDEL_SETTINGS", ini.fileName().toUtf8());
    qputenv("BRINDEL_BENCH_REQUESTS", work.filePath(QStringLiteral("requests.json")).toUtf8());
    PreferenceStore().setText(kLicenseKeyPreference, QStringLiteral("DEMO-0001-BRINDEL"));

    std::vector<double> appMs, bareMs, floorMs, appMb;
    for (int run = 0; run < runs; ++run) {
        double ms = 0, mb = 0;
        if (!runChild(QStringLiteral("--application"), ms, mb))
            return 1;
        appMs.push_back(ms);
        appMb.push_back(mb);
        if (!runChild(QStringLiteral("--bare"), ms, mb))
            return 1;
        bareMs.push_back(ms);
        if (!runChild(QStringLiteral("--bare-requests"), ms, mb))
            return 1;
        floorMs.push_back(ms);
    }
    const int requests = int(savedRequests().size());
    demo.kill();
    demo.waitForFinished();

    // Each run's ratios: the processes of a run start side by side in time.
    std::vector<double> ratios, bareRatios;
    for (size_t i = 0; i < appMs.size(); ++i) {
        ratios.push_back(appMs[i] / floorMs[i]);
        bareRatios.push_back(appMs[i] / bareMs[i]);
    }
    const double a = median(appMs), b = median(bareMs), f = median(floorMs);
    const auto worst = [](const std::vector<double> &v) { return *std::max_element(v.begin(), v.end()); };
    std::printf("start of main to first paint, offscreen, %d runs each; median (worst)\n", runs);
    std::printf("Brindel, a calendar with entries (demo service)  %8.1f ms (%6.1f)\n", a, worst(appMs));
    std::printf("a bare Qt window and its %2d requests together    %8.1f ms (%6.1f)\n", requests, f, worst(floorMs));
    std::printf("ratio                                            %8.2f    (%6.2f)  (goal: at most 4)\n",
                median(ratios), worst(ratios));
    std::printf("a bare Qt window alone                           %8.1f ms (%6.1f)\n", b, worst(bareMs));
    std::printf("ratio to it                                      %8.2f    (%6.2f)\n", median(bareRatios),
                worst(bareRatios));
    std::printf("Brindel's resident size then                     %8.1f MB\n", median(appMb));
    std::printf("start-up: %.0f ms (bare window and its requests: %.0f ms, ratio %.1f)\n", a, f, median(ratios));
    return median(ratios) <= 4 ? 0 : 2;
}
