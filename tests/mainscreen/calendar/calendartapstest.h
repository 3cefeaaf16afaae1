/*
 * Sets up the main calendar screen for tap tests against a fake web service. Each calendar request
 * is answered with the test's cells, dated on the day after the request's dateDebut, and each page
 * the screen opens is recorded. init clears session state, starts the fake service and makes a new
 * recorder. A test then fills cells, calls openOnMathieu, and uses the helpers to find and click
 * entries, read menus, and close recorded pages or read their arguments. cleanup dismisses toasts,
 * closes the screen and drops the recorder.
 */
#pragma once

#include "support/fakewebservice.h"
#include "support/mainscreenfixture.h"
#include "support/recordingpagefactory.h"
#include "support/testenv.h"
#include "support/widgettest.h"

#include "app/appwindow.h"
#include "app/pagestack.h"
#include "app/session.h"
#include "mainscreen/displaypreferences.h"
#include "mainscreen/maincalendar.h"
#include "model/calendarCaseHoraireDataSource.h"
#include "platform/calendar/calendarwidget.h"
#include "platform/installsettings.h"
#include "platform/preferencestore.h"
#include "widgets/menu_item_widget.h"
#include "widgets/popup_menu.h"
#include "widgets/toast.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <memory>

// The main screen on Mathieu's week (groomer 12), each calendar request
// answered with `cells` placed on the second day asked, and the pages it
// opens recorded.
class CalendarTapsTest : public QObject, public MainScreenFixture
{
    Q_OBJECT

protected:
    // Recreated in init and released in cleanup, so every test starts with no recorded pages.
    std::unique_ptr<RecordingPageFactory> pages;
    // The cells every calendar answer returns. They are cleared in init and must be filled before
    // the calendar asks for them.
    QList<QJsonObject> cells;

    // All cells belong to groomer 12, Mathieu Gagnon, with status 1 and a fixed colour. Hours are
    // written as text by QString::number, so 9.5 becomes "9.5".
    static QJsonObject cell(const QString &id, const QString &typeCase, double debut, double fin)
    {
        return QJsonObject{{"typeCase", typeCase},
                           {"idCaseHoraire", id},
                           {"hreDebut", QString::number(debut)},
                           {"hreFin", QString::number(fin)},
                           {"idStatut", "1"},
                           {"couleur", "#2196F3"},
                           {"borderColor", ""},
                           {"prenomToiletteur", "Mathieu"},
                           {"idToiletteur", "12"},
                           {"nomToiletteur", "Gagnon"}};
    }

    // An appointment is a cell of typeCase "1" plus client and animal fields. Its client and
    // animal ids are built from its own id, so id "7" gives "c7" and "a7", and distinct ids never
    // share a client.
    static QJsonObject rdv(const QString &id, double debut, double fin, const QString &prenom,
                           const QString &animal, const QString &image1 = QString())
    {
        QJsonObject o = cell(id, QStringLiteral("1"), debut, fin);
        o.insert("idClient", "c" + id);
        o.insert("idAnimal", "a" + id);
        o.insert("prenomClient", prenom);
        o.insert("nomClient", "Roy");
        o.insert("nomAnimal", animal);
        o.insert("nomFr", "Caniche");
        o.insert("codeSoins", "B");
        o.insert("codeDisplay", "B");
        o.insert("tel", "5145551234");
        o.insert("telCell", "5145551234");
        o.insert("prixFinal", "60");
        o.insert("prixAvTx", "68.99");
        o.insert("image1", image1);
        o.insert("image2", "");
        return o;
    }

    void answerCells()
    {
        // The reply reads cells when each request arrives, not when it is registered, so cells
        // changed later still show up in later calendar answers.
        fake->replyWith(CannedSalon::kCalendar, [this](const FakeRequest &r) {
            // The day after dateDebut, which is the same day that day() works out from the visible
            // dates.
            const QString day = QDate::fromString(r.field(QStringLiteral("dateDebut")), Qt::ISODate)
                                    .addDays(1)
                                    .toString(Qt::ISODate);
            QJsonArray array;
            // Each object is copied, so adding dateJour never changes the stored cells.
            for (QJsonObject o : std::as_const(cells)) {
                o.insert("dateJour", day);
                array.append(o);
            }
            return FakeAnswer::text(QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact)));
        });
    }

    void openOnMathieu()
    {
        // Every reply and the grouping flag are set before open, so the screen's first requests
        // already find their answers.
        salon.answer(*fake);
        answerCells();
        fake->reply(CannedSalon::kReminders, QStringLiteral("[]"));
        fake->reply(CannedSalon::kBoardingCalendar, QStringLiteral("[]"));
        // Appointments that start together make one entry.
        PreferenceStore().setFlag(kPrefGroupRdvWeek, true);
        open(QStringLiteral("Mathieu"));
    }

    // The entry of that id (or kind) in the single calendar.
    qsizetype entryIndex(const QString &idOrKind) const
    {
        // Returns the first entry whose id or typeCase matches, or -1 when none does.
        const auto &list = calendar().listCalendarCaseHoraire;
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (list.at(i)->idCaseHoraire == idOrKind || list.at(i)->typeCase == idOrKind)
                return i;
        }
        return -1;
    }

    void tapEntry(const QString &idOrKind)
    {
        // Waits for the entry to exist and then to have a rect, and looks the index up again each
        // time because the list can be rebuilt in between.
        QTRY_VERIFY2(entryIndex(idOrKind) >= 0, qPrintable(idOrKind));
        CalendarWidget *single = main->calendarArea()->singleCalendar();
        QTRY_VERIFY(!single->entryRect(entryIndex(idOrKind)).isNull());
        QTest::mouseClick(single, Qt::LeftButton, {}, single->entryRect(entryIndex(idOrKind)).center().toPoint());
    }

    // Closes the page last opened with `result`.
    void closeLast(const QString &page, const std::optional<QString> &result)
    {
        // Fails the test when no page of that name was opened or it has no live instance.
        const RecordingPageFactory::Opened *opened = pages->last(page);
        QVERIFY(opened && opened->instance);
        opened->instance->closePage(result);
    }

    QStringList args(const QString &page) const
    {
        const RecordingPageFactory::Opened *opened = pages->last(page);
        QStringList texts;
        if (!opened)
            return texts;
        // String-list arguments are joined with commas, and every other argument goes through
        // toString.
        for (const QVariant &v : opened->args)
            texts << (v.typeId() == QMetaType::QStringList ? v.toStringList().join(u',') : v.toString());
        return texts;
    }

    // The info bar that the taps state holds. It is null when no bar is showing.
    QWidget *infoBar() const { return main->taps().state().flushbarInfoCh.data(); }

    // The day the cells are placed on.
    QDate day() const { return calendar().visibleDates->first().date().addDays(1); }

    // The calendar menu on show, and its items' labels.
    PopupMenu *menu() const
    {
        // Takes the most recently opened popup menu, or null when none is open.
        const auto menus = openLayers<PopupMenu>(window);
        return menus.isEmpty() ? nullptr : menus.last();
    }

    QStringList labels() const
    {
        QStringList texts;
        if (menu()) {
            // Collects the menu title of each item, in the order the menu lists them.
            for (MenuItemWidget *cell : menu()->cells())
                texts << cell->item().menuTitle();
        }
        return texts;
    }

protected slots:
    void init()
    {
        // Empties session().listAnnulationPension so that nothing from an earlier test reaches
        // this one's screen.
        session().listAnnulationPension.clear();
        startFakeService();
        pages = std::make_unique<RecordingPageFactory>();
        cells.clear();
    }

    void cleanup()
    {
        // Dismisses any toast and closes the screen before the page recorder is dropped.
        ToastView::dismiss();
        closeScreen();
        pages.reset();
    }
};
