#pragma once

#include "net/formencoding.h"

#include <QString>

#include <optional>

// The endpoint with which the sign-in page and the main screen's account
// check exchange credentials for the account key.
inline const QString kValidateLicenseEndpoint = QStringLiteral("validateLicenseKeyAndOptions.php");

// Fields in the order the service reads them. The sign-in page sends an
// empty license.
FormFields signInFields(const QString &license, const QString &username, const QString &password);

// Items 3, 4 and 5 of an accepted reply, counting from zero; items 0 to 2
// are not read.
struct SignInReply
{
    QString groomerId;
    QString accountType;
    QString accountKey;
};

// Nothing when the service refused: "error" anywhere in the text (an HTML
// error page mentioning the word counts), or fewer than six "~" items.
std::optional<SignInReply> readSignInReply(const QString &replyText);
