/*
 * Maps an account type, and a bottom-bar position, to the reaction a tap gets. The three list
 * sections share the account-type rule.
 */
#include "mainscreen/frame/accessrules.h"

Access accessByAccountType(const QString &typeCompte)
{
    // Exact comparisons: "Admin" is another type.
    if (typeCompte == QLatin1String("admin") || typeCompte == QLatin1String("autonome"))
        return Access::Open;
    if (typeCompte == QLatin1String("public"))
        return Access::AskPassword;
    if (typeCompte == QLatin1String("user") || typeCompte == QLatin1String("single"))
        return Access::Refuse;
    // Any unlisted type, including a differently cased one, falls through to Ignore, so the tap
    // does nothing.
    return Access::Ignore;
}

Access sectionAccess(int position, const QString &typeCompte, bool hasBoardingGroomer)
{
    switch (position) {
    case 0:
        return Access::Open;
    case 1:
    case 2:
    case 3:
        return accessByAccountType(typeCompte);
    case 4:
        // "Pensions" ignores the account type entirely.
        return hasBoardingGroomer ? Access::Open : Access::Refuse;
    default:
        return Access::Ignore;
    }
}
