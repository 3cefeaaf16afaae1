/*
 * Tests the widget-free rules behind the history tab. historyTabRow turns a CaseHoraire into the
 * texts and colours one row shows. The three menu builders return items with a label, a value and
 * an enabled flag. historyAction maps an item value to a status id, a message kind and whether a
 * cancel must be confirmed first. row() builds one complete appointment that each test copies and
 * then changes field by field.
 */
#include "pages/history/historytabrules.h"

#include "support/storedamounts.h"
#include "support/testenv.h"

#include <QtTest>

namespace {

// Both a mobile and an address are set, so every menu item starts enabled and the tests blank one
// at a time to see what greys.
CaseHoraire row()
{
    CaseHoraire ch;
    ch.descSoins = QStringLiteral("Bain");
    ch.descSoinsExtras = QStringLiteral("Griffes");
    ch.nomAnimal = QStringLiteral("Max");
    ch.prenomToiletteur = QStringLiteral("Julie");
    ch.nomToiletteur = QStringLiteral("Roy");
    ch.dateJour = QStringLiteral("2024-03-15");
    ch.hreDebut = QStringLiteral("9.5");
    ch.hreFin = QStringLiteral("11");
    ch.noteRDV = QStringLiteral("Calme");
    ch.couleur = QStringLiteral("#4CAF50");
    ch.codeSoins = QStringLiteral("BC");
    ch.prixFinal = QStringLiteral("55");
    ch.telCell = QStringLiteral("5145551234");
    ch.courriel = QStringLiteral("a@b.ca");
    return ch;
}

// Collects item values, not labels, whose enabled flag matches. Passing false gives the greyed
// values.
QStringList enabledValues(const QList<HistoryMenuItem> &items, bool enabled)
{
    QStringList values;
    for (const HistoryMenuItem &item : items) {
        if (item.enabled == enabled)
            values << item.value;
    }
    return values;
}

} // namespace

class TestHistoryTabRules : public QObject
{
    Q_OBJECT

private slots:
    // Rows come from the shared stored-amount table, with columns amount and shown.
    void rowAmount_data() { storedAmountRows(); }

    void rowAmount()
    {
        QFETCH(QString, amount);
        QFETCH(QString, shown);
        CaseHoraire ch = row();
        ch.prixFinal = amount;
        QCOMPARE(historyTabRow(ch).price, shown);
    }

    // hreDebut 9.5 and hreFin 11 show as 09:30 with a duration of 01h30. The letter is the first
    // letter of codeSoins "BC", and an empty borderColor gives transparent.
    void rowTexts()
    {
        const HistoryTabRow texts = historyTabRow(row());
        // The title joins the care and its extras with "  + ", then the animal and the groomer's
        // first name with the last name's initial.
        QCOMPARE(texts.title, QStringLiteral("Bain  + Griffes\nMax / Julie R"));
        QCOMPARE(texts.subtitle, QStringLiteral("2024-03-15 09:30 (01h30)\nCalme"));
        QCOMPARE(texts.price, QStringLiteral("55.00"));
        QCOMPARE(texts.letter, QStringLiteral("B"));
        QCOMPARE(texts.statusColor, QColor(0x4c, 0xaf, 0x50));
        QCOMPARE(texts.borderColor, QColor(Qt::transparent));

        CaseHoraire bare = row();
        bare.descSoinsExtras = QString();
        bare.nomToiletteur = QString();
        bare.codeSoins = QString();
        bare.borderColor = QStringLiteral("#FFA500");
        const HistoryTabRow plain = historyTabRow(bare);
        // With no extras and no last name, the separator spaces are kept, and an empty code gives
        // no letter.
        QCOMPARE(plain.title, QStringLiteral("Bain \nMax / Julie "));
        QCOMPARE(plain.letter, QString());
        QCOMPARE(plain.borderColor, QColor(0xff, 0xa5, 0x00));
    }

    // List comparisons check order as well as content. The "more" menu's e-mail label contains
    // three inner spaces.
    void menus()
    {
        const QList<HistoryMenuItem> status = historyStatusMenu(row());
        QCOMPARE(status.size(), 8);
        QStringList labels;
        for (const HistoryMenuItem &item : status)
            labels << item.label;
        QCOMPARE(labels, (QStringList{"Confirmer", "Annuler", "Sms conf.", QString::fromUtf8("Client arrivé"), "No show",
                                     "Inscrit", QString::fromUtf8("Msg laissé"), QString::fromUtf8("Soins terminés")}));
        labels.clear();
        for (const HistoryMenuItem &item : historyActionMenu(row()))
            labels << item.label;
        QCOMPARE(labels, (QStringList{"Confirmer", "Annuler", "Sms conf.", "Courriel   RDV", QString::fromUtf8("Msg laissé"),
                                     "No show", "Inscrit", QString::fromUtf8("Envoyer reçu"), "SMS"}));
        labels.clear();
        for (const HistoryMenuItem &item : historySmsMenu())
            labels << item.label;
        QCOMPARE(labels, (QStringList{"Sms conf.", QString::fromUtf8("Soins terminés"), "Message 1", "Message 2"}));
    }

    // Without a mobile, the SMS items and the e-mail item grey. Without an address, only the
    // receipt greys.
    void greyedWithoutMobileOrAddress()
    {
        CaseHoraire noCell = row();
        noCell.telCell = QString();
        QCOMPARE(enabledValues(historyStatusMenu(noCell), false), (QStringList{"smsConfirmation", "soinsTermines"}));
        QCOMPARE(enabledValues(historyActionMenu(noCell), false), (QStringList{"smsConfirmation", "courrielRDV", "sms"}));
        CaseHoraire noMail = row();
        noMail.courriel = QString();
        QCOMPARE(enabledValues(historyActionMenu(noMail), false), QStringList{"recu"});
        // The e-mail item follows the mobile, not the address.
        QVERIFY(!enabledValues(historyActionMenu(noMail), true).isEmpty());
        QVERIFY(enabledValues(historyActionMenu(noMail), true).contains("courrielRDV"));
    }

    // Some values are labels from the SMS sub-menu with embedded newlines and padding spaces. The
    // e-mail, receipt and sub-menu rows expect an empty statut.
    void actions_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("statut");
        QTest::addColumn<int>("message");
        QTest::addColumn<bool>("confirm");
        using M = HistoryAction::Message;
        QTest::newRow("confirmer") << "confirmer" << "3" << int(M::None) << false;
        QTest::newRow("annuler asks first") << "annuler" << "99" << int(M::None) << true;
        QTest::newRow("sms conf.: status 2 and SMS") << "smsConfirmation" << "2" << int(M::SmsConfirmation) << false;
        QTest::newRow("client arrived") << "clientArrive" << "7" << int(M::None) << false;
        QTest::newRow("no show") << "noShow" << "4" << int(M::None) << false;
        QTest::newRow("inscrit") << "inscrit" << "1" << int(M::None) << false;
        QTest::newRow("message left") << "msgLaisse" << "5" << int(M::None) << false;
        QTest::newRow("finished: status 8 and SMS") << "soinsTermines" << "8" << int(M::SmsSoinsTermines) << false;
        QTest::newRow("e-mail") << "courrielRDV" << "" << int(M::CourrielRdv) << false;
        QTest::newRow("receipt") << "recu" << "" << int(M::Recu) << false;
        QTest::newRow("SMS application confirmation") << "Sms conf." << "" << int(M::CellConfirmation) << false;
        QTest::newRow("SMS application finished") << QString::fromUtf8("  Soins\nterminés") << ""
                                                   << int(M::CellSoinsTermines) << false;
        QTest::newRow("message 1") << "Message\n       1" << "" << int(M::CellMsg1) << false;
        QTest::newRow("message 2") << "Message\n       2" << "" << int(M::CellMsg2) << false;
    }

    void actions()
    {
        QFETCH(QString, value);
        QFETCH(QString, statut);
        QFETCH(int, message);
        QFETCH(bool, confirm);
        const auto action = historyAction(value);
        QVERIFY(action);
        QCOMPARE(action->statut, statut);
        QCOMPARE(int(action->message), message);
        QCOMPARE(action->confirmCancel, confirm);
    }

    // "sms" only opens the sub-menu. "Message 1" without its newline padding is not recognised, so
    // values are matched exactly.
    void unknownValuesDoNothing()
    {
        QVERIFY(!historyAction(QStringLiteral("sms")));
        QVERIFY(!historyAction(QStringLiteral("Message 1")));
    }
};

BRINDEL_TEST_MAIN(TestHistoryTabRules)
#include "tst_historytabrules.moc"
