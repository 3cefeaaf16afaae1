/*
 * Serves the appointment-message endpoints over the in-memory salon and supplies the salon's three
 * HTML e-mail templates. Each handler reads the posted fields and finds the cell through
 * salon.cell, which searches regular cells and then boarding stays. It then either changes the
 * cell in place or builds a text or JSON answer from it. addMessagingEndpoints binds the handlers
 * to their endpoint names with lambdas that hold a pointer to the salon, so every call sees the
 * edits of earlier ones.
 */
#include "demomessaging.h"

#include "util/datetimes.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace {

CaseHoraire *findCell(DemoSalon &salon, const QString &id)
{
    return salon.cell(id);
}

// A status id that matches no entry of salon.statuses is still stored but leaves the cell's colour
// unchanged. The loop does not stop early, so the last matching entry gives the colour.
HttpAnswer updateStatut(DemoSalon &salon, const DemoFields &f)
{
    CaseHoraire *cell = findCell(salon, field(f, u"idCaseHoraire"_s));
    if (!cell)
        return HttpAnswer::text(u"error: rendez-vous introuvable"_s);
    const QString id = field(f, u"idStatut"_s);
    cell->idStatut = id;
    for (const StatutInfo &s : salon.statuses) {
        if (s.idStatut == id)
            cell->couleur = s.couleur;
    }
    // Finished is paid: the appointment gets its receipt, once.
    if (id == u"8"_s)
        demoGiveReceipt(*cell);
    return HttpAnswer::text(u"succes"_s);
}

HttpAnswer updateBorder(DemoSalon &salon, const DemoFields &f)
{
    CaseHoraire *cell = findCell(salon, field(f, u"idCaseHoraire"_s));
    if (!cell)
        return HttpAnswer::text(u"error: rendez-vous introuvable"_s);
    // The posted value is stored unchecked; a missing field stores an empty string, because field
    // returns an empty QString.
    cell->borderColor = field(f, u"borderColor"_s);
    return HttpAnswer::text(u"succes"_s);
}

// "Du samedi 14 mars 14:00 au lundi 16 mars 16:00", in bold for the e-mail.
HttpAnswer pensionText(DemoSalon &salon, const DemoFields &f)
{
    const CaseHoraire *cell = findCell(salon, field(f, u"idCaseHoraire"_s));
    // An unknown cell, or a date or time that does not parse, answers empty text rather than an
    // error.
    if (!cell)
        return HttpAnswer::text(QString());
    const QLocale frCA(QLocale::French, QLocale::Canada);
    const auto debut = getDateTimeFromStrings(orEmpty(cell->dateJour), orEmpty(cell->hreDebut));
    const auto fin = getDateTimeFromStrings(orEmpty(cell->dateJour), orEmpty(cell->hreFin));
    if (!debut || !fin)
        return HttpAnswer::text(QString());
    const QString pattern = u"dddd d MMMM HH:mm"_s;
    const QString text = u"du "_s + frCA.toString(*debut, pattern) + u" au "_s + frCA.toString(*fin, pattern);
    // Only isHtml exactly "1" wraps the text in bold; any other value, or none, answers plain
    // text.
    const bool html = field(f, u"isHtml"_s) == u"1"_s;
    return HttpAnswer::text(html ? u"<b>"_s + text + u"</b>"_s : text);
}

HttpAnswer clientAppointments(const DemoSalon &salon, const DemoFields &f)
{
    const QString idClient = field(f, u"idClient"_s);
    QList<CaseHoraire> found;
    for (const CaseHoraire &c : salon.cells) {
        // Only cells of typeCase "1" in the regular list count; boarding stays are not searched.
        if (c.typeCase == u"1"_s && c.idClient == idClient)
            found << c;
    }
    // dateJour is read as an ISO date elsewhere in the salon, so comparing the strings gives day
    // order. std::sort is not stable, so appointments on the same day come in no set order.
    std::sort(found.begin(), found.end(), [](const CaseHoraire &a, const CaseHoraire &b) {
        return orEmpty(a.dateJour) < orEmpty(b.dateJour);
    });
    return cellList(found);
}

} // namespace

void addMessagingEndpoints(const std::function<void(const QString &, DemoMessagingHandler)> &add, DemoSalon &salon)
{
    DemoSalon *s = &salon;
    add(u"updateCaseStatut.php"_s, [s](const DemoFields &f) { return updateStatut(*s, f); });
    add(u"updateCaseBorderColor.php"_s, [s](const DemoFields &f) { return updateBorder(*s, f); });
    add(u"GetPension_vRDV.php"_s, [s](const DemoFields &f) { return pensionText(*s, f); });
    add(u"getCaseHoraireByClientVEmail.php"_s, [s](const DemoFields &f) { return clientAppointments(*s, f); });
}

QString demoHtmlRdv()
{
    // The v-prefixed words are tokens and are returned as they stand; no substitution happens
    // here.
    return uR"(<html><body style="font-family: sans-serif">
<img src="vUrlLogo" alt="vNomSalon" height="60">
<h2>vNomSalon</h2>
<p>Bonjour vPrenomClient vNomClient,</p>
<p>Voici le rendez-vous de <b>vNomAnimal</b> avec vToiletteur :<br><b>vRDV</b></p>
<table width="100%">
<tr><td width='100%' class='purchase_item'><span class='f-fallback'>vSoins</span></td></tr>vExtra
</table>
<p>vNoteRdv</p>
<p>vCondition</p>
<p>vNoteRedir</p>
<p>vNomSalon, vTelSalon</p>
</body></html>
)"_s;
}

QString demoHtmlRecu()
{
    return uR"(<html><body style="font-family: sans-serif">
<img src="vUrlLogo" alt="vNomSalon" height="60">
<h2>Reçu no vNoFacture</h2>
<p>vPrenomClient vNomClient, le vDateJour, pour vNomAnimal</p>
<table width="100%">
<tr><td width='80%' class='purchase_item'><span class='f-fallback'>vSoins</span></td><td class='align-right' width='20%' class='purchase_item'><span class='f-fallback'>vMontantTotal</span></td></tr>vExtra
<tr><td>Sous-total</td><td class='align-right'>vSousTotal</td></tr>
<tr><td>vNoTps</td><td class='align-right'>vMontantTps</td></tr>
<tr><td>vNoTvq</td><td class='align-right'>vMontantTvq</td></tr>
<tr><td><b>Total</b></td><td class='align-right'><b>vGrandTotal</b></td></tr>
</table>
<p>Merci ! vNomSalon</p>
</body></html>
)"_s;
}

QString demoHtmlListRdv()
{
    return uR"(<html><body style="font-family: sans-serif">
<h2>vNomSalon</h2>
<p>Bonjour vPrenomClient vNomClient, voici vos prochains rendez-vous :</p>
vListRDV
<p>vCondition</p>
<p>vNomSalon, vTelSalon</p>
</body></html>
)"_s;
}
