/*
 * Answers the appointment editor's look-ups without widgets. ClientSearchIndex folds each client's
 * seven texts once when it is built, and matches then compares a folded query against them: all
 * seven, or only the two phones in phone mode. getFilteredListClientInfo builds a new index for
 * each call. The breed filter, phone check, animal choice and extra-minutes reading are separate
 * helpers.
 */
#include "pages/appointment/casehoraireclientrules.h"

#include "util/numbers.h"
#include "util/phones.h"
#include "util/textfold.h"

#include <cmath>

namespace {

QString folded(const QString &text)
{
    return removeAccent(text).toLower();
}

} // namespace

ClientSearchIndex::ClientSearchIndex(const QList<ClientInfo> &clients)
{
    m_texts.reserve(clients.size());
    for (const ClientInfo &c : clients) {
        // The order of this array matters: phone mode starts at index 5, so the two phones must
        // stay last.
        m_texts.push_back({folded(orEmpty(c.prenomClient)), folded(orEmpty(c.nomClient)),
                           folded(orEmpty(c.animaux)), folded(orEmpty(c.note)),
                           folded(orEmpty(c.prenomClient) + QLatin1Char(' ') + orEmpty(c.nomClient)),
                           folded(orEmpty(c.telMaison)), folded(orEmpty(c.telCell))});
    }
}

QList<qsizetype> ClientSearchIndex::matches(const QString &text, bool phoneMode, bool nouveauRdv) const
{
    QList<qsizetype> found;
    // A blank query matches no client rather than every one, and phone mode matches none when
    // editing an existing appointment.
    if (text.trimmed().isEmpty() || (phoneMode && !nouveauRdv))
        return found;
    const QString wanted = folded(text);
    const size_t first = phoneMode ? 5 : 0;
    for (size_t i = 0; i < m_texts.size(); ++i) {
        const auto &texts = m_texts[i];
        for (size_t f = first; f < texts.size(); ++f) {
            // One matching text is enough; the break keeps each client listed once.
            if (texts[f].contains(wanted)) {
                found.append(qsizetype(i));
                break;
            }
        }
    }
    return found;
}

QList<ClientInfo> getFilteredListClientInfo(const QList<ClientInfo> &list, const QString &text, bool phoneMode,
                                            bool nouveauRdv)
{
    QList<ClientInfo> found;
    // A new index is built on each call; the page keeps its own clientIndex so that keystrokes
    // skip this folding.
    for (qsizetype at : ClientSearchIndex(list).matches(text, phoneMode, nouveauRdv))
        found.append(list.at(at));
    return found;
}

QList<RaceInfo> getFilteredListRaceInfo(const QList<RaceInfo> &list, const QString &text)
{
    QList<RaceInfo> found;
    // Unlike animal::getFilteredListRaceInfo, an empty text returns nothing here; only exact
    // emptiness counts, so a lone space still filters.
    if (text.isEmpty())
        return found;
    const QString wanted = folded(text);
    for (const RaceInfo &race : list) {
        if (folded(orEmpty(race.nomRaceFr)).contains(wanted))
            found.append(race);
    }
    return found;
}

QString phoneError(const QString &own, const QString &other)
{
    if (own.isEmpty() && other.isEmpty())
        return QStringLiteral("au moins un numéro doit être spécifié");
    const QString error = validateTel(own);
    // An empty field passes when the other one holds a number, since the case where both are empty
    // was caught above.
    return error == QLatin1String("est vide") ? QString() : error;
}

qsizetype animalIndexToSelect(const QStringList &listNomAnimal, const QString &nomAnimal)
{
    // lastIndexOf gives -1 when the name is absent, and max turns that into 0, the first animal.
    return std::max<qsizetype>(listNomAnimal.lastIndexOf(nomAnimal), 0);
}

qint64 tempsExtraMinutes(const OptionalText &soinsTempsExtra)
{
    const std::optional<double> hours = strToDouble(orEmpty(soinsTempsExtra));
    // Non-finite hours and hours beyond ±1e6 give 0, so the product with 60 stays well inside
    // qint64; for example, 0.25 hours gives 15 minutes.
    if (!hours || !std::isfinite(*hours) || std::abs(*hours) > 1e6)
        return 0;
    return qint64(std::llround(*hours * 60));
}
