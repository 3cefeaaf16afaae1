// The main screen's frame: app bar, section body, bottom bar and its "more"
// popup, floating buttons, drawer rows, legend, date jump and sign-out.

#include "mainscreen/maincalendar.h"

#include "app/session.h"
#include "app/welcomepage.h"
#include "mainscreen/frame/accessrules.h"
#include "mainscreen/frame/framerules.h"
#include "mainscreen/frame/legenddialog.h"
#include "mainscreen/frame/mainappbar.h"
#include "mainscreen/frame/mainbottombar.h"
#include "mainscreen/frame/maindrawerarea.h"
#include "mainscreen/frame/mainfabarea.h"
#include "mainscreen/load/calendarload.h"
#include "mainscreen/sections/mainsectionsarea.h"
#include "platform/calendar/calendarwidget.h"
#include "platform/devicehandoffs.h"
#include "platform/installsettings.h"
#include "platform/preferencestore.h"
#include "platform/productsite.h"
#include "platform/urlhandoff.h"
#include "util/langue.h"
#include "util/utils.h"
#include "widgets/dialogs/datepickerdialog.h"
#include "widgets/dialogs/dialogs.h"
#include "widgets/toast.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Keeps the floating buttons at the bottom right of the body.
class FabPlacer : public QObject
{
public:
    FabPlacer(MainFabArea *fabs, QWidget *area, QWidget *body)
        : QObject(fabs)
        , m_fabs(fabs)
        , m_area(area)
        , m_body(body)
    {
        area->installEventFilter(this);
        body->installEventFilter(this);
    }

    void place()
    {
        QWidget *shown = m_area->isVisible() ? m_area : m_body;
        m_fabs->place(shown->geometry());
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Move || event->type() == QEvent::Show)
            place();
        return QObject::eventFilter(watched, event);
    }

private:
    MainFabArea *m_fabs;
    QWidget *m_area;
    QWidget *m_body;
};

// The calendar just put in front keeps the dates it showed before, and
// reports no change of them: take its dates, not those of the one it replaced.
void takeShownDates(MainCalendar &main)
{
    const QList<CalendarWidget *> groomers = main.groomerCalendars();
    CalendarWidget *shown = main.bottomIndex == 4 ? main.pensionCalendar()
                            : main.nomToiletteurSelected == Langue::tous() && !groomers.isEmpty()
                                ? groomers.first()
                                : main.singleCalendar();
    if (!shown)
        return;
    CalendarViewChangedDetails details;
    for (const QDate &day : shown->visibleDates())
        details.visibleDates.append(QDateTime(day, QTime(0, 0)));
    if (!details.visibleDates.isEmpty())
        main.calendarModel().setVisibleDates(details);
}

} // namespace

void MainCalendar::buildChrome()
{
    auto *column = static_cast<QVBoxLayout *>(layout());
    m_appBar = new MainAppBar(*this);
    column->insertWidget(0, m_appBar);

    buildSections();
    m_sectionsHost->hide();
    column->addWidget(m_sectionsHost, 1);

    m_bottomBar = new MainBottomBar(*this);
    column->addWidget(m_bottomBar);

    m_fabs = new MainFabArea(*this, this);
    new FabPlacer(m_fabs, m_calendarArea, m_sectionsHost);

    fabKey = m_fabs->plusButton();
    redrawFrame();
}

void MainCalendar::redrawFrame()
{
    if (!m_appBar)
        return;
    m_appBar->refresh();
    const bool area = showsCalendarArea(bottomIndex, moreIndex);
    m_calendarArea->setVisible(area);
    m_sectionsHost->setVisible(!area);
    redrawSections();
    m_bottomBar->refresh();
    m_fabs->refresh();
    m_fabs->place((area ? m_calendarArea : m_sectionsHost)->geometry());
    if (m_drawer)
        m_drawer->refresh();
}

bool MainCalendar::isLandscapeNow() const
{
    return isLandscape(QSizeF(size()));
}

// ---- sections

void MainCalendar::_onItemTapped(int index)
{
    if (index == 5)
        return;
    const Access access = sectionAccess(index, typeCompte, !listToiletteurPension.isEmpty());
    if (index == 0) {
        // Undoes the month view that "Rappel" imposed.
        m_navigation.showHoraire();
        calendar().calendarController->setView(calendarView);
        m_context.redraw();
        takeShownDates(*this);
        onSelectToiletteuse(nomToiletteurSelected);
    } else if (access == Access::Open) {
        m_navigation.enterSection(index);
    } else if (access == Access::Refuse) {
        showSimpleAlert(this, kAccesRefuseTitre, kAccesRefuseMessage, kAccesRefuseBouton);
    } else if (access == Access::AskPassword) {
        // No password is known before the settings have arrived: no dialog.
        if (paramApp) {
            showDialogPassword(this, paramApp->password, [self = QPointer<MainCalendar>(this), index] {
                if (!self)
                    return;
                self->m_navigation.enterSection(index);
                self->redraw();
            }, {});
        }
    }
    m_context.redraw();
}

void MainCalendar::onSelectMore(const QString &value)
{
    if (value == QLatin1String("legende")) {
        openLegendePage();
        return;
    }
    static const QStringList views = {QStringLiteral("listeAttente"), QStringLiteral("modeleHoraire"),
                                      QStringLiteral("depense"), QStringLiteral("recu"),
                                      QStringLiteral("rappel")};
    const int view = int(views.indexOf(value));
    if (view < 0)
        return;
    m_navigation.showMore(6 + view);
    if (moreIndex == 10) {
        calendar().calendarController->setView(CalendarView::Month);
        if (nomToiletteurSelected == Langue::tous() && listNomToiletteur.size() > 1) {
            // The user's own groomer; the first one when the list lacks it.
            int at = findInArrayString(listIdToiletteur, idToiletteurSession);
            if (at < 0 || at >= listNomToiletteur.size() - 1)
                at = 0;
            nomToiletteurSelected = listNomToiletteur.at(at);
        }
        m_context.redraw();
        takeShownDates(*this);
        reloadCalendar();
        return;
    }
    m_context.redraw();
}

// ---- floating buttons

QString MainCalendar::getFabTooltip() const
{
    return ::getFabTooltip(bottomIndex, moreIndex);
}

void MainCalendar::onPressFab()
{
    const QString nouveau = QStringLiteral("0");
    switch (bottomIndex) {
    case 1:
        m_openers.openClientPage(nouveau, paramApp);
        break;
    case 2:
        m_openers.openRacePage(nouveau);
        break;
    case 3:
        m_openers.openSoinsPage(nouveau, QString(), QString());
        break;
    case 5:
        if (moreIndex == 6) {
            m_openers.openAttentePage(nouveau, m_sections.state().listClient, listNomToiletteur, listIdToiletteur, idToiletteurSelected,
                            idToiletteurSession, paramApp, nouveau);
        } else if (moreIndex == 7) {
            m_openers.openModeleHorairePage(nouveau, listNomToiletteur, listIdToiletteur, nomToiletteurSelected);
        } else if (moreIndex == 8) {
            m_openers.openDepensePage(nouveau, paramApp);
        }
        break;
    default:
        break;
    }
}

void MainCalendar::onPressFabRefresh()
{
    switch (bottomIndex) {
    case 0:
        // While a load runs the press does nothing, unless that load failed.
        if (!calendar().isLoadingCalendar || calendar().loadFailed) {
            if (calendar().loadFailed)
                m_calendarModel.clearLoadingCalendar();
            reloadCalendar();
        }
        return;
    case 4:
        reloadPension();
        m_context.redraw();
        return;
    default:
        // A list section asks for its list again at the redraw.
        m_context.redraw();
        return;
    }
}

void MainCalendar::gotoPreviousCalendar()
{
    if (nomToiletteurSelected == Langue::tous() && bottomIndex != 4) {
        for (int i = 0; i < listNomToiletteur.size() - 1 && i < calendar().listCalendarController.size(); ++i)
            calendar().listCalendarController[i]->backward();
    } else {
        calendar().calendarController->backward();
    }
}

void MainCalendar::gotoNextCalendar()
{
    if (nomToiletteurSelected == Langue::tous() && bottomIndex != 4) {
        for (int i = 0; i < listNomToiletteur.size() - 1 && i < calendar().listCalendarController.size(); ++i)
            calendar().listCalendarController[i]->forward();
    } else {
        calendar().calendarController->forward();
    }
}

// ---- app bar

void MainCalendar::onSelectView(CalendarView view)
{
    m_navigation.chooseView(view);
    if (nomToiletteurSelected == Langue::tous()) {
        for (CalendarController *controller : std::as_const(calendar().listCalendarController)) {
            if (controller->view() != view)
                controller->setView(view);
            controller->setDisplayDate(dateSelected);
        }
    } else if (calendar().calendarController->view() != view) {
        calendar().calendarController->setView(view);
    }
    m_context.redraw();
}

void MainCalendar::_showMultiSelectToiletteur()
{
    MultiSelectDialog::ask(this, listMultiSelectToiletteur, setToiletteurAffiche,
                           QStringLiteral("Toiletteurs à afficher"),
                           [self = QPointer<MainCalendar>(this)](const std::optional<QStringList> &chosen) {
                               if (!self)
                                   return;
                               self->redraw();
                               if (chosen) {
                                   self->setToiletteurAffiche = *chosen;
                                   self->onSelectToiletteuse(Langue::tous());
                               }
                           });
}

void MainCalendar::showPickerJumpToDate()
{
    DatePickerDialog::ask(this, kJumpHelpText, QDate::currentDate(), kJumpFirstDate, kJumpLastDate,
                          [self = QPointer<MainCalendar>(this)](const QDate &day) {
                              if (self)
                                  self->jumpToDate(day);
                          });
}

void MainCalendar::jumpToDate(const QDate &date)
{
    const QDateTime day(date, QTime(0, 0));
    m_navigation.selectDate(day);
    calendar().calendarController->setDisplayDate(day);
    if (idToiletteurSelected == kIdTous && bottomIndex != 4) {
        for (int i = 0; i < listNomToiletteur.size() - 1 && i < calendar().listCalendarController.size(); ++i) {
            CalendarController *controller = calendar().listCalendarController[i];
            controller->setDisplayDate(day);
            if (!CalendarController::isSameTimeSlot(controller->selectedDate(), day, calendar().intervalleMinutes))
                controller->setSelectedDate(day);
        }
    }
}

// ---- drawer

MainDrawerArea *MainCalendar::drawer()
{
    if (!m_drawer) {
        m_drawer = new MainDrawerArea(*this, this);
        scaffoldKey = m_drawer;
        m_drawer->refresh();
    }
    return m_drawer;
}

void MainCalendar::openDrawer()
{
    drawer()->open();
}

void MainCalendar::closeDrawer()
{
    if (m_drawer)
        m_drawer->close();
}

void MainCalendar::withAccess(const std::function<void()> &action)
{
    switch (accessByAccountType(typeCompte)) {
    case Access::Open:
        action();
        break;
    case Access::AskPassword:
        if (paramApp)
            showDialogPassword(this, paramApp->password, action, {});
        break;
    case Access::Refuse:
        showSimpleAlert(this, kAccesRefuseTitre, kAccesRefuseMessage, kAccesRefuseBouton);
        break;
    case Access::Ignore:
        break;
    }
}

void MainCalendar::onTapFactures()
{
    const QPointer<MainCalendar> self(this);
    withAccess([self] {
        if (!self)
            return;
        const std::optional<ParamAppInfo> &p = self->paramApp;
        const QUrl link = invoicesPageUrl(installSettings().webSiteUrl, p ? orEmpty(p->idkey) : QString(),
                                          p ? orEmpty(p->token) : QString());
        if (link.isEmpty())
            return;
        // The self-employed get the link on the clipboard too.
        if (self->typeCompte == QLatin1String("autonome"))
            copyToClipboard(self, QString::fromLatin1(link.toEncoded()));
        launchURL(link);
    });
}

void MainCalendar::onTapParametres()
{
    const QPointer<MainCalendar> self(this);
    withAccess([self] {
        if (self)
            self->m_openers.openParamAppPage(session().licenseGlobale);
    });
}

void MainCalendar::onTapExport()
{
    const QPointer<MainCalendar> self(this);
    withAccess([self] {
        if (self)
            self->m_openers.openExportPage(self->paramApp, self->license, self->listNomToiletteur, self->listIdToiletteur);
    });
}

void MainCalendar::onTapMiseAJour()
{
    const QUrl page = downloadPageUrl(installSettings().webSiteUrl);
    if (!page.isEmpty())
        launchURL(page);
}

void MainCalendar::refreshBadgeCounts()
{
    if (paramApp)
        getNbFactureNonPaye(orEmpty(paramApp->idkey), orEmpty(paramApp->token));
    getLatestVersion();
    m_context.redraw();
}

void MainCalendar::refreshParamApp()
{
    getParamApp();
    textToast(this, QStringLiteral("Paramètres mis à jour"));
    m_context.redraw();
}

void MainCalendar::toggleDisplayOptions()
{
    m_display.toggleDisplayOptions();
    m_context.redraw();
}

void MainCalendar::onSearchTextChanged(const QLineEdit *field, const QString &text)
{
    if (field == controllerSearchClient)
        m_navigation.setSearch(SectionList::Clients, text);
    else if (field == controllerSearchRace)
        m_navigation.setSearch(SectionList::Races, text);
    else if (field == controllerSearchSoins)
        m_navigation.setSearch(SectionList::Soins, text);
    else if (field == controllerSearchAttente)
        m_navigation.setSearch(SectionList::Attente, text);
    else if (field == controllerSearchRecu)
        m_navigation.setSearch(SectionList::Recu, text);
    m_context.redraw();
}

void MainCalendar::openLegendePage()
{
    const std::optional<QList<LegendRow>> rows = getLegendeList(listStatut);
    // A status colour that does not read opens nothing.
    if (!rows)
        return;
    auto *dialog = new LegendDialog(this, *rows);
    dialog->open();
}

void MainCalendar::logout()
{
    m_display.store().remove(kLicenseKeyPreference);
    session().clear();
    // Closing stops the timer: it must not post again with the removed key.
    replaceWith(new WelcomePage);
}
