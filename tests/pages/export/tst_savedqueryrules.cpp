/*
 * Tests the rules for running a saved query with the user's values: refusedSavedQueryField checks
 * only the values whose markers appear in the SQL text (@param1 the groomer id, @param2 and
 * @param3 the dates, @param4 to @param6 the free fields) and names a refused one by its label,
 * substituteSavedQuery replaces the markers as plain text, savedQueryTitled picks a query by
 * title, and savedQueryCsv puts the query's column header above the service's reply.
 */
#include "pages/export/savedqueryrules.h"
#include "support/testenv.h"

#include <QtTest>

Q_DECLARE_METATYPE(SavedQueryValues)

namespace {

// The column header is fixed at "A;B" so the CSV test knows the first line.
RequeteInfo requete(const QString &id, const QString &titre, const QString &sql = QString())
{
    RequeteInfo r = emptyRecord<RequeteInfo>();
    r.idRequete = id;
    r.titreRequete = titre;
    r.requeteSql = sql;
    r.colEntetes = QStringLiteral("A;B");
    return r;
}

// libre1 goes to @param4, labelled "Ville"; the second free field has no label, so it is named
// "Champ libre 2" when refused.
SavedQueryValues values(const QString &libre1 = QString())
{
    SavedQueryValues v;
    v.idToiletteur = QStringLiteral("1001");
    v.dateDebut = QStringLiteral("2026-03-01");
    v.dateFin = QStringLiteral("2026-03-31");
    v.libres = {libre1, QStringLiteral("deux"), QStringLiteral("trois")};
    v.libreLabels = {QStringLiteral("Ville"), QString(), QStringLiteral("Code")};
    return v;
}

} // namespace

class TestSavedQueryRules : public QObject
{
    Q_OBJECT

private slots:
    // What the user types reaches the query only when it cannot change what
    // the query does.
    void freeText_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        const QString quoted = QStringLiteral("SELECT a FROM t WHERE ville = '@param4'");
        const QString bare = QStringLiteral("SELECT a FROM t WHERE n > @param4");
        // Quoted text accepts letters, digits, spaces and plain punctuation, and letters of the
        // Windows-1252 code page; letters outside that page, characters past the basic plane and
        // symbols such as € are refused.
        QTest::newRow("quoted word") << quoted << "Côte-Saint-Luc 2, app. 3_b" << true;
        QTest::newRow("quoted empty") << quoted << "" << true;
        QTest::newRow("oe ligatures") << quoted << QStringLiteral("Bœuf et Œuvre") << true;
        QTest::newRow("the code page's other letters") << quoted << QStringLiteral("ƒ Š Ž š ž Ÿ ª µ º ÿ") << true;
        QTest::newRow("a letter the code page lacks") << quoted << QStringLiteral("Łódź") << false;
        QTest::newRow("a letter past the basic plane") << quoted << QStringLiteral("a\U0001D400b") << false;
        QTest::newRow("euro sign") << quoted << QStringLiteral("12 €") << false;
        QTest::newRow("quote") << quoted << "l'ami" << false;
        QTest::newRow("semicolon") << quoted << "a;b" << false;
        QTest::newRow("at sign") << quoted << "a@b" << false;
        QTest::newRow("two dashes") << quoted << "a--b" << false;
        QTest::newRow("modifier apostrophe") << quoted << QString("l") + QChar(0x02BC) + "ami" << false;
        QTest::newRow("multiplication sign") << quoted << QString("2") + QChar(0x00D7) + "3" << false;
        QTest::newRow("backslash") << quoted << "a\\" << false;
        QTest::newRow("line break") << quoted << "a\nb" << false;
        // Without quotes around the marker only a number passes, so words, blanks, an empty value
        // and a second decimal point are refused.
        QTest::newRow("unquoted number") << bare << "-12.5" << true;
        QTest::newRow("unquoted word") << bare << "abc" << false;
        QTest::newRow("unquoted empty") << bare << "" << false;
        QTest::newRow("unquoted two points") << bare << "1.2.3" << false;
        QTest::newRow("unquoted blank") << bare << "1 OR 1" << false;
        // "5-@param4" with "-1" would read "5--1", and "--" starts an SQL comment.
        QTest::newRow("negative after a minus") << "SELECT a FROM t WHERE n = 5-@param4" << "-1" << false;
        QTest::newRow("positive after a minus") << "SELECT a FROM t WHERE n = 5-@param4" << "1" << true;
        // A marker in double quotes, in a comment or used both quoted and bare is refused whatever
        // the value, and a backslash inside a string stops the strings after it from being treated
        // as quoted.
        QTest::newRow("in double quotes") << "SELECT a FROM t WHERE v = \"@param4\"" << "abc" << false;
        QTest::newRow("in a comment") << "SELECT a -- '@param4'\nFROM t" << "abc" << false;
        QTest::newRow("once quoted, once not") << "SELECT '@param4', @param4" << "abc" << false;
        QTest::newRow("strings not trusted past a backslash")
            << "SELECT a FROM t WHERE v = 'x\\' OR b = '@param4'" << "abc" << false;
        // '' inside a string is an escaped quote, so the marker is still within the string.
        QTest::newRow("doubled quote inside a string") << "SELECT 'l''@param4'" << "abc" << true;
    }

    void freeText()
    {
        QFETCH(QString, sql);
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        // An empty optional means the value was accepted; otherwise it holds the refused field's
        // label, "Ville" in every row since only @param4 is used.
        const std::optional<QString> refused = refusedSavedQueryField(sql, values(text));
        QCOMPARE(!refused.has_value(), accepted);
        if (refused)
            QCOMPARE(*refused, "Ville");
    }

    void refusedFieldsAreNamed_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<SavedQueryValues>("values");
        QTest::addColumn<QString>("label");
        SavedQueryValues groomer = values();
        // The groomer id is refused when it is not a plain number, and when it is empty.
        groomer.idToiletteur = "12 OR 1=1";
        QTest::newRow("groomer id") << "WHERE t = @param1" << groomer << "Toiletteur";
        SavedQueryValues noGroomer = values();
        noGroomer.idToiletteur = "";
        QTest::newRow("no groomer") << "WHERE t = @param1" << noGroomer << "Toiletteur";
        SavedQueryValues start = values();
        // A start date that does not exist and an end date not written as YYYY-MM-DD are both
        // refused.
        start.dateDebut = "2026-02-30";
        QTest::newRow("start date that does not exist") << "WHERE d >= '@param2'" << start << "Date début";
        SavedQueryValues end = values();
        end.dateFin = "2026-3-31";
        QTest::newRow("end date not in full") << "WHERE d <= '@param3'" << end << "Date fin";
        SavedQueryValues second = values();
        second.libres[1] = "x'y";
        QTest::newRow("free field without a caption") << "WHERE v = '@param5'" << second << "Champ libre 2";
        SavedQueryValues third = values();
        third.libres[2] = "x;y";
        QTest::newRow("third free field") << "WHERE v = '@param6'" << third << "Code";
    }

    void refusedFieldsAreNamed()
    {
        QFETCH(QString, sql);
        QFETCH(SavedQueryValues, values);
        QFETCH(QString, label);
        QCOMPARE(refusedSavedQueryField(sql, values), label);
        QCOMPARE(refusedFieldMessage(label), "Valeur refusée : " + label);
    }

    // Only the values a query uses are checked.
    void unusedValuesAreNotChecked()
    {
        SavedQueryValues v = values("x'y");
        v.idToiletteur = "abc";
        v.dateDebut = "hier";
        // Only @param3 appears, so the bad free field, groomer id and start date pass unchecked.
        QCOMPARE(refusedSavedQueryField("SELECT a FROM t WHERE d <= '@param3'", v), std::nullopt);
    }

    void substitution()
    {
        SavedQueryValues v = values("Laval");
        QCOMPARE(substituteSavedQuery("SELECT 1", v), "SELECT 1");
        // Every occurrence of a marker is replaced, and no quotes are added, so the SQL's own
        // quotes remain the only ones.
        QCOMPARE(substituteSavedQuery("t = @param1 OR u = @param1 AND d BETWEEN '@param2' AND '@param3' "
                                      "AND v IN ('@param4', '@param5', '@param6')",
                                      v),
                 "t = 1001 OR u = 1001 AND d BETWEEN '2026-03-01' AND '2026-03-31' "
                 "AND v IN ('Laval', 'deux', 'trois')");
    }

    // The first query of a title wins, as the extraction list shows titles.
    void queryFoundByTitle()
    {
        const QList<RequeteInfo> list{requete("7", "Ventes"), requete("3", "Ventes"), requete("9", "Autre")};
        QCOMPARE(savedQueryTitled(list, "Ventes")->idRequete, "7");
        QCOMPARE(savedQueryTitled(list, "Autre")->idRequete, "9");
        // A title no query has, or an empty list, gives no query.
        QCOMPARE(savedQueryTitled(list, "Absente"), std::nullopt);
        QCOMPARE(savedQueryTitled({}, "Ventes"), std::nullopt);
    }

    void fileHoldsHeaderAndReply()
    {
        QCOMPARE(savedQueryCsv(requete("1", "x"), QString()), "A;B\n");
        // The reply follows the header and a line break unchanged, with "=2" and "\r\n" kept; an
        // empty reply leaves the header and its line break.
        QCOMPARE(savedQueryCsv(requete("1", "x"), "1;=2\r\nerror"), "A;B\n1;=2\r\nerror");
    }
};

BRINDEL_TEST_MAIN(TestSavedQueryRules)
#include "tst_savedqueryrules.moc"
