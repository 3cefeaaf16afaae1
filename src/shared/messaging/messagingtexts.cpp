/*
 * Builds every text the appointment messages send: SMS bodies from the salon's templates, the
 * appointment, receipt and list e-mails as HTML, the invitation, the subjects and the French
 * messages shown to the user. TemplateText fills the templates from token lists. Client and
 * appointment fields go into HTML escaped, while salon settings go in as stored. A receipt is
 * refused rather than built when a rate, a price or an extra amount does not read as a usable
 * number, and its taxes are recomputed from the printed sub-total.
 */
#include "shared/messaging/messagingtexts.h"

#include "platform/mailmessage.h"
#include "util/datetimes.h"
#include "util/invitationtexts.h"
#include "util/numbers.h"
#include "util/phones.h"
#include "util/taxes.h"

#include <QLocale>

#include <cmath>

namespace {

// The locale is built on the first call and shared, so every French date uses the same Canadian
// French locale.
const QLocale &frCA()
{
    static const QLocale locale(QLocale::French, QLocale::Canada);
    return locale;
}

QString text(const OptionalText &value)
{
    return orEmpty(value);
}

QString escaped(const OptionalText &value)
{
    return htmlEscape(orEmpty(value));
}

// Gives the weekday, the day and the month name in Canadian French, with no year. An unreadable
// dateJour gives an empty string.
QString dayMonth(const CaseHoraire &ch)
{
    const auto date = getDateFromString(text(ch.dateJour));
    return date ? frCA().toString(*date, QStringLiteral("dddd d MMMM")) : QString();
}

QString startTime(const CaseHoraire &ch)
{
    return floatToTimeFormat(text(ch.hreDebut));
}

// Escaping comes before the newline replacement; in the other order the inserted <br> tags would
// be escaped too.
QString noteHtml(const CaseHoraire &ch)
{
    return escaped(ch.noteRDV).replace(QStringLiteral("\n"), QStringLiteral("<br>"));
}

// The tokens every HTML body fills first, in their order.
QList<QPair<QString, QString>> headTokens(const ParamAppInfo &param, const CaseHoraire &ch)
{
    // Client and appointment values are escaped for HTML; the salon name and the logo URL are
    // inserted as stored.
    return {
        {QStringLiteral("vNomSalon"), text(param.nomSalon)},
        {QStringLiteral("vNomClient"), escaped(ch.nomClient)},
        {QStringLiteral("vPrenomClient"), escaped(ch.prenomClient)},
        {QStringLiteral("vDateJour"), escaped(ch.dateJour)},
        {QStringLiteral("vNomAnimal"), escaped(ch.nomAnimal)},
        {QStringLiteral("vUrlLogo"), text(param.urlLogo)},
        {QStringLiteral("vNoFacture"), escaped(ch.idRecu)},
        {QStringLiteral("vSoins"), escaped(ch.descSoins)},
        {QStringLiteral("vNoteRdv"), noteHtml(ch)},
    };
}

QString telSalon(const ParamAppInfo &param)
{
    return phoneFormat(text(param.telSalon), QStringLiteral("-"));
}

QString ligneRdv(const CaseHoraire &ch)
{
    // Builds one line of the list e-mail in the form "<date> à <hour> (<care> pour <animal> avec
    // <groomer>)". The hour comes from floatToTimeFormat and is not escaped.
    return escaped(ch.dateJour) + QStringLiteral(" à ") + startTime(ch) + QStringLiteral(" (")
        + escaped(ch.descSoins) + QStringLiteral(" pour ") + escaped(ch.nomAnimal) + QStringLiteral(" avec ")
        + escaped(ch.prenomToiletteur) + QStringLiteral(")");
}

// An invitation's date and hour: eight digits and four.
struct IcsMoment
{
    QString date;
    QString hour;
};

IcsMoment icsMoment(const CaseHoraire &ch, const OptionalText &hours)
{
    // A date and hour that parse give yyyyMMdd and HHmm. Otherwise the raw date loses its dashes
    // and the formatted hour loses its colons.
    if (const auto at = getDateTimeFromStrings(text(ch.dateJour), text(hours)))
        return {at->date().toString(QStringLiteral("yyyyMMdd")), at->toString(QStringLiteral("HHmm"))};
    return {text(ch.dateJour).remove(u'-'), floatToTimeFormat(text(hours)).remove(u':')};
}

} // namespace

bool isPension(const CaseHoraire &ch)
{
    // The comparison is exact and case-sensitive: only a groomer named exactly "pension" marks a
    // boarding stay, which changes where the e-mail and the cell SMS get their date text.
    return ch.nomToiletteur == QStringLiteral("pension");
}

QString confirmationDateServeur(const CaseHoraire &ch)
{
    // Gives "Le " + day and month + line break + start hour + line break, the date text the
    // service's SMS puts in vRDV.
    return QStringLiteral("Le ") + confirmationDateCell(ch);
}

QString confirmationDateCell(const CaseHoraire &ch)
{
    return emailDate(ch) + QStringLiteral("\n");
}

QString emailDate(const CaseHoraire &ch)
{
    return dayMonth(ch) + QStringLiteral("\n") + startTime(ch);
}

QString messageDate(const CaseHoraire &ch)
{
    const auto at = getDateTimeFromStrings(text(ch.dateJour), text(ch.hreDebut));
    // Unlike emailDate, this puts the hour on the same line as the date. An unreadable date or
    // hour gives an empty string.
    return at ? frCA().toString(*at, QStringLiteral("dddd, d MMMM HH:mm")) : QString();
}

QString smsConfirmationText(const ParamAppInfo &param, const CaseHoraire &ch, const QString &dateText)
{
    return TemplateText(text(param.msgConfirmation))
        .replace({{QStringLiteral("vNomSalon"), text(param.nomSalon)},
                  {QStringLiteral("vNomAnimal"), text(ch.nomAnimal)},
                  {QStringLiteral("vRDV"), dateText}})
        .text();
}

QString smsConfirmationPensionText(const ParamAppInfo &param)
{
    // For a stay with no single date, the salon name is filled, "pour vNomAnimal" is removed as a
    // whole along with any remaining vNomAnimal, and vRDV is left in the text.
    return TemplateText(text(param.msgConfirmation))
        .replace({{QStringLiteral("vNomSalon"), text(param.nomSalon)},
                  {QStringLiteral("pour vNomAnimal"), QString()},
                  {QStringLiteral("vNomAnimal"), QString()}})
        .text();
}

QString smsConfirmationCellText(const ParamAppInfo &param, const CaseHoraire &ch, const QString &dateText)
{
    // Uses the same tokens as the service's SMS, and also turns each ";" of the template into a
    // line break for the phone's SMS application.
    return TemplateText(text(param.msgConfirmation))
        .replace({{QStringLiteral("vNomSalon"), text(param.nomSalon)},
                  {QStringLiteral("vNomAnimal"), text(ch.nomAnimal)},
                  {QStringLiteral("vRDV"), dateText},
                  {QStringLiteral(";"), QStringLiteral("\n")}})
        .text();
}

QString smsSoinsTerminesText(const ParamAppInfo &param, const QString &nomAnimal)
{
    // Only vNomAnimal is filled here; phoneSoinsTermineText also fills vNomSalon.
    return TemplateText(text(param.msgTermine)).replace(QStringLiteral("vNomAnimal"), nomAnimal).text();
}

QString phoneSoinsTermineText(const ParamAppInfo &param, const CaseHoraire &ch)
{
    return TemplateText(text(param.msgTermine))
        .replace({{QStringLiteral("vNomAnimal"), text(ch.nomAnimal)},
                  {QStringLiteral("vNomSalon"), text(param.nomSalon)}})
        .text();
}

QString phoneMsgText(const QString &templateText, const ParamAppInfo &param, const CaseHoraire &ch)
{
    return TemplateText(templateText)
        .replace({{QStringLiteral("vNomAnimal"), text(ch.nomAnimal)},
                  {QStringLiteral("vRDV"), messageDate(ch)},
                  {QStringLiteral("vNomSalon"), text(param.nomSalon)}})
        .text();
}

QString smsRappelText(const ParamAppInfo &param, const CaseHoraire &ch)
{
    return TemplateText(text(param.msgRappel))
        .replace({{QStringLiteral("vNomAnimal"), text(ch.nomAnimal)},
                  {QStringLiteral("vNomSalon"), text(param.nomSalon)},
                  {QStringLiteral("vNomClient"), text(ch.nomClient)},
                  {QStringLiteral("vPrenomClient"), text(ch.prenomClient)},
                  {QStringLiteral("vSoins"), text(ch.descSoins)}})
        .text();
}

QString groupName()
{
    return QStringLiteral("vos animaux");
}

QString extrasRowsRdv(const QList<SoinsExtraInfo> &extras)
{
    QString rows;
    for (const SoinsExtraInfo &extra : extras) {
        // Adds one row per extra, description only. An empty list gives an empty string, so vExtra
        // disappears from the template.
        rows += QStringLiteral("\n<tr><td width='100%' class='purchase_item'><span class='f-fallback'>")
            + escaped(extra.descSoinsExtra) + QStringLiteral("</span></td></tr>");
    }
    return rows;
}

std::optional<ReceiptExtras> extrasRowsReceipt(const QList<SoinsExtraInfo> &extras)
{
    ReceiptExtras out;
    for (const SoinsExtraInfo &extra : extras) {
        // A single unreadable amount drops the whole result rather than leaving a partial set of
        // rows.
        if (!usableNumber(text(extra.montantSoinsExtra)))
            return std::nullopt;
        const QString amount = getMoneyFormat(extra.montantSoinsExtra);
        out.rows += QStringLiteral("\n<tr><td width='80%' class='purchase_item'><span class='f-fallback'>")
            + escaped(extra.descSoinsExtra)
            + QStringLiteral("</span></td><td class='align-right' width='20%' class='purchase_item'><span "
                             "class='f-fallback'>")
            + amount + QStringLiteral("</span></td></tr>");
        // The sum is read back from the formatted amount, so it adds up the figures the rows
        // print. A formatted text that does not parse back counts as 0.
        out.sum += strToDouble(amount).value_or(0);
    }
    return out;
}

QString getHtmlRDV(const ParamAppInfo &param, const CaseHoraire &ch, const QString &extrasRows,
                   const QString &pensionText)
{
    // headTokens is applied before the page's own tokens. For a boarding stay, vRDV takes the
    // service's stay text as it came; otherwise it takes the escaped day and hour. vLieu is always
    // blanked.
    return TemplateText(text(param.htmlRDV))
        .replace(headTokens(param, ch))
        .replace({{QStringLiteral("vExtra"), extrasRows},
                  {QStringLiteral("vRDV"), isPension(ch) ? pensionText : htmlEscape(emailDate(ch))},
                  {QStringLiteral("vToiletteur"), escaped(ch.prenomToiletteur)},
                  {QStringLiteral("vLieu"), QString()},
                  {QStringLiteral("vCondition"), text(param.rdvCondition)},
                  {QStringLiteral("vTelSalon"), telSalon(param)},
                  {QStringLiteral("vNoteRedir"), text(param.noteRedir)}})
        .text();
}

namespace {

// The rates as the receipt reads them: the one rule, and each rate's exact
// decimal for the taxes. With taxes included they count without their sign.
struct ReceiptRates
{
    UsableRates usable;
    Decimal tps;
    Decimal tvq;
};

std::optional<ReceiptRates> receiptRates(const CaseHoraire &ch)
{
    // Both checks must pass: usableTaxRates for the rule and strToDecimal for the exact values.
    // With taxes included, the two decimals passed on are negated, while usable keeps the rates as
    // read.
    const auto usable = usableTaxRates(text(ch.tauxTPS), text(ch.tauxTVQ));
    if (!usable)
        return std::nullopt;
    const auto tps = strToDecimal(text(ch.tauxTPS));
    const auto tvq = strToDecimal(text(ch.tauxTVQ));
    if (!tps || !tvq)
        return std::nullopt;
    if (usable->incluses)
        return ReceiptRates{*usable, -*tps, -*tvq};
    return ReceiptRates{*usable, *tps, *tvq};
}

// Both prices are read, the one printed and the other, whose value no salon
// uses would say the record is not to be trusted either.
bool receiptPricesUsable(const CaseHoraire &ch)
{
    return usableNumber(text(ch.prixFinal)) && usableNumber(text(ch.prixAvTx));
}

// The receipt's amounts as texts.
struct ReceiptAmounts
{
    QString montantTps;
    QString montantTvq;
    QString grandTotal;
    QString services; // the sub-total less the extras
};

// Quebec's rule on the sub-total as printed: each tax to the cent, and the
// total their sum, so that the receipt adds up whatever the appointment
// stored.
ReceiptAmounts exactReceiptAmounts(const QString &sousTotal, const ReceiptRates &rates, double sumExtras)
{
    // An unreadable sub-total falls back to a default Decimal. For example, a sub-total of "50.00"
    // with 10.0 of extras prints services as "40.00". The grand total is what quebecTaxes returns,
    // not a stored price.
    const Decimal base = strToDecimal(sousTotal).value_or(Decimal());
    const Decimal extras = Decimal::fromDouble(sumExtras).value_or(Decimal());
    const QuebecTaxes taxes = quebecTaxes(base, rates.tps, rates.tvq);
    return ReceiptAmounts{taxes.taxe1.toFixed(2), taxes.taxe2.toFixed(2), taxes.total.toFixed(2),
                          (base - extras).toFixed(2)};
}

bool isBlank(const QString &html)
{
    // Text made only of whitespace counts as blank.
    return html.trimmed().isEmpty();
}

} // namespace

std::optional<QString> getHtmlReceipt(const ParamAppInfo &param, const CaseHoraire &ch,
                                      const QString &extrasRows, double sumExtras)
{
    const auto rates = receiptRates(ch);
    // Usable extras may still add up past what a salon uses.
    if (!rates || !receiptPricesUsable(ch) || !usableNumber(doubleToText(sumExtras)))
        return std::nullopt;
    // With taxes included the sub-total is prixAvTx, otherwise prixFinal, and the taxes are then
    // recomputed from this text.
    const QString sousTotal = getMoneyFormat(rates->usable.incluses ? ch.prixAvTx : ch.prixFinal);
    const ReceiptAmounts amounts = exactReceiptAmounts(sousTotal, *rates, sumExtras);
    // The rates are shown without their sign.
    const double tauxTps = std::fabs(rates->usable.tps);
    const double tauxTvq = std::fabs(rates->usable.tvq);

    QString ligneTps, montantTps, ligneTvq, montantTvq;
    // A salon without a TPS or TVQ number gets neither that line nor its amount, yet the tax still
    // counts in the grand total. The TPS rate prints with no decimals (0.05 gives 5) and the TVQ
    // rate with three (0.09975 gives 9.975).
    if (!text(param.noTPS).isEmpty()) {
        ligneTps = QStringLiteral("TPS: ") + escaped(param.noTPS) + QStringLiteral(" (")
            + formatFixed(tauxTps * 100, 0) + QStringLiteral("%)");
        montantTps = amounts.montantTps;
    }
    if (!text(param.noTVQ).isEmpty()) {
        ligneTvq = QStringLiteral("TVQ: ") + escaped(param.noTVQ) + QStringLiteral(" (")
            + formatFixed(tauxTvq * 100, 3) + QStringLiteral("%)");
        montantTvq = amounts.montantTvq;
    }
    return TemplateText(text(param.htmlRecu))
        .replace(headTokens(param, ch))
        .replace({{QStringLiteral("vExtra"), extrasRows},
                  {QStringLiteral("vMontantTotal"), amounts.services},
                  {QStringLiteral("vSousTotal"), sousTotal},
                  {QStringLiteral("vGrandTotal"), amounts.grandTotal},
                  {QStringLiteral("vNoTps"), ligneTps},
                  {QStringLiteral("vNoTvq"), ligneTvq},
                  {QStringLiteral("vMontantTps"), montantTps},
                  {QStringLiteral("vMontantTvq"), montantTvq}})
        .text();
}

QString appointmentNaming(const CaseHoraire &ch)
{
    // Gives "RDV du <dateJour>, <first and last name>, <animal>". A blank part and its comma are
    // left out, and simplified() keeps a missing first name from leaving a space, so an
    // appointment with all these fields empty gives just "RDV".
    QString naming = QStringLiteral("RDV");
    if (const QString date = text(ch.dateJour).trimmed(); !date.isEmpty())
        naming += QStringLiteral(" du ") + date;
    const QString client = (text(ch.prenomClient) + u' ' + text(ch.nomClient)).simplified();
    for (const QString &part : {client, text(ch.nomAnimal).simplified()}) {
        if (!part.isEmpty())
            naming += QStringLiteral(", ") + part;
    }
    return naming;
}

EmailBody receiptEmailBody(const ParamAppInfo &param, const CaseHoraire &ch, const QList<SoinsExtraInfo> &extras)
{
    // The checks run in this order so that the refusal names the first thing that fails: the
    // rates, then the prices, then each extra by its description.
    const auto refused = [&ch](const QString &what) { return EmailBody{{}, MessagingTexts::recuNonEnvoye(what, ch)}; };
    if (!receiptRates(ch))
        return refused(MessagingTexts::tauxIllisible);
    if (!receiptPricesUsable(ch))
        return refused(MessagingTexts::prixIllisible);
    for (const SoinsExtraInfo &extra : extras) {
        if (!usableNumber(text(extra.montantSoinsExtra)))
            return refused(MessagingTexts::extraIllisible(text(extra.descSoinsExtra)));
    }
    const auto rows = extrasRowsReceipt(extras);
    // After the checks above, a null here can only come from getHtmlReceipt's test of the extras'
    // total, so the refusal names no extra.
    const auto html = rows ? getHtmlReceipt(param, ch, rows->rows, rows->sum) : std::nullopt;
    if (!html)
        return refused(MessagingTexts::extraIllisible(QString()));
    // A template that fills to nothing is refused with modeleVide instead of sending an empty
    // mail.
    if (isBlank(*html))
        return EmailBody{{}, MessagingTexts::modeleVide};
    return EmailBody{*html, {}};
}

EmailBody rdvEmailBody(const ParamAppInfo &param, const CaseHoraire &ch, const QString &extrasRows,
                       const QString &pensionText)
{
    const QString html = getHtmlRDV(param, ch, extrasRows, pensionText);
    if (isBlank(html))
        return EmailBody{{}, MessagingTexts::modeleVide};
    return EmailBody{html, {}};
}

std::optional<ListRdvEmail> listRdvEmail(const ParamAppInfo &param, const QList<CaseHoraire> &rows,
                                         const QDateTime &now)
{
    if (rows.isEmpty())
        return std::nullopt;
    // The last row, whether it is listed or not, supplies the client, the animal and the groomer
    // for the head tokens.
    const CaseHoraire &reference = rows.last();
    QString list;
    QString derniere;
    for (const CaseHoraire &row : rows) {
        const auto date = getDateFromString(text(row.dateJour));
        // Only days after today are listed: a date whose midnight is at or before now is skipped,
        // which leaves out today's appointments. Rows with status "99" and rows with unreadable
        // dates are skipped too.
        if (!date || QDateTime(*date, QTime(0, 0)) <= now || row.idStatut == QStringLiteral("99"))
            continue;
        // derniere keeps the last listed line, so vRDV is empty when nothing is listed; the e-mail
        // is still built, with an empty list.
        derniere = ligneRdv(row);
        list += QStringLiteral("\n<p style=\"font-size: 14px; line-height: 150%;\"><span style=\"font-size: "
                               "16px; line-height: 24px;\">")
            + derniere + QStringLiteral("</span></p>");
    }
    const QString html = TemplateText(text(param.htmlListRdv))
                             .replace(headTokens(param, reference))
                             .replace({{QStringLiteral("vListRDV"), list},
                                       {QStringLiteral("vRDV"), derniere},
                                       {QStringLiteral("vToiletteur"), escaped(reference.prenomToiletteur)},
                                       {QStringLiteral("vLieu"), QString()},
                                       {QStringLiteral("vCondition"), text(param.rdvCondition)},
                                       {QStringLiteral("vTelSalon"), telSalon(param)}})
                             .text();
    return ListRdvEmail{html, reference};
}

QString rdvIcsText(const ParamAppInfo &param, const CaseHoraire &ch)
{
    const IcsMoment debut = icsMoment(ch, ch.hreDebut);
    const IcsMoment fin = icsMoment(ch, ch.hreFin);
    // The title "RDV <animal>" is used twice: alone, and followed by the care description.
    const QString titre = QStringLiteral("RDV ") + text(ch.nomAnimal);
    return getIcsText(titre, debut.date, debut.hour, fin.hour, titre + QStringLiteral(" ") + text(ch.descSoins),
                      text(param.nomSalon) + QStringLiteral(" (") + text(ch.prenomToiletteur) + QStringLiteral(")"),
                      text(ch.idCaseHoraire), fin.date);
}

QString rdvSubject(const ParamAppInfo &param, const CaseHoraire &ch)
{
    // The subject keeps emailDate's line break between the day and the hour.
    return text(param.nomSalon) + QStringLiteral(" - RDV ") + emailDate(ch);
}

QString recuSubject(const ParamAppInfo &param, const CaseHoraire &ch)
{
    return QStringLiteral("Reçu no ") + text(ch.idCaseHoraire) + QStringLiteral(" - ") + text(param.nomSalon);
}

QString listRdvSubject(const ParamAppInfo &param, const CaseHoraire &reference)
{
    return MessagingTexts::titreListRdv + QStringLiteral(" no ") + text(reference.idCaseHoraire)
        + QStringLiteral(" - ") + text(param.nomSalon);
}

namespace MessagingTexts {

QString question()
{
    return QStringLiteral("Que voulez-vous faire?") + QString(23, u' ');
}

QString sendLabel(const QString &courriel)
{
    // An empty address shows the courrielNonDefini text in its place.
    return QStringLiteral("envoyer à ") + (courriel.isEmpty() ? courrielNonDefini : courriel);
}

QString sentToast(const QString &what, const QString &courriel)
{
    return what + QStringLiteral(" envoyer à ") + courriel;
}

QString notSentMessage(const QString &courriel, const QString &reason)
{
    return QStringLiteral("Courriel non envoyé à ") + courriel + QStringLiteral(" : ") + reason;
}

QString fileNotWritten(const QString &name)
{
    return QStringLiteral("Impossible d'écrire le fichier ") + name;
}

QString extraIllisible(const QString &descSoinsExtra)
{
    // The description is simplified, and an empty one leaves out the parentheses.
    const QString desc = descSoinsExtra.simplified();
    const QString what = QStringLiteral("montant d'extra illisible");
    return desc.isEmpty() ? what : what + QStringLiteral(" (") + desc + QStringLiteral(")");
}

QString recuNonEnvoye(const QString &what, const CaseHoraire &ch)
{
    // The reason comes first, then a line naming the appointment, so the user can tell which
    // receipt was not sent.
    return QStringLiteral("Reçu non envoyé : ") + what + u'\n' + appointmentNaming(ch);
}

} // namespace MessagingTexts
