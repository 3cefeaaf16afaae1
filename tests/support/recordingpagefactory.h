/*
 * Replaces page construction with a recording step. Each override except mainCalendar() turns its
 * arguments into values that compare easily and passes them to record(). record() makes a
 * PlaceholderPage, appends the name, the arguments and a guarded pointer to opened, and returns
 * the placeholder to the caller. last() and count() then look entries up by page name.
 * Installation is tied to the object's lifetime through the constructor and destructor.
 */
#pragma once

#include "app/pagefactory.h"
#include "app/placeholderpage.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

// Installed in place of the application's pages while it lives: records each
// page asked for, its name and its arguments in order (lists as QStringList,
// clients as their ids, date-times as "yyyy-MM-dd HH:mm", settings as their
// nomSalon or "none"), and hands back a placeholder that a test closes with
// the result it wants. The main screen itself is built for real.
class RecordingPageFactory : public PageFactory
{
public:
    // One request: the name given to record(), the converted arguments in the override's parameter
    // order, and the placeholder handed back.
    struct Opened
    {
        QString page;
        QVariantList args;
        // A QPointer, so it reads null once the placeholder has been destroyed.
        QPointer<Page> instance;
    };

    RecordingPageFactory() { setPageFactory(this); }
    // Passes nullptr rather than restoring any factory that was set before this one.
    ~RecordingPageFactory() override { setPageFactory(nullptr); }

    // Appended in request order and never cleared by this class.
    QList<Opened> opened;

    // Walks from the newest entry back, so with two AttentePage requests it returns the second;
    // null when the name never came. The pointer points into opened, so read it before the next
    // request appends.
    const Opened *last(const QString &page) const
    {
        for (auto it = opened.crbegin(); it != opened.crend(); ++it) {
            if (it->page == page)
                return &*it;
        }
        return nullptr;
    }
    // Matches names exactly; a name never recorded gives 0.
    int count(const QString &page) const
    {
        int n = 0;
        for (const Opened &o : opened)
            n += o.page == page ? 1 : 0;
        return n;
    }

    // Not recorded: the real main screen comes from the default factory.
    Page *mainCalendar(const QString &license) override
    {
        return defaultPageFactory().mainCalendar(license);
    }
    Page *caseHorairePage(const QString &idCaseHoraire, const QList<ClientInfo> &listClient,
                          const QStringList &noms, const QStringList &ids, const QString &idToiletteur,
                          const QString &idToiletteurDefaut, const QString &license, const QDateTime &dateDebut,
                          const Settings &paramApp, const QString &idAttente, const QString &idClient,
                          const QString &nomAnimal, const QString &codeSoins) override
    {
        // Clients become ids, the start becomes minute text and the settings become a salon name,
        // so args[1] is a QStringList and codeSoins sits at index 12.
        return record(QStringLiteral("CaseHorairePage"),
                      {idCaseHoraire, clients(listClient), noms, ids, idToiletteur, idToiletteurDefaut, license,
                       when(dateDebut), settings(paramApp), idAttente, idClient, nomAnimal, codeSoins});
    }
    Page *caseNaPage(const QString &idCaseHoraire, const QString &idToiletteur, const QString &license,
                     const QDateTime &dateDebut, const Settings &paramApp) override
    {
        // Five values, with the settings last at index 4.
        return record(QStringLiteral("CaseNaPage"),
                      {idCaseHoraire, idToiletteur, license, when(dateDebut), settings(paramApp)});
    }
    Page *clientPage(const QString &idClient, const QString &license, const QString &typeCompte,
                     const QStringList &ids, const QStringList &noms, const QStringList &nomsPension,
                     const QStringList &idsPension, const Settings &paramApp) override
    {
        // The lists stay as given, so nomsPension and idsPension sit at indexes 5 and 6.
        return record(QStringLiteral("ClientPage"),
                      {idClient, license, typeCompte, ids, noms, nomsPension, idsPension, settings(paramApp)});
    }
    Page *animalPage(const QString &idAnimal, const QString &idClient, const QString &license,
                     const Settings &paramApp, const QStringList &noms) override
    {
        return record(QStringLiteral("AnimalPage"), {idAnimal, idClient, license, settings(paramApp), noms});
    }
    Page *racePage(const QString &idRace, const QString &license) override
    {
        return record(QStringLiteral("RacePage"), {idRace, license});
    }
    Page *soinsPage(const QString &idSoins, const QString &license, const QString &codeSoins,
                    const QString &nomEspece) override
    {
        return record(QStringLiteral("SoinsPage"), {idSoins, license, codeSoins, nomEspece});
    }
    Page *attentePage(const QString &idAttente, const QList<ClientInfo> &listClient, const QStringList &noms,
                      const QStringList &ids, const QString &idToiletteurSelected,
                      const QString &idToiletteurSession, const QString &license, const Settings &paramApp,
                      const QString &idCaseHoraire) override
    {
        // idCaseHoraire comes last, matching the parameter list, at index 8.
        return record(QStringLiteral("AttentePage"),
                      {idAttente, clients(listClient), noms, ids, idToiletteurSelected, idToiletteurSession,
                       license, settings(paramApp), idCaseHoraire});
    }
    Page *modeleHorairePage(const QString &license, const QStringList &ids, const QStringList &noms,
                            const QString &nomToiletteur, const QString &idModeleHoraire,
                            const Settings &paramApp) override
    {
        // nomToiletteur is recorded as text, not as an id, at index 3.
        return record(QStringLiteral("ModeleHorairePage"),
                      {license, ids, noms, nomToiletteur, idModeleHoraire, settings(paramApp)});
    }
    Page *horairePage(const QString &license, const QStringList &ids, const QStringList &noms,
                      const QString &nomToiletteurSelected, const QDateTime &dateDebut,
                      const Settings &paramApp) override
    {
        return record(QStringLiteral("HorairePage"),
                      {license, ids, noms, nomToiletteurSelected, when(dateDebut), settings(paramApp)});
    }
    Page *depensePage(const QString &idDepense, const QString &license, const Settings &paramApp) override
    {
        return record(QStringLiteral("DepensePage"), {idDepense, license, settings(paramApp)});
    }
    Page *paramAppPage(const QString &license) override
    {
        // Only the license is recorded, since this request carries no settings.
        return record(QStringLiteral("ParamAppPage"), {license});
    }
    Page *exportPage(const QString &license, const QStringList &ids, const QStringList &noms,
                     const Settings &paramApp) override
    {
        return record(QStringLiteral("ExportPage"), {license, ids, noms, settings(paramApp)});
    }

private:
    Page *record(const QString &page, const QVariantList &args)
    {
        // opened keeps only a QPointer to the placeholder, never ownership of it.
        auto *placeholder = new PlaceholderPage(page);
        opened.append({page, args, placeholder});
        return placeholder;
    }
    static QStringList clients(const QList<ClientInfo> &list)
    {
        // A client with no id adds an empty string, so the list keeps listClient's length; two
        // clients, one without an id, give a first id and then "".
        QStringList ids;
        for (const ClientInfo &c : list)
            ids << c.idClient.value_or(QString());
        return ids;
    }
    // Seconds are dropped, so two times within the same minute record the same text; an invalid
    // date-time gives an empty string.
    static QString when(const QDateTime &t) { return t.toString(QStringLiteral("yyyy-MM-dd HH:mm")); }
    static QString settings(const Settings &s)
    {
        // An empty Settings records "none", while settings without a nomSalon record an empty
        // string, so the two cases stay apart.
        return s ? s->nomSalon.value_or(QString()) : QStringLiteral("none");
    }
};
