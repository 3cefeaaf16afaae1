#pragma once

#include "net/formencoding.h"
#include "platform/osinfo.h"
#include "shared/sharedrequests.h"

#include <QString>

// The main screen's own requests at start-up and for its badges: endpoints
// and fields in the order the service reads them.
inline const QString kGetStatutEndpoint = QStringLiteral("getStatut.php");
inline const QString kGetToiletteurEndpoint = QStringLiteral("getToiletteurBySessionV3.php");
inline const QString kGetToiletteurPensionEndpoint = QStringLiteral("getToiletteurPension.php");
inline const QString kGetNbAttenteEndpoint = QStringLiteral("getNbAttente_V1.php");
inline const QString kGetFactureNonPayeEndpoint = QStringLiteral("getFactureNonPaye.php");

// The application's own version, compared with what the service reports.
inline const QString kAppVersion = QStringLiteral(BRINDEL_VERSION);

// The groomers this groomer id and account type may see.
FormFields toiletteurFields(const QString &license, const QString &idToiletteur,
                            const QString &typeCompte);
// The invoice account's key and token, trimmed; no "license".
FormFields factureNonPayeFields(const QString &idkey, const QString &token);

// By system: Windows, macOS, Android, and iOS for every other.
QString latestVersionEndpoint(OsKind os);
// Plain inequality: an older, newer or empty version shows the badge.
bool updateAvailable(const QString &latestVersion);

// What a refresh tick does besides clearing the calendar's loading flag.
enum class AppLifecycle { Resumed, Inactive, Paused, Detached };
enum class RefreshTick {
    ClearOnly,      // a list section, or the application not in front
    ReloadCalendar, // section 0, with the waiting-list count
    ReloadPension,  // section 4, with the waiting-list count
};
RefreshTick refreshTick(int bottomIndex, AppLifecycle lifecycle);
