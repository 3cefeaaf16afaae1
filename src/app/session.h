#pragma once

#include "model/casehoraire.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the whole signed-in session shares beside the main screen's own
// state: the key the pages are opened with, the main screen's groomer lists
// and the boarding cancellations of the last boarding load. One per
// application, cleared at sign-out.
class Session
{
public:
    // The account key the main screen was opened with.
    QString licenseGlobale;

    // The main screen's own groomer lists (the same lists, not copies: the
    // boarding lists fill in place when their reply arrives), names and ids
    // with "Tous" / "1001" last, and the boarding groomers. Empty until the
    // groomers have arrived. A page copies a list before changing it.
    const QStringList &listNomToiletteurGlobale() const;
    const QStringList &listIdToiletteurGlobale() const;
    const QStringList &listNomToiletteurPensionGlobale() const;
    const QStringList &listIdToiletteurPensionGlobale() const;

    struct GroomerLists
    {
        const QStringList *noms = nullptr;
        const QStringList *ids = nullptr;
        const QStringList *nomsPension = nullptr;
        const QStringList *idsPension = nullptr;
    };
    // The main screen points the four at its lists, and away when it goes;
    // forgetting is ignored for lists that are not these (a newer main
    // screen keeps its own).
    void setGroomerLists(const GroomerLists &lists);
    void forgetGroomerLists(const QStringList *noms);

    // The cancelled boarding appointments of the last boarding load, for the
    // app bar's cancellations button. Each boarding load replaces it.
    QList<CaseHoraire> listAnnulationPension;

    // Sign-out: nothing of the session stays for the next one.
    void clear();

private:
    GroomerLists m_groomers;
};

// The application's session.
Session &session();
