#pragma once

#include <QString>

// Who may open the protected sections ("Client", "Race", "Soins") and drawer
// rows ("Factures", "Paramètres", "Export CSV (Excel)"), by account type.
enum class Access {
    Open,        // "admin", "autonome": at once
    AskPassword, // "public": after the salon's admin password
    Refuse,      // "user", "single": the refusal alert
    Ignore,      // any other type: no reaction at all
};

Access accessByAccountType(const QString &typeCompte);

// A tap on bottom-bar item 0 to 4. "Horaire" opens for everyone; "Pensions"
// opens for everyone when the salon has a boarding groomer and is refused
// otherwise; the three lists follow the account type. Item 5 (the "more"
// button) is not a section of its own: Ignore.
Access sectionAccess(int position, const QString &typeCompte, bool hasBoardingGroomer);

// The refusal alert.
inline const QString kAccesRefuseTitre = QStringLiteral("Accès refusé");
inline const QString kAccesRefuseMessage = QStringLiteral("Vous n'avez pas l'autorisation sur cette section");
inline const QString kAccesRefuseBouton = QStringLiteral("fermer");
