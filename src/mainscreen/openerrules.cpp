/*
 * Turns the text a page returns as it closes into an outcome, and builds the groomer lists and
 * names the schedule page takes.
 */
#include "mainscreen/openerrules.h"

#include "util/langue.h"

PageOutcome pageOutcome(const std::optional<QString> &result, bool appointmentEditor)
{
    if (!result)
        return PageOutcome::None;
    if (*result == QLatin1String("cancel"))
        return PageOutcome::Cancel;
    // For an appointment editor "saved~..." counts as saved; for other pages only exactly "saved"
    // does, and any other text becomes Other.
    const bool saved = appointmentEditor ? result->contains(QLatin1String("saved"))
                                         : *result == QLatin1String("saved");
    return saved ? PageOutcome::Saved : PageOutcome::Other;
}

QString groomerNameOf(const QStringList &ids, const QStringList &noms, const QString &id)
{
    const qsizetype at = ids.indexOf(id);
    // The bounds check covers a names list shorter than the ids: an id found past its end gives an
    // empty name.
    return at >= 0 && at < noms.size() ? noms.at(at) : QString();
}

QStringList withBoardingTousId(const QStringList &ids)
{
    return ids + QStringList{QStringLiteral("1002")};
}

QStringList withBoardingTousName(const QStringList &noms)
{
    return noms + QStringList{Langue::tous()};
}
