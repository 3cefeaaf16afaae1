/*
 * Checks the free functions that turn calendar actions into service requests, and replies into
 * outcomes, with no network involved. Each builder returns a LoadRequest whose endpoint and
 * ordered form fields are compared with fixed values. The paste builders and the salon-hours
 * builders can instead give an empty result when their input is unusable. The outcome functions
 * map a reply body to an ActionOutcome, which says whether to reload the calendar, which toast to
 * show and whether to clear the clipboard. The two local helpers read the fields list, so both key
 * order and missing keys show up in failures.
 */
#include "mainscreen/calendar/calendaractionrequests.h"

#include "support/testenv.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Returns the value of the first pair whose key matches. A key the request lacks gives "<absent>",
// so a missing field shows apart from one sent empty.
QString field(const LoadRequest &request, const QString &key)
{
    for (const auto &pair : request.fields) {
        if (pair.first == key)
            return pair.second;
    }
    return u"<absent>"_s;
}

// Keys come back in the order the builder appended them, so comparing with a list checks both
// which fields are sent and their order.
QStringList keys(const LoadRequest &request)
{
    QStringList out;
    for (const auto &pair : request.fields)
        out << pair.first;
    return out;
}

// The cell that the day-note and salon-hours requests are built for: 15 March 2024 at 11:45.
// dayNote expects only its date in the fields.
const QDateTime kCell(QDate(2024, 3, 15), QTime(11, 45));

} // namespace

class TestCalendarActionRequests : public QObject
{
    Q_OBJECT

private slots:
    void pasteAppointments_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("ids");
        QTest::addColumn<QString>("heure");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("sentIds");
        QTest::addColumn<QString>("hreDebut");

        // hreDebut is the paste hour in decimal hours, with four places and no leading zero. 14:45
        // is 14 + 45/60 = 14.7500, 09:30 is 9.5000, 10:20 is 10.3333 and 10:40 rounds up to
        // 10.6667. A single id gains a trailing ";", while a list already ending in one is sent
        // unchanged. The copied-group mode shares the copy endpoint.
        QTest::newRow("copy one") << kModePressePapierCopie << u"412"_s << u"14:45"_s << u"copyCaseHoraireRDV_V1.php"_s
                                  << u"412;"_s << u"14.7500"_s;
        QTest::newRow("cut group unchanged") << kModePressePapierCoupe << u"101;102;"_s << u"09:30"_s
                                             << u"cutCaseHoraireRDV.php"_s << u"101;102;"_s << u"9.5000"_s;
        QTest::newRow("copied group") << kModePressePapierCopieGroupe << u"7;8;"_s << u"10:20"_s
                                      << u"copyCaseHoraireRDV_V1.php"_s << u"7;8;"_s << u"10.3333"_s;
        QTest::newRow("two thirds") << kModePressePapierCopie << u"5"_s << u"10:40"_s << u"copyCaseHoraireRDV_V1.php"_s
                                    << u"5;"_s << u"10.6667"_s;
        QTest::newRow("midnight") << kModePressePapierCoupe << u"5;"_s << u"00:00"_s << u"cutCaseHoraireRDV.php"_s
                                  << u"5;"_s << u"0.0000"_s;
    }

    void pasteAppointments()
    {
        QFETCH(int, mode);
        QFETCH(QString, ids);
        QFETCH(QString, heure);
        QFETCH(QString, endpoint);
        QFETCH(QString, sentIds);
        QFETCH(QString, hreDebut);

        // License and groomer are fixed. Only mode, ids and paste hour vary, and the date passes
        // through as given.
        const auto request = pasteCaseHoraireRequest(u"lic"_s, mode, ids, u"2024-03-15"_s, heure, u"t2"_s);
        QVERIFY(request);
        QCOMPARE(request->endpoint, endpoint);
        // All five keys, in this order, with the plural idsCaseHoraire that the block paste does
        // not use.
        QCOMPARE(keys(*request),
                 (QStringList{u"license"_s, u"idsCaseHoraire"_s, u"dateJour"_s, u"hreDebut"_s, u"idToiletteur"_s}));
        QCOMPARE(field(*request, u"idsCaseHoraire"_s), sentIds);
        QCOMPARE(field(*request, u"hreDebut"_s), hreDebut);
        QCOMPARE(field(*request, u"dateJour"_s), u"2024-03-15"_s);
        QCOMPARE(field(*request, u"idToiletteur"_s), u"t2"_s);
    }

    void pasteBlock()
    {
        // A block paste names one cell under idCaseHoraire. 13:15 gives 13 + 15/60 = 13.2500, the
        // same four-place format used for appointments.
        const auto copy = pasteCaseNaRequest(u"lic"_s, kModePressePapierCopie, u"77"_s, u"2024-03-15"_s, u"13:15"_s,
                                             u"t1"_s);
        QVERIFY(copy);
        QCOMPARE(copy->endpoint, u"copyCaseHoraireNA_V1.php"_s);
        QCOMPARE(keys(*copy),
                 (QStringList{u"license"_s, u"idCaseHoraire"_s, u"dateJour"_s, u"hreDebut"_s, u"idToiletteur"_s}));
        QCOMPARE(field(*copy, u"idCaseHoraire"_s), u"77"_s); // no ";" for a block
        QCOMPARE(field(*copy, u"hreDebut"_s), u"13.2500"_s);
        // Only the endpoint changes with the cut mode.
        const auto cut = pasteCaseNaRequest(u"lic"_s, kModePressePapierCoupe, u"77"_s, u"2024-03-15"_s, u"13:15"_s,
                                            u"t1"_s);
        QCOMPARE(cut->endpoint, u"cutCaseHoraireNA.php"_s);
    }

    void emptyClipboardPostsNothing()
    {
        // A clipboard of blanks only, or a null string, gives an empty result in either builder,
        // so nothing is posted.
        QVERIFY(!pasteCaseHoraireRequest(u"lic"_s, kModePressePapierCopie, u"  "_s, u"2024-03-15"_s, u"09:00"_s, u"t"_s));
        QVERIFY(!pasteCaseNaRequest(u"lic"_s, kModePressePapierCoupe, QString(), u"2024-03-15"_s, u"09:00"_s, u"t"_s));
    }

    void dayNote()
    {
        // The day note ignores the cell's time. hreDebut 0, hreFin 1, typeCaseHoraire -99 and the
        // note text "Note" are fixed, and only dateJour comes from kCell.
        const LoadRequest r = noteJourRequest(u"lic"_s, kCell, u"t3"_s);
        QCOMPARE(r.endpoint, u"updateCaseNA_V5.php"_s);
        const FormFields expected{{u"license"_s, u"lic"_s},        {u"idCaseHoraire"_s, u""_s},
                                  {u"dateJour"_s, u"2024-03-15"_s}, {u"hreDebut"_s, u"0"_s},
                                  {u"hreFin"_s, u"1"_s},            {u"typeCaseHoraire"_s, u"-99"_s},
                                  {u"idToiletteur"_s, u"t3"_s},     {u"noteRDV"_s, u"Note"_s},
                                  {u"borderColor"_s, u""_s}};
        // Comparing the whole list checks the order, the empty idCaseHoraire and borderColor, and
        // that no other field is sent.
        QCOMPARE(r.fields, expected);
    }

    void breaks_data()
    {
        // Break hours are plain decimals in their shortest form, not the four places of a paste.
        // 11:45 is 11.75, a whole hour keeps ".0" as in 12.0, and 10:20 prints every digit as
        // 10.333333333333334. The end is the start plus the minutes, so a 60-minute lunch from
        // 10:20 ends at 11.333333333333334.
        QTest::addColumn<QTime>("start");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("debut");
        QTest::addColumn<QString>("fin");

        QTest::newRow("break 11:45") << QTime(11, 45) << 30 << u"-7"_s << u"11.75"_s << u"12.25"_s;
        QTest::newRow("lunch 12:00") << QTime(12, 0) << 60 << u"-3"_s << u"12.0"_s << u"13.0"_s;
        QTest::newRow("break 10:15") << QTime(10, 15) << 30 << u"-7"_s << u"10.25"_s << u"10.75"_s;
        QTest::newRow("lunch 10:20") << QTime(10, 20) << 60 << u"-3"_s << u"10.333333333333334"_s
                                     << u"11.333333333333334"_s;
    }

    void breaks()
    {
        QFETCH(QTime, start);
        QFETCH(int, minutes);
        QFETCH(QString, kind);
        QFETCH(QString, debut);
        QFETCH(QString, fin);

        const QDateTime from(QDate(2024, 3, 15), start);
        // The end passed in is the start plus the minutes in seconds. The -7 and -3 kinds go
        // through to typeCaseHoraire unchanged.
        const LoadRequest r = pauseRequest(u"lic"_s, from, from.addSecs(minutes * 60), kind, u"t1"_s);
        QCOMPARE(r.endpoint, u"updateCaseNA_V3.php"_s);
        // Unlike the day note, idCaseHoraire is "0", noteRDV is empty and no borderColor is sent.
        const FormFields expected{{u"license"_s, u"lic"_s},      {u"idCaseHoraire"_s, u"0"_s},
                                  {u"dateJour"_s, u"2024-03-15"_s}, {u"hreDebut"_s, debut},
                                  {u"hreFin"_s, fin},             {u"typeCaseHoraire"_s, kind},
                                  {u"idToiletteur"_s, u"t1"_s},   {u"noteRDV"_s, u""_s}};
        QCOMPARE(r.fields, expected);
    }

    void salonHours_data()
    {
        // Empty hours fall back to 9.0 and 18.0, each side on its own, as the 08:30 row shows. An
        // hour needs two digits before the colon, so 8:30 is refused, as is any text that is not a
        // time. A refused pair stops both requests.
        QTest::addColumn<QString>("ouverture");
        QTest::addColumn<QString>("fermeture");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QString>("hreOuverture");
        QTest::addColumn<QString>("hreFermeture");

        QTest::newRow("empty") << u""_s << u""_s << true << u"9.0"_s << u"18.0"_s;
        QTest::newRow("07:30 17:45") << u"07:30"_s << u"17:45"_s << true << u"7.5"_s << u"17.75"_s;
        QTest::newRow("08:30") << u"08:30"_s << u""_s << true << u"8.5"_s << u"18.0"_s;
        QTest::newRow("one-digit hour") << u"8:30"_s << u"18:00"_s << false << u""_s << u""_s;
        QTest::newRow("not a time") << u"09:00"_s << u"soir"_s << false << u""_s << u""_s;
    }

    void salonHours()
    {
        QFETCH(QString, ouverture);
        QFETCH(QString, fermeture);
        QFETCH(bool, sent);
        QFETCH(QString, hreOuverture);
        QFETCH(QString, hreFermeture);

        // Both builders read the same two hours and must agree on refusing them. The day-off
        // builder also carries the -4 kind passed in.
        const auto conge = jourCongeRequest(u"lic"_s, kCell, ouverture, fermeture, u"-4"_s, u"t1"_s);
        const auto blocks = ouvertureFermetureRequest(u"lic"_s, kCell, ouverture, fermeture, u"t1"_s);
        QCOMPARE(bool(conge), sent);
        QCOMPARE(bool(blocks), sent);
        // A refused pair leaves no request to read further.
        if (!sent)
            return;
        QCOMPARE(conge->endpoint, u"insertJourneeConge.php"_s);
        QCOMPARE(keys(*conge), (QStringList{u"license"_s, u"dateJour"_s, u"hreOuverture"_s, u"hreFermeture"_s,
                                            u"idToiletteur"_s, u"typeCaseHoraire"_s}));
        QCOMPARE(field(*conge, u"hreOuverture"_s), hreOuverture);
        QCOMPARE(field(*conge, u"hreFermeture"_s), hreFermeture);
        QCOMPARE(field(*conge, u"typeCaseHoraire"_s), u"-4"_s);
        QCOMPARE(blocks->endpoint, u"insertOuvertureFermeture.php"_s);
        // The opening/closing request has the same fields as the day-off one, minus
        // typeCaseHoraire.
        QCOMPARE(keys(*blocks),
                 (QStringList{u"license"_s, u"dateJour"_s, u"hreOuverture"_s, u"hreFermeture"_s, u"idToiletteur"_s}));
        QCOMPARE(field(*blocks, u"hreOuverture"_s), hreOuverture);
    }

    void recalculation()
    {
        const LoadRequest r = calculateDispoRequest(u"lic"_s, u"t1"_s, u"2024-03-15"_s);
        QCOMPARE(r.endpoint, u"calculateDispo.php"_s);
        // Three fields only, with the groomer before the date.
        QCOMPARE(keys(r), (QStringList{u"license"_s, u"idToiletteur"_s, u"dateJour"_s}));
    }
    void outcomes_data()
    {
        // A note or block reply of "succes" or "ok succes" reloads. Any other reply toasts "Erreur
        // de sauvegarde" followed by a space and the body, or the phrase alone when the body is
        // empty. A note reply of "doublon" has its own toast. The recalculation reloads on "fait"
        // and otherwise shows the body as it came.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("reload");
        QTest::addColumn<QString>("toast");

        QTest::newRow("note saved") << u"note"_s << u"succes"_s << true << u""_s;
        QTest::newRow("note duplicate") << u"note"_s << u"doublon"_s << false << u"doublon de téléphone"_s;
        QTest::newRow("note refused") << u"note"_s << u"refus"_s << false << u"Erreur de sauvegarde refus"_s;
        QTest::newRow("block saved") << u"block"_s << u"ok succes"_s << true << u""_s;
        QTest::newRow("break refused") << u"block"_s << u"erreur sql"_s << false << u"Erreur de sauvegarde erreur sql"_s;
        QTest::newRow("block no reply") << u"block"_s << u""_s << false << u"Erreur de sauvegarde"_s;
        QTest::newRow("recalculated") << u"dispo"_s << u"fait"_s << true << u""_s;
        QTest::newRow("recalculation error") << u"dispo"_s << u"error: day"_s << false << u"error: day"_s;
    }

    void outcomes()
    {
        QFETCH(QString, kind);
        QFETCH(QString, body);
        QFETCH(bool, reload);
        QFETCH(QString, toast);

        // The row's kind picks which of the three outcome functions reads the body.
        const ActionOutcome outcome = kind == u"note"_s    ? noteJourOutcome(body)
                                      : kind == u"block"_s ? saveBlockOutcome(body)
                                                           : calculateDispoOutcome(body);
        QCOMPARE(outcome.reload, reload);
        QCOMPARE(outcome.toast, toast);
        // None of these actions touches the clipboard, whatever the reply.
        QVERIFY(!outcome.clearClipboard);
    }

    void pasteOutcomes_data()
    {
        // The clipboard is cleared only when a cut pasted successfully and the clipboard still
        // holds that same cut: cut mode with ids 412. A newer copy, or a cut of other ids, stays.
        // A failure, including an empty reply, neither reloads nor clears.
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("sentMode");
        QTest::addColumn<int>("currentMode");
        QTest::addColumn<QString>("currentIds");
        QTest::addColumn<bool>("reload");
        QTest::addColumn<bool>("cleared");

        const int cut = kModePressePapierCoupe;
        const int copy = kModePressePapierCopie;
        QTest::newRow("cut pasted") << u"succes"_s << cut << cut << u"412"_s << true << true;
        QTest::newRow("copy stays") << u"succes"_s << copy << copy << u"412"_s << true << false;
        QTest::newRow("cut then a newer copy") << u"succes"_s << cut << copy << u"412"_s << true << false;
        QTest::newRow("cut then a newer cut") << u"succes"_s << cut << cut << u"9"_s << true << false;
        QTest::newRow("cut refused") << u"error"_s << cut << cut << u"412"_s << false << false;
        QTest::newRow("cut, no reply") << u""_s << cut << cut << u"412"_s << false << false;
    }

    void pasteOutcomes()
    {
        QFETCH(QString, body);
        QFETCH(int, sentMode);
        QFETCH(int, currentMode);
        QFETCH(QString, currentIds);
        QFETCH(bool, reload);
        QFETCH(bool, cleared);

        // The sent ids are always 412. currentMode and currentIds are the clipboard as it is when
        // the reply arrives.
        const ActionOutcome outcome = pasteOutcome(body, sentMode, u"412"_s, currentMode, currentIds);
        QCOMPARE(outcome.reload, reload);
        QCOMPARE(outcome.clearClipboard, cleared);
        // On success the toast is empty; on failure it is the raw body, even an empty one.
        QCOMPARE(outcome.toast, reload ? QString() : body);
    }
};

BRINDEL_TEST_MAIN(TestCalendarActionRequests)
#include "tst_calendaractionrequests.moc"
