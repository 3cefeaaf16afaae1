/*
 * Opens the main screen's editing pages and reacts to what they return. Each opener asks
 * pageFactory() for a page and hands it to the context's openPage with a result callback. Every
 * callback holds a QPointer to the opener and checks acts() first, so a result arriving after the
 * opener is destroyed, after stop(), or once the context reports closed changes nothing. Most
 * openers go through openForSaved, which pairs a "Saved" outcome with a section-specific refresh.
 * The appointment, unavailable-slot, animal and services pages have their own callbacks because
 * they branch on the current section (m_where.bottomIndex) or on the raw result text.
 */
#include "mainscreen/actions/pageopeners.h"

#include "app/page.h"
#include "app/pagefactory.h"
#include "app/session.h"
#include "mainscreen/calendar/calendarmodel.h"
#include "mainscreen/frame/framestate.h"
#include "mainscreen/openerrules.h"
#include "mainscreen/session/mainsession.h"
#include "mainscreen/session/navigation.h"
#include "util/utils.h"
#include "widgets/toast.h"

#include <QLineEdit>
#include <QPointer>


using namespace Qt::StringLiterals;

// Only references are bound here. Callbacks read the section, selected date, groomer and search
// fields when a result arrives, not when the page was opened.
PageOpeners::PageOpeners(const MainScreenContext &context, MainSession &session, Navigation &navigation,
                         CalendarModel &calendar, const FrameState &frame, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_mainSession(session)
    , m_session(session.state())
    , m_groomers(session.groomers())
    , m_navigation(navigation)
    , m_where(navigation.state())
    , m_calendar(calendar)
    , m_frame(frame)
{
}

// Every result callback checks this after its QPointer check. A page that outlives the screen
// closes without toast, reload or redraw.
bool PageOpeners::acts() const
{
    return !m_stopped && !m_context.isClosed();
}

void PageOpeners::savedToast()
{
    textToast(m_context.dialogParent, u"sauvegardé"_s);
}

// Missing opener, stopped screen or a non-Saved outcome ends the callback before anything shows.
// An empty refresh, as the model-schedule and expense pages pass, is skipped. The redraw comes
// last, after the refresh has been started. Refresh lambdas that capture a raw `this` run only
// from here, after the QPointer and acts() checks have passed.
void PageOpeners::openForSaved(Page *page, const std::function<void()> &refresh)
{
    m_context.openPage(page, [self = QPointer<PageOpeners>(this), refresh](const std::optional<QString> &result) {
        if (!self || !self->acts() || pageOutcome(result) != PageOutcome::Saved)
            return;
        self->savedToast();
        if (refresh)
            refresh();
        self->m_context.redraw();
    });
}

void PageOpeners::openCaseHorairePage(const QString &idCaseHoraire, const QList<ClientInfo> &clients,
                                      const QStringList &listNom, const QStringList &listId,
                                      const QString &idToiletteur, const QString &idToiletteurDefaut,
                                      const QDateTime &dateDebut, const Settings &settings,
                                      const QString &idAttente, const QString &idClient, const QString &nomAnimal,
                                      const QString &codeSoins)
{
    Page *page = pageFactory().caseHorairePage(idCaseHoraire, clients, listNom, listId, idToiletteur,
                                               idToiletteurDefaut, session().licenseGlobale, dateDebut, settings,
                                               idAttente, idClient, nomAnimal, codeSoins);
    m_context.openPage(page, [self = QPointer<PageOpeners>(this)](const std::optional<QString> &result) {
        // An absent result, such as the page closing with no answer, leaves the information bar as
        // it is.
        if (!self || !self->acts() || !result)
            return;
        // Checked before pageOutcome, so leaving the editor closes the information bar even though
        // nothing was saved and no toast shows.
        if (*result == u"cancel"_s) {
            emit self->infoBarCloseRequested();
            return;
        }
        if (pageOutcome(result, true) != PageOutcome::Saved)
            return;
        self->savedToast();
        // In the calendar section (0) the reload is left to whoever listens to
        // appointmentSavedInCalendar. In the boarding section (4) the pension view reloads here,
        // and other sections reload nothing. The information bar closes in every section.
        if (self->m_where.bottomIndex == 0)
            emit self->appointmentSavedInCalendar();
        else if (self->m_where.bottomIndex == 4)
            self->m_calendar.reloadPension();
        emit self->infoBarCloseRequested();
        // The editor adds this when it also took the client off the waiting list.
        if (result->endsWith(u"~updateAttente"_s))
            self->m_mainSession.getNbListeAttente();
        self->m_context.redraw();
    });
}

void PageOpeners::openCaseNaPage(const QString &idCaseHoraire, const QString &idToiletteur,
                                 const QDateTime &dateDebut)
{
    // Same section rule as the appointment editor, but the calendar reloads directly, and the
    // information bar and waiting-list count are not touched.
    Page *page = pageFactory().caseNaPage(idCaseHoraire, idToiletteur, session().licenseGlobale, dateDebut,
                                          m_session.paramApp);
    m_context.openPage(page, [self = QPointer<PageOpeners>(this)](const std::optional<QString> &result) {
        if (!self || !self->acts() || pageOutcome(result, true) != PageOutcome::Saved)
            return;
        self->savedToast();
        if (self->m_where.bottomIndex == 0)
            self->m_calendar.reloadCalendar();
        else if (self->m_where.bottomIndex == 4)
            self->m_calendar.reloadPension();
        self->m_context.redraw();
    });
}

void PageOpeners::openAnimalPage(const QString &idAnimal, const QString &idClient, const QStringList &listNom,
                                 const Settings &settings)
{
    Page *page = pageFactory().animalPage(idAnimal, idClient, session().licenseGlobale, settings, listNom);
    m_context.openPage(page, [self = QPointer<PageOpeners>(this)](const std::optional<QString> &result) {
        // Compared with the literal "saved" instead of going through pageOutcome, so only that
        // exact text counts as a save here.
        if (!self || !self->acts() || result != u"saved"_s)
            return;
        self->savedToast();
        if (self->m_where.bottomIndex == 0) {
            // The calendar refills from whichever is earlier, the selected day or the start of the
            // loaded range, keeping only the date part. For example, if the loaded range begins
            // three days before the selected day, the refill starts at the range's start, so the
            // days already shown are refreshed too.
            const QDateTime &selected = self->m_where.dateSelected;
            const QDateTime &loaded = self->m_calendar.state().dateDebutCharge;
            const QDateTime from = selected < loaded ? selected : loaded;
            self->m_calendar.getData_fillCaseHoraire(getDatePart(from), self->m_groomers.idToiletteurSelected);
        }
        self->m_context.redraw();
    });
}

void PageOpeners::openClientPage(const QString &idClient, const Settings &settings)
{
    const Session &s = session();
    openForSaved(pageFactory().clientPage(idClient, s.licenseGlobale, m_session.typeCompte,
                                          s.listIdToiletteurGlobale(), s.listNomToiletteurGlobale(),
                                          s.listNomToiletteurPensionGlobale(), s.listIdToiletteurPensionGlobale(),
                                          settings),
                 [this] {
                     // The client list gets the search field's current text again through
                     // navigation, then the calendar reloads if it is the section showing.
                     m_navigation.setSearch(SectionList::Clients, m_frame.controllerSearchClient->text());
                     if (m_where.bottomIndex == 0)
                         m_calendar.reloadCalendar();
                 });
}

void PageOpeners::openRacePage(const QString &idRace)
{
    openForSaved(pageFactory().racePage(idRace, session().licenseGlobale),
                 [this] { m_navigation.setSearch(SectionList::Races, m_frame.controllerSearchRace->text()); });
}

void PageOpeners::openSoinsPage(const QString &idSoins, const QString &codeSoins, const QString &nomEspece)
{
    m_context.openPage(pageFactory().soinsPage(idSoins, session().licenseGlobale, codeSoins, nomEspece),
                       [self = QPointer<PageOpeners>(this)](const std::optional<QString> &result) {
                           if (!self || !self->acts())
                               return;
                           // Runs before the Saved check, so the services list gets its search
                           // text again even when the page returns nothing. The redraw also
                           // happens on any result.
                           self->m_navigation.setSearch(SectionList::Soins,
                                                        self->m_frame.controllerSearchSoins->text());
                           if (pageOutcome(result) == PageOutcome::Saved)
                               self->savedToast();
                           self->m_context.redraw();
                       });
}

void PageOpeners::openAttentePage(const QString &idAttente, const QList<ClientInfo> &clients,
                                  const QStringList &listNom, const QStringList &listId,
                                  const QString &idToiletteurSelected, const QString &idToiletteurSession,
                                  const Settings &settings, const QString &idCaseHoraire)
{
    openForSaved(pageFactory().attentePage(idAttente, clients, listNom, listId, idToiletteurSelected,
                                           idToiletteurSession, session().licenseGlobale, settings,
                                           idCaseHoraire),
                 [this] { m_mainSession.getNbListeAttente(); });
}

void PageOpeners::openModeleHorairePage(const QString &idModeleHoraire, const QStringList &listNom,
                                        const QStringList &listId, const QString &nomToiletteur)
{
    openForSaved(pageFactory().modeleHorairePage(session().licenseGlobale, listId, listNom, nomToiletteur,
                                                 idModeleHoraire, m_session.paramApp),
                 {});
}

void PageOpeners::openDepensePage(const QString &idDepense, const Settings &settings)
{
    openForSaved(pageFactory().depensePage(idDepense, session().licenseGlobale, settings), {});
}

void PageOpeners::openParamAppPage(const QString &license)
{
    // Saved application settings are fetched back through the session, rather than reusing the
    // page's result.
    openForSaved(pageFactory().paramAppPage(license), [this] { m_mainSession.getParamApp(); });
}

void PageOpeners::openHorairePage(const QDateTime &dateDebut, const Settings &settings)
{
    const Session &s = session();
    const GroomerState &g = m_groomers;
    const QString &cellule = m_calendar.state().idToiletteurCellule;
    // Decided as the page opens: the boarding groomers get their own "Tous",
    // on copies, the screen's lists keeping their length.
    const bool boarding = m_where.bottomIndex == 4;
    Page *page = nullptr;
    if (boarding) {
        page = pageFactory().horairePage(s.licenseGlobale, withBoardingTousId(g.listIdToiletteurPension),
                                         withBoardingTousName(g.listNomToiletteurPension),
                                         groomerNameOf(g.listIdToiletteurPension, g.listNomToiletteurPension,
                                                       cellule),
                                         dateDebut, settings);
    } else {
        // Outside boarding, the page gets the session's global groomer lists. Only the groomer's
        // name is looked up in the screen's own lists, from the pressed cell's id.
        page = pageFactory().horairePage(s.licenseGlobale, s.listIdToiletteurGlobale(), s.listNomToiletteurGlobale(),
                                         groomerNameOf(g.listIdToiletteur, g.listNomToiletteur, cellule), dateDebut,
                                         settings);
    }
    openForSaved(page, [this, boarding] {
        if (boarding)
            m_calendar.reloadPension();
        else
            m_calendar.reloadCalendar();
    });
}

void PageOpeners::openExportPage(const Settings &settings, const QString &license, const QStringList &listNom,
                                 const QStringList &listId)
{
    m_context.openPage(pageFactory().exportPage(license, listId, listNom, settings), {});
}
