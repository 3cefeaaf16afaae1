#include "support/backgroundgate.h"
#include "support/entrylists.h"
#include "support/fakewebservice.h"
#include "support/fontrecorder.h"
#include "support/heardevents.h"
#include "support/mainscreenfixture.h"
#include "support/testenv.h"
#include "support/widgettest.h"

#include "app/appwindow.h"
#include "app/session.h"
#include "mainscreen/calendar/calendararea.h"
#include "mainscreen/load/calendarfailureview.h"
#include "mainscreen/load/calendarloader.h"
#include "mainscreen/maincalendar.h"
#include "model/calendarCaseHoraireDataSource.h"
#include "model/jsonrecord.h"
#include "platform/calendar/access/calendaraccessible.h"
#include "platform/calendar/calendarwidget.h"
#include "widgets/toast.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

#include <QElapsedTimer>
#include <QtTest>

using namespace std::chrono_literals;

namespace {

const QString kCalendar = CannedSalon::kCalendar;
const QString kRappel = CannedSalon::kReminders;
const QString kBoarding = CannedSalon::kBoardingCalendar;

QString day(const QDate &date) { return date.toString(Qt::ISODate); }

// One appointment, JSON as the service sends it.
QString rdv(const QString &id, const QString &dateJour, const QString &debut, const QString &fin,
            const QString &prenomToiletteur, const QString &extra = QString())
{
    return QStringLiteral(R"({"typeCase":"1","idCaseHoraire":"%1","dateJour":"%2","hreDebut":"%3",)"
                          R"("hreFin":"%4","idStatut":"1","couleur":"#3366FF","borderColor":"",)"
                          R"("prenomClient":"Julie","nomClient":"Roy","nomAnimal":"Rex",)"
                          R"("nomFr":"Caniche","codeSoins":"B","prixFinal":"60","tel":"5145551234",)"
                          R"("prenomToiletteur":"%5","idToiletteur":"0"%6})")
        .arg(id, dateJour, debut, fin, prenomToiletteur, extra);
}

QString array(const QStringList &objects)
{
    return QStringLiteral("[") + objects.join(QLatin1Char(',')) + QStringLiteral("]");
}

// The request's first date, the day after it: a weekday inside the week asked.
QDate monday(const FakeRequest &request)
{
    return QDate::fromString(request.field(QStringLiteral("dateDebut")), Qt::ISODate).addDays(1);
}

// The entries a calendar of the main screen holds at each of its paints.
class CalendarPaints : public QObject
{
public:
    CalendarPaints() { clock.start(); }
    QList<qsizetype> counts;
    // Milliseconds from this recorder's start to the first paint.
    qint64 firstPaintMs = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            if (auto *calendar = qobject_cast<CalendarWidget *>(watched); calendar && calendar->isVisible()) {
                if (counts.isEmpty())
                    firstPaintMs = clock.elapsed();
                counts << (calendar->dataSource() ? calendar->dataSource()->count() : 0);
            }
        }
        return false;
    }

private:
    QElapsedTimer clock;
};

// The focus events a screen reader hears from the calendars: the item each
// named, kept to ask it again later.
QList<QAccessibleInterface *> &heardFocus()
{
    static QList<QAccessibleInterface *> items;
    return items;
}

void recordFocus(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::Focus)
        heardFocus().append(event->accessibleInterface());
}

} // namespace

// The main screen's calendars loaded through the service: what is posted,
// what the calendars then hold, and the flags after every kind of reply.
class TestMainCalendarLoading : public QObject, public MainScreenFixture
{
    Q_OBJECT

private:
    // Every calendar request gets one appointment of Mathieu's on the second
    // day asked (ByFirstDate: on the first), whose id names that day.
    enum Naming { ByMonday, ByFirstDate };
    void answerWeeks(Naming naming = ByMonday)
    {
        fake->replyWith(kCalendar, [naming](const FakeRequest &r) {
            const QString d = naming == ByMonday ? day(monday(r)) : r.field(QStringLiteral("dateDebut"));
            return FakeAnswer::text(array({rdv(u"rdv-"_qs + d, d, u"9"_qs, u"10"_qs, u"Mathieu"_qs)}));
        });
    }

    // The screen open on a week holding one appointment, at rest.
    void openOnAWeek(Naming naming = ByMonday)
    {
        answerWeeks(naming);
        open();
        QTRY_COMPARE(calendar().listCalendarCaseHoraire.size(), 1);
        waitForRest();
    }

private slots:
    void init()
    {
        session().listAnnulationPension.clear();
        startFakeService();
    }

    void cleanup()
    {
        ToastView::dismiss();
        closeScreen();
    }

    // Opened as after a sign-in, the keyboard on the calendar: the last focus
    // event names the item under the focus once the salon's hours and week
    // are in, not one the first layout had.
    void theFirstFocusEventNamesTheFocusedItem()
    {
        heardFocus().clear();
        setCalendarAnnouncer(recordFocus);
        answerWeeks();
        salon.answer(*fake);
        answerWeeks();
        openScreen();
        CalendarWidget *single = main->calendarArea()->singleCalendar();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        single->setFocus(Qt::TabFocusReason);
        waitUntilReady();
        waitForRest();
        QTRY_VERIFY(!heardFocus().isEmpty());
        QCoreApplication::processEvents();
        QAccessibleInterface *focused = QAccessible::queryAccessibleInterface(single)->focusChild();
        QVERIFY(focused);
        QAccessibleInterface *last = heardFocus().last();
        QVERIFY(last->isValid());
        QCOMPARE(last, focused);
        setCalendarAnnouncer(nullptr);
    }

    // The screen is painted first with its week, not empty and then again.
    void theFirstPaintShowsTheWeek()
    {
        answerWeeks();
        CalendarPaints paints;
        qApp->installEventFilter(&paints);
        open();
        QTRY_VERIFY(!paints.counts.isEmpty());
        qApp->removeEventFilter(&paints);
        // A machine too busy to bring the week within the hold paints the
        // screen without it, but not before the hold is over.
        if (paints.counts.first() == 0)
            QVERIFY2(paints.firstPaintMs >= 250, "the calendar was painted before its entries came");
    }

    // The fonts the calendar draws its week in, the entries' included, are
    // those loaded while the week's request travels.
    void theWeekIsDrawnInTheFontsLoadedAhead()
    {
        openOnAWeek();
        CalendarArea *area = main->calendarArea();
        CalendarWidget *single = area->singleCalendar();
        QStringList listed;
        for (const QFont &font : area->textFonts())
            listed.append(fontEngineKey(font, single->font()));

        FontRecordingDevice device(single->size());
        single->render(&device);
        QVERIFY(device.fonts().size() >= 3);
        for (const QFont &font : device.fonts())
            QVERIFY2(listed.contains(fontEngineKey(font, single->font())), qPrintable(fontEngineKey(font, single->font())));

        FontRecordingDevice entry(QSize(200, 80));
        {
            QPainter painter(&entry);
            area->appointmentBuilder(painter, QRectF(0, 0, 200, 80), calendar().listCalendarCaseHoraire.first());
        }
        QVERIFY(!entry.fontsSet().isEmpty());
        const QString entryFont = fontEngineKey(entry.fontsSet().last(), single->font());
        QVERIFY2(listed.contains(entryFont), qPrintable(entryFont));
    }

    // A calendar that does not come does not keep the screen from showing.
    void aWeekThatDoesNotComeLeavesTheScreenShown()
    {
        salon.answer(*fake);
        fake->silence(kCalendar);
        CalendarPaints paints;
        qApp->installEventFilter(&paints);
        openScreen();
        QTRY_VERIFY_WITH_TIMEOUT(fake->count(kCalendar) > 0, 2000);
        QTRY_VERIFY_WITH_TIMEOUT(!paints.counts.isEmpty(), 2000);
        qApp->removeEventFilter(&paints);
        QCOMPARE(paints.counts.first(), 0);
        QVERIFY(main->isLoadingList);
    }

    void openingLoadsTheVisibleWeek()
    {
        answerWeeks();
        open();
        CalendarWidget *single = main->calendarArea()->singleCalendar();
        const QList<QDate> shown = single->visibleDates();
        QTRY_COMPARE(entryIds(calendar().listCalendarCaseHoraire), QStringList{u"rdv-"_qs + day(shown[1])});
        waitForRest();
        QVERIFY(!calendar().loadFailed);

        const FakeRequest posted = fake->last(kCalendar);
        QCOMPARE(posted.fieldNames(),
                 (QStringList{"license", "idToiletteur", "dateDebut", "dateFin"}));
        QCOMPARE(posted.field("license"), salon.key);
        QCOMPARE(posted.field("idToiletteur"), QStringLiteral("12"));
        QCOMPARE(posted.field("dateDebut"), day(shown.first()));
        QCOMPARE(posted.field("dateFin"), day(shown.last()));
        QCOMPARE(calendar().dateDebutCharge.date(), shown.first());

        // The calendar shows it, at 09:00 of that day.
        QCOMPARE(single->dataSource()->count(), 1);
        QTRY_VERIFY(!single->entryRect(0).isNull());
        const QRectF rect = single->entryRect(0);
        const CalendarTapDetails under = single->detailsAt(rect.center());
        QVERIFY(under.isEntry());
        QCOMPARE(under.firstEntry(), CalendarEntryPtr(calendar().listCalendarCaseHoraire.first()));
    }

    void aWeekAheadAndBackReloadsAndALateReplyIsDropped()
    {
        answerWeeks();
        open();
        CalendarWidget *single = main->calendarArea()->singleCalendar();
        const QList<QDate> week = single->visibleDates();
        QTRY_COMPARE(entryIds(calendar().listCalendarCaseHoraire), QStringList{u"rdv-"_qs + day(week[1])});
        waitForRest();

        // This week now answers slowly, the next one at once.
        fake->replyWith(kCalendar, [week](const FakeRequest &r) {
            const QString d = day(monday(r));
            const FakeAnswer answer =
                FakeAnswer::text(array({rdv(u"rdv-"_qs + d, d, u"9"_qs, u"10"_qs, u"Mathieu"_qs)}));
            return monday(r) == week[1] ? answer.late(2000) : answer;
        });
        const int before = fake->count(kCalendar);
        main->calendarModel().reloadCalendar();
        calendar().calendarController->forward();
        QTRY_COMPARE(fake->count(kCalendar), before + 2);
        const FakeRequest next = fake->last(kCalendar);
        QCOMPARE(next.field("dateDebut"), day(week.first().addDays(7)));
        QCOMPARE(next.field("dateFin"), day(week.last().addDays(7)));
        const QStringList nextWeek{u"rdv-"_qs + day(week[1].addDays(7))};
        QTRY_COMPARE(entryIds(calendar().listCalendarCaseHoraire), nextWeek);

        // The slow reply for the week left behind comes in and changes nothing.
        QTRY_COMPARE(main->calendarModel().loader()->droppedReplies(), 1);
        QCOMPARE(entryIds(calendar().listCalendarCaseHoraire), nextWeek);
        QCOMPARE(single->dataSource()->count(), 1);
        waitForRest();
        QVERIFY(!calendar().loadFailed);

        // And back: the first week again.
        calendar().calendarController->backward();
        QTRY_COMPARE(fake->count(kCalendar), before + 3);
        QCOMPARE(fake->last(kCalendar).field("dateDebut"), day(week.first()));
        QTRY_COMPARE(entryIds(calendar().listCalendarCaseHoraire), QStringList{u"rdv-"_qs + day(week[1])});
    }

    void tousFillsEachGroomerColumn()
    {
        fake->replyWith(kCalendar, [](const FakeRequest &r) {
            const QString d = day(monday(r));
            return FakeAnswer::text(array({
                rdv(u"1"_qs, d, u"9"_qs, u"10"_qs, u"Émilie"_qs),
                rdv(u"2"_qs, d, u"9"_qs, u"10"_qs, u"Mathieu"_qs),
                rdv(u"3"_qs, d, u"11"_qs, u"12"_qs, u"Chloé"_qs),
                rdv(u"4"_qs, d, u"13"_qs, u"14"_qs, u"Chloé"_qs),
                QStringLiteral(R"({"typeCase":"-99","idCaseHoraire":"5","dateJour":"%1","hreDebut":"0",)"
                               R"("hreFin":"24","idStatut":"1","couleur":"#DEC742","noteRDV":"Inventaire",)"
                               R"("prenomToiletteur":"Émilie"})")
                    .arg(d),
            }));
        });
        open(QStringLiteral("Tous"));
        QTRY_COMPARE(main->mainSession().groomers().idToiletteurSelected, QStringLiteral("1001"));
        QTRY_COMPARE(calendar().listCalendarCaseHoraireToiletteur.size(), 3);
        QTRY_COMPARE(entryIds(calendar().listCalendarCaseHoraireToiletteur[2]), (QStringList{"3", "4", "5"}));
        waitForRest();
        QCOMPARE(fake->last(kCalendar).field("idToiletteur"), QStringLiteral("1001"));
        // The day note in every column, the appointments in their groomer's.
        QCOMPARE(entryIds(calendar().listCalendarCaseHoraireToiletteur[0]), (QStringList{"1", "5"}));
        QCOMPARE(entryIds(calendar().listCalendarCaseHoraireToiletteur[1]), (QStringList{"2", "5"}));
        QVERIFY(calendar().listCalendarCaseHoraire.isEmpty());

        const QList<CalendarWidget *> columns = main->calendarArea()->groomerCalendars();
        QCOMPARE(columns.size(), 3);
        const QList<int> counts{2, 2, 3};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(columns[i]->dataSource()->count(), counts[i]);
            QTRY_VERIFY(!columns[i]->entryRect(0).isNull());
        }
    }

    // Under "Tous" the columns share one hour scale: Émilie's all-day row
    // stacks the day note and her day's cancellations, and her 09:00 still
    // stands level with Mathieu's and Chloé's.
    void underTousTheGroomersHoursLineUp()
    {
        fake->replyWith(kCalendar, [](const FakeRequest &r) {
            const QString d = day(monday(r));
            return FakeAnswer::text(array({
                rdv(u"1"_qs, d, u"9"_qs, u"10"_qs, u"Émilie"_qs),
                rdv(u"2"_qs, d, u"9"_qs, u"10"_qs, u"Mathieu"_qs),
                rdv(u"3"_qs, d, u"9"_qs, u"10"_qs, u"Chloé"_qs),
                rdv(u"4"_qs, d, u"11"_qs, u"12"_qs, u"Émilie"_qs).replace(u"\"idStatut\":\"1\""_qs,
                                                                            u"\"idStatut\":\"99\""_qs),
                QStringLiteral(R"({"typeCase":"-99","idCaseHoraire":"5","dateJour":"%1","hreDebut":"0",)"
                               R"("hreFin":"24","idStatut":"1","couleur":"#DEC742","noteRDV":"Inventaire",)"
                               R"("prenomToiletteur":"Émilie"})")
                    .arg(d),
            }));
        });
        open(QStringLiteral("Tous"));
        QTRY_COMPARE(main->mainSession().groomers().idToiletteurSelected, QStringLiteral("1001"));
        QTRY_COMPARE(calendar().listCalendarCaseHoraireToiletteur.size(), 3);
        QTRY_COMPARE(entryIds(calendar().listCalendarCaseHoraireToiletteur[0]), (QStringList{"1", "5", "4;"}));
        waitForRest();
        const QList<CalendarWidget *> columns = main->calendarArea()->groomerCalendars();
        QCOMPARE(columns.size(), 3);
        QTRY_VERIFY(!columns[0]->entryRect(0).isNull());
        // The note and the cancellations one under the other.
        QVERIFY(columns[0]->entryRect(2).top() > columns[0]->entryRect(1).bottom());
        for (int i = 1; i < 3; ++i) {
            QCOMPARE(columns[i]->entryRect(0).top(), columns[0]->entryRect(0).top());
            QCOMPARE(columns[i]->entryRect(0).bottom(), columns[0]->entryRect(0).bottom());
        }
    }

    // Under "Tous" each groomer's column reports the week it moved to: the
    // service is asked once, and every column shows that week's rows.
    void aWeekChangeUnderTousAsksOnce()
    {
        fake->replyWith(kCalendar, [](const FakeRequest &r) {
            const QString d = day(monday(r));
            return FakeAnswer::text(array({rdv(u"e-"_qs + d, d, u"9"_qs, u"10"_qs, u"Émilie"_qs),
                                           rdv(u"m-"_qs + d, d, u"9"_qs, u"10"_qs, u"Mathieu"_qs)}))
                .late(200);
        });
        open(QStringLiteral("Tous"));
        QTRY_COMPARE(calendar().listCalendarCaseHoraireToiletteur.size(), 3);
        QTRY_VERIFY(calendarsSettled());
        waitForRest();
        const int before = fake->count(kCalendar);
        const QDate shown = monday(fake->last(kCalendar));

        main->frame().gotoNextCalendar();
        QTRY_VERIFY(fake->count(kCalendar) > before);
        QTRY_VERIFY(calendarsSettled());
        waitForRest();
        QCOMPARE(fake->count(kCalendar), before + 1);
        const QString next = day(shown.addDays(7));
        QCOMPARE(monday(fake->last(kCalendar)), shown.addDays(7));
        QTRY_COMPARE(entryIds(calendar().listCalendarCaseHoraireToiletteur[0]), QStringList{u"e-"_qs + next});
        QCOMPARE(entryIds(calendar().listCalendarCaseHoraireToiletteur[1]), QStringList{u"m-"_qs + next});
        QVERIFY(!calendar().loadFailed);
    }

    void remindersOutsideTheCalendarSection()
    {
        answerWeeks();
        fake->reply(kRappel, "[]");
        open();
        waitForRest();
        main->navigation().setSection(5);
        main->calendarModel().reloadCalendar();
        QTRY_COMPARE(fake->count(kRappel), 1);
        QCOMPARE(fake->last(kRappel).fieldNames(), QStringList{"license"});
        QCOMPARE(fake->last(kRappel).field("license"), salon.key);
        waitForRest();
        QVERIFY(calendar().listCalendarCaseHoraire.isEmpty());
    }

    void aBadCellLeavesTheOthersShown()
    {
        fake->replyWith(kCalendar, [](const FakeRequest &r) {
            const QString d = day(monday(r));
            return FakeAnswer::text(array({
                rdv(u"1"_qs, d, u"9"_qs, u"10"_qs, u"Mathieu"_qs),
                rdv(u"2"_qs, d, u"11"_qs, u"12"_qs, u"Mathieu"_qs).replace(u"#3366FF"_qs, u"bleu"_qs),
                rdv(u"3"_qs, d, u"13"_qs, u"14"_qs, u"Mathieu"_qs),
            }));
        });
        open();
        QTRY_COMPARE(entryIds(calendar().listCalendarCaseHoraire), (QStringList{"1", "3"}));
        waitForRest();
        // The service answered: the network icon stays; the screen says
        // which appointment is missing, and keeps saying it.
        QVERIFY(!calendar().loadFailed);
        QCOMPARE(main->calendarArea()->singleCalendar()->dataSource()->count(), 2);
        QCOMPARE(calendar().listCaseNonAffichee, QStringList{"Rendez-vous 2 non affiché : couleur illisible"});
        auto *band = main->findChild<QLabel *>(u"leftOutBand"_qs);
        QVERIFY(band && band->isVisible());
        QCOMPARE(band->text(), u"Rendez-vous 2 non affiché : couleur illisible"_qs);
        // A screen reader hears the lines after the band's title.
        QAccessibleInterface *heard = QAccessible::queryAccessibleInterface(band);
        QVERIFY(heard);
        QCOMPARE(heard->text(QAccessible::Name),
                 u"Rendez-vous non affichés\nRendez-vous 2 non affiché : couleur illisible"_qs);
        // Redrawn unchanged, it tells a reader nothing new.
        HeardEvents::clear();
        main->redraw();
        main->redraw();
        for (const HeardEvent &e : HeardEvents::of(QAccessible::NameChanged))
            QVERIFY2(e.object != band, qPrintable(e.name));

        answerWeeks();
        main->calendarModel().reloadCalendar();
        QTRY_COMPARE(calendar().listCalendarCaseHoraire.size(), 1);
        waitForRest();
        QVERIFY(calendar().listCaseNonAffichee.isEmpty());
        QVERIFY(!band->isVisible());
    }

    // A failed load of the week shown: the veil says so over what the last
    // good load of those dates showed; "Réessayer" loads again.
    void anErrorStatusKeepsTheWeekUnderAVeil()
    {
        openOnAWeek();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!calendar().loadFailed);
        const QStringList before = entryIds(calendar().listCalendarCaseHoraire);
        auto *veil = main->findChild<CalendarFailureView *>();
        QVERIFY(veil && !veil->isVisible());

        fake->reply(kCalendar, 502, "Bad Gateway");
        HeardEvents::clear();
        main->calendarModel().reloadCalendar();
        QTRY_VERIFY(calendar().loadFailed);
        waitForRest();
        QCOMPARE(entryIds(calendar().listCalendarCaseHoraire), before);
        QCOMPARE(calendar().calendarLoadError, u"Le service a répondu par une erreur (statut 502)."_qs);
        QVERIFY(veil->isVisible());
        // Read out as it appears, as an alert.
        QCOMPARE(HeardEvents::shownNames(QAccessible::AlertMessage), QStringList{u"Calendrier non chargé"_qs});
        QCOMPARE(QAccessible::queryAccessibleInterface(veil)->text(QAccessible::Description),
                 calendar().calendarLoadError);
        QVERIFY(visibleLabelTexts(veil).contains(calendar().calendarLoadError));
        QCOMPARE(veil->retryButton()->accessibleName(), u"Réessayer"_qs);

        // "Réessayer" once the service is back.
        answerWeeks();
        veil->retryButton()->click();
        QTRY_VERIFY(!calendar().loadFailed);
        waitForRest();
        QVERIFY(calendar().calendarLoadError.isEmpty());
        QVERIFY(!veil->isVisible());
        QCOMPARE(entryIds(calendar().listCalendarCaseHoraire), before);
    }

    // The veil's card grows with its text at every window size: the title
    // and the reason on as many lines as they wrap to, "Réessayer" whole,
    // all inside the card and the card inside the calendar's area.
    void theFailureCardHoldsItsText_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("360 x 640") << QSize(360, 640);
        QTest::newRow("480 x 800") << QSize(480, 800);
        QTest::newRow("1024 x 700") << QSize(1024, 700);
        QTest::newRow("1366 x 768") << QSize(1366, 768);
        QTest::newRow("1920 x 1080") << QSize(1920, 1080);
    }

    void theFailureCardHoldsItsText()
    {
        QFETCH(QSize, size);
        const QSize before = windowSize;
        windowSize = size;
        openOnAWeek();
        windowSize = before;
        if (QTest::currentTestFailed())
            return;
        fake->reply(kCalendar, 502, "Bad Gateway");
        main->calendarModel().reloadCalendar();
        QTRY_VERIFY(calendar().loadFailed);
        waitForRest();
        auto *veil = main->findChild<CalendarFailureView *>();
        QVERIFY(veil->isVisible());
        auto *card = veil->findChild<QWidget *>(u"calendarFailureCard"_qs);
        auto *reason = veil->findChild<QLabel *>(u"calendarFailureReason"_qs);
        auto *title = veil->findChild<QLabel *>(u"calendarFailureTitle"_qs);
        QPushButton *retry = veil->retryButton();
        QVERIFY(card && reason && title);
        QCOMPARE(reason->text(), calendar().calendarLoadError);
        for (QLabel *label : {title, reason}) {
            QVERIFY2(label->height() >= label->heightForWidth(label->width()),
                     qPrintable(u"%1: %2 high, %3 needed at %4 wide"_qs.arg(label->text())
                                    .arg(label->height())
                                    .arg(label->heightForWidth(label->width()))
                                    .arg(label->width())));
        }
        QVERIFY2(retry->height() >= retry->sizeHint().height() && retry->width() >= retry->sizeHint().width(),
                 qPrintable(u"%1 x %2"_qs.arg(retry->width()).arg(retry->height())));
        for (QWidget *part : {static_cast<QWidget *>(title), static_cast<QWidget *>(reason),
                              static_cast<QWidget *>(retry)})
            QVERIFY(card->rect().contains(part->geometry()));
        QVERIFY(veil->rect().contains(card->geometry()));
    }

    // Another week that does not come: nothing of the week before under the
    // veil, and no free time either.
    void aWeekThatFailsShowsNothingButTheVeil()
    {
        openOnAWeek();
        if (QTest::currentTestFailed())
            return;
        fake->reply(kCalendar, 502, "Bad Gateway");
        main->frame().gotoNextCalendar();
        QTRY_VERIFY(calendar().loadFailed);
        waitForRest();
        QVERIFY(calendar().listCalendarCaseHoraire.isEmpty());
        QVERIFY(main->findChild<CalendarFailureView *>()->isVisible());
    }

    // The boarding timeline as the calendar: a failed load says so over the
    // stays of the last good load of the same dates, or over none.
    void aFailedTimelineKeepsItsDatesUnderAVeil()
    {
        answerWeeks();
        fake->replyWith(kBoarding, [](const FakeRequest &r) {
            const QString d = r.field(QStringLiteral("dateDebut"));
            return FakeAnswer::text(QStringLiteral(
                R"([{"typeCase":"1","idCaseHoraire":"81","dateJour":"%1","hreDebut":"10","hreFin":"16",)"
                R"("idStatut":"1","couleur":"#3366FF","nomAnimal":"Rex","prenomClient":"Julie",)"
                R"("nomClient":"Roy","prenomToiletteur":"Sophie","idToiletteur":"21","nomToiletteur":"pension"}])")
                                        .arg(d));
        });
        open();
        waitForRest();
        main->navigation().setSection(4);
        main->redraw();
        QTRY_VERIFY(main->calendarArea()->pensionCalendar()->isVisible());
        QTRY_COMPARE(entryIds(calendar().listCaseHorairePension), QStringList{"81"});
        waitForRest();
        auto *veil = main->findChild<CalendarFailureView *>();
        QVERIFY(!veil->isVisible());
        QVERIFY(!calendar().loadFailed);
        const qsizetype rows = calendar().pensionDataSource->resources().size();

        // The same dates: their stay stays, under the veil.
        fake->reply(kBoarding, 502, "Bad Gateway");
        main->calendarModel().reloadPension();
        QTRY_VERIFY(calendar().loadFailed);
        waitForRest();
        QCOMPARE(calendar().pensionLoadError, u"Le service a répondu par une erreur (statut 502)."_qs);
        QCOMPARE(entryIds(calendar().listCaseHorairePension), QStringList{"81"});
        QCOMPARE(calendar().pensionDataSource->resources().size(), rows);
        QVERIFY(veil->isVisible());
        QVERIFY(visibleLabelTexts(veil).contains(u"Calendrier non chargé"_qs));
        QVERIFY(visibleLabelTexts(veil).contains(calendar().pensionLoadError));

        // Other dates: no stay of the week before, the rows alone.
        fake->dropConnection(kBoarding);
        main->frame().gotoNextCalendar();
        QTRY_VERIFY(calendar().pensionLoadError.startsWith(u"Impossible de joindre le service (aucune"_qs));
        waitForRest();
        QVERIFY(calendar().listCaseHorairePension.isEmpty());
        QCOMPARE(calendar().pensionDataSource->resources().size(), rows);
        QVERIFY(veil->isVisible());
        QVERIFY(calendar().loadFailed);

        // The calendar's own veil is its own: it loaded.
        main->navigation().setSection(0);
        main->redraw();
        QVERIFY(!veil->isVisible());
        main->navigation().setSection(4);
        main->redraw();
        QVERIFY(veil->isVisible());

        // "Réessayer" loads the timeline again.
        const qsizetype asked = fake->count(kBoarding);
        const qsizetype calendarAsked = fake->count(kCalendar);
        fake->replyWith(kBoarding, [](const FakeRequest &) { return FakeAnswer::text("[]"); });
        veil->retryButton()->click();
        QTRY_VERIFY(!calendar().loadFailed);
        waitForRest();
        QCOMPARE(fake->count(kBoarding), asked + 1);
        QCOMPARE(fake->count(kCalendar), calendarAsked);
        QVERIFY(calendar().pensionLoadError.isEmpty());
        QVERIFY(!veil->isVisible());
    }

    void theVeilTakesTheKeysFromTheCalendarOnly_data()
    {
        QTest::addColumn<bool>("inCalendar");
        QTest::newRow("the calendar had the keys") << true;
        QTest::newRow("the keys were elsewhere") << false;
    }

    // A keyboard user in the calendar lands on "Réessayer"; one elsewhere
    // stays where they were.
    void theVeilTakesTheKeysFromTheCalendarOnly()
    {
        QFETCH(bool, inCalendar);
        openOnAWeek();
        if (QTest::currentTestFailed())
            return;
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QWidget *before = inCalendar ? static_cast<QWidget *>(main->calendarArea()->singleCalendar())
                                     : main->findChild<QToolButton *>(u"menuButton"_qs);
        QVERIFY(before);
        before->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), before);
        auto *veil = main->findChild<CalendarFailureView *>();

        fake->reply(kCalendar, 502, "Bad Gateway");
        main->calendarModel().reloadCalendar();
        QTRY_VERIFY(calendar().loadFailed);
        waitForRest();
        QVERIFY(veil->isVisible());
        // What a screen reader hears of it (the alert event itself needs a
        // platform bridge, which the offscreen platform has not).
        QAccessibleInterface *heard = QAccessible::queryAccessibleInterface(veil);
        QCOMPARE(heard->text(QAccessible::Name) + u'|' + heard->text(QAccessible::Description),
                 u"Calendrier non chargé|Le service a répondu par une erreur (statut 502)."_qs);
        QCOMPARE(QApplication::focusWidget(), inCalendar ? static_cast<QWidget *>(veil->retryButton()) : before);

        // Pressed by its key once the service is back: the calendar has the
        // keys again.
        answerWeeks();
        if (inCalendar) {
            QTest::keyClick(veil->retryButton(), Qt::Key_Space);
            QTRY_VERIFY(!calendar().loadFailed);
            waitForRest();
            QVERIFY(!veil->isVisible());
            QCOMPARE(QApplication::focusWidget(), before);
        }
    }

    void aDroppedConnectionClearsBothFlags()
    {
        openOnAWeek();
        if (QTest::currentTestFailed())
            return;
        const QStringList before = entryIds(calendar().listCalendarCaseHoraire);
        // The toast as it comes up: it goes after a second, sooner than a
        // loaded machine may take to get to the checks below.
        QString told;
        connect(main->calendarModel().loader(), &CalendarLoader::failureToast, this, [&told] {
            if (ToastView::current())
                told = ToastView::current()->message();
        });

        fake->dropConnection(kCalendar);
        main->calendarModel().reloadCalendar();
        QVERIFY(calendar().isLoadingCalendar);
        QTRY_VERIFY(calendar().loadFailed);
        waitForRest();
        // The week shown stays, and the user is told; no appointment is at
        // fault, so none is named.
        QCOMPARE(entryIds(calendar().listCalendarCaseHoraire), before);
        QVERIFY(!told.isEmpty());
        QVERIFY(told.startsWith(u"Impossible de joindre le service"_qs));
        QCOMPARE(told, calendar().calendarLoadError);

        // The groomer choice is open again.
        main->calendarModel().onSelectToiletteuse(QStringLiteral("Chloé"));
        QCOMPARE(main->mainSession().groomers().idToiletteurSelected, QStringLiteral("13"));
    }

    void aLoadThatNeverAnswersBlocksUntilTheRefreshTick()
    {
        answerWeeks();
        open(QString(), 400ms);
        QTRY_COMPARE(calendar().listCalendarCaseHoraire.size(), 1);
        waitForRest();

        fake->reply(kCalendar, FakeAnswer::text("[]").late(60000));
        main->calendarModel().reloadCalendar();
        QVERIFY(calendar().isLoadingCalendar);
        main->calendarModel().onSelectToiletteuse(QStringLiteral("Chloé"));
        QCOMPARE(main->mainSession().groomers().idToiletteurSelected, QStringLiteral("12"));
        // In a list section the tick only clears the flags.
        main->navigation().setSection(1);
        QTRY_VERIFY(!calendar().isLoadingCalendar);
        main->calendarModel().onSelectToiletteuse(QStringLiteral("Chloé"));
        QCOMPARE(main->mainSession().groomers().idToiletteurSelected, QStringLiteral("13"));
    }

    void threePassesReplaceThenAppend()
    {
        openOnAWeek(ByFirstDate);
        if (QTest::currentTestFailed())
            return;
        fake->clearRequests();

        const QString back = day(calendar().calendarController->displayDate().date().addDays(-100));
        main->calendarModel().getData_fillCaseHoraire(back, QStringLiteral("12"));
        QTRY_COMPARE(fake->count(kCalendar), 3);
        waitForRest();
        const QList<FakeRequest> posted = fake->requests(kCalendar);
        for (const FakeRequest &r : posted)
            QCOMPARE(r.field("idToiletteur"), QStringLiteral("12"));
        // The range around the date shown, the year after it, back to the date asked.
        QCOMPARE(posted[1].field("dateDebut"),
                 day(QDate::fromString(posted[0].field("dateFin"), Qt::ISODate).addDays(1)));
        QCOMPARE(posted[2].field("dateDebut"), back);
        QTRY_COMPARE(entryIds(calendar().listCalendarCaseHoraire),
                     (QStringList{u"rdv-"_qs + posted[0].field("dateDebut"),
                                  u"rdv-"_qs + posted[1].field("dateDebut"), u"rdv-"_qs + back}));
        QCOMPARE(main->calendarArea()->singleCalendar()->dataSource()->count(), 3);
        QVERIFY(!calendar().loadFailed);
    }

    // The year's reply is still being built off the UI thread when the user
    // moves to the next week: it hands nothing over and the last pass never
    // leaves.
    void aThreePassLoadOvertakenByAWeekChangeChangesNothing()
    {
        openOnAWeek(ByFirstDate);
        if (QTest::currentTestFailed())
            return;
        const QList<QDate> week = main->calendarArea()->singleCalendar()->visibleDates();
        CalendarLoader *loader = main->calendarModel().loader();
        const int dropped = loader->droppedReplies();
        fake->clearRequests();

        // A busy worker holds the year's reply as soon as it is asked for.
        std::unique_ptr<BackgroundGate> gate;
        const QMetaObject::Connection holding =
            connect(fake, &FakeWebService::requestReceived, this, [&gate](const FakeRequest &r) {
                const QDate from = QDate::fromString(r.field(QStringLiteral("dateDebut")), Qt::ISODate);
                const QDate to = QDate::fromString(r.field(QStringLiteral("dateFin")), Qt::ISODate);
                if (!gate && from.daysTo(to) > 300)
                    gate = std::make_unique<BackgroundGate>();
            });
        const QString back = day(week.first().addDays(-100));
        main->calendarModel().getData_fillCaseHoraire(back, QStringLiteral("12"));
        QTRY_COMPARE(fake->count(kCalendar), 2);
        QTRY_COMPARE(loader->buildsRunning(), 1);
        QVERIFY(calendar().isLoadingCalendar);
        const QStringList firstPass{u"rdv-"_qs + fake->requests(kCalendar)[0].field("dateDebut")};
        QCOMPARE(entryIds(calendar().listCalendarCaseHoraire), firstPass);

        calendar().calendarController->forward();
        QTRY_COMPARE(fake->count(kCalendar), 3);
        QCOMPARE(fake->last(kCalendar).field("dateDebut"), day(week.first().addDays(7)));
        QTRY_COMPARE(loader->buildsRunning(), 2);
        // Both wait: the window still shows the first pass.
        QCOMPARE(entryIds(calendar().listCalendarCaseHoraire), firstPass);
        gate->open();
        QTRY_COMPARE(loader->buildsRunning(), 0);
        disconnect(holding);
        gate.reset();

        const QStringList nextWeek{u"rdv-"_qs + day(week.first().addDays(7))};
        QTRY_COMPARE(entryIds(calendar().listCalendarCaseHoraire), nextWeek);
        QCOMPARE(loader->droppedReplies(), dropped + 1);
        waitForRest();
        QCOMPARE(entryIds(calendar().listCalendarCaseHoraire), nextWeek);
        QCOMPARE(main->calendarArea()->singleCalendar()->dataSource()->count(), 1);
        QCOMPARE(fake->count(kCalendar), 3); // the pass back to the date asked never left
        QVERIFY(!calendar().loadFailed);
    }

    // Decoding fails on the worker: the load ends once, the entries shown
    // stay, the failure is told and marked.
    void aReplyThatDoesNotDecodeEndsTheLoadOnce()
    {
        openOnAWeek();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(main->calendarModel().loader()->buildThread(), CalendarLoader::BuildThread::Background);
        const QStringList before = entryIds(calendar().listCalendarCaseHoraire);
        int ended = 0;
        QStringList told;
        connect(main->calendarModel().loader(), &CalendarLoader::loadEnded, this, [&ended] { ++ended; });
        connect(main->calendarModel().loader(), &CalendarLoader::failureToast, this, [&told] {
            if (ToastView::current())
                told << ToastView::current()->message();
        });

        const QString unreadable = QStringLiteral(R"([{"typeCase":"1","idCaseHoraire":12}])");
        QString error;
        QVERIFY(!recordsFromJson<CaseHoraire>(unreadable, &error));
        QVERIFY(!error.isEmpty());
        fake->reply(kCalendar, unreadable);
        main->calendarModel().reloadCalendar();
        QVERIFY(calendar().isLoadingCalendar);
        QTRY_COMPARE(ended, 1);
        waitForRest();
        QCOMPARE(main->calendarModel().loader()->buildsRunning(), 0);
        QCOMPARE(ended, 1);
        QVERIFY(calendar().loadFailed);
        // No appointment named: the reply as a whole is at fault.
        QCOMPARE(told, QStringList{error});
        QCOMPARE(calendar().calendarLoadError, error);
        QCOMPARE(entryIds(calendar().listCalendarCaseHoraire), before);
        QCOMPARE(main->calendarArea()->singleCalendar()->dataSource()->count(), 1);
    }

    void boardingFillsTheTimeline()
    {
        answerWeeks();
        fake->replyWith(kBoarding, [](const FakeRequest &r) {
            const QString d = r.field(QStringLiteral("dateDebut"));
            const QString stay = QStringLiteral(
                R"({"typeCase":"1","idCaseHoraire":"%1","dateJour":"%2","hreDebut":"10","hreFin":"%3",)"
                R"("idStatut":"%4","couleur":"#3366FF","nomAnimal":"Rex","prenomClient":"Julie",)"
                R"("nomClient":"Roy","prenomToiletteur":"%5","idToiletteur":"%6","nomToiletteur":"pension"})");
            return FakeAnswer::text(array({
                stay.arg(u"81"_qs, d, u"16"_qs, u"1"_qs, u"Sophie"_qs, u"21"_qs),
                stay.arg(u"82"_qs, d, u"62"_qs, u"3"_qs, u"Félix"_qs, u"22"_qs),
                stay.arg(u"83"_qs, d, u"12"_qs, u"99"_qs, u"Félix"_qs, u"22"_qs),
            }));
        });
        open();
        waitForRest();
        main->navigation().setSection(4);
        main->redraw();
        CalendarWidget *timeline = main->calendarArea()->pensionCalendar();
        QTRY_VERIFY(timeline->isVisible());
        QTRY_VERIFY(calendar().pensionDataSource);
        waitForRest();

        const FakeRequest posted = fake->last(kBoarding);
        QCOMPARE(posted.fieldNames(), (QStringList{"license", "dateDebut", "dateFin"}));
        QCOMPARE(posted.field("license"), salon.key);
        QCOMPARE(posted.field("dateDebut"), day(timeline->visibleDates().first()));
        QCOMPARE(posted.field("dateFin"), day(timeline->visibleDates().last()));

        QCOMPARE(timeline->dataSource(), calendar().pensionDataSource);
        const QList<CalendarResource> rows = calendar().pensionDataSource->resources();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].id, QStringLiteral("21"));
        QCOMPARE(rows[0].displayName, QStringLiteral("Sophie"));
        QCOMPARE(rows[1].id, QStringLiteral("22"));
        // One stay, the three days of the other, not the cancelled one.
        QCOMPARE(entryIds(calendar().listCaseHorairePension), (QStringList{"81", "82", "82", "82"}));
        QCOMPARE(calendar().pensionDataSource->count(), 4);
        QCOMPARE(main->mainSession().state().nbAnnulationPension, 1);
        QCOMPARE(session().listAnnulationPension.size(), 1);
        QCOMPARE(session().listAnnulationPension.first().idCaseHoraire, std::optional<QString>("83"));
        QVERIFY(!calendar().loadFailed);
        // The stay of the first day is drawn on its row.
        QTRY_VERIFY(!timeline->entryRect(0).isNull());
        const CalendarTapDetails under = timeline->detailsAt(timeline->entryRect(0).center());
        QVERIFY(under.resource);
        QCOMPARE(under.resource->id, QStringLiteral("21"));
    }

    void entriesArePaintedInTheirColours()
    {
        fake->replyWith(kCalendar, [](const FakeRequest &r) {
            const QDate d = monday(r);
            return FakeAnswer::text(array({
                rdv(u"1"_qs, day(d), u"9"_qs, u"11"_qs, u"Mathieu"_qs),
                rdv(u"2"_qs, day(d.addDays(1)), u"9"_qs, u"11"_qs, u"Mathieu"_qs)
                    .replace(QStringLiteral("\"borderColor\":\"\""),
                             QStringLiteral("\"borderColor\":\"#e00e0e\"")),
            }));
        });
        open();
        QTRY_COMPARE(calendar().listCalendarCaseHoraire.size(), 2);
        waitForRest();
        CalendarWidget *single = main->calendarArea()->singleCalendar();
        QTRY_VERIFY(!single->entryRect(0).isNull());
        QTRY_VERIFY(!single->entryRect(1).isNull());
        const QImage image = single->grab().toImage();
        const QColor fill(0x33, 0x66, 0xFF);

        // No border colour: the fill reaches the edge, under a transparent border.
        const QRect plain = single->entryRect(0).toAlignedRect();
        QCOMPARE(image.pixelColor(plain.right() - 6, plain.bottom() - 6), fill);
        QCOMPARE(image.pixelColor(plain.left() + 1, plain.center().y()), fill);
        // A red border 4 wide around the same fill.
        const QRect bordered = single->entryRect(1).toAlignedRect();
        QCOMPARE(image.pixelColor(bordered.right() - 6, bordered.bottom() - 6), fill);
        QCOMPARE(image.pixelColor(bordered.left() + 1, bordered.center().y()), QColor(0xe0, 0x0e, 0x0e));
        QCOMPARE(image.pixelColor(bordered.left() + 3, bordered.center().y()), QColor(0xe0, 0x0e, 0x0e));
        // Some white text at the top left.
        bool white = false;
        for (int y = plain.top() + 2; y < plain.top() + 20 && !white; ++y)
            for (int x = plain.left() + 2; x < plain.left() + 40 && !white; ++x)
                white = image.pixelColor(x, y) == QColor(Qt::white);
        QVERIFY(white);
    }
};

BRINDEL_TEST_MAIN(TestMainCalendarLoading)
#include "tst_maincalendarloading.moc"
