#include "mainscreen/maincalendar.h"

#include "support/testenv.h"

#include <QtTest>

// Every field of the main screen's state under its own name, in the order of
// their meaning: a field lost or renamed on the way stops the build here,
// before any test could miss it.
template <typename State>
concept MainScreenState = requires(State &s) {
    s.scaffoldKey;
    s.displaySettings().state().prefs;
    s.fabKey;
    s.calendarModel().state().loadFailed;
    s.calendarModel().state().calendarLoadError;
    s.calendarModel().state().pensionLoadError;
    s.calendarModel().state().listCaseNonAffichee;
    s.paramApp;
    s.calendarModel().state().calendarController;
    s.calendarModel().state().listCalendarController;
    s.calendarModel().state().heureDebutJour;
    s.calendarModel().state().heureFinJour;
    s.displaySettings().state().cellHeight;
    s.calendarModel().state().intervalleMinutes;
    s.license;
    s.username;
    s.password;
    s.listDialogs().state().refreshListDialog;
    s.booking().state().refreshClientDialog;
    s.taps().state().refreshInfoBar;
    s.listDialogs().state().listTileDialog;
    s.booking().state().listTileDispo;
    s.booking().state().listTileClient;
    s.calendarModel().state().listCalendarCaseHoraire;
    s.calendarModel().state().listCalendarCaseHoraireToiletteur;
    s.idToiletteurSession;
    s.typeCompte;
    s.nomToiletteurSelected;
    s.idToiletteurSelected;
    s.calendarModel().state().idToiletteurCellule;
    s.listNomToiletteur;
    s.listIdToiletteur;
    s.listToiletteurPension;
    s.listNomToiletteurPension;
    s.listIdToiletteurPension;
    s.navigation().state().bottomIndex;
    s.navigation().state().moreIndex;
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
    s.lifecycleState;
    s.navigation().state().calendarViewHoraire;
    s.listStatut;
    s.setToiletteurAffiche;
    s.listMultiSelectToiletteur;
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
    s.displaySettings().state().pensionCellTimeFormat;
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
    s.displaySettings().state().nonWorkingDays;
    s.calendarModel().state().visibleDates;
    s.displaySettings().state().showDisplayOptions;
    s.nbFactureNonPaye;
    s.calendarModel().state().calendarCaseHoraireSelected;
    s.latestVersion;
    s.taps().state().calendarCaseHorairePrecedent;
    s.menus().state().modePressePapier;
    s.menus().state().idsPressePapier;
    s.menus().state().caseHorairePressePapier;
    s.nbListeAttente;
    s.nbAnnulationPension;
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

class TestMainStateFields : public QObject
{
    Q_OBJECT

private slots:
    void everyFieldIsThere()
    {
        static_assert(MainScreenState<MainCalendar>);
        QVERIFY(MainScreenState<MainCalendar>);
    }
};

BRINDEL_TEST_MAIN(TestMainStateFields)
#include "tst_mainstatefields.moc"
