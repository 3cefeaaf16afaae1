/*
 * Turns the requests of the main screen's app bar, bottom bar, floating buttons and drawer into
 * changes made through the screen's owners. The connect methods wire each widget signal to a
 * method here. That method reads the shared session, groomer, calendar and navigation state, then
 * acts through Navigation, CalendarModel, DisplaySettings, PageOpeners and the other
 * collaborators, and most actions end with m_context.redraw(). Callbacks of dialogs that answer
 * later hold a QPointer and check m_stopped first, so nothing acts once this object is gone or
 * stop() was called. Display options are written by DisplaySettings, and those that shape the
 * calendar entries also reload the calendar through rebuildEntries.
 */
#include "mainscreen/frame/frameactions.h"

#include "app/session.h"
#include "app/welcomepage.h"
#include "mainscreen/actions/listdialogs.h"
#include "mainscreen/actions/pageopeners.h"
#include "mainscreen/calendar/calendartaps.h"
#include "mainscreen/calendar/calendarmodel.h"
#include "mainscreen/booking/clientbooking.h"
#include "mainscreen/frame/accessrules.h"
#include "mainscreen/frame/displayoptions.h"
#include "mainscreen/frame/displayoptionsarea.h"
#include "mainscreen/frame/framerules.h"
#include "mainscreen/frame/framestate.h"
#include "mainscreen/frame/legenddialog.h"
#include "mainscreen/frame/legendrows.h"
#include "mainscreen/frame/mainappbar.h"
#include "mainscreen/frame/mainbottombar.h"
#include "mainscreen/frame/maindrawerarea.h"
#include "mainscreen/frame/mainfabarea.h"
#include "mainscreen/mainscreencontext.h"
#include "mainscreen/sections/sectionlists.h"
#include "mainscreen/session/displaysettings.h"
#include "mainscreen/session/mainsession.h"
#include "mainscreen/session/navigation.h"
#include "platform/calendar/calendarcontroller.h"
#include "platform/devicehandoffs.h"
#include "platform/installsettings.h"
#include "platform/preferencestore.h"
#include "platform/productsite.h"
#include "platform/urlhandoff.h"
#include "shared/groomerlists.h"
#include "util/langue.h"
#include "util/utils.h"
#include "widgets/dialogs/datepickerdialog.h"
#include "widgets/dialogs/dialogs.h"
#include "widgets/dialogs/multiselectdialog.h"
#include "widgets/toast.h"

#include <QLineEdit>
#include <QPointer>

#include <utility>

// Stores references only, with the session, groomer, calendar and section-list states taken from
// their owners once, so every object passed in must outlive this one.
FrameActions::FrameActions(const MainScreenContext &context, MainSession &session, Navigation &navigation,
                           DisplaySettings &display, CalendarModel &calendar, PageOpeners &openers,
                           const SectionLists &sections, ListDialogs &listDialogs, ClientBooking &booking,
                           CalendarTaps &taps, const FrameState &frame, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_mainSession(session)
    , m_session(session.state())
    , m_groomers(session.groomers())
    , m_navigation(navigation)
    , m_display(display)
    , m_model(calendar)
    , m_calendar(calendar.state())
    , m_openers(openers)
    , m_lists(sections.state())
    , m_listDialogs(listDialogs)
    , m_booking(booking)
    , m_taps(taps)
    , m_frame(frame)
{
}

// ---- the widgets' requests

void FrameActions::connectAppBar(MainAppBar *bar)
{
    // The groomer picked in the app bar goes straight to the calendar model, with no redraw from
    // here.
    connect(bar, &MainAppBar::groomerChosen, &m_model, &CalendarModel::onSelectToiletteuse);
    connect(bar, &MainAppBar::groomersToShowRequested, this, &FrameActions::_showMultiSelectToiletteur);
    connect(bar, &MainAppBar::clientSearchRequested, this, &FrameActions::openListClientPage);
    connect(bar, &MainAppBar::previousRequested, this, &FrameActions::gotoPreviousCalendar);
    // Unlike previousRequested, the app bar's next arrow also redraws after moving the period; the
    // floating next button, wired below, does not.
    connect(bar, &MainAppBar::nextRequested, this, [this] {
        gotoNextCalendar();
        m_context.redraw();
    });
    connect(bar, &MainAppBar::dateJumpRequested, this, &FrameActions::showPickerJumpToDate);
    connect(bar, &MainAppBar::viewChosen, this, &FrameActions::onSelectView);
    connect(bar, &MainAppBar::annulationRequested, this, &FrameActions::onPressAnnulationPension);
    connect(bar, &MainAppBar::searchTextChanged, this, &FrameActions::onSearchTextChanged);
    // A change of the expense date needs nothing but a redraw.
    connect(bar, &MainAppBar::expenseDateChanged, this, [this] { m_context.redraw(); });
}

void FrameActions::connectBottomBar(MainBottomBar *bar)
{
    connect(bar, &MainBottomBar::itemTapped, this, &FrameActions::_onItemTapped);
    connect(bar, &MainBottomBar::moreChosen, this, &FrameActions::onSelectMore);
}

void FrameActions::connectFabs(MainFabArea *fabs)
{
    connect(fabs, &MainFabArea::refreshPressed, this, &FrameActions::onPressFabRefresh);
    connect(fabs, &MainFabArea::plusPressed, this, &FrameActions::onPressFab);
    connect(fabs, &MainFabArea::previousPressed, this, &FrameActions::gotoPreviousCalendar);
    connect(fabs, &MainFabArea::nextPressed, this, &FrameActions::gotoNextCalendar);
}

void FrameActions::connectDrawer(MainDrawerArea *drawer)
{
    connect(drawer, &MainDrawerArea::facturesTapped, this, &FrameActions::onTapFactures);
    connect(drawer, &MainDrawerArea::parametresTapped, this, &FrameActions::onTapParametres);
    connect(drawer, &MainDrawerArea::exportTapped, this, &FrameActions::onTapExport);
    connect(drawer, &MainDrawerArea::legendeTapped, this, &FrameActions::openLegendePage);
    connect(drawer, &MainDrawerArea::miseAJourTapped, this, &FrameActions::onTapMiseAJour);
    connect(drawer, &MainDrawerArea::badgeCountsRefreshRequested, this, &FrameActions::refreshBadgeCounts);
    connect(drawer, &MainDrawerArea::paramAppRefreshRequested, this, &FrameActions::refreshParamApp);
    connect(drawer, &MainDrawerArea::displayOptionsToggled, this, &FrameActions::toggleDisplayOptions);
    connect(drawer, &MainDrawerArea::logoutRequested, this, &FrameActions::logout);

    // The display options area is reached through the drawer, so its signals are wired here too;
    // each goes to a setter below that writes through DisplaySettings.
    DisplayOptionsArea *options = drawer->displayOptions();
    connect(options, &DisplayOptionsArea::echelleChosen, this, &FrameActions::setCalendarEchelle);
    connect(options, &DisplayOptionsArea::fontSizeStepped, this, &FrameActions::stepCalendarFontSize);
    connect(options, &DisplayOptionsArea::cellHeightStepped, this, &FrameActions::stepCellHeight);
    connect(options, &DisplayOptionsArea::hauteurAutomatiqueChosen, this, &FrameActions::setHauteurAutomatique);
    connect(options, &DisplayOptionsArea::ajusterEcranChosen, this, &FrameActions::setAjusterEcran);
    connect(options, &DisplayOptionsArea::infoAbregeToggled, this, &FrameActions::setInfoAbrege);
    connect(options, &DisplayOptionsArea::groupRdvDayToggled, this, &FrameActions::setGroupRdvDay);
    connect(options, &DisplayOptionsArea::groupRdvWeekToggled, this, &FrameActions::setGroupRdvWeek);
    connect(options, &DisplayOptionsArea::weekdayHiddenToggled, this, &FrameActions::setWeekdayHidden);
    connect(options, &DisplayOptionsArea::pensionNbDaysChosen, this, &FrameActions::setPensionNbDays);
    connect(options, &DisplayOptionsArea::pensionCellEchelleChosen, this, &FrameActions::setPensionCellEchelle);
    connect(options, &DisplayOptionsArea::pensionCellWidthStepped, this, &FrameActions::stepPensionCellWidth);
    connect(options, &DisplayOptionsArea::pensionCellWidthReset, this, &FrameActions::resetPensionCellWidth);
    connect(options, &DisplayOptionsArea::mapAppChosen, this, &FrameActions::setMapApp);
}

// ---- sections

void FrameActions::_onItemTapped(int index)
{
    // Item 5 does nothing when tapped here; the entries of its popup come through moreChosen and
    // onSelectMore.
    if (index == 5)
        return;
    // The access is computed for every index, but item 0, the calendar, is handled before it is
    // looked at; an empty boarding groomer list is passed as false.
    const Access access = sectionAccess(index, m_session.typeCompte, !m_groomers.listToiletteurPension.isEmpty());
    if (index == 0) {
        // Undoes the month view that "Rappel" imposed.
        m_navigation.showHoraire();
        // The controller takes the view Navigation keeps, after showHoraire has reset the section.
        m_calendar.calendarController->setView(m_navigation.state().calendarView);
        m_context.redraw();
        emit calendarBroughtToFront();
        // The current groomer is selected again on the model once the calendar is in front.
        m_model.onSelectToiletteuse(m_groomers.nomToiletteurSelected);
    } else if (access == Access::Open) {
        m_navigation.enterSection(index);
    } else if (access == Access::Refuse) {
        showSimpleAlert(m_context.dialogParent, kAccesRefuseTitre, kAccesRefuseMessage, kAccesRefuseBouton);
    } else if (access == Access::AskPassword) {
        // No password is known before the settings have arrived: no dialog.
        if (m_session.paramApp) {
            // The callback can run after this method has returned, so it checks the QPointer and
            // m_stopped before entering the section and redrawing.
            showDialogPassword(m_context.dialogParent, m_session.paramApp->password,
                               [self = QPointer<FrameActions>(this), index] {
                                   if (!self || self->m_stopped)
                                       return;
                                   self->m_navigation.enterSection(index);
                                   self->m_context.redraw();
                               },
                               {});
        }
    }
    // Redraws in every case, including after a refusal or while the password dialog is still open;
    // an entry made from the dialog redraws once more.
    m_context.redraw();
}

void FrameActions::onSelectMore(const QString &value)
{
    if (value == QLatin1String("legende")) {
        openLegendePage();
        return;
    }
    static const QStringList views = {QStringLiteral("listeAttente"), QStringLiteral("modeleHoraire"),
                                      QStringLiteral("depense"), QStringLiteral("recu"),
                                      QStringLiteral("rappel")};
    // The position in this list gives the more index: "listeAttente" is 0 and becomes 6, "rappel"
    // is 4 and becomes 10; an unknown value gives -1 and is ignored.
    const int view = int(views.indexOf(value));
    if (view < 0)
        return;
    m_navigation.showMore(6 + view);
    // Tested on Navigation's state after showMore rather than on the value, so only a "rappel"
    // that Navigation actually shows forces the month view.
    if (m_navigation.state().moreIndex == 10) {
        m_calendar.calendarController->setView(CalendarView::Month);
        const QStringList &noms = m_groomers.listNomToiletteur;
        // With all groomers shown and more than one name, the month view is narrowed to a single
        // groomer.
        if (m_groomers.nomToiletteurSelected == Langue::tous() && noms.size() > 1) {
            // The user's own groomer; the first one when the list lacks it.
            int at = findInArrayString(m_groomers.listIdToiletteur, m_session.idToiletteurSession);
            // Only indexes below noms.size() - 1 are kept: with names A, B, C, a found index of 2
            // or a missing id (-1) both fall back to 0, showing A.
            if (at < 0 || at >= noms.size() - 1)
                at = 0;
            m_mainSession.showGroomerName(noms.at(at));
        }
        m_context.redraw();
        emit calendarBroughtToFront();
        // The calendar is reloaded for the month view after the front signal has been sent.
        m_model.reloadCalendar();
        return;
    }
    // The other more entries only redraw.
    m_context.redraw();
}

// ---- floating buttons

QString FrameActions::getFabTooltip() const
{
    return ::getFabTooltip(m_navigation.state().bottomIndex, m_navigation.state().moreIndex);
}

void FrameActions::onPressFab()
{
    // "0" is the id passed to every opener to ask for a new record.
    const QString nouveau = QStringLiteral("0");
    const NavigationState &at = m_navigation.state();
    const Settings &paramApp = m_session.paramApp;
    // Only bottom items 1, 2 and 3 and more entries 6, 7 and 8 open a page, the same cases where
    // getFabTooltip is non-empty, so wherever the + button is shown it has an action.
    switch (at.bottomIndex) {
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
        if (at.moreIndex == 6) {
            m_openers.openAttentePage(nouveau, m_lists.listClient, m_groomers.listNomToiletteur, m_groomers.listIdToiletteur,
                                   m_groomers.idToiletteurSelected, m_session.idToiletteurSession, paramApp,
                                   nouveau);
        } else if (at.moreIndex == 7) {
            m_openers.openModeleHorairePage(nouveau, m_groomers.listNomToiletteur, m_groomers.listIdToiletteur,
                                         m_groomers.nomToiletteurSelected);
        } else if (at.moreIndex == 8) {
            m_openers.openDepensePage(nouveau, paramApp);
        }
        break;
    default:
        break;
    }
}

void FrameActions::onPressFabRefresh()
{
    switch (m_navigation.state().bottomIndex) {
    case 0:
        // While a load runs the press does nothing, unless that load failed.
        if (!m_calendar.isLoadingCalendar || m_calendar.loadFailed) {
            if (m_calendar.loadFailed)
                m_model.clearLoadingCalendar();
            m_model.reloadCalendar();
        }
        return;
    // Boarding reloads its own data and redraws, while the calendar case above relies on the
    // reload and makes no redraw of its own.
    case 4:
        m_model.reloadPension();
        m_context.redraw();
        return;
    default:
        // A list section asks for its list again at the redraw.
        m_context.redraw();
        return;
    }
}

// In "tous" mode outside boarding, each groomer's controller moves, up to one fewer than the
// number of names and no further than the controllers' count. With 4 names and 5 controllers,
// controllers 0 to 2 move. Otherwise only the single controller moves, and no redraw is made here.
void FrameActions::gotoPreviousCalendar()
{
    if (m_groomers.nomToiletteurSelected == Langue::tous() && m_navigation.state().bottomIndex != 4) {
        const QList<CalendarController *> &controllers = m_calendar.listCalendarController;
        for (int i = 0; i < m_groomers.listNomToiletteur.size() - 1 && i < controllers.size(); ++i)
            controllers[i]->backward();
    } else {
        m_calendar.calendarController->backward();
    }
}

// Mirrors gotoPreviousCalendar with forward(), under the same bounds.
void FrameActions::gotoNextCalendar()
{
    if (m_groomers.nomToiletteurSelected == Langue::tous() && m_navigation.state().bottomIndex != 4) {
        const QList<CalendarController *> &controllers = m_calendar.listCalendarController;
        for (int i = 0; i < m_groomers.listNomToiletteur.size() - 1 && i < controllers.size(); ++i)
            controllers[i]->forward();
    } else {
        m_calendar.calendarController->forward();
    }
}

// ---- app bar

void FrameActions::onSelectView(CalendarView view)
{
    // The month view selects a day of the month it shows: the other views
    // open on that day.
    const CalendarController *shown = m_model.viewController();
    // fromMonth holds only when a shown controller exists, is in the month view, the new view is
    // not the month, and a day is selected in it.
    const bool fromMonth = shown && shown->view() == CalendarView::Month && view != CalendarView::Month
        && shown->selectedDate().isValid();
    if (fromMonth)
        m_navigation.selectDate(shown->selectedDate());
    m_navigation.chooseView(view);
    // In "tous" mode every controller in the list takes the view and Navigation's selected date as
    // display date, whether or not its view changed.
    if (m_groomers.nomToiletteurSelected == Langue::tous()) {
        for (CalendarController *controller : m_calendar.listCalendarController) {
            if (controller->view() != view)
                controller->setView(view);
            controller->setDisplayDate(m_navigation.state().dateSelected);
        }
    } else if (m_calendar.calendarController->view() != view) {
        // A single controller moves its display date only when leaving the month view, before its
        // view changes; choosing the view it already has changes nothing.
        if (fromMonth)
            m_calendar.calendarController->setDisplayDate(m_navigation.state().dateSelected);
        m_calendar.calendarController->setView(view);
    }
    m_context.redraw();
}

void FrameActions::_showMultiSelectToiletteur()
{
    // The dialog starts from the groomers currently shown. Any answer redraws, and only a
    // confirmed choice, a set optional, stores the list and switches the model to all groomers.
    MultiSelectDialog::ask(m_context.dialogParent, m_groomers.listMultiSelectToiletteur, m_groomers.setToiletteurAffiche,
                           QStringLiteral("Toiletteurs à afficher"),
                           [self = QPointer<FrameActions>(this)](const std::optional<QStringList> &chosen) {
                               if (!self || self->m_stopped)
                                   return;
                               self->m_context.redraw();
                               if (chosen) {
                                   self->m_mainSession.setToiletteurAffiche(*chosen);
                                   self->m_model.onSelectToiletteuse(Langue::tous());
                               }
                           });
}

void FrameActions::onSearchTextChanged(const QLineEdit *field, const QString &text)
{
    // The field is matched by pointer against FrameState's search fields; a field matching none
    // changes no search text but still redraws.
    if (field == m_frame.controllerSearchClient)
        m_navigation.setSearch(SectionList::Clients, text);
    else if (field == m_frame.controllerSearchRace)
        m_navigation.setSearch(SectionList::Races, text);
    else if (field == m_frame.controllerSearchSoins)
        m_navigation.setSearch(SectionList::Soins, text);
    else if (field == m_frame.controllerSearchAttente)
        m_navigation.setSearch(SectionList::Attente, text);
    else if (field == m_frame.controllerSearchRecu)
        m_navigation.setSearch(SectionList::Recu, text);
    m_context.redraw();
}

void FrameActions::openListClientPage()
{
    m_booking.openListClientPage();
}

void FrameActions::onPressAnnulationPension()
{
    // The list dialogs handle the cancellation first; then the pending tap and the info bar of
    // CalendarTaps are cleared before the redraw.
    m_listDialogs.onPressAnnulationPension();
    // The next tap on an entry counts as a first tap.
    m_taps.forgetLastTap();
    m_taps.dismissFlushbarInfoCh();
    m_context.redraw();
}

void FrameActions::showPickerJumpToDate()
{
    // Opens on today within the fixed first and last dates; the chosen day reaches jumpToDate only
    // while this object lives and is not stopped.
    DatePickerDialog::ask(m_context.dialogParent, kJumpHelpText, QDate::currentDate(), kJumpFirstDate, kJumpLastDate,
                          [self = QPointer<FrameActions>(this)](const QDate &day) {
                              if (self && !self->m_stopped)
                                  self->jumpToDate(day);
                          });
}

void FrameActions::jumpToDate(const QDate &date)
{
    // The chosen date becomes midnight of that day.
    const QDateTime day(date, QTime(0, 0));
    m_navigation.selectDate(day);
    // The day chosen is the day selected, whatever the view.
    CalendarController *single = m_calendar.calendarController;
    // The selection is replaced only when it lies in a different slot of intervalleMinutes, so a
    // selection already inside that day's slot is kept.
    if (!CalendarController::isSameTimeSlot(single->selectedDate(), day, m_calendar.intervalleMinutes))
        single->setSelectedDate(day);
    single->setDisplayDate(day);
    // This "tous" test compares the groomer id with kIdTous rather than the name as elsewhere; the
    // single controller was already updated above in every case.
    if (m_groomers.idToiletteurSelected == kIdTous && m_navigation.state().bottomIndex != 4) {
        const QList<CalendarController *> &controllers = m_calendar.listCalendarController;
        // Same bound as the period moves: one fewer controller than names, capped at the
        // controllers' count, each taking the day as display date first.
        for (int i = 0; i < m_groomers.listNomToiletteur.size() - 1 && i < controllers.size(); ++i) {
            CalendarController *controller = controllers[i];
            controller->setDisplayDate(day);
            if (!CalendarController::isSameTimeSlot(controller->selectedDate(), day,
                                                    m_calendar.intervalleMinutes))
                controller->setSelectedDate(day);
        }
    }
}

void FrameActions::openLegendePage()
{
    // getLegendeList gives no value when a status colour can't be read.
    const std::optional<QList<LegendRow>> rows = getLegendeList(m_session.listStatut);
    // A status colour that does not read opens nothing.
    if (!rows)
        return;
    // A new dialog is built from the rows on each call and shown with open(), which returns at
    // once.
    auto *dialog = new LegendDialog(m_context.dialogParent, *rows);
    dialog->open();
}

void FrameActions::logout()
{
    // The stored key goes from the preference store and the global session is cleared before the
    // welcome page replaces the screen.
    m_display.store().remove(kLicenseKeyPreference);
    session().clear();
    // Closing stops the timer: it must not post again with the removed key.
    m_context.replaceWith(new WelcomePage);
}

// ---- drawer

void FrameActions::withAccess(const std::function<void()> &action)
{
    // Access here depends only on the account type, not on a section; AskPassword with no settings
    // yet does nothing, like Ignore.
    switch (accessByAccountType(m_session.typeCompte)) {
    case Access::Open:
        action();
        break;
    case Access::AskPassword:
        if (m_session.paramApp)
            showDialogPassword(m_context.dialogParent, m_session.paramApp->password, action, {});
        break;
    case Access::Refuse:
        showSimpleAlert(m_context.dialogParent, kAccesRefuseTitre, kAccesRefuseMessage, kAccesRefuseBouton);
        break;
    case Access::Ignore:
        break;
    }
}

void FrameActions::onTapFactures()
{
    // The action may run later from the password dialog, so it reaches this object through a
    // QPointer.
    withAccess([self = QPointer<FrameActions>(this)] {
        if (!self || self->m_stopped)
            return;
        const std::optional<ParamAppInfo> &p = self->m_session.paramApp;
        // Missing settings give an empty idkey and token; if the built link comes out empty,
        // nothing is opened.
        const QUrl link = invoicesPageUrl(installSettings().webSiteUrl, p ? orEmpty(p->idkey) : QString(),
                                          p ? orEmpty(p->token) : QString());
        if (link.isEmpty())
            return;
        // The self-employed get the link on the clipboard too.
        if (self->m_session.typeCompte == QLatin1String("autonome"))
            copyToClipboard(self->m_context.dialogParent, QString::fromLatin1(link.toEncoded()));
        launchURL(link);
    });
}

void FrameActions::onTapParametres()
{
    withAccess([self = QPointer<FrameActions>(this)] {
        // The global license is read when the action runs, which may be after the password was
        // entered.
        if (self && !self->m_stopped)
            self->m_openers.openParamAppPage(session().licenseGlobale);
    });
}

void FrameActions::onTapExport()
{
    withAccess([self = QPointer<FrameActions>(this)] {
        if (!self || self->m_stopped)
            return;
        const GroomerState &groomers = self->m_groomers;
        self->m_openers.openExportPage(self->m_session.paramApp, self->m_session.license, groomers.listNomToiletteur,
                                    groomers.listIdToiletteur);
    });
}

void FrameActions::onTapMiseAJour()
{
    // Needs no access check; the download page opens only when a URL is built.
    const QUrl page = downloadPageUrl(installSettings().webSiteUrl);
    if (!page.isEmpty())
        launchURL(page);
}

void FrameActions::refreshBadgeCounts()
{
    // The unpaid-invoice count is asked for only once settings exist, while the latest version is
    // asked for every time.
    if (m_session.paramApp)
        m_mainSession.getNbFactureNonPaye(orEmpty(m_session.paramApp->idkey), orEmpty(m_session.paramApp->token));
    m_mainSession.getLatestVersion();
    m_context.redraw();
}

void FrameActions::refreshParamApp()
{
    m_mainSession.getParamApp();
    // The toast is shown right after the request is made.
    textToast(m_context.dialogParent, QStringLiteral("Paramètres mis à jour"));
    m_context.redraw();
}

void FrameActions::toggleDisplayOptions()
{
    m_display.toggleDisplayOptions();
    m_context.redraw();
}

// ---- display options: DisplaySettings changes the preference and writes it
// at once; the screen redraws, and those that shape the entries build them
// again at once.

void FrameActions::setCalendarEchelle(int minutes)
{
    // The model's interval follows the chosen scale, and the entries are then rebuilt for it.
    m_display.setCalendarEchelle(minutes);
    m_model.setIntervalleMinutes(minutes);
    m_context.redraw();
    rebuildEntries();
}

void FrameActions::stepCalendarFontSize(int direction)
{
    // Redraws only when DisplaySettings returns true for the step.
    if (m_display.stepCalendarFontSize(direction))
        m_context.redraw();
}

void FrameActions::stepCellHeight(int direction)
{
    if (m_display.stepCellHeight(direction))
        m_context.redraw();
}

void FrameActions::setHauteurAutomatique()
{
    m_display.setHauteurAutomatique();
    // Automatic height sets the model's interval to 15 minutes, whatever scale was chosen before.
    m_model.setIntervalleMinutes(15);
    m_context.redraw();
    rebuildEntries();
}

void FrameActions::setAjusterEcran()
{
    m_display.setAjusterEcran();
    m_context.redraw();
}

void FrameActions::setInfoAbrege(bool value)
{
    m_display.setInfoAbrege(value);
    m_context.redraw();
    rebuildEntries();
}

void FrameActions::setGroupRdvDay(bool value)
{
    m_display.setGroupRdvDay(value);
    m_context.redraw();
    rebuildEntries();
}

void FrameActions::setGroupRdvWeek(bool value)
{
    m_display.setGroupRdvWeek(value);
    m_context.redraw();
    rebuildEntries();
}

void FrameActions::rebuildEntries()
{
    // The texts, groups and the 30-minute lengthening are decided when the
    // entries are built: the calendar shown is loaded again, so that what it
    // shows follows the option at once, not at the next refresh.
    const NavigationState &at = m_navigation.state();
    // Boarding (4) is left out although showsCalendarArea counts it, so only the calendar (0) and
    // the "rappel" month view (5, 10) reload; list sections reload nothing.
    if (at.bottomIndex != 4 && showsCalendarArea(at.bottomIndex, at.moreIndex))
        m_model.reloadCalendar();
}

bool FrameActions::setWeekdayHidden(int weekday, bool hide)
{
    // Out-of-range weekdays are rejected with no toast and no redraw.
    if (weekday < 1 || weekday > 7)
        return false;
    // When DisplaySettings refuses the change, the toast explains it and the screen redraws
    // without any view switch.
    if (!m_display.setWeekdayHidden(weekday, hide)) {
        textToast(m_context.dialogParent, kHideAllDaysRefused);
        m_context.redraw();
        return false;
    }
    // Every accepted change, whether a day is hidden or shown again, switches Navigation and the
    // controllers to the week view.
    m_navigation.chooseView(CalendarView::Week);
    if (m_groomers.nomToiletteurSelected != Langue::tous()) {
        if (m_calendar.calendarController->view() != CalendarView::Week)
            m_calendar.calendarController->setView(CalendarView::Week);
    } else {
        // In "tous" mode each controller also moves to Navigation's selected date when it is
        // valid; a single controller keeps its display date.
        const QDateTime &dateSelected = m_navigation.state().dateSelected;
        for (CalendarController *controller : m_calendar.listCalendarController) {
            if (controller->view() != CalendarView::Week)
                controller->setView(CalendarView::Week);
            if (dateSelected.isValid())
                controller->setDisplayDate(dateSelected);
        }
    }
    m_context.redraw();
    return true;
}

void FrameActions::setPensionNbDays(int days)
{
    // The boarding options only redraw; they don't rebuild the calendar entries.
    m_display.setPensionNbDays(days);
    m_context.redraw();
}

void FrameActions::setPensionCellEchelle(int minutes)
{
    m_display.setPensionCellEchelle(minutes);
    m_context.redraw();
}

void FrameActions::stepPensionCellWidth(int direction)
{
    if (m_display.stepPensionCellWidth(direction))
        m_context.redraw();
}

void FrameActions::resetPensionCellWidth()
{
    m_display.resetPensionCellWidth();
    m_context.redraw();
}

void FrameActions::setMapApp(const QString &value)
{
    m_display.setMapApp(value);
    m_context.redraw();
}
