/*
 * Turns one appointment record into menu texts: the clipboard summary and the confirmation message
 * built from the app's template.
 */
#include "mainscreen/calendar/calendarmenutexts.h"

#include "shared/messaging/messagingtexts.h"
#include "util/templatetext.h"
#include "util/utils.h"

using namespace Qt::StringLiterals;

namespace {
// " 60.00$", or nothing for an amount that is not shown.
QString price(const CaseHoraire &ch)
{
    const QString amount = serviceMoneyText(ch.prixFinal);
    // An empty amount adds nothing, so the summary then ends at the care codes.
    return amount.isEmpty() ? QString() : u' ' + amount + u'$';
}
} // namespace

QString pressePapierText(const CaseHoraire &ch)
{
    const QString day = orEmpty(ch.dateJour);
    // A date or time that fails to parse becomes an invalid QDateTime, and the text is still
    // built.
    const QDateTime debut = getDateTimeFromStrings(day, orEmpty(ch.hreDebut)).value_or(QDateTime());
    const QDateTime fin = getDateTimeFromStrings(day, orEmpty(ch.hreFin)).value_or(QDateTime());
    // C when the main phone equals the cell number, otherwise M; two empty numbers give C.
    const QString kind = orEmpty(ch.tel) == orEmpty(ch.telCell) ? u"C"_s : u"M"_s;
    return getTimePart(debut) + u" - "_s + getTimePart(fin) + u'\n' + kind + phoneFormat(orEmpty(ch.tel), u"-"_s)
           + u'\n' + orEmpty(ch.prenomClient) + u' ' + orEmpty(ch.nomClient) + u'\n' + orEmpty(ch.nomAnimal)
           + u"  "_s + orEmpty(ch.nomFr) + u'\n' + u'[' + orEmpty(ch.codeSoins) + u']' + orEmpty(ch.codeSoinsExtras)
           + price(ch);
}

QString menuConfirmationText(const ParamAppInfo &param, const CaseHoraire &ch)
{
    // Replaces vNomAnimal and vRDV in the template with the pet's name and the text from
    // messageDate().
    return TemplateText(orEmpty(param.msgConfirmation))
        .replace({{u"vNomAnimal"_s, orEmpty(ch.nomAnimal)}, {u"vRDV"_s, messageDate(ch)}})
        .text();
}
