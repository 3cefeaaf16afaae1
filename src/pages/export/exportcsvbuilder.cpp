#include "pages/export/exportcsvbuilder.h"

#include "platform/picturestorage.h"
#include "util/numbers.h"
#include "util/phones.h"

#include <cmath>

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

// A number the revenue file cannot do without; non-finite values count as
// unreadable too.
std::optional<double> amount(const OptionalText &text)
{
    const std::optional<double> value = strToDouble(orEmpty(text));
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

// Rounded to the cent as written, and read back: what the totals add. The
// added zero turns a rounded -0.00 into 0.00.
double roundedToCent(double value)
{
    return strToDouble(getMoneyFormat(value)).value_or(0.0) + 0.0;
}

// An expense amount: unreadable counts as 0.
double lenientAmount(const OptionalText &text)
{
    return strToDouble(getMoneyFormat(text)).value_or(0.0);
}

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
    double totalPrix = 0;
    double totalTvq = 0;
    double totalTps = 0;
    double totalMontant = 0;
    for (const CaseHoraire &rdv : appointments) {
        const std::optional<double> tauxTps = amount(rdv.tauxTPS);
        const std::optional<double> tauxTvq = amount(rdv.tauxTVQ);
        if (!tauxTps || !tauxTvq) {
            if (error)
                *error = unreadableAmountMessage();
            return std::nullopt;
        }
        // Only the TPS rate's sign decides: negative rates mean the stored
        // price includes the taxes, and the amounts swap places.
        const bool taxesIncluded = *tauxTps < 0;
        const OptionalText &prixText = taxesIncluded ? rdv.prixAvTx : rdv.prixFinal;
        const OptionalText &montantText = taxesIncluded ? rdv.prixFinal : rdv.prixAvTx;
        const std::optional<double> prix = amount(prixText);
        const std::optional<double> montant = amount(montantText);
        if (!prix || !montant) {
            if (error)
                *error = unreadableAmountMessage();
            return std::nullopt;
        }
        const double sign = taxesIncluded ? -1.0 : 1.0;
        const double tvq = roundedToCent(*tauxTvq * *prix * sign);
        const double tps = roundedToCent(*tauxTps * *prix * sign);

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
        csv += u';' + getMoneyFormat(*prix) + u';' + getMoneyFormat(tvq) + u';' + getMoneyFormat(tps) + u';'
               + getMoneyFormat(montantText) + u'\n';

        totalPrix += *prix;
        totalTvq += tvq;
        totalTps += tps;
        totalMontant += *montant;
    }
    csv += QStringLiteral(";;;;;TOTAL:;") + getMoneyFormat(totalPrix) + u';' + getMoneyFormat(totalTvq) + u';'
           + getMoneyFormat(totalTps) + u';' + getMoneyFormat(totalMontant);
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
    double totalKm = 0;
    double totalPrix = 0;
    double totalTvq = 0;
    double totalTps = 0;
    double totalMontant = 0;
    for (const DepenseInfo &depense : depenses) {
        const double montant = lenientAmount(depense.montantTotal);
        const double prix = lenientAmount(depense.montantDepense);
        const double tvq = lenientAmount(depense.montantTvq);
        const double tps = lenientAmount(depense.montantTps);
        const double km = lenientAmount(depense.km);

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
        csv += u';' + getMoneyFormat(prix) + u';' + getMoneyFormat(tvq) + u';' + getMoneyFormat(tps) + u';'
               + getMoneyFormat(montant) + u';';
        appendCell(csv, receiptDownloadUrl(downloadUrl, idSalon, orEmpty(depense.image1)));
        csv += u';';
        appendCell(csv, receiptDownloadUrl(downloadUrl, idSalon, orEmpty(depense.image2)));
        csv += u'\n';

        totalKm += km;
        totalPrix += prix;
        totalTvq += tvq;
        totalTps += tps;
        totalMontant += montant;
    }
    csv += QStringLiteral(";;;;;TOTAL:;") + getMoneyFormat(totalKm) + u';' + getMoneyFormat(totalPrix) + u';'
           + getMoneyFormat(totalTvq) + u';' + getMoneyFormat(totalTps) + u';' + getMoneyFormat(totalMontant);
    return csv;
}
