/*
 * Gives the application its real pages: each PageFactory method builds the matching page class
 * from its arguments and returns it as a Page. Most methods forward every argument unchanged, in
 * the order the page's constructor takes them; attentePage drops its sixth. No parent widget is
 * passed here, so each new page belongs to whoever called. defaultPageFactory hands out a single
 * function-local instance, built on its first call, that callers reach through the PageFactory
 * interface.
 */
#include "pages/defaultpagefactory.h"

#include "mainscreen/mainscreenfactory.h"
#include "pages/animal/animalpage.h"
#include "pages/appointment/casehorairepage.h"
#include "pages/breed/racepage.h"
#include "pages/client/clientpage.h"
#include "pages/expense/depensepage.h"
#include "pages/export/exportpage.h"
#include "pages/schedule/horairepage.h"
#include "pages/schedule/modelehorairepage.h"
#include "pages/service/soinspage.h"
#include "pages/settings/paramapppage.h"
#include "pages/slot/casenapage.h"
#include "pages/waitinglist/attentepage.h"

Page *DefaultPageFactory::mainCalendar(const QString &license)
{
    // Unlike the other methods, this one does not name a page class: newMainScreen decides what
    // the calendar is.
    return newMainScreen(license);
}

Page *DefaultPageFactory::caseHorairePage(const QString &idCaseHoraire, const QList<ClientInfo> &listClient,
                                          const QStringList &listNomToiletteur,
                                          const QStringList &listIdToiletteur, const QString &idToiletteur,
                                          const QString &idToiletteurDefaut, const QString &license,
                                          const QDateTime &dateDebut, const Settings &paramApp,
                                          const QString &idAttente, const QString &idClient,
                                          const QString &nomAnimal, const QString &codeSoins)
{
    // All thirteen arguments pass through in their declared order; the groomer lists come names
    // first, then ids, matching the constructor.
    return new CaseHorairePage(idCaseHoraire, listClient, listNomToiletteur, listIdToiletteur, idToiletteur,
                               idToiletteurDefaut, license, dateDebut, paramApp, idAttente, idClient, nomAnimal,
                               codeSoins);
}

Page *DefaultPageFactory::caseNaPage(const QString &idCaseHoraire, const QString &idToiletteur,
                                     const QString &license, const QDateTime &dateDebut, const Settings &paramApp)
{
    // The groomer is passed as a single id here, with no lists of names or ids.
    return new CaseNaPage(idCaseHoraire, idToiletteur, license, dateDebut, paramApp);
}

Page *DefaultPageFactory::clientPage(const QString &idClient, const QString &license, const QString &typeCompte,
                                     const QStringList &listIdToiletteur, const QStringList &listNomToiletteur,
                                     const QStringList &listNomToiletteurPension,
                                     const QStringList &listIdToiletteurPension, const Settings &paramApp)
{
    // Order matters: the main groomer lists arrive ids then names, but the boarding lists arrive
    // names then ids, and both are passed exactly as received.
    return new ClientPage(idClient, license, typeCompte, listIdToiletteur, listNomToiletteur,
                          listNomToiletteurPension, listIdToiletteurPension, paramApp);
}

Page *DefaultPageFactory::animalPage(const QString &idAnimal, const QString &idClient, const QString &license,
                                     const Settings &paramApp, const QStringList &listNomToiletteur)
{
    // Only the groomer names reach this page, not their ids.
    return new AnimalPage(idAnimal, idClient, license, paramApp, listNomToiletteur);
}

Page *DefaultPageFactory::racePage(const QString &idRace, const QString &license)
{
    // Needs nothing but the breed id and the license.
    return new RacePage(idRace, license);
}

Page *DefaultPageFactory::soinsPage(const QString &idSoins, const QString &license, const QString &codeSoins,
                                    const QString &nomEspece)
{
    // The service code and species name are passed as received, with no lookup here.
    return new SoinsPage(idSoins, license, codeSoins, nomEspece);
}

// The openers pass the user's own groomer id too; the page does not read it.
Page *DefaultPageFactory::attentePage(const QString &idAttente, const QList<ClientInfo> &listClient,
                                      const QStringList &listNomToiletteur, const QStringList &listIdToiletteur,
                                      const QString &idToiletteurSelected, const QString &, const QString &license,
                                      const Settings &paramApp, const QString &idCaseHoraire)
{
    // AttentePage takes eight arguments: everything except the unnamed sixth parameter, in the
    // same order.
    return new AttentePage(idAttente, listClient, listNomToiletteur, listIdToiletteur, idToiletteurSelected, license,
                           paramApp, idCaseHoraire);
}

Page *DefaultPageFactory::modeleHorairePage(const QString &license, const QStringList &listIdToiletteur,
                                            const QStringList &listNomToiletteur, const QString &nomToiletteur,
                                            const QString &idModeleHoraire, const Settings &paramApp)
{
    // Here the license leads and the template id comes fifth, unlike the record pages, where the
    // record's id comes first.
    return new ModeleHorairePage(license, listIdToiletteur, listNomToiletteur, nomToiletteur, idModeleHoraire,
                                 paramApp);
}

Page *DefaultPageFactory::horairePage(const QString &license, const QStringList &listIdToiletteur,
                                      const QStringList &listNomToiletteur, const QString &nomToiletteur,
                                      const QDateTime &dateDebut, const Settings &paramApp)
{
    // Same shape as modeleHorairePage, with a start date in place of a template id.
    return new HorairePage(license, listIdToiletteur, listNomToiletteur, nomToiletteur, dateDebut, paramApp);
}

Page *DefaultPageFactory::depensePage(const QString &idDepense, const QString &license, const Settings &paramApp)
{
    // An id of "0" makes DepensePage open a blank new expense; any other id is loaded once the
    // page opens.
    return new DepensePage(idDepense, license, paramApp);
}

Page *DefaultPageFactory::paramAppPage(const QString &license)
{
    // Settings take only the license: no groomer lists and no Settings object.
    return new ParamAppPage(license);
}

Page *DefaultPageFactory::exportPage(const QString &license, const QStringList &listIdToiletteur,
                                     const QStringList &listNomToiletteur, const Settings &paramApp)
{
    // Takes the groomer lists as ids then names, in the same order as the page.
    return new ExportPage(license, listIdToiletteur, listNomToiletteur, paramApp);
}

PageFactory &defaultPageFactory()
{
    // A function-local static is built once, on the first call, and lives until the program exits;
    // every call returns the same object.
    static DefaultPageFactory factory;
    return factory;
}
