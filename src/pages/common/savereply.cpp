#include "pages/common/savereply.h"

namespace {
const QString kErreur = QStringLiteral("Erreur de sauvegarde");
}

SaveReplyReading readSaveReply(const WebReply &reply, const SaveReplyRules &rules)
{
    // No reply at all: the user learns that nothing was saved, not a
    // network library's wording.
    if (!reply.received)
        return {false, kErreur + QStringLiteral(" : le service web n'a pas répondu")};
    const QString &text = reply.text;
    if (text.contains(QLatin1String("succes")))
        return {true, QString()};
    for (const DuplicateTest &test : rules.duplicates) {
        if (text.contains(test.contains))
            return {false, test.toast};
    }
    return {false, kErreur + (rules.blankBeforeReply ? QStringLiteral(" ") : QString()) + text};
}

QString doublonTelephoneToast()
{
    return QStringLiteral("doublon de téléphone");
}

QString recordNotLoadedToast()
{
    return QStringLiteral("Fiche non chargée : rien n'a été enregistré");
}

QString stillLoadingToast()
{
    return QStringLiteral("Chargement en cours, réessayez");
}
