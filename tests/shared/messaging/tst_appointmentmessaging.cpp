/*
 * Exercises CalendarMessaging, the calendar's SMS, e-mail and status requests. It runs against a
 * fake web service, a recording mail transport and URL hand-off, and a RecordingHost standing in
 * for the screen's callbacks. init builds all of these fresh, fixes the clock, gives the install
 * settings a local SMTP host and two sender addresses, and answers the extras endpoint with an
 * empty list. cleanup destroys the messaging object before the host its callbacks point into. The
 * tests check the form fields each operation posts, how replies become toasts, lasting failures or
 * status changes, the choice offered before an e-mail, and refusals of unreadable receipts or
 * blank templates.
 */
#include "mainscreen/actions/calendarmessaging.h"
#include "platform/installsettings.h"
#include "platform/localpath.h"
#include "shared/messaging/messagingrequests.h"

#include "support/fakewebservice.h"
#include "support/mailsink.h"
#include "support/recordingmailtransport.h"
#include "support/recordingurlhandoff.h"
#include "support/testenv.h"

#include <QFile>
#include <QJsonArray>
#include <QtTest>

#include <memory>

namespace {

ParamAppInfo salon()
{
    // Templates use v-prefixed placeholders that the messaging code replaces. The rows below show
    // vNomSalon, vNomAnimal and vRDV in texts, vExtra bringing the extras into the appointment
    // e-mail, and the two totals printed on the receipt.
    ParamAppInfo p;
    p.nomSalon = QStringLiteral("Salon A");
    p.msgConfirmation = QStringLiteral("vNomSalon: vNomAnimal vRDV");
    p.msgTermine = QStringLiteral("vNomAnimal prêt");
    p.msgRappel = QStringLiteral("Rappel vNomAnimal");
    p.msg1 = QStringLiteral("Un vNomAnimal");
    p.msg2 = QStringLiteral("Deux vNomAnimal");
    p.htmlRDV = QStringLiteral("<p>vNomAnimal vRDV vExtra</p>");
    p.htmlRecu = QStringLiteral("<p>vSousTotal vGrandTotal</p>");
    p.htmlListRdv = QStringLiteral("<p>vListRDV</p>");
    p.noTPS = QStringLiteral("1");
    p.noTVQ = QStringLiteral("2");
    return p;
}

CaseHoraire rdv()
{
    // Hours are decimal: hreDebut 9.5 is shown as 09:30, and hreFin 10.75 ends the invitation at
    // 10:45 (T104500). The prices print as 100.00 and 115.00 on the receipt, and the tax rates are
    // fractions (0.05, not 5).
    CaseHoraire ch;
    ch.idCaseHoraire = QStringLiteral("4512");
    ch.idClient = QStringLiteral("31");
    ch.nomAnimal = QStringLiteral("Max");
    ch.dateJour = QStringLiteral("2024-03-15");
    ch.hreDebut = QStringLiteral("9.5");
    ch.hreFin = QStringLiteral("10.75");
    ch.descSoins = QStringLiteral("Bain");
    ch.prenomToiletteur = QStringLiteral("Julie");
    ch.nomToiletteur = QStringLiteral("Roy");
    ch.telCell = QStringLiteral("5145551234");
    ch.courriel = QStringLiteral("client@example.com");
    ch.prixFinal = QStringLiteral("100");
    ch.prixAvTx = QStringLiteral("115");
    ch.tauxTPS = QStringLiteral("0.05");
    ch.tauxTVQ = QStringLiteral("0.1");
    return ch;
}

// A host that remembers what the messages asked of it.
struct RecordingHost
{
    // Handed to MessagingHost as its context and owned here, so it lives exactly as long as the
    // recording callbacks.
    QObject context;
    QStringList toasts;
    // What stays on screen until read.
    QStringList failures;
    QStringList clipboard;
    QList<MessagingChoice> choices;
    // Counters of the host callbacks that carry no text.
    int redraws = 0;
    int loadingCleared = 0;
    int statusChanges = 0;
    int calendarReloads = 0;
    // Read by settings() at each call, so a test can blank a template after init and still be
    // seen.
    ParamAppInfo param = salon();

    MessagingHost host(const QString &borderKey = QString())
    {
        // Every callback is wired to a recording field. borderLicense is set only when a key is
        // given, and init passes one, so border updates post that key instead of the 'cle' of
        // license.
        MessagingHost h;
        h.context = &context;
        h.license = [] { return QStringLiteral("cle"); };
        if (!borderKey.isEmpty())
            h.borderLicense = [borderKey] { return borderKey; };
        h.settings = [this] { return std::optional<ParamAppInfo>(param); };
        h.toast = [this](const QString &t) { toasts << t; };
        h.failure = [this](const QString &t) { failures << t; };
        h.choose = [this](const MessagingChoice &c) { choices << c; };
        h.copyToClipboard = [this](const QString &t) { clipboard << t; };
        h.redraw = [this] { ++redraws; };
        h.clearLoading = [this] { ++loadingCleared; };
        h.statusChanged = [this] { ++statusChanges; };
        return h;
    }
};

FormFields fields(std::initializer_list<QPair<QString, QString>> list)
{
    return FormFields(list);
}

} // namespace

// Registers FormFields so it can be a QTest data column.
Q_DECLARE_METATYPE(FormFields)

class TestAppointmentMessaging : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeWebService> fake;
    std::unique_ptr<RecordingHost> rec;
    std::unique_ptr<CalendarMessaging> messages;
    std::unique_ptr<RecordingMailTransport> transport;
    std::unique_ptr<RecordingUrlHandoff> handoff;

private slots:
    void init()
    {
        fake = std::make_unique<FakeWebService>();
        rec = std::make_unique<RecordingHost>();
        // The second argument is the calendar reload callback, counted in calendarReloads.
        messages = std::make_unique<CalendarMessaging>(rec->host(QStringLiteral("cleGlobale")),
                                                       [this] { ++rec->calendarReloads; });
        // A fixed clock makes the dates and weekdays in the expected messages stable.
        messages->now = [] { return QDateTime(QDate(2024, 3, 15), QTime(8, 0)); };
        transport = std::make_unique<RecordingMailTransport>();
        handoff = std::make_unique<RecordingUrlHandoff>();
        // A local SMTP host, a password and distinct senders for receipts and appointments, so
        // each e-mail's sender can be told apart.
        InstallSettings s = installSettings();
        s.smtpHost = QStringLiteral("127.0.0.1");
        s.smtpPassword = QStringLiteral("x");
        s.receiptsSender = QStringLiteral("recus@salon.example");
        s.appointmentsSender = QStringLiteral("rdv@salon.example");
        setInstallSettings(s);
        // Any e-mail or receipt finds an empty extras list unless a test answers otherwise.
        fake->reply(QStringLiteral("getSoinsExtra.php"), QStringLiteral("[]"));
    }

    void cleanup()
    {
        // The messaging object goes first: its host callbacks capture rec.
        messages.reset();
        rec.reset();
        transport.reset();
        handoff.reset();
        fake.reset();
    }

    void posts_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<FormFields>("expected");

        // Most requests carry the host's license 'cle'.
        QTest::newRow("status") << "statut" << "updateCaseStatut.php"
                                << fields({{"license", "cle"}, {"idCaseHoraire", "4512"}, {"idStatut", "3"}});
        // The border update alone posts the key given to borderLicense.
        QTest::newRow("border with the main screen's key")
            << "border" << "updateCaseBorderColor.php"
            << fields({{"license", "cleGlobale"}, {"idCaseHoraire", "4512"}, {"borderColor", "#FFA500"}});
        // Every SMS row posts an empty messageId and sentStatus 1. The id, text and type vary by
        // operation.
        const auto sms = [](const QString &id, const QString &message, const QString &type) {
            return fields({{"license", "cle"}, {"idCaseHoraire", id}, {"telCell", "5145551234"}, {"message", message},
                           {"messageId", ""}, {"type", type}, {"sentStatus", "1"}});
        };
        // The calendar's confirmation posts to insertSendSms_v1.php. The editor's version posts to
        // insertSendSms.php and writes 'Le' before the date.
        QTest::newRow("calendar's confirmation") << "confirmation" << "insertSendSms_v1.php"
                                                 << sms("4512", "Salon A: Max vendredi 15 mars\n09:30\n", "1");
        // For a stay whose nomToiletteur is 'pension', vNomAnimal becomes empty and vRDV stays as
        // it is, so 'vNomSalon: vNomAnimal vRDV' gives 'Salon A:  vRDV'.
        QTest::newRow("calendar's boarding confirmation")
            << "confirmationPension" << "insertSendSms_v1.php" << sms("4512", "Salon A:  vRDV", "1");
        QTest::newRow("editor's confirmation") << "confirmationEditor" << "insertSendSms.php"
                                               << sms("4512", "Salon A: Max Le vendredi 15 mars\n09:30\n", "1");
        QTest::newRow("grooming finished") << "soinsTermines" << "insertSendSms.php"
                                           << sms("4512", QString::fromUtf8("Max prêt"), "7");
        // The reminder is posted with id 0 and type 6 instead of the appointment's id.
        QTest::newRow("reminder: id 0, type 6") << "rappel" << "insertSendSms.php" << sms("0", "Rappel Max", "6");
        // Group messages use the group id 77, and 'vos animaux' takes the place of the animal's
        // name.
        QTest::newRow("group confirmation") << "groupConfirmation" << "insertSendSms.php"
                                            << sms("77", "Salon A: vos animaux vendredi 15 mars\n09:30\n", "1");
        QTest::newRow("group grooming finished") << "groupSoinsTermines" << "insertSendSms.php"
                                                 << sms("77", QString::fromUtf8("vos animaux prêt"), "7");
        // rappelAnnule posts deltaDate -365 and rappelEnvoye posts 0. Both set rappelAEnvoyer to
        // 0.
        QTest::newRow("reminder cancelled") << "rappel777" << "updateAnimalRappel.php"
                                            << fields({{"license", "cle"}, {"idAnimal", "9"}, {"rappelAEnvoyer", "0"},
                                                       {"deltaDate", "-365"}});
        QTest::newRow("reminder sent") << "rappel888" << "updateAnimalRappel.php"
                                       << fields({{"license", "cle"}, {"idAnimal", "9"}, {"rappelAEnvoyer", "0"},
                                                  {"deltaDate", "0"}});
        QTest::newRow("future appointments") << "listRdv" << "getCaseHoraireByClientVEmail.php"
                                             << fields({{"license", "cle"}, {"idClient", "31"}, {"idAnimal", "0"}});
        QTest::newRow("extras of the e-mail") << "email" << "getSoinsExtra.php"
                                              << fields({{"license", "cle"}, {"idCaseHoraire", "4512"}});
        // The boarding text is asked for with isHtml 0.
        QTest::newRow("boarding text for the SMS application")
            << "cellPension" << "GetPension_vRDV.php"
            << fields({{"license", "cle"}, {"idCaseHoraire", "4512"}, {"isHtml", "0"}});
    }

    void posts()
    {
        QFETCH(QString, operation);
        QFETCH(QString, endpoint);
        QFETCH(FormFields, expected);
        // Every other endpoint answers 'succes'. getSoinsExtra.php already has its list from init.
        if (endpoint != QStringLiteral("getSoinsExtra.php"))
            fake->reply(endpoint, QStringLiteral("succes"));
        CaseHoraire stay = rdv();
        stay.nomToiletteur = QStringLiteral("pension");
        if (operation == "statut")
            messages->updateStatutCaseHoraire("4512", "3");
        else if (operation == "border")
            messages->updateBorderColorCaseHoraire("4512");
        else if (operation == "confirmation")
            messages->sendSmsConfirmation(rdv());
        else if (operation == "confirmationPension")
            messages->sendSmsConfirmation(stay);
        else if (operation == "confirmationEditor")
            messages->AppointmentMessaging::sendSmsConfirmation(rdv());
        else if (operation == "soinsTermines")
            messages->sendSmsSoinsTermines(rdv());
        else if (operation == "rappel")
            messages->sendSmsRappel(rdv());
        else if (operation == "groupConfirmation")
            messages->sendSmsConfirmationV2(rdv(), "77", "5145551234");
        else if (operation == "groupSoinsTermines")
            messages->sendSmsSoinsTerminesV2("77", "5145551234");
        else if (operation == "rappel777")
            messages->updateAnimalRappel("9", MessagingRequests::rappelAnnule);
        else if (operation == "rappel888")
            messages->updateAnimalRappel("9", MessagingRequests::rappelEnvoye);
        else if (operation == "listRdv")
            messages->envoyerEmailListRDV("31");
        else if (operation == "email")
            messages->envoyerEmailRDV(rdv());
        else if (operation == "cellPension")
            messages->sendSmsConfirmationCell(stay);
        // Requests are asynchronous, so the count is polled. Exactly one post with exactly the
        // expected fields.
        QTRY_COMPARE(fake->count(endpoint), 1);
        QCOMPARE(fake->last(endpoint).fields, expected);
    }

    void writeReplies_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("showToast");
        QTest::addColumn<QString>("failure"); // "" none
        QTest::addColumn<bool>("succeeded");

        QTest::newRow("success") << 200 << "succes" << true << "" << true;
        QTest::newRow("error shown as it is") << 200 << "error: id" << true << "error: id" << false;
        // With showToast false, a refused status update is neither shown nor counted as a change.
        QTest::newRow("group confirm: refusal silent") << 200 << "error: id" << false << "" << false;
        // A 500 status whose body holds no error is reported with its status code.
        QTest::newRow("status 500 without error is a failure")
            << 500 << "oops" << true << "Le service a répondu par une erreur (statut 500)." << false;
    }

    void writeReplies()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(bool, showToast);
        QFETCH(QString, failure);
        QFETCH(bool, succeeded);
        fake->reply("updateCaseStatut.php", status, body);
        // The third argument is showToast.
        messages->updateStatutCaseHoraire("4512", "3", showToast);
        QTRY_COMPARE(fake->count("updateCaseStatut.php"), 1);
        if (succeeded) {
            QTRY_COMPARE(rec->statusChanges, 1);
        } else if (!failure.isEmpty()) {
            // A refused status stays on screen until read.
            QTRY_COMPARE(rec->failures, QStringList{failure});
        } else {
            // Nothing is expected to appear, so wait briefly for any late callback before
            // checking.
            QTest::qWait(50);
        }
        // A status update never toasts, even on success.
        QVERIFY(rec->toasts.isEmpty());
        QCOMPARE(rec->failures.size(), failure.isEmpty() ? 0 : 1);
        QCOMPARE(rec->statusChanges, succeeded ? 1 : 0);

        // The SMS say the same: a refusal stays, a success is a toast.
        fake->reply("insertSendSms.php", status, body);
        rec->failures.clear();
        messages->sendSmsSoinsTermines(rdv());
        if (succeeded) {
            QTRY_COMPARE(rec->toasts, QStringList{QString::fromUtf8("Message envoyé")});
            QVERIFY(rec->failures.isEmpty());
        } else {
            // The SMS has no silent mode, so the refusal that stayed quiet above shows its body
            // here.
            QTRY_COMPARE(rec->failures, QStringList{failure.isEmpty() ? body : failure});
            QVERIFY(rec->toasts.isEmpty());
        }
    }

    void reminderStateReloadsTheCalendar()
    {
        fake->reply("updateAnimalRappel.php", "succes");
        // A successful reminder update calls the calendar reload callback once.
        messages->updateAnimalRappel("9", 888);
        QTRY_COMPARE(rec->calendarReloads, 1);
    }

    void smsApplicationTexts()
    {
        fake->reply("updateCaseStatut.php", "succes");
        // These variants copy the text to the clipboard for the SMS application instead of posting
        // to insertSendSms.php.
        messages->sendSmsConfirmationCell(rdv());
        messages->sendPhoneSmsMsg1(rdv());
        messages->sendPhoneSmsMsg2(rdv());
        ParamAppInfo other = salon();
        other.msgTermine = QStringLiteral("vNomAnimal prêt chez vNomSalon");
        // The ParamAppInfo given replaces the host's for this text, so vNomSalon in it is filled
        // as well.
        messages->sendPhoneSmsSoinsTermine(rdv(), other);
        QCOMPARE(rec->clipboard, (QStringList{"Salon A: Max vendredi 15 mars\n09:30\n", "Un Max", "Deux Max",
                                             QString::fromUtf8("Max prêt chez Salon A")}));
        // Grooming finished also marks the status.
        QTRY_COMPARE(fake->count("updateCaseStatut.php"), 1);
        QCOMPARE(fake->last("updateCaseStatut.php").field("idStatut"), QStringLiteral("8"));
        // No insertSendSms.php post: the clipboard variants only post the status.
        QCOMPARE(fake->count("insertSendSms.php"), 0);

        CaseHoraire stay = rdv();
        stay.nomToiletteur = QStringLiteral("pension");
        // The boarding text is trimmed and put after the animal's name: '  du 15 au 17 mars \n'
        // gives 'Salon A: Max du 15 au 17 mars'.
        fake->reply("GetPension_vRDV.php", "  du 15 au 17 mars \n");
        messages->sendSmsConfirmationCell(stay);
        // Five entries are the four above plus this one, which waits on the boarding text request.
        QTRY_COMPARE(rec->clipboard.size(), 5);
        QCOMPARE(rec->clipboard.last(), QStringLiteral("Salon A: Max du 15 au 17 mars"));
    }

    void appointmentEmail_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("accepted: toast and border") << true;
        QTest::newRow("refused: failure shown, no border") << false;
    }

    void appointmentEmail()
    {
        QFETCH(bool, accepted);
        fake->reply("getSoinsExtra.php", R"([{"descSoinsExtra":"Griffes","montantSoinsExtra":"10"}])");
        fake->reply("updateCaseBorderColor.php", "succes");
        // The transport's answer decides between the accepted and refused rows.
        transport->answer = accepted ? MailResult{true, {}} : MailResult{false, QStringLiteral("serveur fermé")};
        messages->envoyerEmailRDV(rdv());
        QTRY_COMPARE(rec->choices.size(), 1);
        const MessagingChoice choice = rec->choices.first();
        QCOMPARE(choice.title, QStringLiteral("Envoi du RDV"));
        // The prompt is followed by exactly 23 spaces.
        QCOMPARE(choice.message, QStringLiteral("Que voulez-vous faire?") + QString(23, u' '));
        QCOMPARE(choice.cancelLabel, QStringLiteral("Annuler"));
        QCOMPARE(choice.viewLabel, QStringLiteral("Visualiser"));
        QCOMPARE(choice.sendLabel, QString::fromUtf8("envoyer à client@example.com"));
        // The loading state is cleared once, when the choice is offered.
        QCOMPARE(rec->loadingCleared, 1);

        // send() hands the mail to the transport at once, so the sent list can be read without
        // polling.
        choice.send();
        QCOMPARE(transport->sent.size(), 1);
        const OutgoingMail mail = transport->sent.first();
        // The subject keeps a line break between the date and the time.
        QCOMPARE(mail.subject, QStringLiteral("Salon A - RDV vendredi 15 mars\n09:30"));
        QCOMPARE(mail.senderAddress, QStringLiteral("rdv@salon.example"));
        QVERIFY(mail.html.contains(QStringLiteral("Griffes")));
        // The invitation file written under localPath() is attached.
        QCOMPARE(mail.attachments, QStringList{localPath() + QStringLiteral("/invite.ics")});
        // Nothing is announced before the server answered.
        QVERIFY(rec->toasts.isEmpty());
        // The border is posted only once the server has accepted the mail.
        QCOMPARE(fake->count("updateCaseBorderColor.php"), 0);
        if (accepted) {
            QTRY_COMPARE(rec->toasts, QStringList{QString::fromUtf8("RDV envoyer à client@example.com")});
            QTRY_COMPARE(fake->count("updateCaseBorderColor.php"), 1);
            QTRY_COMPARE(rec->redraws, 1);
        } else {
            QTRY_COMPARE(rec->failures,
                         QStringList{QString::fromUtf8("Courriel non envoyé à client@example.com : serveur fermé")});
            QVERIFY(rec->toasts.isEmpty());
            // Waits to make sure no border post arrives late after a refusal.
            QTest::qWait(100);
            QCOMPARE(fake->count("updateCaseBorderColor.php"), 0);
        }
    }

    void noAddress()
    {
        CaseHoraire ch = rdv();
        ch.courriel = QString();
        // A receipt with no address is still offered. Sending it only toasts, and nothing goes to
        // the transport.
        messages->envoyerRecu(ch);
        QTRY_COMPARE(rec->choices.size(), 1);
        QCOMPARE(rec->choices.first().title, QString::fromUtf8("Envoi du reçu"));
        QCOMPARE(rec->choices.first().sendLabel, QString::fromUtf8("envoyer à Courriel non défini"));
        rec->choices.first().send();
        QCOMPARE(rec->toasts, QStringList{QString::fromUtf8("Courriel non défini")});
        QVERIFY(transport->sent.isEmpty());
    }

    void receiptViewedAndSent()
    {
        messages->envoyerRecu(rdv());
        QTRY_COMPARE(rec->choices.size(), 1);
        // view() writes recu.html and hands its file URL off to be opened.
        rec->choices.first().view();
        QFile file(localPath() + QStringLiteral("/recu.html"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The prices are printed with two decimals.
        QCOMPARE(QString::fromUtf8(file.readAll()), QStringLiteral("<p>100.00 115.00</p>"));
        QCOMPARE(handoff->launched.size(), 1);
        QCOMPARE(handoff->launched.first(), QUrl::fromLocalFile(file.fileName()));

        rec->choices.first().send();
        QCOMPARE(transport->sent.size(), 1);
        QCOMPARE(transport->sent.first().subject, QString::fromUtf8("Reçu no 4512 - Salon A"));
        QCOMPARE(transport->sent.first().senderAddress, QStringLiteral("recus@salon.example"));
        QTRY_COMPARE(rec->toasts, QStringList{QString::fromUtf8("Reçu envoyer à client@example.com")});
    }

    // A receipt that would print a value no salon uses, or nothing at all,
    // is neither offered nor sent: the failure says which appointment and
    // which value, and stays until read.
    void receiptRefused_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("failure");
        // Each price or rate failure names the appointment on a new line: its date, names and
        // animal.
        const QString named = QStringLiteral("\nRDV du 2024-03-15, Julie Roy, Max");
        const QString prix = QString::fromUtf8("Reçu non envoyé : prix illisible") + named;
        const QString taux = QString::fromUtf8("Reçu non envoyé : taux de taxes illisible") + named;
        // Values that cannot print as a price (1e308, inf, blank, NaN) are all refused the same
        // way.
        QTest::newRow("price 1e308") << "prixFinal" << "1e308" << prix;
        QTest::newRow("price inf") << "prixFinal" << "inf" << prix;
        QTest::newRow("price blank") << "prixFinal" << "" << prix;
        QTest::newRow("price with taxes NaN") << "prixAvTx" << "NaN" << prix;
        // A rate of 5 is refused: rates are fractions such as 0.05.
        QTest::newRow("TPS 5 for 5 %") << "tauxTPS" << "5" << taux;
        QTest::newRow("TVQ NaN") << "tauxTVQ" << "NaN" << taux;
        QTest::newRow("extra 1e308") << "extra" << "1e308"
                                     << QString::fromUtf8("Reçu non envoyé : montant d'extra illisible (Griffes)") + named;
        // A template of only blanks counts as empty. Its message points to the salon settings,
        // with no appointment line.
        QTest::newRow("empty template") << "htmlRecu" << " "
                                        << QString::fromUtf8("Modèle de courriel vide : voir les paramètres du salon");
    }

    void receiptRefused()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, failure);
        CaseHoraire ch = rdv();
        ch.prenomClient = QStringLiteral("Julie");
        ch.nomClient = QStringLiteral("Roy");
        if (field == "prixFinal")
            ch.prixFinal = value;
        else if (field == "prixAvTx")
            ch.prixAvTx = value;
        else if (field == "tauxTPS")
            ch.tauxTPS = value;
        else if (field == "tauxTVQ")
            ch.tauxTVQ = value;
        else if (field == "htmlRecu")
            rec->param.htmlRecu = value;
        // For the extra row, the value travels in the extras reply instead of the appointment.
        fake->reply("getSoinsExtra.php", field == "extra"
                                             ? QStringLiteral(R"([{"descSoinsExtra":"Griffes","montantSoinsExtra":"%1"}])").arg(value)
                                             : QStringLiteral("[]"));
        // Removing recu.html first lets its absence afterwards prove that nothing was written.
        QFile::remove(localPath() + QStringLiteral("/recu.html"));
        messages->envoyerRecu(ch);
        QTRY_COMPARE(rec->failures, QStringList{failure});
        // Loading is cleared exactly once, even on a refusal.
        QCOMPARE(rec->loadingCleared, 1);
        QVERIFY(rec->choices.isEmpty());
        QVERIFY(rec->toasts.isEmpty());
        QTest::qWait(50);
        QVERIFY(transport->sent.isEmpty());
        QVERIFY(handoff->launched.isEmpty());
        QVERIFY(!QFile::exists(localPath() + QStringLiteral("/recu.html")));
    }

    // The appointment e-mail of an empty template: nothing offered, sent,
    // written nor marked.
    void appointmentEmailOfAnEmptyTemplate()
    {
        // A newline and a space count as an empty template.
        rec->param.htmlRDV = QStringLiteral("\n ");
        // As with recu.html, removing invite.ics first lets its absence show that nothing was
        // written.
        QFile::remove(localPath() + QStringLiteral("/invite.ics"));
        messages->envoyerEmailRDV(rdv());
        QTRY_COMPARE(rec->failures,
                     QStringList{QString::fromUtf8("Modèle de courriel vide : voir les paramètres du salon")});
        QCOMPARE(rec->loadingCleared, 1);
        QVERIFY(rec->choices.isEmpty());
        QTest::qWait(50);
        QVERIFY(transport->sent.isEmpty());
        QVERIFY(handoff->launched.isEmpty());
        QVERIFY(!QFile::exists(localPath() + QStringLiteral("/invite.ics")));
        QCOMPARE(fake->count("updateCaseBorderColor.php"), 0);
    }

    void extrasFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("failure");
        // A body holding an error is shown as it is. A JSON object instead of a list is
        // unreadable, and a 500 status gives the status message.
        QTest::newRow("error") << 200 << "error x" << "error x";
        QTest::newRow("not a list") << 200 << "{}" << QString::fromUtf8("Réponse illisible du service.");
        QTest::newRow("status 500") << 500 << "" << "Le service a répondu par une erreur (statut 500).";
    }

    void extrasFailures()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, failure);
        fake->reply("getSoinsExtra.php", status, body);
        messages->envoyerRecu(rdv());
        QTRY_COMPARE(rec->failures, QStringList{failure});
        QVERIFY(rec->toasts.isEmpty());
        QCOMPARE(rec->loadingCleared, 1);
        QVERIFY(rec->choices.isEmpty());
    }

    void futureAppointments()
    {
        // With no appointments nothing is offered, but loading is still cleared.
        fake->reply("getCaseHoraireByClientVEmail.php", "[]");
        messages->envoyerEmailListRDV("31");
        QTRY_COMPARE(rec->loadingCleared, 1);
        QVERIFY(rec->choices.isEmpty());

        // Only the second row carries an address and an id, which become the recipient and the 'no
        // 8' of the subject. The first row's line is what the html must contain.
        fake->reply("getCaseHoraireByClientVEmail.php",
                    R"([{"dateJour":"2024-03-20","hreDebut":"9.5","idStatut":"1","nomAnimal":"Max","descSoins":"Bain","prenomToiletteur":"Julie"},
                        {"dateJour":"2024-03-15","hreDebut":"9.5","idStatut":"1","idCaseHoraire":"8","courriel":"ref@example.com"}])");
        messages->envoyerEmailListRDV("31");
        QTRY_COMPARE(rec->choices.size(), 1);
        QCOMPARE(rec->choices.first().title, QStringLiteral("Envoi de la liste des futurs RDV"));
        QCOMPARE(rec->choices.first().sendLabel, QString::fromUtf8("envoyer à ref@example.com"));
        rec->choices.first().send();
        QCOMPARE(transport->sent.size(), 1);
        QCOMPARE(transport->sent.first().subject, QStringLiteral("Envoi de la liste des futurs RDV no 8 - Salon A"));
        // 9.5 is printed as 09:30 in the list line.
        QVERIFY(transport->sent.first().html.contains(QString::fromUtf8("2024-03-20 à 09:30 (Bain pour Max avec Julie)")));
        QTRY_COMPARE(rec->toasts,
                     QStringList{QString::fromUtf8("Envoi de la liste des futurs RDV envoyer à ref@example.com")});
    }

    // Like the other e-mails, the list of future appointments is never sent
    // blank.
    void futureAppointmentsOfAnEmptyTemplate()
    {
        // A template holding only vListRDV between blanks is refused as empty, even with rows to
        // list.
        rec->param.htmlListRdv = QStringLiteral(" vListRDV ");
        fake->reply("getCaseHoraireByClientVEmail.php",
                    R"([{"dateJour":"2099-03-20","hreDebut":"9.5","idStatut":"99","nomAnimal":"Max"},
                        {"dateJour":"2024-03-15","hreDebut":"9.5","idStatut":"1","idCaseHoraire":"8","courriel":"ref@example.com"}])");
        messages->envoyerEmailListRDV("31");
        QTRY_COMPARE(rec->failures,
                     QStringList{QString::fromUtf8("Modèle de courriel vide : voir les paramètres du salon")});
        QCOMPARE(rec->loadingCleared, 1);
        QVERIFY(rec->choices.isEmpty());
        QVERIFY(transport->sent.isEmpty());
    }

    void calendarFile()
    {
        // Writing and opening the invitation sends no mail and marks no border.
        messages->writeAndOpenICS(rdv());
        QFile file(localPath() + QStringLiteral("/invite.ics"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // hreFin 10.75 gives an end of 10:45.
        QVERIFY(file.readAll().contains("DTEND;TZID=America/New_York:20240315T104500"));
        QCOMPARE(handoff->launched.size(), 1);
        QCOMPARE(rec->loadingCleared, 1);
        QVERIFY(transport->sent.isEmpty());
        QCOMPARE(fake->count("updateCaseBorderColor.php"), 0);
    }

    // Through a real SMTP server: a boarding stay of 62 hours, its
    // invitation ending on its third day, and the border once accepted.
    void throughTheMailSink()
    {
        // The recording transport is dropped, so the mail goes to the sink.
        transport.reset();
        testmail::MailSink sink;
        QVERIFY(sink.start());
        InstallSettings s = testmail::accountFor(sink.port());
        // The sink's account replaces the SMTP settings, and the fake web service keeps its base
        // URL.
        s.serviceBaseUrl = installSettings().serviceBaseUrl;
        setInstallSettings(s);
        fake->reply("updateCaseBorderColor.php", "succes");
        fake->reply("GetPension_vRDV.php", "du 15 au 17 mars");
        CaseHoraire stay = rdv();
        stay.nomToiletteur = QStringLiteral("pension");
        // 62 hours is two days and 14 hours, so the invitation ends on the third day at 14:00
        // (T140000).
        stay.hreFin = QStringLiteral("62");
        messages->envoyerEmailRDV(stay);
        QTRY_COMPARE(rec->choices.size(), 1);
        rec->choices.first().send();
        QTRY_COMPARE_WITH_TIMEOUT(sink.savedCount(), 1, testmail::sendTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(fake->count("updateCaseBorderColor.php"), 1, testmail::sendTimeoutMs);
        QCOMPARE(rec->toasts, QStringList{QString::fromUtf8("RDV envoyer à client@example.com")});
        QTRY_VERIFY(!sink.messages().isEmpty());
        const QJsonObject m = sink.messages().first();
        // The subject's line break is a blank on the wire.
        QCOMPARE(m.value("subject").toString(), QStringLiteral("Salon A - RDV vendredi 15 mars 09:30"));
        // vNomAnimal gives Max, vRDV gives the boarding text and vExtra gives nothing, which
        // leaves the trailing space.
        QCOMPARE(m.value("html").toString(), QStringLiteral("<p>Max du 15 au 17 mars </p>"));
        const QJsonArray attachments = m.value("attachments").toArray();
        QCOMPARE(attachments.size(), 1);
        QCOMPARE(attachments.first()["name"].toString(), QStringLiteral("invite.ics"));
        // The attachment travels base64-encoded in the sink's record.
        const QByteArray ics = QByteArray::fromBase64(attachments.first()["data"].toString().toLatin1());
        QVERIFY2(ics.contains("DTEND;TZID=America/New_York:20240317T140000"), ics.constData());
    }
};

BRINDEL_TEST_MAIN(TestAppointmentMessaging)
#include "tst_appointmentmessaging.moc"
