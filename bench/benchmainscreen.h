#pragma once

// The real main screen under "Tous" with the five groomers of benchyear.h,
// against the tests' fake service in this process: the canned salon's
// start-up answers, the calendar at 55 cells a day over the dates asked
// (exactly 20,000 for a year's pass), no boarding stays, no reminders.
#include "app/appwindow.h"
#include "app/page.h"
#include "app/pagestack.h"
#include "mainscreen/calendar/calendararea.h"
#include "mainscreen/load/calendarload.h"
#include "mainscreen/load/calendarloader.h"
#include "mainscreen/frame/frameactions.h"
#include "mainscreen/maincalendar.h"
#include "platform/calendar/calendarcontroller.h"
#include "platform/preferencestore.h"
#include "support/cannedsalon.h"
#include "support/fakewebservice.h"
#include "support/testenv.h"
#include "widgets/theme.h"

#include "demosalon.h"

#include "benchevents.h"
#include "benchyear.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QWindow>

#include <algorithm>
#include <map>
#include <memory>

inline constexpr int kBenchYearRecords = 20000;

// Before the application exists: offscreen unless told otherwise, and an
// empty user configuration of the process's own.
inline void prepareBenchEnvironment()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    isolateUserConfig();
}

// The application's names (its preferences' place) and theme.
inline void prepareBenchApplication(QApplication &app)
{
    QApplication::setOrganizationName(QStringLiteral("Brindel"));
    QApplication::setApplicationName(QStringLiteral("Brindel"));
    Theme::apply(app);
}

// The fake service's side: in the benchmark's process, or in a process of
// its own (Use::Standalone) when the benchmark's resident size is measured.
class BenchSalonService
{
public:
    explicit BenchSalonService(FakeWebService::Use use = FakeWebService::Use::AsAppService,
                               int yearRecords = kBenchYearRecords)
        : fake(use)
    {
        CannedSalon salon;
        salon.groomers.clear();
        if (large()) {
            for (const ToiletteurInfo &t : largeSalon(0).groomers)
                salon.groomers.append({orEmpty(t.idToiletteur), orEmpty(t.prenomToiletteur), orEmpty(t.nomToiletteur)});
        } else {
            for (int i = 0; i < kBenchToiletteurs.size(); ++i)
                salon.groomers.append({QString::number(kBenchFirstIdToiletteur + i), kBenchToiletteurs[i],
                                       QStringLiteral("Nom")});
        }
        salon.ownGroomer = salon.groomers.first().id;
        salon.statuses.clear();
        for (int id = 1; id <= 7; ++id)
            salon.statuses.append({QString::number(id), QStringLiteral("Statut"), QStringLiteral("#446688")});
        salon.statuses.append({QStringLiteral("101"), QStringLiteral("Groupe"), QStringLiteral("#42069F")});
        salon.statuses.append({QStringLiteral("102"), QStringLiteral("Groupe"), QStringLiteral("#9C27B0")});
        salon.answer(fake);
        fake.reply(CannedSalon::kReminders, QStringLiteral("[]"));
        fake.reply(CannedSalon::kBoardingCalendar, QStringLiteral("[]"));
        // Made once per range, so that the service's own work stays out of
        // the figures after a first round.
        fake.replyWith(CannedSalon::kCalendar, [this, yearRecords](const FakeRequest &request) {
            const QString from = request.field(QStringLiteral("dateDebut"));
            const QString to = request.field(QStringLiteral("dateFin"));
            QByteArray &body = m_replies[from + u'/' + to];
            if (body.isEmpty()) {
                const QDate first = QDate::fromString(from, Qt::ISODate);
                const QDate last = QDate::fromString(to, Qt::ISODate);
                const qint64 days = first.daysTo(last) + 1;
                if (large()) {
                    body = recordsToJsonUtf8(largeCells(first, last, days > 300 ? yearRecords : -1));
                } else {
                    const int records =
                        days > 300 ? yearRecords : int(std::max<qint64>(days, 0) * kBenchCellsPerDay);
                    body = benchCaseHoraireReply(records, first, int(first.toJulianDay() % 100000) * 100);
                }
            }
            return FakeAnswer::bytes(body, "application/json; charset=utf-8");
        });
    }

    // BRINDEL_BENCH_SALON=large: the demo service's large salon (its
    // groomers, and its cells of the dates asked) in place of the
    // benchmark's own year, where every field is filled.
    static bool large() { return qEnvironmentVariable("BRINDEL_BENCH_SALON") == u"large"; }

    // A year's reply of `records` cells, as the service makes one.
    static QByteArray yearReply(int records)
    {
        if (!large())
            return benchCaseHoraireReply(records);
        const QDate today = QDate::currentDate();
        return recordsToJsonUtf8(largeCells(today.addDays(-183), today.addDays(183), records));
    }

    // The replies made so far, kept in `dir` and read back by a fresh
    // process, so that making them stays out of its first load.
    bool saveReplies(const QString &dir) const
    {
        for (auto it = m_replies.cbegin(); it != m_replies.cend(); ++it) {
            QFile file(dir + u'/' + QString(it.key()).replace(u'/', u'_'));
            if (!file.open(QIODevice::WriteOnly) || file.write(it.value()) != it.value().size())
                return false;
        }
        return true;
    }
    void loadReplies(const QString &dir)
    {
        for (const QFileInfo &info : QDir(dir).entryInfoList(QDir::Files)) {
            QFile file(info.filePath());
            if (file.open(QIODevice::ReadOnly))
                m_replies.insert(info.fileName().replace(u'_', u'/'), file.readAll());
        }
    }

    FakeWebService fake;

private:
    // The large salon of the `n`th seed, made once.
    static const DemoSalon &largeSalon(int n)
    {
        static std::map<int, DemoSalon> salons;
        auto it = salons.find(n);
        if (it == salons.end())
            it = salons.emplace(n, DemoSalon::large(QDate::currentDate(), quint32(2024 + n))).first;
        return it->second;
    }

    // The large salon's cells between the two dates; for a year, exactly
    // `count`, taken from further seeds (their ids moved out of the way)
    // when one salon holds fewer.
    static QList<CaseHoraire> largeCells(QDate first, QDate last, int count)
    {
        QList<CaseHoraire> cells;
        for (int n = 0; n < 8 && (count < 0 ? n == 0 : cells.size() < count); ++n) {
            for (const CaseHoraire &cell : largeSalon(n).cells) {
                const QDate day = QDate::fromString(orEmpty(cell.dateJour), Qt::ISODate);
                if (day < first || day > last)
                    continue;
                cells.append(cell);
                if (n > 0)
                    cells.last().idCaseHoraire = QString::number(n * 10000000 + orEmpty(cell.idCaseHoraire).toInt());
                if (count >= 0 && cells.size() == count)
                    return cells;
            }
        }
        return cells;
    }

    QHash<QString, QByteArray> m_replies;
};

class BenchMainScreen
{
public:
    // Opens the screen with the saved groomer "Tous" and waits until its
    // week is loaded and painted. False when it does not get there.
    bool open()
    {
        PreferenceStore().setText(QStringLiteral("nomToiletteur"), QStringLiteral("Tous"));
        window = std::make_unique<AppWindow>();
        window->resize(1400, 900);
        auto *base = new Page;
        window->pageStack()->push(base);
        main = new MainCalendar(QStringLiteral("CLE-OUVERTE"));
        base->openPage(main);
        window->show();
        if (!waitFor([this] { return window->windowHandle() && window->windowHandle()->isExposed(); }))
            return false;
        if (!waitFor([this] {
                return main->mainSession().groomers().idToiletteurSelected == kIdTous && main->mainSession().state().paramApp
                    && calendar().listCalendarCaseHoraireToiletteur.size() == kBenchToiletteurs.size() && atRest();
            }))
            return false;
        runEvents(200);
        return atRest();
    }

    // No load runs and nothing is being built.
    bool atRest() const
    {
        return !calendar().isLoadingCalendar && !main->isLoadingList && main->calendarModel().loader()->buildsRunning() == 0;
    }

    const CalendarState &calendar() const { return main->calendarModel().state(); }

    // Entries held by the screen, all calendars together.
    qsizetype entries() const
    {
        qsizetype n = calendar().listCalendarCaseHoraire.size();
        for (const auto &column : calendar().listCalendarCaseHoraireToiletteur)
            n += column.size();
        return n;
    }

    std::unique_ptr<AppWindow> window;
    MainCalendar *main = nullptr;
};
