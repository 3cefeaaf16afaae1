// A screen reader's review of the main screen: every showing node of the
// window's accessible tree asked for its name, role, states and extents,
// children by index, as a review walks them. The week of one groomer holding
// 50 appointments, at 1024 x 700, against the "Client" section of the same
// screen (20 clients) in the same run, round after round. The goal: a node of
// the calendar's walk costs at most twice a node of the list's.
#include "mainscreen/sections/mainsectionsarea.h"
#include "mainscreen/sections/sectionlistview.h"
#include "platform/calendar/calendarwidget.h"

#include "benchmainscreen.h"
#include "benchtiming.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kEntries = 50;
constexpr int kClients = 20;

// 50 appointments over the days asked, seven or eight a day from 08:00.
QString weekReply(const QDate &first, const QDate &last)
{
    // This is an inclusive day count, kept at least 1. QDate::daysTo gives 0 for an invalid date,
    // so a request without readable dates still gets all 50 cells, on a single day.
    const int days = int(qMax<qint64>(1, first.daysTo(last) + 1));
    QJsonArray cells;
    for (int i = 0; i < kEntries; ++i) {
        const int day = i % days;
        // For a 7-day range, entries 0 to 6 start at 8.0 and entries 7 to 13 at 9.25. Entry 49
        // lands on the first day at 16.75, which gives that day eight appointments and the others
        // seven.
        const double start = 8 + (i / days) * 1.25;
        // Every field is a string, with times as decimal hours. Each cell gets its own
        // idCaseHoraire (7000 + i) and idClient (300 + i).
        cells.append(QJsonObject{{"typeCase", "1"},
                                 {"idCaseHoraire", QString::number(7000 + i)},
                                 {"dateJour", first.addDays(day).toString(Qt::ISODate)},
                                 {"hreDebut", QString::number(start)},
                                 {"hreFin", QString::number(start + 1)},
                                 {"idStatut", "1"},
                                 {"couleur", "#2196F3"},
                                 {"borderColor", ""},
                                 {"idToiletteur", "12"},
                                 {"prenomToiletteur", "Mathieu"},
                                 {"idClient", QString::number(300 + i)},
                                 {"prenomClient", "Julie"},
                                 {"nomClient", QStringLiteral("Client %1").arg(i)},
                                 {"nomAnimal", "Pistache"},
                                 {"nomFr", "Caniche"},
                                 {"codeSoins", "B"},
                                 {"codeDisplay", "B"},
                                 {"tel", "5145551234"},
                                 {"telCell", "5145551234"},
                                 {"prixFinal", "60"},
                                 {"prixAvTx", "68.99"}});
    }
    return QString::fromUtf8(QJsonDocument(cells).toJson(QJsonDocument::Compact));
}

QString clientsReply()
{
    QJsonArray rows;
    // Twenty rows with ids 100 to 119; showSection waits for exactly kClients rows.
    for (int i = 0; i < kClients; ++i)
        rows.append(QJsonObject{{"idClient", QString::number(100 + i)},
                                {"prenomClient", "Julie"},
                                {"nomClient", QStringLiteral("Tremblay %1").arg(i)},
                                {"telCell", "5145551234"},
                                {"telMaison", ""},
                                {"courriel", "julie@exemple.ca"},
                                {"adresseDep", ""},
                                {"animaux", "Pistache"},
                                {"actif", "1"}});
    return QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact));
}

struct Walk
{
    int nodes = 0;
    double ms = 0;
    // Zero nodes yields 0 instead of dividing by zero. For example, 2 ms over 400 nodes gives 5
    // us.
    double perNodeUs() const { return nodes ? ms * 1000.0 / nodes : 0; }
};

// Sums what it reads, so that nothing is left out as unused.
qint64 visit(QAccessibleInterface *iface, int &nodes)
{
    // A null or invalid interface is neither counted nor read.
    if (!iface || !iface->isValid())
        return 0;
    ++nodes;
    // Name, role, state and extents are read for every counted node, hidden or not.
    qint64 sum = iface->text(QAccessible::Name).size() + int(iface->role());
    const QAccessible::State state = iface->state();
    const QRect rect = iface->rect();
    sum += rect.width() + rect.height();
    // A hidden or offscreen node is counted, but its subtree is not walked.
    if (state.invisible || state.offscreen)
        return sum;
    const int count = iface->childCount();
    for (int i = 0; i < count; ++i)
        sum += visit(iface->child(i), nodes);
    return sum;
}

Walk walk(QWidget *window)
{
    Walk w;
    QElapsedTimer clock;
    clock.start();
    // The timing also covers looking up the window's own interface.
    const qint64 sum = visit(QAccessible::queryAccessibleInterface(window), w.nodes);
    w.ms = clock.nsecsElapsed() / 1e6;
    if (sum < 0)
        std::printf("?\n");
    return w;
}

bool showSection(MainCalendar *main, int index)
{
    // Index 0 shows the calendar and index 1 the Client section, as the waits below check.
    main->frame()._onItemTapped(index);
    const bool ready = waitFor([main, index] {
        // Neither section counts as ready while the calendar or a list is still loading.
        if (main->calendarModel().state().isLoadingCalendar || main->isLoadingList)
            return false;
        if (index == 1) {
            const auto *view = main->sectionsArea()->view(SectionList::Clients);
            return view && view->isVisible() && view->model() && view->model()->rowCount() == kClients;
        }
        return main->calendarArea()->singleCalendar()->isVisible()
            && main->calendarModel().state().listCalendarCaseHoraire.size() >= kEntries;
    });
    // ready is taken before this extra event run, so a timed-out wait still returns false.
    runEvents(150);
    return ready;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    // For an even count this takes the upper middle, so four values give index 2. values must not
    // be empty, which rounds of at least 1 ensure.
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    prepareBenchEnvironment();
    QApplication app(argc, argv);
    prepareBenchApplication(app);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;

    FakeWebService fake;
    CannedSalon salon;
    salon.answer(fake);
    fake.reply(CannedSalon::kReminders, QStringLiteral("[]"));
    fake.reply(CannedSalon::kBoardingCalendar, QStringLiteral("[]"));
    // The reply is built from the requested dateDebut and dateFin, so whatever range the screen
    // asks for holds the 50 appointments.
    fake.replyWith(CannedSalon::kCalendar, [](const FakeRequest &r) {
        return FakeAnswer::text(weekReply(QDate::fromString(r.field(QStringLiteral("dateDebut")), Qt::ISODate),
                                          QDate::fromString(r.field(QStringLiteral("dateFin")), Qt::ISODate)));
    });
    fake.reply(QStringLiteral("searchClientV1.php"), clientsReply());

    PreferenceStore().setText(QStringLiteral("nomToiletteur"), QStringLiteral("Mathieu"));
    AppWindow window;
    window.resize(1024, 700);
    auto *base = new Page;
    window.pageStack()->push(base);
    auto *main = new MainCalendar(QStringLiteral("CLE-OUVERTE"));
    base->openPage(main);
    window.show();
    // The week counts as loaded once the app parameters are in and the model holds at least 50
    // appointments.
    const auto weekIn = [&] {
        return main->mainSession().state().paramApp && main->calendarModel().state().listCalendarCaseHoraire.size() >= kEntries;
    };
    // The main screen must show its first week before any round starts; otherwise the bench exits
    // with 1.
    if (!waitFor(weekIn) || !showSection(main, 0)) {
        std::printf("the main screen did not open with its week\n");
        return 1;
    }

    std::vector<double> ratios;
    std::printf("%-6s %28s %28s %8s\n", "round", "calendar: nodes, ms, us/node", "Client: nodes, ms, us/node",
                "ratio");
    for (int round = 1; round <= rounds; ++round) {
        if (!showSection(main, 0)) {
            std::printf("the calendar did not come back\n");
            return 1;
        }
        // Both walks start at the window, so each covers the section on show together with the
        // rest of the window.
        const Walk calendar = walk(&window);
        if (!showSection(main, 1)) {
            std::printf("the client list did not show\n");
            return 1;
        }
        const Walk clients = walk(&window);
        // Comparing per-node costs keeps the two trees' different sizes out of the ratio.
        const double ratio = calendar.perNodeUs() / clients.perNodeUs();
        ratios.push_back(ratio);
        std::printf("%-6d %8d %9.2f %9.1f %8d %9.2f %9.1f %8.2f\n", round, calendar.nodes, calendar.ms,
                    calendar.perNodeUs(), clients.nodes, clients.ms, clients.perNodeUs(), ratio);
    }
    const double worst = *std::max_element(ratios.begin(), ratios.end());
    // Shows the calendar again so that the count below is of the week's items.
    showSection(main, 0);
    std::printf("the week shows %lld accessible items of the calendar\n",
                static_cast<long long>(main->calendarArea()->singleCalendar()->accessibleItems().size()));
    std::printf("ratio per node, calendar over Client: median %.2f, worst %.2f (goal 2)\n", median(ratios), worst);
    // Exits with 2 when the worst round's ratio exceeds 2.
    return worst > 2.0 ? 2 : 0;
}
