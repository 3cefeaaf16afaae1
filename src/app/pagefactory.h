#pragma once

#include "model/clientInfo.h"
#include "model/paramAppInfo.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Page;

// Builds the pages the application opens, each with its constructor
// arguments in order, so that a page opens another without depending on it
// (the sign-in opens the main screen, which opens the sign-in again at
// sign-out). Tests install their own to record what was opened.
class PageFactory
{
public:
    using Settings = std::optional<ParamAppInfo>;

    virtual ~PageFactory() = default;

    virtual Page *mainCalendar(const QString &license) = 0;

    virtual Page *caseHorairePage(const QString &idCaseHoraire, const QList<ClientInfo> &listClient,
                                  const QStringList &listNomToiletteur, const QStringList &listIdToiletteur,
                                  const QString &idToiletteur, const QString &idToiletteurDefaut,
                                  const QString &license, const QDateTime &dateDebut,
                                  const Settings &paramApp, const QString &idAttente,
                                  const QString &idClient, const QString &nomAnimal,
                                  const QString &codeSoins) = 0;
    virtual Page *caseNaPage(const QString &idCaseHoraire, const QString &idToiletteur,
                             const QString &license, const QDateTime &dateDebut,
                             const Settings &paramApp) = 0;
    virtual Page *clientPage(const QString &idClient, const QString &license, const QString &typeCompte,
                             const QStringList &listIdToiletteur, const QStringList &listNomToiletteur,
                             const QStringList &listNomToiletteurPension,
                             const QStringList &listIdToiletteurPension, const Settings &paramApp) = 0;
    virtual Page *animalPage(const QString &idAnimal, const QString &idClient, const QString &license,
                             const Settings &paramApp, const QStringList &listNomToiletteur) = 0;
    virtual Page *racePage(const QString &idRace, const QString &license) = 0;
    virtual Page *soinsPage(const QString &idSoins, const QString &license, const QString &codeSoins,
                            const QString &nomEspece) = 0;
    virtual Page *attentePage(const QString &idAttente, const QList<ClientInfo> &listClient,
                              const QStringList &listNomToiletteur, const QStringList &listIdToiletteur,
                              const QString &idToiletteurSelected, const QString &idToiletteurSession,
                              const QString &license, const Settings &paramApp,
                              const QString &idCaseHoraire) = 0;
    virtual Page *modeleHorairePage(const QString &license, const QStringList &listIdToiletteur,
                                    const QStringList &listNomToiletteur, const QString &nomToiletteur,
                                    const QString &idModeleHoraire, const Settings &paramApp) = 0;
    virtual Page *horairePage(const QString &license, const QStringList &listIdToiletteur,
                              const QStringList &listNomToiletteur, const QString &nomToiletteurSelected,
                              const QDateTime &dateDebut, const Settings &paramApp) = 0;
    virtual Page *depensePage(const QString &idDepense, const QString &license, const Settings &paramApp) = 0;
    virtual Page *paramAppPage(const QString &license) = 0;
    virtual Page *exportPage(const QString &license, const QStringList &listIdToiletteur,
                             const QStringList &listNomToiletteur, const Settings &paramApp) = 0;
};

// The installed factory, else the application's own.
PageFactory &pageFactory();
// Installs `factory` (not owned) in place of the application's own; null
// gives the application's own back.
void setPageFactory(PageFactory *factory);
// The application's own pages, built with the pages themselves.
PageFactory &defaultPageFactory();
