/*
 * Checks the text builders for messages to clients: SMS texts, appointment and receipt e-mails,
 * the list-of-appointments e-mail and the calendar invitation. The helpers in the anonymous
 * namespace build one salon's parameters and one appointment. Each test slot copies them, changes
 * only the fields it exercises, then compares the builder's output with literal text or with a
 * golden file under data/. Data-driven slots pair a *_data method that adds rows with a slot of
 * the same name that reads them through QFETCH. The receipt slots also check the refusal text
 * returned when a price, a rate, an extra's amount or the template is unusable.
 */
#include "shared/messaging/messagingtexts.h"

#include "support/hostileamounts.h"
#include "support/testenv.h"

#include <QtTest>

// Registers CaseHoraire with Qt's meta-type system, without which htmlRdv_data could not declare a
// column of that type.
Q_DECLARE_METATYPE(CaseHoraire)

namespace {

// Salon parameters shared by every test; expected strings rely on these exact values, e.g.
// telSalon 5145551234 comes out as 514-555-1234 in the htmlRdv "every token" row.
ParamAppInfo salon()
{
    ParamAppInfo p;
    p.nomSalon = QStringLiteral("Salon A");
    p.telSalon = QStringLiteral("5145551234");
    p.urlLogo = QStringLiteral("https://salon.example/logo.png");
    p.noTPS = QStringLiteral("123");
    p.noTVQ = QStringLiteral("456");
    // The ';' here is what the SMS application's variant turns into a line break, while the
    // service variant keeps it.
    p.msgConfirmation = QStringLiteral("vNomSalon: RDV de vNomAnimal vRDV;Merci");
    p.msgTermine = QStringLiteral("vNomAnimal est prêt chez vNomSalon");
    p.msg1 = QStringLiteral("vNomAnimal, vRDV, vNomSalon");
    p.msgRappel = QStringLiteral("vPrenomClient vNomClient: vNomAnimal (vSoins) chez vNomSalon");
    p.rdvCondition = QStringLiteral("<i>Annulez 24 h avant</i>");
    // Markup and an entity that the expected outputs show unchanged: template text from the salon
    // is inserted as is, unlike record values, which are escaped.
    p.noteRedir = QStringLiteral("Stationnement&apos;arrière<br>");
    return p;
}

// Friday 15 March 2024, 09:30 to 10:45.
CaseHoraire rdv()
{
    // A fixed appointment whose fields the expected strings spell out, so changing any value here
    // breaks many rows.
    CaseHoraire ch;
    ch.idCaseHoraire = QStringLiteral("4512");
    ch.nomClient = QStringLiteral("Roy");
    ch.prenomClient = QStringLiteral("Julie");
    ch.nomAnimal = QStringLiteral("Max");
    ch.dateJour = QStringLiteral("2024-03-15");
    // Hours are decimal hours: 9.5 is 09:30 and 10.75 is 10:45, as the invitation test's DTEND
    // shows.
    ch.hreDebut = QStringLiteral("9.5");
    ch.hreFin = QStringLiteral("10.75");
    ch.descSoins = QStringLiteral("Bain");
    ch.noteRDV = QStringLiteral("Calme");
    ch.prenomToiletteur = QStringLiteral("Julie");
    ch.nomToiletteur = QStringLiteral("Roy");
    // The prices agree with the rates: 100.00 plus 5% (5.00) plus 10% (10.00) is 115.00, the grand
    // total the receipt rows expect.
    ch.prixFinal = QStringLiteral("100.00");
    ch.prixAvTx = QStringLiteral("115.00");
    ch.tauxTPS = QStringLiteral("0.05");
    ch.tauxTVQ = QStringLiteral("0.1");
    return ch;
}

// The same appointment with "pension" as the groomer's last name; the boarding row of htmlRdv and
// the invitation test use it.
CaseHoraire pension()
{
    CaseHoraire ch = rdv();
    ch.nomToiletteur = QStringLiteral("pension");
    return ch;
}

// Amounts stay text so that tests can pass unreadable ones like "abc" or comma decimals like
// "12,5".
SoinsExtraInfo extra(const QString &desc, const QString &montant)
{
    SoinsExtraInfo e;
    e.descSoinsExtra = desc;
    e.montantSoinsExtra = montant;
    return e;
}

// QFINDTESTDATA looks the file up relative to the test's source and build directories; qFatal
// stops the whole run rather than letting a comparison fail on empty data.
QByteArray dataFile(const QString &name)
{
    QFile file(QFINDTESTDATA("data/" + name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("test data missing");
    return file.readAll();
}

} // namespace

class TestMessagingTexts : public QObject
{
    Q_OBJECT

private slots:
    // The value put in for vA is the text "vB", yet it stays "vB" in the result: replacement is
    // one pass over the template, and inserted values are never scanned for tokens again.
    void templateOnly()
    {
        const QString filled = TemplateText(QStringLiteral("vA et vB, vA"))
                                   .replace({{QStringLiteral("vA"), QStringLiteral("vB")},
                                             {QStringLiteral("vB"), QStringLiteral("2")}})
                                   .text();
        QCOMPARE(filled, QStringLiteral("vB et 2, vB"));
        // No token forms across a value's edge.
        QCOMPARE(TemplateText(QStringLiteral("vxB")).replace(QStringLiteral("x"), QString()).replace(QStringLiteral("vB"), QStringLiteral("!")).text(),
                 QStringLiteral("vB"));
    }

    // Each row holds a string already built by the code under test and the text expected; texts()
    // only compares them.
    void texts_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");

        const ParamAppInfo p = salon();
        // The server date form starts with "Le " and ends with a line break, so vRDV becomes "Le
        // vendredi 15 mars\n09:30\n" and the template's ';' stays.
        QTest::newRow("confirmation through the service")
            << smsConfirmationText(p, rdv(), confirmationDateServeur(rdv()))
            << "Salon A: RDV de Max Le vendredi 15 mars\n09:30\n;Merci";
        // Same template through the cell variant: the date has no "Le ", and the ';' becomes "\n",
        // which gives a blank line after the date's own trailing break.
        QTest::newRow("confirmation for the SMS application: ';' is a line break")
            << smsConfirmationCellText(p, rdv(), confirmationDateCell(rdv()))
            << "Salon A: RDV de Max vendredi 15 mars\n09:30\n\nMerci";
        QTest::newRow("calendar's confirmation: no 'Le '")
            << smsConfirmationText(p, rdv(), confirmationDateCell(rdv()))
            << "Salon A: RDV de Max vendredi 15 mars\n09:30\n;Merci";
        // Only the phrase "pour vNomAnimal" is removed; the other vNomAnimal becomes empty,
        // leaving "()", and vRDV is not filled at all.
        ParamAppInfo boarding = p;
        boarding.msgConfirmation = QStringLiteral("vNomSalon: séjour pour vNomAnimal (vNomAnimal) vRDV");
        QTest::newRow("boarding form: 'pour vNomAnimal' removed, vRDV kept")
            << smsConfirmationPensionText(boarding) << QString::fromUtf8("Salon A: séjour  () vRDV");
        // Only the template's ';' becomes a break; the one inside the animal's name comes through
        // unchanged.
        QTest::newRow("';' of a value is no line break")
            << [&] {
                   CaseHoraire ch = rdv();
                   ch.nomAnimal = QStringLiteral("Max;Rex");
                   return smsConfirmationCellText(p, ch, QStringLiteral("x"));
               }()
            << "Salon A: RDV de Max;Rex x\nMerci";
        // This variant is given only the animal's name and leaves vNomSalon in the text; the phone
        // variant below fills it from the parameters.
        QTest::newRow("grooming finished through the service keeps vNomSalon")
            << smsSoinsTerminesText(p, QStringLiteral("Max")) << QString::fromUtf8("Max est prêt chez vNomSalon");
        QTest::newRow("grooming finished for the SMS application")
            << phoneSoinsTermineText(p, rdv()) << QString::fromUtf8("Max est prêt chez Salon A");
        // groupName() stands in for the animal's name when several animals are meant, giving "vos
        // animaux".
        QTest::newRow("group: vos animaux")
            << smsSoinsTerminesText(p, groupName()) << QString::fromUtf8("vos animaux est prêt chez vNomSalon");
        // In the free message vRDV takes another form, "vendredi, 15 mars 09:30", with a comma and
        // a space instead of line breaks.
        QTest::newRow("free message") << phoneMsgText(*p.msg1, p, rdv())
                                      << "Max, vendredi, 15 mars 09:30, Salon A";
        QTest::newRow("reminder") << smsRappelText(p, rdv()) << "Julie Roy: Max (Bain) chez Salon A";
        QTest::newRow("e-mail subject keeps its line break")
            << rdvSubject(p, rdv()) << "Salon A - RDV vendredi 15 mars\n09:30";
        QTest::newRow("receipt subject") << recuSubject(p, rdv()) << QString::fromUtf8("Reçu no 4512 - Salon A");
        // The expected question ends in a run of spaces, so any change to that padding breaks this
        // row.
        QTest::newRow("dialog question") << MessagingTexts::question()
                                         << "Que voulez-vous faire?                       ";
        QTest::newRow("send label") << MessagingTexts::sendLabel(QStringLiteral("a@b.ca"))
                                    << QString::fromUtf8("envoyer à a@b.ca");
        // With no address, the label names the missing e-mail instead of ending on "à ".
        QTest::newRow("send label without address")
            << MessagingTexts::sendLabel(QString()) << QString::fromUtf8("envoyer à Courriel non défini");
        // A date that does not parse leaves only the time part, "\n09:30", with nothing before the
        // line break.
        QTest::newRow("unreadable date") << [] {
            CaseHoraire ch = rdv();
            ch.dateJour = QStringLiteral("demain");
            return emailDate(ch);
        }() << "\n09:30";
    }

    void texts()
    {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
    }

    // Rows give the appointment, the template put into htmlRDV, the boarding text, and the
    // expected HTML; every row is filled with "<x>" as the extras HTML.
    void htmlRdv_data()
    {
        QTest::addColumn<CaseHoraire>("ch");
        QTest::addColumn<QString>("templateText");
        QTest::addColumn<QString>("pensionText");
        QTest::addColumn<QString>("expected");

        // Tokens are joined by '|' so each replacement can be read in its place in the expected
        // string.
        const QString all = QStringLiteral(
            "vNomSalon|vNomClient|vPrenomClient|vDateJour|vNomAnimal|vUrlLogo|vNoFacture|vSoins|vNoteRdv|vExtra|vRDV|"
            "vToiletteur|vLieu|vCondition|vTelSalon|vNoteRedir");
        // idRecu is set only here; vNoFacture takes it, and vExtra takes the "<x>" passed by
        // htmlRdv() unescaped, while vLieu comes out empty.
        CaseHoraire ch = rdv();
        ch.idRecu = QStringLiteral("77");
        QTest::newRow("every token") << ch << all << QString()
                                     << "Salon A|Roy|Julie|2024-03-15|Max|https://salon.example/logo.png|77|Bain|Calme|"
                                        "<x>|vendredi 15 mars\n09:30|Julie||<i>Annulez 24 h avant</i>|514-555-1234|"
                                        "Stationnement&apos;arrière<br>";
        // Record values are HTML-escaped, the note's "\n" becomes "<br>", and the "vSoins" inside
        // the note is not replaced, since values are not rescanned.
        CaseHoraire marked = rdv();
        marked.noteRDV = QStringLiteral("<b>Mord</b> & griffe\nvSoins");
        marked.nomAnimal = QStringLiteral("Max \"le grand\"");
        QTest::newRow("record values shown as text, the note's line breaks kept")
            << marked << QStringLiteral("vNomAnimal: vNoteRdv (vSoins)") << QString()
            << "Max &quot;le grand&quot;: &lt;b&gt;Mord&lt;/b&gt; &amp; griffe<br>vSoins (Bain)";
        // Without idRecu the receipt number token becomes empty rather than staying as text.
        QTest::newRow("no receipt number") << rdv() << QStringLiteral("[vNoFacture]") << QString() << "[]";
        // With the boarding appointment, vRDV takes the pension text as given, markup included.
        QTest::newRow("boarding stay: the service's text")
            << pension() << QStringLiteral("vRDV") << QStringLiteral("<b>du 15 au 17 mars</b>")
            << "<b>du 15 au 17 mars</b>";
        CaseHoraire shortPhone = rdv();
        // An unknown token such as vInconnu stays verbatim in the output.
        QTest::newRow("tokens not in the template are skipped")
            << shortPhone << QStringLiteral("Bonjour vInconnu") << QString() << "Bonjour vInconnu";
    }

    void htmlRdv()
    {
        QFETCH(CaseHoraire, ch);
        QFETCH(QString, templateText);
        QFETCH(QString, pensionText);
        QFETCH(QString, expected);
        ParamAppInfo p = salon();
        p.htmlRDV = templateText;
        // The passed "<x>" fills vExtra, and pensionText is empty except in the boarding row.
        QCOMPARE(getHtmlRDV(p, ch, QStringLiteral("<x>"), pensionText), expected);
    }

    // Appointment rows show only escaped descriptions, so "abc" as an amount is accepted there;
    // receipt rows need numbers.
    void extrasRows()
    {
        const QList<SoinsExtraInfo> extras{extra(QStringLiteral("Griffes <court>"), QStringLiteral("10")),
                                           extra(QStringLiteral("Dents"), QStringLiteral("abc"))};
        // An empty list gives an empty string, not an empty table.
        QCOMPARE(extrasRowsRdv({}), QString());
        QCOMPARE(extrasRowsRdv(extras),
                 "\n<tr><td width='100%' class='purchase_item'><span class='f-fallback'>Griffes &lt;court&gt;</span></td></tr>"
                 "\n<tr><td width='100%' class='purchase_item'><span class='f-fallback'>Dents</span></td></tr>");
        const QList<SoinsExtraInfo> priced{extra(QStringLiteral("Griffes <court>"), QStringLiteral("10")),
                                           extra(QStringLiteral("Dents"), QStringLiteral("12,5"))};
        // "12,5" is read with a comma decimal as 12.50; sum is 10 + 12.5 = 22.5 and each amount is
        // printed with two decimals.
        const std::optional<ReceiptExtras> receipt = extrasRowsReceipt(priced);
        QVERIFY(receipt);
        QCOMPARE(receipt->sum, 22.5);
        QCOMPARE(receipt->rows,
                 "\n<tr><td width='80%' class='purchase_item'><span class='f-fallback'>Griffes &lt;court&gt;</span></td>"
                 "<td class='align-right' width='20%' class='purchase_item'><span class='f-fallback'>10.00</span></td></tr>"
                 "\n<tr><td width='80%' class='purchase_item'><span class='f-fallback'>Dents</span></td>"
                 "<td class='align-right' width='20%' class='purchase_item'><span class='f-fallback'>12.50</span></td></tr>");
        // An amount that is no number is no row of 0.00.
        QVERIFY(!extrasRowsReceipt(extras));
    }

    // Each row gives rates, the two stored prices, the TPS number and the extras' sum; the
    // expected column follows the template set in receipt().
    void receipt_data()
    {
        QTest::addColumn<QString>("tauxTPS");
        QTest::addColumn<QString>("tauxTVQ");
        QTest::addColumn<QString>("prixFinal");
        QTest::addColumn<QString>("prixAvTx");
        QTest::addColumn<QString>("noTPS");
        QTest::addColumn<double>("sumExtras");
        QTest::addColumn<QString>("expected"); // sous-total|grand total|TPS|amount|TVQ|amount|services

        // The TPS rate prints as a whole percent and the TVQ rate with three decimals, e.g. 0.1
        // gives "10.000%".
        QTest::newRow("rates 5% and 10%: grand total from prixAvTx")
            << "0.05" << "0.1" << "100.00" << "115.00" << "123" << 0.0
            << "100.00|115.00|TPS: 123 (5%)|5.00|TVQ: 456 (10.000%)|10.00|100.00";
        // Negative rates mean taxes are included: prixFinal then holds the grand total and
        // prixAvTx the sub-total, and the percentages print without the sign.
        QTest::newRow("both negative: sub-total from prixAvTx, rates without '-'")
            << "-0.05" << "-0.1" << "115.00" << "100.00" << "123" << 0.0
            << "100.00|115.00|TPS: 123 (5%)|5.00|TVQ: 456 (10.000%)|10.00|100.00";
        // Such a pair would print a tax no salon charges.
        QTest::newRow("one negative beside zero: no receipt")
            << "-0.05" << "0" << "100.00" << "95.00" << "123" << 0.0 << "none";
        // An empty TPS number blanks both the TPS line and its amount, while the TVQ still prints.
        QTest::newRow("no TPS number: no TPS line nor amount")
            << "0.05" << "0.09975" << "100.00" << "114.98" << "" << 0.0
            << "100.00|114.98|||TVQ: 456 (9.975%)|9.98|100.00";
        // Each tax on the exact decimals to the cent, halves away from zero;
        // the total is the sub-total and the two taxes shown.
        QTest::newRow("60.00 stored a cent short") << "0.05" << "0.09975" << "60.00" << "68.98" << "123" << 0.0
            << "60.00|68.99|TPS: 123 (5%)|3.00|TVQ: 456 (9.975%)|5.99|60.00";
        // 100.00 gives TPS 5.00 and TVQ 9.975, rounded to 9.98; the total printed is 100.00 + 5.00
        // + 9.98 = 114.98, not the stored 114.97.
        QTest::newRow("100.00 stored at 114.97") << "0.05" << "0.09975" << "100.00" << "114.97" << "123" << 0.0
            << "100.00|114.98|TPS: 123 (5%)|5.00|TVQ: 456 (9.975%)|9.98|100.00";
        QTest::newRow("taxes included in 68.99") << "-0.05" << "-0.09975" << "68.99" << "60.00" << "123" << 0.0
            << "60.00|68.99|TPS: 123 (5%)|3.00|TVQ: 456 (9.975%)|5.99|60.00";
        // TPS 0.005 rounds to 0.01 and TVQ 0.009975 to 0.01, so the total is 0.10 + 0.01 + 0.01 =
        // 0.12.
        QTest::newRow("0.10") << "0.05" << "0.09975" << "0.10" << "0.11" << "123" << 0.0
            << "0.10|0.12|TPS: 123 (5%)|0.01|TVQ: 456 (9.975%)|0.01|0.10";
        // 2.675 rounds up to 2.68 as a decimal; TPS 0.13, TVQ 0.26683 gives 0.27, total 2.68 +
        // 0.13 + 0.27 = 3.08.
        QTest::newRow("2.675 is 2.68") << "0.05" << "0.09975" << "2.675" << "3.07" << "123" << 0.0
            << "2.68|3.08|TPS: 123 (5%)|0.13|TVQ: 456 (9.975%)|0.27|2.68";
        QTest::newRow("1.005 is 1.01") << "0.05" << "0.09975" << "1.005" << "1.15" << "123" << 0.0
            << "1.01|1.16|TPS: 123 (5%)|0.05|TVQ: 456 (9.975%)|0.10|1.01";
        QTest::newRow("0.125 is 0.13") << "0.05" << "0.09975" << "0.125" << "0.14" << "123" << 0.0
            << "0.13|0.15|TPS: 123 (5%)|0.01|TVQ: 456 (9.975%)|0.01|0.13";
        // A negative price mirrors the positive one: halves round away from zero, giving -3.00 and
        // -5.99.
        QTest::newRow("a refund") << "0.05" << "0.09975" << "-60.00" << "-68.98" << "123" << 0.0
            << "-60.00|-68.99|TPS: 123 (5%)|-3.00|TVQ: 456 (9.975%)|-5.99|-60.00";
        // The services line is the sub-total less the extras: 60.00 - 30.30 = 29.70; the totals
        // ignore the extras' sum.
        QTest::newRow("extras of 10.10 and 20.20 out of 60.00")
            << "0.05" << "0.09975" << "60.00" << "68.98" << "123" << 30.3
            << "60.00|68.99|TPS: 123 (5%)|3.00|TVQ: 456 (9.975%)|5.99|29.70";
        QTest::newRow("two extras: services are the sub-total less the extras")
            << "0.05" << "0.1" << "100.00" << "115.00" << "123" << 25.5
            << "100.00|115.00|TPS: 123 (5%)|5.00|TVQ: 456 (10.000%)|10.00|74.50";
    }

    // value_or("none") lets a missing receipt be compared like any other row.
    void receipt()
    {
        QFETCH(QString, tauxTPS);
        QFETCH(QString, tauxTVQ);
        QFETCH(QString, prixFinal);
        QFETCH(QString, prixAvTx);
        QFETCH(QString, noTPS);
        QFETCH(double, sumExtras);
        QFETCH(QString, expected);
        ParamAppInfo p = salon();
        p.noTPS = noTPS;
        // The template lists the seven tokens in the order of the expected column, joined by '|'.
        p.htmlRecu = QStringLiteral("vSousTotal|vGrandTotal|vNoTps|vMontantTps|vNoTvq|vMontantTvq|vMontantTotal");
        CaseHoraire ch = rdv();
        ch.tauxTPS = tauxTPS;
        ch.tauxTVQ = tauxTVQ;
        ch.prixFinal = prixFinal;
        ch.prixAvTx = prixAvTx;
        QCOMPARE(getHtmlReceipt(p, ch, QString(), sumExtras).value_or(QStringLiteral("none")), expected);
    }

    // A whole receipt, byte for byte: its total is its sub-total and its
    // two tax lines, whatever the appointment stored.
    void receiptFile_data()
    {
        // Each row names the golden file expected byte for byte, with the rates and prices of the
        // appointment.
        QTest::addColumn<QString>("golden");
        QTest::addColumn<QString>("tauxTPS");
        QTest::addColumn<QString>("tauxTVQ");
        QTest::addColumn<QString>("prixFinal");
        QTest::addColumn<QString>("prixAvTx");
        QTest::newRow("60.00 stored with 68.98") << "recu-60.html" << "0.05" << "0.09975" << "60.00" << "68.98";
        QTest::newRow("taxes included in 114.98")
            << "recu-taxes-incluses.html" << "-0.05" << "-0.09975" << "114.98" << "100.00";
    }
    // Builds the whole e-mail from the template file with one extra of 10.00; the refusal must be
    // empty and the HTML, as UTF-8, must match the golden file exactly.
    void receiptFile()
    {
        QFETCH(QString, golden);
        QFETCH(QString, tauxTPS);
        QFETCH(QString, tauxTVQ);
        QFETCH(QString, prixFinal);
        QFETCH(QString, prixAvTx);
        ParamAppInfo p = salon();
        p.noTVQ = QStringLiteral("1234567890 TQ0001");
        p.htmlRecu = QString::fromUtf8(dataFile("recu-modele.html"));
        CaseHoraire ch = rdv();
        ch.idRecu = QStringLiteral("1042");
        ch.tauxTPS = tauxTPS;
        ch.tauxTVQ = tauxTVQ;
        ch.prixFinal = prixFinal;
        ch.prixAvTx = prixAvTx;
        const EmailBody body = receiptEmailBody(p, ch, {extra(QStringLiteral("Griffes"), QStringLiteral("10.00"))});
        QCOMPARE(body.refusal, QString());
        QCOMPARE(body.html.toUtf8(), dataFile(golden));
    }

    // The receipt number "<9>" is escaped while the extras HTML "<tr/>" goes in as given; an
    // unreadable TPS rate or no TPS rate gives no receipt at all.
    void receiptHeadAndUnreadableRates()
    {
        ParamAppInfo p = salon();
        p.htmlRecu = QStringLiteral("vNomSalon vPrenomClient vNomClient #vNoFacture vExtra");
        CaseHoraire ch = rdv();
        ch.idRecu = QStringLiteral("<9>");
        QCOMPARE(*getHtmlReceipt(p, ch, QStringLiteral("<tr/>"), 0), QStringLiteral("Salon A Julie Roy #&lt;9&gt; <tr/>"));
        ch.tauxTPS = QStringLiteral("cinq");
        QVERIFY(!getHtmlReceipt(p, ch, QString(), 0));
        // reset() leaves tauxTPS with no value, unlike an empty string.
        ch.tauxTPS.reset();
        QVERIFY(!getHtmlReceipt(p, ch, QString(), 0));
    }

    // The price a receipt prints, stored as a broken service may store it,
    // in each of its places: the sub-total's price, with or without taxes
    // included, and the other price beside it. A sound one gives the
    // receipt it always gave; any other, no receipt and the refusal.
    void receiptPrice_data() { documentAmountRows(); }
    // documentAmountRows() supplies the amount, whether it is absent, and the sub-total expected
    // to print; an empty printed value marks an amount that must be refused.
    void receiptPrice()
    {
        QFETCH(QString, amount);
        QFETCH(bool, absent);
        QFETCH(QString, printed);
        // sous-total|grand total|TPS|TVQ|services, at 5 % and 9.975 %.
        const QHash<QString, QString> sound{
            {"sound 60.00", "60.00|68.99|3.00|5.99|60.00"},
            {"sound 57.49", "57.49|66.09|2.87|5.73|57.49"},
            {"sound 12,5", "12.50|14.38|0.63|1.25|12.50"},
            {"sound 0", "0.00|0.00|0.00|0.00|0.00"},
            {"sound 2.675", "2.68|3.08|0.13|0.27|2.68"},
            {"sound 1234567.8", "1234567.80|1419444.33|61728.39|123148.14|1234567.80"},
        };
        // What the receipt prints when the tested amount sits beside the sub-total and the
        // sub-total stays 60.00.
        const QString stored60 = QStringLiteral("60.00|68.99|3.00|5.99|60.00");
        const QString refusal = QString::fromUtf8("Reçu non envoyé : prix illisible\nRDV du 2024-03-15, Julie Roy, Max");
        ParamAppInfo p = salon();
        p.htmlRecu = QStringLiteral("vSousTotal|vGrandTotal|vMontantTps|vMontantTvq|vMontantTotal");
        const CompactText stored = absent ? CompactText() : CompactText(amount);
        // name labels failures; incluses picks negative rates; field points to the price being
        // replaced; subTotal tells whether that price is the receipt's sub-total.
        struct Place
        {
            const char *name;
            bool incluses;
            CompactText CaseHoraire::*field;
            bool subTotal;
        };
        // Even when the tested amount is only the price beside the sub-total, an unreadable one
        // still refuses the receipt.
        for (const Place &place : {Place{"prixFinal", false, &CaseHoraire::prixFinal, true},
                                   Place{"prixAvTx, taxes included", true, &CaseHoraire::prixAvTx, true},
                                   Place{"prixAvTx beside", false, &CaseHoraire::prixAvTx, false},
                                   Place{"prixFinal beside, taxes included", true, &CaseHoraire::prixFinal, false}}) {
            CaseHoraire ch = rdv();
            // Without taxes included, prixFinal 60.00 is the sub-total; with them, prixAvTx 60.00
            // is, and prixFinal 68.99 is the total.
            ch.tauxTPS = place.incluses ? "-0.05" : "0.05";
            ch.tauxTVQ = place.incluses ? "-0.09975" : "0.09975";
            ch.prixFinal = place.incluses ? "68.99" : "60.00";
            ch.prixAvTx = place.incluses ? "60.00" : "68.99";
            ch.*place.field = stored;
            const EmailBody body = receiptEmailBody(p, ch, {});
            const std::optional<QString> html = getHtmlReceipt(p, ch, QString(), 0);
            // A refused amount must give an empty body, no receipt, and the refusal naming the
            // appointment.
            if (printed.isEmpty()) {
                QVERIFY2(body.html.isEmpty(), place.name);
                QVERIFY2(!html, place.name);
                QCOMPARE(body.refusal, refusal);
                continue;
            }
            QCOMPARE(body.refusal, QString());
            // The e-mail body and getHtmlReceipt must agree on each sound row.
            QCOMPARE(body.html, html.value_or(QString()));
            // Tags missing from the sound table give an empty expected value, and only the
            // sub-total's section is checked.
            const QString expected = place.subTotal ? sound.value(QTest::currentDataTag()) : stored60;
            if (!expected.isEmpty())
                QCOMPARE(body.html, expected);
            if (place.subTotal)
                QCOMPARE(body.html.section(u'|', 0, 0), printed);
        }
    }

    // An extra's amount: the row shows it as the screens do, the services
    // line is the sub-total less the extras; any other amount, no receipt.
    void receiptExtra_data() { documentAmountRows(); }
    // The second extra carries the tested amount; the first, 10.00, keeps the rows comparable.
    void receiptExtra()
    {
        QFETCH(QString, amount);
        QFETCH(bool, absent);
        QFETCH(QString, printed);
        // The services line is 60.00 - 10.00 less the extra as printed: 2.675 prints as 2.68, so
        // 50.00 - 2.68 = 47.32.
        const QHash<QString, QString> services{
            {"sound 60.00", "-10.00"}, {"sound 57.49", "-7.49"}, {"sound 12,5", "37.50"},
            {"sound 0", "50.00"},      {"sound 2.675", "47.32"}, {"sound 1234567.8", "-1234517.80"},
        };
        ParamAppInfo p = salon();
        p.htmlRecu = QStringLiteral("vExtra|vMontantTotal|vSousTotal|vGrandTotal");
        SoinsExtraInfo dents = extra(QStringLiteral("Dents <b>"), amount);
        if (absent)
            dents.montantSoinsExtra.reset();
        CaseHoraire ch = rdv();
        ch.prixFinal = "60.00";
        const EmailBody body = receiptEmailBody(p, ch, {extra(QStringLiteral("Griffes"), QStringLiteral("10.00")), dents});
        // The refusal names the extra by its raw description, "Dents <b>", unescaped, and
        // extrasRowsReceipt alone also refuses it.
        if (printed.isEmpty()) {
            QCOMPARE(body.html, QString());
            QCOMPARE(body.refusal, QString::fromUtf8("Reçu non envoyé : montant d'extra illisible (Dents <b>)\n"
                                                     "RDV du 2024-03-15, Julie Roy, Max"));
            QVERIFY(!extrasRowsReceipt({dents}));
            return;
        }
        const QString row = QStringLiteral(
            "\n<tr><td width='80%' class='purchase_item'><span class='f-fallback'>%1</span></td>"
            "<td class='align-right' width='20%' class='purchase_item'><span class='f-fallback'>%2</span></td></tr>");
        QCOMPARE(body.refusal, QString());
        QString expected = row.arg(QStringLiteral("Griffes"), QStringLiteral("10.00"))
            + row.arg(QStringLiteral("Dents &lt;b&gt;"), printed) + u'|';
        if (services.contains(QTest::currentDataTag()))
            expected += services.value(QTest::currentDataTag()) + QStringLiteral("|60.00|69.00");
        // Only the start of the body is checked, since rows whose tag is not in the table stop
        // after the extras.
        QVERIFY2(body.html.startsWith(expected), qPrintable(body.html));
    }

    // The rates stored with the appointment: a usable pair gives the
    // receipt it always gave; any other, no receipt and the refusal.
    void receiptRates_data() { documentRateRows(); }
    // documentRateRows() supplies the two rates and whether that pair is usable.
    void receiptRates()
    {
        QFETCH(QString, tauxTPS);
        QFETCH(QString, tauxTVQ);
        QFETCH(bool, usable);
        // A rate of 1 prints as 100%, so the "whole rates" row doubles each tax: 60.00 + 60.00 +
        // 60.00 = 180.00.
        const QHash<QString, QString> sound{
            {"sound 0.05 0.09975", "60.00|68.99|TPS: 123 (5%)|3.00|TVQ: 456 (9.975%)|5.99"},
            {"sound taxes included", "60.00|68.99|TPS: 123 (5%)|3.00|TVQ: 456 (9.975%)|5.99"},
            {"sound no taxes", "60.00|60.00|TPS: 123 (0%)|0.00|TVQ: 456 (0.000%)|0.00"},
            {"sound TPS only", "60.00|63.00|TPS: 123 (5%)|3.00|TVQ: 456 (0.000%)|0.00"},
            {"sound comma", "60.00|68.99|TPS: 123 (5%)|3.00|TVQ: 456 (9.975%)|5.99"},
            {"sound whole rates", "60.00|180.00|TPS: 123 (100%)|60.00|TVQ: 456 (100.000%)|60.00"},
        };
        ParamAppInfo p = salon();
        p.htmlRecu = QStringLiteral("vSousTotal|vGrandTotal|vNoTps|vMontantTps|vNoTvq|vMontantTvq");
        CaseHoraire ch = rdv();
        ch.tauxTPS = tauxTPS;
        ch.tauxTVQ = tauxTVQ;
        // Either price is the sub-total.
        ch.prixFinal = "60.00";
        ch.prixAvTx = "60.00";
        const EmailBody body = receiptEmailBody(p, ch, {});
        // An unusable pair must give an empty body, no receipt, and the rates refusal.
        if (!usable) {
            QCOMPARE(body.html, QString());
            QVERIFY(!getHtmlReceipt(p, ch, QString(), 0));
            QCOMPARE(body.refusal,
                     QString::fromUtf8("Reçu non envoyé : taux de taxes illisible\nRDV du 2024-03-15, Julie Roy, Max"));
            return;
        }
        QCOMPARE(body.refusal, QString());
        // Tags outside the table only have to start with the sub-total.
        if (sound.contains(QTest::currentDataTag()))
            QCOMPARE(body.html, sound.value(QTest::currentDataTag()));
        else
            QVERIFY(body.html.startsWith(QStringLiteral("60.00|")));
    }

    // A receipt or an appointment e-mail whose body would be empty does not
    // go: the salon's template is to be filled first.
    void emptyTemplate_data()
    {
        // Each row gives the template text, whether the template is absent, and whether an e-mail
        // should go.
        QTest::addColumn<QString>("templateText");
        QTest::addColumn<bool>("absent");
        QTest::addColumn<bool>("sent");
        QTest::newRow("empty") << QString() << false << false;
        QTest::newRow("absent") << QString() << true << false;
        QTest::newRow("blanks and line breaks") << QStringLiteral(" \n\t \r\n") << false << false;
        // With no extras, vExtra leaves only blanks, which count as empty.
        QTest::newRow("tokens that leave nothing") << QStringLiteral(" vExtra \n") << false << false;
        QTest::newRow("one word") << QStringLiteral("Merci") << false << true;
        // Markup alone is content, so the e-mail goes even though nothing shows.
        QTest::newRow("markup alone") << QStringLiteral("<p></p>") << false << true;
    }
    void emptyTemplate()
    {
        QFETCH(QString, templateText);
        QFETCH(bool, absent);
        QFETCH(bool, sent);
        const QString vide = QString::fromUtf8("Modèle de courriel vide : voir les paramètres du salon");
        ParamAppInfo p = salon();
        // Both templates get the same value, so the receipt and the appointment e-mail are refused
        // or sent together.
        p.htmlRecu = absent ? OptionalText() : OptionalText(templateText);
        p.htmlRDV = p.htmlRecu;
        const EmailBody recu = receiptEmailBody(p, rdv(), {});
        const EmailBody rdvBody = rdvEmailBody(p, rdv(), QString(), QString());
        for (const EmailBody &body : {recu, rdvBody}) {
            QCOMPARE(body.refusal, sent ? QString() : vide);
            QCOMPARE(body.html.isEmpty(), !sent);
        }
        // When sent, the appointment body is exactly what getHtmlRDV builds.
        if (sent)
            QCOMPARE(rdvBody.html, getHtmlRDV(p, rdv(), QString(), QString()));
    }

    // Rows drop parts that are empty; a first name of one blank counts as missing too.
    void appointmentNaming_data()
    {
        QTest::addColumn<QString>("dateJour");
        QTest::addColumn<QString>("prenomClient");
        QTest::addColumn<QString>("nomClient");
        QTest::addColumn<QString>("nomAnimal");
        QTest::addColumn<QString>("expected");
        QTest::newRow("whole") << "2026-12-17" << "Marc" << "Caron" << "Rex" << "RDV du 2026-12-17, Marc Caron, Rex";
        QTest::newRow("no first name") << "2026-12-17" << "" << "Caron" << "Rex" << "RDV du 2026-12-17, Caron, Rex";
        QTest::newRow("no client") << "2026-12-17" << " " << "" << "Rex" << "RDV du 2026-12-17, Rex";
        QTest::newRow("no animal") << "2026-12-17" << "Marc" << "Caron" << "" << "RDV du 2026-12-17, Marc Caron";
        QTest::newRow("no date") << "" << "Marc" << "Caron" << "Rex" << "RDV, Marc Caron, Rex";
        QTest::newRow("nothing") << "" << "" << "" << "" << "RDV";
    }
    void appointmentNaming()
    {
        QFETCH(QString, dateJour);
        QFETCH(QString, prenomClient);
        QFETCH(QString, nomClient);
        QFETCH(QString, nomAnimal);
        QFETCH(QString, expected);
        CaseHoraire ch;
        ch.dateJour = dateJour;
        ch.prenomClient = prenomClient;
        ch.nomClient = nomClient;
        ch.nomAnimal = nomAnimal;
        // The leading "::" calls the free function, which this slot's own name would otherwise
        // hide.
        QCOMPARE(::appointmentNaming(ch), expected);
    }

    void listRdv()
    {
        ParamAppInfo p = salon();
        p.htmlListRdv = QStringLiteral("vPrenomClient|vListRDV|vRDV|vExtra|vNoteRedir");
        // The reference date is 15 March 2024 at 08:00.
        const QDateTime now(QDate(2024, 3, 15), QTime(8, 0));
        auto row = [](const QString &date, const QString &statut, const QString &animal) {
            CaseHoraire ch = rdv();
            ch.dateJour = date;
            ch.idStatut = statut;
            ch.nomAnimal = animal;
            return ch;
        };
        // The only row whose first name is Luc; its date is before now.
        CaseHoraire reference = row(QStringLiteral("2024-03-01"), QStringLiteral("1"), QStringLiteral("Ref"));
        reference.prenomClient = QStringLiteral("Luc");
        // Rows kept in the list, by the expected output: 20 March and 18 March, in their input
        // order; the same-day row, the status 99 row and the past row are left out.
        const QList<CaseHoraire> rows{row(QStringLiteral("2024-03-20"), QStringLiteral("1"), QStringLiteral("A<")),
                                      row(QStringLiteral("2024-03-15"), QStringLiteral("1"), QStringLiteral("Today")),
                                      row(QStringLiteral("2024-03-22"), QStringLiteral("99"), QStringLiteral("Cancelled")),
                                      row(QStringLiteral("2024-03-18"), QStringLiteral("3"), QStringLiteral("B")),
                                      reference};
        const auto email = listRdvEmail(p, rows, now);
        QVERIFY(email);
        QCOMPARE(email->reference.prenomClient, QStringLiteral("Luc"));
        const QString para = QStringLiteral(
            "\n<p style=\"font-size: 14px; line-height: 150%;\"><span style=\"font-size: 16px; line-height: 24px;\">");
        // The animal's name is escaped inside the list entry.
        const QString a = QStringLiteral("2024-03-20 à 09:30 (Bain pour A&lt; avec Julie)");
        const QString b = QStringLiteral("2024-03-18 à 09:30 (Bain pour B avec Julie)");
        // vRDV is filled with the 18 March entry, while vExtra and vNoteRedir stay as written in
        // this template.
        QCOMPARE(email->html, QStringLiteral("Luc|") + para + a + QStringLiteral("</span></p>") + para + b
                                  + QStringLiteral("</span></p>|") + b + QStringLiteral("|vExtra|vNoteRedir"));
        // An empty list of rows gives no e-mail.
        QVERIFY(!listRdvEmail(p, {}, now));
        // Every row past: the e-mail still goes, with an empty list.
        QCOMPARE(listRdvEmail(p, {reference}, now)->html, QStringLiteral("Luc|||vExtra|vNoteRedir"));
    }

    // The stay's end hour of 62 is counted from midnight of the start day.
    void invitation()
    {
        CaseHoraire stay = pension();
        stay.hreDebut = QStringLiteral("9.5");
        stay.hreFin = QStringLiteral("62");
        const QStringList lines = rdvIcsText(salon(), stay).split(u'\n');
        QCOMPARE(lines.at(27), QStringLiteral("UID:4512-Salon A (Julie)"));
        // The start is written in local time with the TZID America/New_York.
        QCOMPARE(lines.at(28), QStringLiteral("DTSTART;TZID=America/New_York:20240315T093000"));
        // 62 hours after midnight: the third day at 14:00.
        QCOMPARE(lines.at(29), QStringLiteral("DTEND;TZID=America/New_York:20240317T140000"));
        QCOMPARE(lines.at(30), QStringLiteral("SUMMARY:RDV Max Bain"));
        // An ordinary appointment ends the same day: 10.75 hours gives 10:45.
        QCOMPARE(rdvIcsText(salon(), rdv()).split(u'\n').at(29),
                 QStringLiteral("DTEND;TZID=America/New_York:20240315T104500"));
    }
};

BRINDEL_TEST_MAIN(TestMessagingTexts)
#include "tst_messagingtexts.moc"
