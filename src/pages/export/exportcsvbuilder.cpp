/*
 * Builds the CSV text of three built-in exports (revenue per appointment, the client list, and
 * expenses with receipt links), plus the label and link helpers they share. Every text cell goes
 * through appendCell, which prefixes formula-like starts and quotes cells holding separators;
 * computed amounts are appended directly with toFixed(2). The revenue and expense builders read
 * each amount as a Decimal and stop at the first unreadable one, filling the optional error
 * out-parameter and returning nothing. Otherwise each row's written amounts are added to
 * ColumnTotal accumulators that produce the final TOTAL line.
 */
#include "pages/export/exportcsvbuilder.h"

#include "platform/picturestorage.h"
#include "shared/messaging/messagingtexts.h"
#include "util/numbers.h"
#include "util/phones.h"
#include "util/taxes.h"

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// An optional sign, digits, and an optional "." or "," followed by digits.
bool readsAsPlainNumber(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    // At most one leading sign. A lone "+" or "-" with no digits fails at the next check, so it
    // still counts as a formula start.
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    const qsizetype digitsStart = i;
    while (i < n && isAsciiDigit(text[i]))
        ++i;
    if (i == digitsStart)
        return false;
    if (i == n)
        return true;
    // Either decimal mark is accepted: "-12,5" and "+3.25" read as numbers, while "1e3", "12." and
    // "12.5.1" do not.
    if (text[i] != u'.' && text[i] != u',')
        return false;
    const qsizetype fractionStart = ++i;
    while (i < n && isAsciiDigit(text[i]))
        ++i;
    return i == n && i > fractionStart;
}

bool startsLikeFormula(QStringView text)
{
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    // A signed number such as "-12.50" is written unchanged; "-A", "=SUM(A1)" or "@x" get the
    // apostrophe.
    return (first == u'=' || first == u'+' || first == u'-' || first == u'@' || first == u'\t' || first == u'\r')
           && !readsAsPlainNumber(text);
}

bool breaksTheRow(QStringView text)
{
    for (const QChar c : text) {
        // A cell holding the field separator, a quote or a line break must be quoted, or it would
        // split its row or column.
        if (c == u';' || c == u'"' || c == u'\n' || c == u'\r')
            return true;
    }
    return false;
}

void appendCell(QString &csv, const QString &text)
{
    const bool formula = startsLikeFormula(text);
    // On the unquoted path the apostrophe is simply written first.
    if (!breaksTheRow(text)) {
        if (formula)
            csv += u'\'';
        csv += text;
        return;
    }
    // On the quoted path the apostrophe goes inside the opening quote so it stays part of the
    // cell, and each inner quote is doubled: a"b is written as "a""b".
    csv += u'"';
    if (formula)
        csv += u'\'';
    for (const QChar c : text) {
        if (c == u'"')
            csv += u'"';
        csv += c;
    }
    csv += u'"';
}

void appendCell(QString &csv, const OptionalText &text)
{
    appendCell(csv, orEmpty(text));
}

QString joined(const OptionalText &first, const OptionalText &second)
{
    // The space is always added, so a missing first name leaves a leading space and two missing
    // names give a single space.
    return orEmpty(first) + u' ' + orEmpty(second);
}

// A stored amount a salon can use (usableNumber), exactly; nothing for a
// blank or absent one.
std::optional<Decimal> usableAmount(const OptionalText &text)
{
    // usableNumber decides what is accepted. The trimmed text is then parsed exactly, and a parse
    // failure also gives nothing.
    if (!text || !usableNumber(*text))
        return std::nullopt;
    return strToDecimal(text->trimmed());
}

// A column's total: the cells as written, added exactly, so that the totals
// line is the sum of what the file shows.
class ColumnTotal
{
public:
    void add(const Decimal &cell) { m_total = m_total + cell; }
    // Printed with two decimals, like every amount cell, so the totals line reads the same way as
    // the rows.
    QString text() const { return m_total.toFixed(2); }

private:
    Decimal m_total;
};

// "Export impossible : montant illisible (RDV du ...)".
QString refusal(const QString &what, const QString &record)
{
    return QStringLiteral("Export impossible : ") + what + QStringLiteral(" (") + record + u')';
}

} // namespace

QString csvTextCell(const QString &text)
{
    QString cell;
    // Lets other exports write a text cell under exactly the same formula and quoting rules.
    appendCell(cell, text);
    return cell;
}

QString expenseLabel(const DepenseInfo &depense)
{
    const QString refNum = orEmpty(depense.refNum).trimmed();
    // With both parts blank the label is just "dépense"; with only a reference it has no " du "
    // part.
    const QString ref = refNum.isEmpty() ? QStringLiteral("dépense") : QStringLiteral("dépense ") + refNum;
    const QString day = orEmpty(depense.dateDepense).trimmed();
    return day.isEmpty() ? ref : ref + QStringLiteral(" du ") + day;
}

std::optional<QString> revenueCsv(const QList<CaseHoraire> &appointments, QString *error)
{
    // The lambda returns std::nullopt, and the builder's return converts it to an empty
    // optional<QString>.
    const auto refuse = [error](const QString &what, const CaseHoraire &rdv) {
        if (error)
            *error = refusal(what, appointmentNaming(rdv));
        return std::nullopt;
    };
    QString csv;
    csv.reserve(64 + appointments.size() * 120);
    csv += u"# Reçu;TOILETTEUR;DATE;CLIENT;ANIMAL;SERVICE;PRIX;TVQ;TPS;MONTANT\n";
    ColumnTotal totalPrix;
    ColumnTotal totalTvq;
    ColumnTotal totalTps;
    ColumnTotal totalMontant;
    for (const CaseHoraire &rdv : appointments) {
        const QString tauxTpsText = orEmpty(rdv.tauxTPS);
        const QString tauxTvqText = orEmpty(rdv.tauxTVQ);
        // Both rates agree in sign, or no tax a salon charges comes of them.
        const std::optional<UsableRates> rates = usableTaxRates(tauxTpsText, tauxTvqText);
        // Both the usableTaxRates verdict and the two parsed rates are needed: the verdict gives
        // the included flag, and the values give the taxes.
        const std::optional<Decimal> tauxTps = strToDecimal(tauxTpsText.trimmed());
        const std::optional<Decimal> tauxTvq = strToDecimal(tauxTvqText.trimmed());
        if (!rates || !tauxTps || !tauxTvq)
            return refuse(QStringLiteral("taux de taxes illisible"), rdv);
        // Negative rates mean the stored price includes the taxes, and the
        // amounts swap places.
        const bool taxesIncluded = rates->incluses;
        // The price fed to the tax computation comes from prixFinal normally and from prixAvTx
        // when the rates are negative. The other field is only checked for readability; its value
        // is never written.
        const OptionalText prixText = taxesIncluded ? rdv.prixAvTx : rdv.prixFinal;
        const OptionalText montantText = taxesIncluded ? rdv.prixFinal : rdv.prixAvTx;
        const std::optional<Decimal> prix = usableAmount(prixText);
        if (!prix || !usableAmount(montantText))
            return refuse(QStringLiteral("montant illisible"), rdv);
        // Each tax on the price as written, to the cent; the row's amount is
        // the price and its two taxes, whatever the appointment stored.
        const Decimal sign(taxesIncluded ? -1 : 1);
        // The sign turns stored negative rates back into positive ones: -0.05 times -1 gives 0.05,
        // and the same is done for TVQ.
        const QuebecTaxes taxes = quebecTaxes(*prix, *tauxTps * sign, *tauxTvq * sign);

        appendCell(csv, rdv.idRecu);
        csv += u';';
        appendCell(csv, joined(rdv.prenomToiletteur, rdv.nomToiletteur));
        csv += u';';
        appendCell(csv, rdv.dateJour);
        csv += u';';
        appendCell(csv, joined(rdv.prenomClient, rdv.nomClient));
        csv += u';';
        appendCell(csv, rdv.nomAnimal);
        csv += u';';
        appendCell(csv, rdv.descSoins);
        // The columns run price, TVQ, TPS, total, so taxe2 is written before taxe1, matching the
        // header line.
        csv += u';' + taxes.montant.toFixed(2) + u';' + taxes.taxe2.toFixed(2) + u';' + taxes.taxe1.toFixed(2) + u';'
               + taxes.total.toFixed(2) + u'\n';

        totalPrix.add(taxes.montant);
        totalTvq.add(taxes.taxe2);
        totalTps.add(taxes.taxe1);
        totalMontant.add(taxes.total);
    }
    // Five empty cells put "TOTAL:" under SERVICE and the sums under PRIX, TVQ, TPS and MONTANT;
    // no line end follows.
    csv += QStringLiteral(";;;;;TOTAL:;") + totalPrix.text() + u';' + totalTvq.text() + u';' + totalTps.text()
           + u';' + totalMontant.text();
    return csv;
}

QString clientsCsv(const QList<ClientInfo> &clients)
{
    QString csv;
    csv.reserve(160 + clients.size() * 160);
    csv += u"NOM;PRÉNOM;actif;ANIMAUX;FIXE;CELLULAIRE;COURRIEL;ADRESSE;ANNIVERSAIRE;NOTE CLIENT;NOTE CLIENT 2;"
           u"NOTE CLIENT 3;NOTE CLIENT 4;\n";
    const QString dash = QStringLiteral("-");
    for (const ClientInfo &client : clients) {
        // Thirteen cells, each followed by ';', so every row ends with a separator, as the header
        // does.
        const QString cells[] = {
            orEmpty(client.nomClient),
            orEmpty(client.prenomClient),
            orEmpty(client.actif),
            orEmpty(client.animaux),
            phoneFormat(orEmpty(client.telMaison), dash),
            phoneFormat(orEmpty(client.telCell), dash),
            orEmpty(client.courriel),
            orEmpty(client.adresseDep),
            orEmpty(client.anniversaire),
            orEmpty(client.note),
            orEmpty(client.note2),
            orEmpty(client.note3),
            orEmpty(client.note4),
        };
        for (const QString &cell : cells) {
            appendCell(csv, cell);
            csv += u';';
        }
        csv += u'\n';
    }
    return csv;
}

QString receiptDownloadUrl(const QString &downloadUrl, const QString &idSalon, const QString &fileName)
{
    // No file name gives an empty cell rather than a link to the storage root.
    if (fileName.isEmpty())
        return QString();
    const QUrl object = pictureObjectUrl(downloadUrl, pictureObjectPath(idSalon, fileName));
    if (object.isEmpty())
        return QString();
    // toEncoded yields percent-encoded ASCII, so reading it as Latin-1 loses nothing before
    // "?alt=media" is appended.
    return QString::fromLatin1(object.toEncoded()) + QStringLiteral("?alt=media");
}

std::optional<QString> depensesCsv(const QList<DepenseInfo> &depenses, const QString &downloadUrl,
                                   const QString &idSalon, QString *error)
{
    QString csv;
    csv.reserve(160 + depenses.size() * 200);
    csv += u"No Réf.;DATE;Description de la dépense;Départ;Destination;Retour à domicile;KM;PRIX;TVQ;TPS;MONTANT;"
           u"Url Image 1;Url Image 2\n";
    ColumnTotal totalKm;
    // totals[i] follows amounts[i]: Montant, TVQ, TPS, Montant total, the file's column order.
    ColumnTotal totals[4];
    for (const DepenseInfo &depense : depenses) {
        // In the file's order, each with its label on the expense page.
        const struct
        {
            const OptionalText &text;
            const char *label;
        } amounts[] = {{depense.montantDepense, "Montant"},
                       {depense.montantTvq, "TVQ"},
                       {depense.montantTps, "TPS"},
                       {depense.montantTotal, "Montant total"}};
        // The distance is checked before the four amounts, so an expense with both unreadable is
        // reported for its distance.
        const std::optional<Decimal> km = usableAmount(depense.km);
        if (!km) {
            if (error)
                *error = refusal(QStringLiteral("distance illisible"), expenseLabel(depense));
            return std::nullopt;
        }
        Decimal cells[4];
        for (int i = 0; i < 4; ++i) {
            const std::optional<Decimal> amount = usableAmount(amounts[i].text);
            if (!amount) {
                if (error)
                    *error = refusal(QStringLiteral("montant illisible"),
                                     QString::fromUtf8(amounts[i].label) + QStringLiteral(" de la ")
                                         + expenseLabel(depense));
                return std::nullopt;
            }
            // Each amount is rounded before it is both written and totalled, so the totals line
            // equals the sum of the printed cells.
            cells[i] = amount->rounded(2);
        }

        appendCell(csv, depense.refNum);
        csv += u';';
        appendCell(csv, depense.dateDepense);
        csv += u';';
        appendCell(csv, depense.descDepense);
        csv += u';';
        appendCell(csv, depense.adresseDep);
        csv += u';';
        appendCell(csv, depense.adresseDest);
        // Only exactly "1" writes "Oui". The separators on both sides close the destination cell
        // and open the KM cell.
        csv += depense.retourDomicile == QLatin1String("1") ? u";Oui;" : u";Non;";
        // The kilometres as they were typed ("12,5").
        appendCell(csv, depense.km);
        for (int i = 0; i < 4; ++i) {
            csv += u';' + cells[i].toFixed(2);
            totals[i].add(cells[i]);
        }
        csv += u';';
        appendCell(csv, receiptDownloadUrl(downloadUrl, idSalon, orEmpty(depense.image1)));
        csv += u';';
        appendCell(csv, receiptDownloadUrl(downloadUrl, idSalon, orEmpty(depense.image2)));
        csv += u'\n';

        totalKm.add(km->rounded(2));
    }
    // "TOTAL:" falls under "Retour à domicile", the kilometre sum under KM, and the four amount
    // sums after it; no line end follows.
    csv += QStringLiteral(";;;;;TOTAL:;") + totalKm.text();
    for (const ColumnTotal &total : totals)
        csv += u';' + total.text();
    return csv;
}
