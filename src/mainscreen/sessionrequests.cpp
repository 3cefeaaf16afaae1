/*
 * Builds the form fields, the version endpoint and the refresh decision for the session's
 * requests. Each one is a function of its arguments alone.
 */
#include "mainscreen/sessionrequests.h"

using namespace Qt::StringLiterals;

FormFields toiletteurFields(const QString &license, const QString &idToiletteur,
                            const QString &typeCompte)
{
    return {{u"license"_s, license}, {u"idToiletteur"_s, idToiletteur}, {u"typeCompte"_s, typeCompte}};
}

FormFields factureNonPayeFields(const QString &idkey, const QString &token)
{
    // Trimmed, so whitespace around the settings' values is not sent.
    return {{u"idkey"_s, idkey.trimmed()}, {u"token"_s, token.trimmed()}};
}

QString latestVersionEndpoint(OsKind os)
{
    switch (os) {
    case OsKind::Windows:
        return u"getLatestVersionWindows.php"_s;
    case OsKind::MacOS:
        return u"getLatestVersionMacos.php"_s;
    case OsKind::Android:
        return u"getLatestVersionAndroid.php"_s;
    case OsKind::IOS:
    case OsKind::Linux:
        break;
    }
    // iOS, Linux and any case that falls through all get the iOS endpoint.
    return u"getLatestVersionIos.php"_s;
}

bool updateAvailable(const QString &latestVersion)
{
    // A string comparison with no ordering: "1.9" against "1.10" counts as different, whichever is
    // newer.
    return latestVersion != kAppVersion;
}

RefreshTick refreshTick(int bottomIndex, AppLifecycle lifecycle)
{
    // Any state other than resumed clears only, in every section. For example, section 0 while
    // paused gives ClearOnly.
    if (lifecycle != AppLifecycle::Resumed)
        return RefreshTick::ClearOnly;
    if (bottomIndex == 0)
        return RefreshTick::ReloadCalendar;
    if (bottomIndex == 4)
        return RefreshTick::ReloadPension;
    // Sections 1 to 3 and the more menu (5).
    return RefreshTick::ClearOnly;
}
