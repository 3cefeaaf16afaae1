/*
 * Checks that Langue's static getters return exact French texts, keeping blanks, case and accents,
 * and that exportCSVBody has its eight expected lines. labels_data calls each getter while
 * building its row, so labels only compares the two strings. Accented expected values are built
 * with QString::fromUtf8 so they match the decoded characters.
 */
#include "util/langue.h"

#include "support/testenv.h"

#include <QtTest>

class TestLangue : public QObject
{
    Q_OBJECT

private slots:
    void labels_data();
    void labels();
    void exportCSVBody();
};

void TestLangue::labels_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("expected");

    // The getter's result is stored in the row; a getter that changes the text breaks only its own
    // row.
    QTest::newRow("tous") << Langue::tous() << "Tous";
    QTest::newRow("login") << Langue::login() << "Connexion";
    QTest::newRow("noteRdv") << Langue::noteRdv() << "Note RDV";
    QTest::newRow("dureeMinute") << Langue::dureeMinute() << "Minutes";
    QTest::newRow("saisirHeureFin") << Langue::saisirHeureFin() << "Saisir l'heure de fin";
    QTest::newRow("dateRdv") << Langue::dateRdv() << "Date du RDV";
    QTest::newRow("ajouterExtra") << Langue::ajouterExtra() << "Ajouter Extra";
    QTest::newRow("prixAvTx") << Langue::prixAvTx() << "Av Taxes";
    QTest::newRow("prix") << Langue::prix() << "Prix";
    QTest::newRow("soins") << Langue::soins() << "Soins";
    QTest::newRow("listeSoins") << Langue::listeSoins() << "Liste des soins";
    QTest::newRow("border") << Langue::border() << "Bordure";
    QTest::newRow("infoRdv") << Langue::infoRdv() << "INFO RDV";
    QTest::newRow("noteAnimal") << Langue::noteAnimal() << "Note animal";
    QTest::newRow("typeExtraction") << Langue::typeExtraction() << "Extraction";
    QTest::newRow("toiletteurPrefere") << Langue::toiletteurPrefere()
                                       << QString::fromUtf8("Toil. préf.");
    QTest::newRow("race") << Langue::race() << "Race";
    QTest::newRow("chat") << Langue::chat() << "Chat";
    QTest::newRow("nomAnimal") << Langue::nomAnimal() << "Nom animal";
    QTest::newRow("btnAddClient") << Langue::btnAddClient() << "Enregistrer client";
    // The leading blank is part of the label, so a trimmed value fails this row.
    QTest::newRow("lblNouveauClient keeps its blank")
        << Langue::lblNouveauClient() << " NOUVEAU CLIENT";
    QTest::newRow("courriel") << Langue::courriel() << "courriel";
    QTest::newRow("adresse") << Langue::adresse() << "adresse";
    QTest::newRow("nom") << Langue::nom() << "nom";
    QTest::newRow("prenom") << Langue::prenom() << QString::fromUtf8("prénom");
    QTest::newRow("telCell") << Langue::telCell() << "cellulaire";
    QTest::newRow("telMaison") << Langue::telMaison() << "fixe";
    QTest::newRow("inverserTel") << Langue::inverserTel()
                                 << QString::fromUtf8("Inverser les numéros de téléphone");
    QTest::newRow("rechercheClient") << Langue::rechercheClient() << "Recherche client";
    QTest::newRow("rdvPrec") << Langue::rdvPrec() << "RDV";
    QTest::newRow("notes") << Langue::notes() << "Notes";
    QTest::newRow("infos") << Langue::infos() << "Infos";
    QTest::newRow("saveBtn") << Langue::saveBtn() << "enreg.";
    QTest::newRow("listeDesEmployes") << Langue::listeDesEmployes()
                                      << QString::fromUtf8("Liste des employés");
}

void TestLangue::labels()
{
    QFETCH(QString, label);
    QFETCH(QString, expected);
    QCOMPARE(label, expected);
}

void TestLangue::exportCSVBody()
{
    const QString body = Langue::exportCSVBody();
    // Seven LF and no trailing newline (the body ends with "correctement.") make split give
    // exactly eight lines, indexes 0 to 7.
    QCOMPARE(body.count(u'\n'), 7);
    QVERIFY(body.endsWith(QStringLiteral("correctement.")));
    const QStringList lines = body.split(u'\n');
    QCOMPARE(lines.at(0), QStringLiteral("Fichier d'exportation compatible avec Excel."));
    // Lines are compared exactly, including the trailing blanks at indexes 1, 3 and 6, so any
    // change to the body's wording must change these expected strings too.
    QCOMPARE(lines.at(1), QString::fromUtf8("Si les caractères accentuées ne s'affichent pas bien "
                                            "dans Excel, suivre les étapes suivantes: "));
    QCOMPARE(lines.at(2), QStringLiteral("1. Fermer le fichier s'il est encore ouvert dans "
                                         "Excel1. Ouvrir Bloc-note (Notepad en anglais)"));
    QCOMPARE(lines.at(3), QStringLiteral("2. Faire Fichier > Ouvrir et choisir le fichier CSV "
                                         "d'exportation "));
    QCOMPARE(lines.at(4), QStringLiteral("3. Faire Fichier > Enregistrer sous ..."));
    QCOMPARE(lines.at(5), QStringLiteral("4. Modifier Encodge UTF-8 pour ANSI"));
    QCOMPARE(lines.at(6), QStringLiteral("5. Cliquer Enregistrer "));
    QCOMPARE(lines.at(7), QStringLiteral("6. Ouvrir le fichier avec Excel, les accents devraient "
                                         "s'afficher correctement."));
}

BRINDEL_TEST_MAIN(TestLangue)
#include "tst_langue.moc"
