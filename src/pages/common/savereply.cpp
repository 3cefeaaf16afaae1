#include "pages/common/savereply.h"

#include "net/savereplytext.h"

namespace {
const QString kErreur = QStringLiteral("Erreur de sauvegarde");
}

QString saveFailureText(const WebReply &reply)
{
    if (reply.isOk())
        return QString();
    // No reply at all: the user learns that nothing was saved, not a
    // network library's wording.
    if (!reply.received && (reply.failure == WebFailure::None || reply.failure == WebFailure::NoReply))
        return kErreur + QStringLiteral(" : le service web n'a pas répondu");
    // A status other than 200 is a failure whatever its body says: a server
    // error page may quote "succes" from the request or a stack trace.
    return kErreur + QStringLiteral(" : ") + replyFailureReason(reply);
}

SaveReplyReading readSaveReply(const WebReply &reply, const SaveReplyRules &rules)
{
    const QString failure = saveFailureText(reply);
    if (!failure.isEmpty())
        return {false, failure};
    const QString &text = reply.text;
    if (text.contains(QLatin1String("succes")))
        return {true, QString()};
    for (const DuplicateTest &test : rules.duplicates) {
        if (text.contains(test.contains))
            return {false, test.toast};
    }
    return {false, saveRefusalText(text)};
}

QString doublonTelephoneToast()
{
    return QStringLiteral("doublon de téléphone");
}

QString recordNotLoadedToast()
{
    return QStringLiteral("Fiche non chargée : rien n'a été enregistré");
}

QString recordLoadFailureText(const WebReply &reply)
{
    const QString reason = reply.isOk() ? QStringLiteral("réponse illisible") : replyFailureReason(reply);
    return QStringLiteral("Fiche non chargée : ") + reason + QLatin1Char('.');
}

QString stillLoadingToast()
{
    return QStringLiteral("Chargement en cours, réessayez");
}
