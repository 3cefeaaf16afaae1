#pragma once

#include "net/formencoding.h"

#include <QString>

// The requests the main screen and the pages both post: endpoints and fields
// in the order the service reads them.

// The salon settings.
inline const QString kGetParamEndpoint = QStringLiteral("getParam_V10.php");
// A waiting-list entry deleted, from its list or once its appointment is saved.
inline const QString kDeleteAttenteEndpoint = QStringLiteral("deleteAttente.php");

// "license" alone: the settings, statuses, boarding groomers, waiting-list
// count, the schedule templates and the block kinds.
FormFields licenseFields(const QString &license);
FormFields deleteAttenteFields(const QString &license, const QString &idAttente);
