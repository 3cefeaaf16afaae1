/*
 * Checks the export page's rules that need no page: the built-in extraction names, the groomer
 * list with its "Tous" entry, which filter fields an extraction shows, how picking one date moves
 * the other, how a title becomes a CSV file name inside the chosen folder, and the encoding, open
 * and share behaviour for each system together with the writing of the file. The helpers in the
 * anonymous namespace build saved-query records and expected visibility values so each data row
 * stays on one line.
 */
#include "pages/export/exportoutputrules.h"
#include "pages/export/exportpagerules.h"
#include "support/testenv.h"

#include <QtTest>

Q_DECLARE_METATYPE(ExportFieldVisibility)
Q_DECLARE_METATYPE(OsKind)
Q_DECLARE_METATYPE(ExportEncoding)

namespace {

// Builds a saved query whose id is the title plus "-id"; params fill param1 to param6 in order,
// and QStringList::value gives an empty text past the list's end, so a shorter list leaves the
// later params empty.
RequeteInfo requete(const QString &titre, const QStringList &params)
{
    RequeteInfo r = emptyRecord<RequeteInfo>();
    r.idRequete = titre + "-id";
    r.titreRequete = titre;
    // Pointers to the six named members let one loop fill them by index.
    OptionalText *fields[] = {&r.param1, &r.param2, &r.param3, &r.param4, &r.param5, &r.param6};
    for (int i = 0; i < 6; ++i)
        *fields[i] = params.value(i);
    return r;
}

// Each free field counts as shown exactly when its label is non-empty, so {"Ville", "", "Code"}
// gives libres true, false, true.
ExportFieldVisibility shown(bool toiletteur, bool debut, bool fin, const std::array<QString, 3> &labels = {})
{
    ExportFieldVisibility v;
    v.toiletteur = toiletteur;
    v.dateDebut = debut;
    v.dateFin = fin;
    v.libreLabels = labels;
    for (int i = 0; i < 3; ++i)
        v.libres[i] = !labels[i].isEmpty();
    return v;
}

} // namespace

class TestExportPageRules : public QObject
{
    Q_OBJECT

private slots:
    void builtIns()
    {
        QCOMPARE(builtInExtractions(),
                 QStringList({"Revenu-Service", "Liste clients", "Calcul Kilométrage", "Calcul dépenses"}));
    }

    void groomerChoices()
    {
        // A list without "Tous" gets it appended with id "1001", keeping names and ids at matching
        // indexes.
        const GroomerChoices added = exportGroomerChoices({"Julie", "Marc"}, {"4", "9"});
        QCOMPARE(added.noms, QStringList({"Julie", "Marc", "Tous"}));
        QCOMPARE(added.ids, QStringList({"4", "9", "1001"}));
        QCOMPARE(selectedGroomerId(added, "Tous"), "1001");
        QCOMPARE(selectedGroomerId(added, "Marc"), "9");
        // A name missing from the list yields an empty id.
        QCOMPARE(selectedGroomerId(added, "Personne"), "");
        // A list that already holds "Tous" comes back unchanged, with no second entry.
        const GroomerChoices kept = exportGroomerChoices({"Julie", "Tous"}, {"4", "1001"});
        QCOMPARE(kept.noms, QStringList({"Julie", "Tous"}));
        QCOMPARE(kept.ids, QStringList({"4", "1001"}));
    }

    void visibility_data()
    {
        QTest::addColumn<QString>("extraction");
        QTest::addColumn<ExportFieldVisibility>("expected");
        QTest::newRow("revenue") << "Revenu-Service" << shown(true, true, true);
        QTest::newRow("mileage") << "Calcul Kilométrage" << shown(true, true, true);
        QTest::newRow("expenses hide the groomer") << "Calcul dépenses" << shown(false, true, true);
        QTest::newRow("clients hide everything") << "Liste clients" << shown(false, false, false);
        // The queries below expect parameter names to match without regard to case ("TOILETTEUR",
        // "datefin"), while "fin" alone shows no end date.
        QTest::newRow("query in capitals") << "Par toiletteur" << shown(true, true, false);
        QTest::newRow("query without fields") << "Sans champ" << shown(false, false, false);
        QTest::newRow("query with free fields") << "Libres" << shown(false, false, true, {"Ville", "", "Code"});
        QTest::newRow("unknown title") << "Disparue" << shown(false, false, false);
        // Built-in titles match only with their exact case, so this falls through to the saved
        // queries, finds none and hides every field.
        QTest::newRow("built-in names compare exactly") << "liste clients" << shown(false, false, false);
    }

    void visibility()
    {
        QFETCH(QString, extraction);
        QFETCH(ExportFieldVisibility, expected);
        // Params 4 to 6 hold the free fields' labels; "Libres" has "x" in param1, which shows no
        // groomer field.
        const QList<RequeteInfo> requetes{
            requete("Par toiletteur", {"TOILETTEUR", "DateDebut", "fin"}),
            requete("Sans champ", {"", "", "", "", "", ""}),
            requete("Libres", {"x", "", "datefin", "Ville", "", "Code"}),
        };
        QCOMPARE(exportFieldVisibility(extraction, requetes), expected);
    }

    void pickedDates()
    {
        const ExportDates dates{QDate(2026, 3, 10), QDate(2026, 3, 20)};
        // A start picked after the current end drags the end along to the same day; an end picked
        // before the start does the same to the start.
        const ExportDates laterStart = pickedDateDebut(dates, QDate(2026, 3, 25));
        QCOMPARE(laterStart.debut, QDate(2026, 3, 25));
        QCOMPARE(laterStart.fin, QDate(2026, 3, 25));
        const ExportDates earlierEnd = pickedDateFin(dates, QDate(2026, 3, 1));
        QCOMPARE(earlierEnd.debut, QDate(2026, 3, 1));
        QCOMPARE(earlierEnd.fin, QDate(2026, 3, 1));
        const ExportDates inside = pickedDateDebut(dates, QDate(2026, 3, 15));
        QCOMPARE(inside.debut, QDate(2026, 3, 15));
        QCOMPARE(inside.fin, QDate(2026, 3, 20));
        // Dates can be picked from 2000-01-01 through 2101-01-01.
        QCOMPARE(firstPickableDate(), QDate(2000, 1, 1));
        QCOMPARE(lastPickableDate(), QDate(2101, 1, 1));
    }

    // Titles come from the service: the file always lands in the folder.
    void fileNames_data()
    {
        QTest::addColumn<QString>("extraction");
        QTest::addColumn<QString>("fileName");
        // Separators, the parent-folder dots and control characters each become '-', apostrophes
        // are dropped, leading dots are removed, and an empty result falls back to "export.csv";
        // "''" is empty once its apostrophes are gone.
        QTest::newRow("built-in") << "Calcul Kilométrage" << "Calcul-Kilométrage.csv";
        QTest::newRow("apostrophe") << "Ventes d'avril" << "Ventes-davril.csv";
        QTest::newRow("separators") << "a/b:c" << "a-b-c.csv";
        QTest::newRow("parent folder") << "../x" << "-x.csv";
        QTest::newRow("backslash and the rest") << "a\\b*c?d\"e<f>g|h" << "a-b-c-d-e-f-g-h.csv";
        QTest::newRow("control characters") << QString("a\nb\tc") + QChar(0x7F) << "a-b-c-.csv";
        QTest::newRow("hidden file") << ".cache" << "cache.csv";
        QTest::newRow("dots only") << "..." << "export.csv";
        QTest::newRow("empty") << "" << "export.csv";
        QTest::newRow("apostrophes only") << "''" << "export.csv";
    }

    void fileNames()
    {
        QFETCH(QString, extraction);
        QFETCH(QString, fileName);
        QCOMPARE(exportFileName(extraction), fileName);
        const QString path = exportFilePath("/docs", extraction);
        QCOMPARE(path, "/docs/" + fileName);
        // Asking for the folder of the built path proves that no title, "../x" included, places
        // the file outside "/docs".
        QCOMPARE(QFileInfo(path).absolutePath(), "/docs");
        // The share subject keeps the raw title, with none of the file-name changes.
        QCOMPARE(exportShareSubject(extraction), "Export CSV (Excel) " + extraction);
    }

    void outputBySystem_data()
    {
        QTest::addColumn<OsKind>("kind");
        QTest::addColumn<ExportEncoding>("encoding");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<bool>("asks");
        // Only Windows leaves the written file unopened, only macOS writes UTF-8, and only the two
        // mobile systems ask whether to share or open.
        QTest::newRow("Windows") << OsKind::Windows << ExportEncoding::Windows1252 << false << false;
        QTest::newRow("macOS") << OsKind::MacOS << ExportEncoding::Utf8 << true << false;
        QTest::newRow("Linux") << OsKind::Linux << ExportEncoding::Windows1252 << true << false;
        QTest::newRow("Android") << OsKind::Android << ExportEncoding::Windows1252 << true << true;
        QTest::newRow("iOS") << OsKind::IOS << ExportEncoding::Windows1252 << true << true;
    }

    void outputBySystem()
    {
        QFETCH(OsKind, kind);
        QFETCH(ExportEncoding, encoding);
        QFETCH(bool, opened);
        QFETCH(bool, asks);
        const ExportOutput output = exportOutputFor(kind);
        QCOMPARE(output.encoding, encoding);
        QCOMPARE(output.openWhenWritten, opened);
        QCOMPARE(output.askShareOrOpen, asks);
    }

    void fileBytes()
    {
        // UTF-8 takes two bytes for é and three for €, while Windows-1252 gives a single byte to
        // each.
        QCOMPARE(exportFileBytes("é€", ExportEncoding::Utf8), QByteArray("\xC3\xA9\xE2\x82\xAC"));
        QCOMPARE(exportFileBytes("é€", ExportEncoding::Windows1252), QByteArray("\xE9\x80"));
    }

    void writing()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("a.csv");
        // An empty text means success; writing "abc" over "long text" must leave just "abc", so
        // the old content is truncated.
        QCOMPARE(writeExportFile(path, "long text"), QString());
        QCOMPARE(writeExportFile(path, "abc"), QString());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("abc"));
        // The parent folder does not exist and is not created, so the write fails and the message
        // names the path with native separators.
        const QString missing = dir.filePath("absent/b.csv");
        QCOMPARE(writeExportFile(missing, "abc"),
                 "Le fichier n'a pas pu être écrit : " + QDir::toNativeSeparators(missing));
    }
};

BRINDEL_TEST_MAIN(TestExportPageRules)
#include "tst_exportpagerules.moc"
