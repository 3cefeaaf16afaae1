#include "pages/export/exportcsvbuilder.h"

#include "platform/picturestorage.h"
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
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    const qsizetype digitsStart = i;
    while (i < n && isAsciiDigit(text[i]))
        ++i;
    if (i == digitsStart)
        return false;
    if (i == n)
        return true;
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
    return (first == u'=' || first == u'+' || first == u'-' || first == u'@' || first == u'\t' || first == u'\r')
           && !readsAsPlainNumber(text);
}

bool breaksTheRow(QStringView text)
{
    for (const QChar c : text) {
        if (c == u';' || c == u'"' || c == u'\n' || c == u'\r')
            return true;
    }
    return false;
}

void appendCell(QString &csv, const QString &text)
{
    const bool formula = startsLikeFormula(text);
    if (!breaksTheRow(text)) {
        if (formula)
            csv += u'\'';
        csv += text;
        return;
    }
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
    return orEmpty(first) + u' ' + orEmpty(second);
}

// A number the revenue file cannot do without, exactly; NaN and the
// infinities count as unreadable too.
std::optional<Decimal> amount(const OptionalText &text)
{
    return strToDecimal(orEmpty(text));
}

// A column's total: the cells as written, added exactly, so that the totals
// line is the sum of what the file shows. A cell that is not a plain amount
// (NaN, an infinity) leaves the total to the doubles, as before.
class ColumnTotal
{
public:
    void add(const QString &cell)
    {
        const std::optional<Decimal> exact = strToDecimal(cell);
        if (exact)
            m_exact = m_exact + *exact;
        else
            m_readable = false;
        m_approx += strToDouble(cell).value_or(0.0);
    }
    QString text() const { return m_readable ? m_exact.toFixed(2) : getMoneyFormat(m_approx); }

private:
    Decimal m_exact;
    double m_approx = 0;
    bool m_readable = true;
};

} // namespace

QString csvTextCell(const QString &text)
{
    QString cell;
    appendCell(cell, text);
    return cell;
}

QString unreadableAmountMessage()
{
    return QStringLiteral("Export impossible : montant illisible");
}

std::optional<QString> revenueCsv(const QList<CaseHoraire> &appointments, QString *error)
{
    QString csv;
    csv.reserve(64 + appointments.size() * 120);
    csv += u"# Reçu;TOILETTEUR;DATE;CLIENT;ANIMAL;SERVICE;PRIX;TVQ;TPS;MONTANT\n";
    ColumnTotal totalPrix;
    ColumnTotal totalTvq;
    ColumnTotal totalTps;
    ColumnTotal totalMontant;
    for (const CaseHoraire &rdv : appointments) {
        const std::optional<Decimal> tauxTps = amount(rdv.tauxTPS);
        const std::optional<Decimal> tauxTvq = amount(rdv.tauxTVQ);
        if (!tauxTps || !tauxTvq) {
            if (error)
                *error = unreadableAmountMessage();
            return std::nullopt;
        }
        // Only the TPS rate's sign decides: negative rates mean the stored
        // price includes the taxes, and the amounts swap places.
        const bool taxesIncluded = tauxTps->isNegative();
        const OptionalText &prixText = taxesIncluded ? rdv.prixAvTx : rdv.prixFinal;
        const OptionalText &montantText = taxesIncluded ? rdv.prixFinal : rdv.prixAvTx;
        const std::optional<Decimal> prix = amount(prixText);
        if (!prix || !amount(montantText)) {
            if (error)
                *error = unreadableAmountMessage();
            return std::nullopt;
        }
        // Each tax on the price as written, to the cent; the row's amount is
        // the price and its two taxes, whatever the appointment stored.
        const Decimal sign(taxesIncluded ? -1 : 1);
        const QuebecTaxes taxes = quebecTaxes(*prix, *tauxTps * sign, *tauxTvq * sign);
        const QString cells[] = {taxes.montant.toFixed(2), taxes.taxe2.toFixed(2), taxes.taxe1.toFixed(2),
                                 taxes.total.toFixed(2)};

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
        csv += u';' + cells[0] + u';' + cells[1] + u';' + cells[2] + u';' + cells[3] + u'\n';

        totalPrix.add(cells[0]);
        totalTvq.add(cells[1]);
        totalTps.add(cells[2]);
        totalMontant.add(cells[3]);
    }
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
    if (fileName.isEmpty())
        return QString();
    const QUrl object = pictureObjectUrl(downloadUrl, pictureObjectPath(idSalon, fileName));
    if (object.isEmpty())
        return QString();
    return QString::fromLatin1(object.toEncoded()) + QStringLiteral("?alt=media");
}

QString depensesCsv(const QList<DepenseInfo> &depenses, const QString &downloadUrl, const QString &idSalon)
{
    QString csv;
    csv.reserve(160 + depenses.size() * 200);
    csv += u"No Réf.;DATE;Description de la dépense;Départ;Destination;Retour à domicile;KM;PRIX;TVQ;TPS;MONTANT;"
           u"Url Image 1;Url Image 2\n";
    ColumnTotal totalKm;
    ColumnTotal totalPrix;
    ColumnTotal totalTvq;
    ColumnTotal totalTps;
    ColumnTotal totalMontant;
    for (const DepenseInfo &depense : depenses) {
        // An unreadable amount counts as 0.00.
        const QString montant = getMoneyFormat(depense.montantTotal);
        const QString prix = getMoneyFormat(depense.montantDepense);
        const QString tvq = getMoneyFormat(depense.montantTvq);
        const QString tps = getMoneyFormat(depense.montantTps);

        appendCell(csv, depense.refNum);
        csv += u';';
        appendCell(csv, depense.dateDepense);
        csv += u';';
        appendCell(csv, depense.descDepense);
        csv += u';';
        appendCell(csv, depense.adresseDep);
        csv += u';';
        appendCell(csv, depense.adresseDest);
        csv += depense.retourDomicile == QLatin1String("1") ? u";Oui;" : u";Non;";
        // The kilometres as they were typed ("12,5").
        appendCell(csv, depense.km);
        csv += u';' + prix + u';' + tvq + u';' + tps + u';' + montant + u';';
        appendCell(csv, receiptDownloadUrl(downloadUrl, idSalon, orEmpty(depense.image1)));
        csv += u';';
        appendCell(csv, receiptDownloadUrl(downloadUrl, idSalon, orEmpty(depense.image2)));
        csv += u'\n';

        totalKm.add(getMoneyFormat(depense.km));
        totalPrix.add(prix);
        totalTvq.add(tvq);
        totalTps.add(tps);
        totalMontant.add(montant);
    }
    csv += QStringLiteral(";;;;;TOTAL:;") + totalKm.text() + u';' + totalPrix.text() + u';' + totalTvq.text()
           + u';' + totalTps.text() + u';' + totalMontant.text();
    return csv;
}
