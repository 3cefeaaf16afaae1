/*
 * Checks at compile time that MainCalendar still exposes every piece of main-screen state, each
 * reached either directly on the screen object or through one of its sub-objects such as
 * calendarModel(), mainSession() or displaySettings(). The MainScreenState concept lists one
 * requirement per field, and a requirement holds only when its expression names a real member
 * along that exact chain of calls. The single test slot asserts the concept twice, once for the
 * build and once for the test log, so a field moved to another sub-object fails just as a removed
 * one does.
 */
#include "mainscreen/maincalendar.h"

#include "support/testenv.h"

#include <QtTest>

// Every field of the main screen's state under its own name, in the order of
// their meaning: a field lost or renamed on the way stops the build here,
// before any test could miss it.
template <typename State>
concept MainScreenState = requires(State &s) {
    // Requirements are unevaluated expressions: they check that the member exists and can be
    // reached from a State lvalue, not its type or value, so a field that changes type still
    // passes.
    s.scaffoldKey;
    // Each chained call such as displaySettings().state() must itself be valid on the state
    // object, so a requirement naming a field under the wrong accessor fails even if the field
    // exists elsewhere.
    s.displaySettings().state().prefs;
    s.fabKey;
    s.calendarModel().state().loadFailed;
    s.calendarModel().state().calendarLoadError;
    s.calendarModel().state().pensionLoadError;
    s.calendarModel().state().listCaseNonAffichee;
    s.mainSession().state().paramApp;
    s.calendarModel().state().calendarController;
    s.calendarModel().state().listCalendarController;
    s.calendarModel().state().heureDebutJour;
    s.calendarModel().state().heureFinJour;
    s.displaySettings().state().cellHeight;
    s.calendarModel().state().intervalleMinutes;
    s.mainSession().state().license;
    s.mainSession().state().username;
    s.mainSession().state().password;
    s.listDialogs().state().refreshListDialog;
    s.booking().state().refreshClientDialog;
    s.taps().state().refreshInfoBar;
    s.listDialogs().state().listTileDialog;
    s.booking().state().listTileDispo;
    s.booking().state().listTileClient;
    s.calendarModel().state().listCalendarCaseHoraire;
    s.calendarModel().state().listCalendarCaseHoraireToiletteur;
    s.mainSession().state().idToiletteurSession;
    s.mainSession().state().typeCompte;
    // Groomer selection is required under mainSession().groomers(), not mainSession().state();
    // moving it between the two breaks these requirements.
    s.mainSession().groomers().nomToiletteurSelected;
    s.mainSession().groomers().idToiletteurSelected;
    s.calendarModel().state().idToiletteurCellule;
    s.mainSession().groomers().listNomToiletteur;
    s.mainSession().groomers().listIdToiletteur;
    s.mainSession().groomers().listToiletteurPension;
    s.mainSession().groomers().listNomToiletteurPension;
    s.mainSession().groomers().listIdToiletteurPension;
    s.navigation().state().bottomIndex;
    s.navigation().state().moreIndex;
    // isLoadingList is required directly on the screen object, unlike isLoadingCalendar, which is
    // required under calendarModel().state().
    s.isLoadingList;
    s.calendarModel().state().isLoadingCalendar;
    s.navigation().state().dateSelected;
    s.calendarModel().state().dateDebutCharge;
    s.taps().state().lastTapDetails;
    s.navigation().state().searchClient;
    s.navigation().state().searchRace;
    s.navigation().state().searchSoins;
    s.navigation().state().searchRecu;
    s.navigation().state().searchAttente;
    s.navigation().state().calendarView;
    s.booking().state().controllerClientDialog;
    // The search and date controllers are required as direct members of the screen object, while
    // the client dialog controller is required under booking().
    s.controllerSearchClient;
    s.controllerSearchDepense;
    s.controllerSearchRace;
    s.controllerSearchSoins;
    s.controllerSearchModeleHoraire;
    s.controllerSearchAttente;
    s.controllerSearchRecu;
    s.controllerDateDebutDepense;
    s.controllerDateFinDepense;
    s.menus().state().idCaseHoraireMenu;
    s.calendarModel().state().tapPosition;
    s.menus().state().dateCellule;
    s.menus().state().caseHoraireMenu;
    s.sections().state().listClient;
    s.sections().state().listSoins;
    s.sections().state().listAttente;
    s.mainSession().state().lifecycleState;
    s.navigation().state().calendarViewHoraire;
    s.mainSession().state().listStatut;
    s.mainSession().groomers().setToiletteurAffiche;
    s.mainSession().groomers().listMultiSelectToiletteur;
    s.taps().state().idToiletteurTap;
    s.booking().state().focusClientDialog;
    s.booking().state().flushbarAnimalClient;
    s.taps().state().flushbarInfoCh;
    s.menus().state().flushbarCopierColler;
    s.sections().state().flushbarMergeClient;
    s.sections().state().skipFetchSoins;
    s.booking().state().animalClientSelected;
    s.sections().state().clientMerge;
    s.displaySettings().state().pensionCellHeight;
    s.displaySettings().state().pensionCellWidth;
    s.displaySettings().state().pensionCellEchelle;
    // Written as a call, so pensionCellTimeFormat must be callable with no arguments; a plain data
    // member of the same name would not satisfy it.
    s.displaySettings().state().pensionCellTimeFormat();
    s.displaySettings().state().pensionNbDays;
    s.displaySettings().state().calendarFontSize;
    s.displaySettings().state().calendarEchelle;
    s.displaySettings().state().groupRdvWeek;
    s.displaySettings().state().groupRdvDay;
    s.displaySettings().state().infoAbrege;
    s.displaySettings().state().mapApp;
    s.displaySettings().state().hideMonday;
    s.displaySettings().state().hideTuesday;
    s.displaySettings().state().hideWednesday;
    s.displaySettings().state().hideThursday;
    s.displaySettings().state().hideFriday;
    s.displaySettings().state().hideSaturday;
    s.displaySettings().state().hideSunday;
    // Like pensionCellTimeFormat, nonWorkingDays must be callable with no arguments, while the
    // seven hide flags before it only need to exist.
    s.displaySettings().state().nonWorkingDays();
    s.calendarModel().state().visibleDates;
    s.displaySettings().state().showDisplayOptions;
    s.mainSession().state().nbFactureNonPaye;
    s.calendarModel().state().calendarCaseHoraireSelected;
    s.mainSession().state().latestVersion;
    s.taps().state().calendarCaseHorairePrecedent;
    s.menus().state().modePressePapier;
    s.menus().state().idsPressePapier;
    s.menus().state().caseHorairePressePapier;
    s.mainSession().state().nbListeAttente;
    s.mainSession().state().nbAnnulationPension;
    s.taps().state().pathImage1;
    s.taps().state().pathImage2;
    s.taps().state().image1;
    s.taps().state().image2;
    s.taps().state().downloadTask;
    s.sections().state().afficherInactifs;
    s.sections().state().nomToiletteurAttente;
    s.sections().state().idToiletteurAttente;
    s.booking().state().codeSoinsSelected;
    s.booking().state().listCodeSoins;
    s.booking().state().listCaseHoraireAnimal;
    s.booking().state().listDispo;
    s.calendarModel().state().pensionDataSource;
    s.calendarModel().state().listNomResourcePension;
    s.calendarModel().state().listResourcePension;
    s.calendarModel().state().listCaseHorairePension;
};

// Wraps the check in a Qt test class so a passing build also shows up as a passing test case.
class TestMainStateFields : public QObject
{
    Q_OBJECT

private slots:
    void everyFieldIsThere()
    {
        // The static_assert is what catches an absent field: it stops compilation, so the test
        // binary is never built without every field.
        static_assert(MainScreenState<MainCalendar>);
        // Also evaluated at compile time, this QVERIFY can only pass once the file builds; it
        // records the check in the test output.
        QVERIFY(MainScreenState<MainCalendar>);
    }
};

BRINDEL_TEST_MAIN(TestMainStateFields)
#include "tst_mainstatefields.moc"
