/*
 * Declares the PageFactory that builds the application's real pages; each override is defined in
 * defaultpagefactory.cpp as a direct construction of the matching page. The parameter lists must
 * match PageFactory exactly for override to compile, so a new page argument has to be added in the
 * interface and here together.
 */
#pragma once

#include "app/pagefactory.h"

// The pages of the application, as they open for real.
class DefaultPageFactory : public PageFactory
{
public:
    // The calendar needs only the license; it is built through newMainScreen.
    Page *mainCalendar(const QString &license) override;
    // Thirteen parameters; the optional-looking trailing ones (idAttente, idClient, nomAnimal,
    // codeSoins) still have to be passed every time.
    Page *caseHorairePage(const QString &idCaseHoraire, const QList<ClientInfo> &listClient,
                          const QStringList &listNomToiletteur, const QStringList &listIdToiletteur,
                          const QString &idToiletteur, const QString &idToiletteurDefaut,
                          const QString &license, const QDateTime &dateDebut, const Settings &paramApp,
                          const QString &idAttente, const QString &idClient, const QString &nomAnimal,
                          const QString &codeSoins) override;
    Page *caseNaPage(const QString &idCaseHoraire, const QString &idToiletteur, const QString &license,
                     const QDateTime &dateDebut, const Settings &paramApp) override;
    // Main groomer lists come ids then names; boarding lists come names then ids.
    Page *clientPage(const QString &idClient, const QString &license, const QString &typeCompte,
                     const QStringList &listIdToiletteur, const QStringList &listNomToiletteur,
                     const QStringList &listNomToiletteurPension, const QStringList &listIdToiletteurPension,
                     const Settings &paramApp) override;
    Page *animalPage(const QString &idAnimal, const QString &idClient, const QString &license,
                     const Settings &paramApp, const QStringList &listNomToiletteur) override;
    Page *racePage(const QString &idRace, const QString &license) override;
    Page *soinsPage(const QString &idSoins, const QString &license, const QString &codeSoins,
                    const QString &nomEspece) override;
    // idToiletteurSession is named here but left unnamed in the definition, and it is not passed
    // to the page.
    Page *attentePage(const QString &idAttente, const QList<ClientInfo> &listClient,
                      const QStringList &listNomToiletteur, const QStringList &listIdToiletteur,
                      const QString &idToiletteurSelected, const QString &idToiletteurSession,
                      const QString &license, const Settings &paramApp, const QString &idCaseHoraire) override;
    Page *modeleHorairePage(const QString &license, const QStringList &listIdToiletteur,
                            const QStringList &listNomToiletteur, const QString &nomToiletteur,
                            const QString &idModeleHoraire, const Settings &paramApp) override;
    // Named nomToiletteurSelected here and nomToiletteur in the definition; only the position
    // counts.
    Page *horairePage(const QString &license, const QStringList &listIdToiletteur,
                      const QStringList &listNomToiletteur, const QString &nomToiletteurSelected,
                      const QDateTime &dateDebut, const Settings &paramApp) override;
    // "0" as idDepense opens a new expense.
    Page *depensePage(const QString &idDepense, const QString &license, const Settings &paramApp) override;
    Page *paramAppPage(const QString &license) override;
    Page *exportPage(const QString &license, const QStringList &listIdToiletteur,
                     const QStringList &listNomToiletteur, const Settings &paramApp) override;
};
