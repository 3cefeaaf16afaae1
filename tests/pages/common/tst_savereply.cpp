/*
 * Checks readSaveReply, which turns a web service's reply to a save into a saved flag and a toast
 * text, through one data-driven table. Each row pairs a WebReply and a set of SaveReplyRules with
 * the expected outcome, and reading() fetches the row and compares both fields. The rows fix how
 * cases outweigh one another: a non-200 status beats any body, "succes" beats a duplicate word,
 * and a refusal is quoted after a prefix and cut to 200 characters.
 */
#include "support/testenv.h"

#include "pages/common/savereply.h"

#include <QtTest>

// Registering these types lets QTest::addColumn and QFETCH carry them as table columns.
Q_DECLARE_METATYPE(WebReply)
Q_DECLARE_METATYPE(SaveReplyRules)

class TestSaveReply : public QObject
{
    Q_OBJECT

    static WebReply text(const QString &body, int status = 200) { return {true, status, body, QString()}; }
    // Rules with one duplicate case: a body containing "doublon" maps to the telephone-duplicate
    // toast.
    static SaveReplyRules telephone(bool = false)
    {
        return {{{QStringLiteral("doublon"), doublonTelephoneToast()}}};
    }

private slots:
    void reading_data()
    {
        QTest::addColumn<WebReply>("reply");
        QTest::addColumn<SaveReplyRules>("rules");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("toast");

        QTest::newRow("succes") << text("succes") << telephone(false) << true << "";
        // "succes" counts even when surrounded by other text and a trailing newline.
        QTest::newRow("succes with text around it") << text("  ok succes 42\n") << telephone(false) << true << "";
        // A non-200 status decides alone, even when the body says "succes".
        QTest::newRow("succes on status 500 is a failure")
            << text("succes", 500) << telephone(false) << false << "Erreur de sauvegarde : statut 500";
        QTest::newRow("succes on status 302 is a failure")
            << text("<a href=\"/succes\">succes</a>", 302) << telephone(false) << false
            << "Erreur de sauvegarde : statut 302";
        // The duplicate word is only looked at on status 200; here the status message wins.
        QTest::newRow("doublon on status 404 is no duplicate")
            << text("doublon", 404) << telephone(false) << false << "Erreur de sauvegarde : statut 404";
        // "succes" anywhere in the body outweighs a duplicate word in the same body.
        QTest::newRow("succes before doublon") << text("doublon succes") << telephone(false) << true << "";
        QTest::newRow("doublon") << text("doublon") << telephone(false) << false << "doublon de téléphone";
        // A refusal with no rule quotes the body after "Erreur de sauvegarde " with a single
        // blank.
        QTest::newRow("error after one blank")
            << text("error x") << telephone(false) << false << "Erreur de sauvegarde error x";
        // With no rules, "doublon" is not a duplicate and falls through to the quoted-body error.
        QTest::newRow("no duplicate case: doublon is an error")
            << text("doublon") << SaveReplyRules{} << false << "Erreur de sauvegarde doublon";
        // A body that looks like markup is never quoted; a fixed unreadable-reply message replaces
        // it.
        QTest::newRow("an error page is not shown")
            << text("<html><body><h1>Erreur</h1><script>alert(1)</script></body></html>") << telephone(false)
            << false << "Erreur de sauvegarde : réponse illisible";
        QTest::newRow("bytes that were not text")
            << text(QString(200, QChar::ReplacementCharacter)) << telephone(false) << false
            << "Erreur de sauvegarde : réponse illisible";
        QTest::newRow("empty body on 500")
            << text("", 500) << telephone(false) << false << "Erreur de sauvegarde : statut 500";
        // Rules are tried in their listed order: "doublon attente" is the first rule, so its toast
        // wins although "doublon client" comes first in the body.
        QTest::newRow("duplicate tests in the page's order")
            << text("doublon client, doublon attente")
            << SaveReplyRules{{{"doublon attente", "Client déjà sur la liste d'attente"},
                               {"doublon client", "doublon de téléphone"}}}
            << false << "Client déjà sur la liste d'attente";
        // A reply that never arrived, with status 0, shows a fixed message instead of the failure
        // text "Connection refused".
        QTest::newRow("no reply at all")
            << WebReply{false, 0, QString(), QStringLiteral("Connection refused")} << telephone(false) << false
            << "Erreur de sauvegarde : le service web n'a pas répondu";
        // A server's error page: the message holds its start.
        QTest::newRow("a long refusal is cut")
            << text(QString(150, u'a') + QString(5000, u'b')) << SaveReplyRules{} << false
            << "Erreur de sauvegarde " + QString(150, u'a') + QString(50, u'b') + u'…';
        // With the row above: 150 'a' plus 5000 'b' keeps 200 characters (150 + 50) and adds an
        // ellipsis, while exactly 200 keeps all and adds none.
        QTest::newRow("a refusal of 200 characters is whole")
            << text(QString(200, u'a')) << telephone(false) << false << "Erreur de sauvegarde " + QString(200, u'a');
        // The emoji takes two UTF-16 units at positions 199 and 200; a cut at 200 would split the
        // pair, so the whole emoji goes and the ellipsis follows the 199th 'a'.
        QTest::newRow("a cut never halves a character")
            << text(QString(199, u'a') + QString::fromUtf8("\U0001F436") + u'z') << telephone(false) << false
            << "Erreur de sauvegarde " + QString(199, u'a') + u'…';
        WebReply cut{false, 0, QString(), QStringLiteral("cut")};
        // A failure marked Incomplete gets its own message, distinct from the no-reply one.
        cut.failure = WebFailure::Incomplete;
        QTest::newRow("a body cut short") << cut << telephone(false) << false
                                          << "Erreur de sauvegarde : réponse incomplète";
    }

    void reading()
    {
        QFETCH(WebReply, reply);
        QFETCH(SaveReplyRules, rules);
        QFETCH(bool, saved);
        QFETCH(QString, toast);
        // Only the two result fields are compared; the rules are passed as the row gives them.
        const SaveReplyReading reading = readSaveReply(reply, rules);
        QCOMPARE(reading.saved, saved);
        QCOMPARE(reading.toast, toast);
    }
};

BRINDEL_TEST_MAIN(TestSaveReply)
#include "tst_savereply.moc"
