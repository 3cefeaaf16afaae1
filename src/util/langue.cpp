/*
 * Supplies the fixed French captions declared by Langue. Each static function builds and returns a
 * new QString from a literal, with no state, arguments or lookup, so the functions can be called
 * in any order and each always gives the same text.
 */
#include "util/langue.h"

QString Langue::tous() { return QStringLiteral("Tous"); }
QString Langue::login() { return QStringLiteral("Connexion"); }
QString Langue::noteRdv() { return QStringLiteral("Note RDV"); }
QString Langue::dureeMinute() { return QStringLiteral("Minutes"); }
QString Langue::saisirHeureFin() { return QStringLiteral("Saisir l'heure de fin"); }
QString Langue::dateRdv() { return QStringLiteral("Date du RDV"); }
QString Langue::ajouterExtra() { return QStringLiteral("Ajouter Extra"); }
QString Langue::prixAvTx() { return QStringLiteral("Av Taxes"); }
QString Langue::prix() { return QStringLiteral("Prix"); }
QString Langue::soins() { return QStringLiteral("Soins"); }
QString Langue::listeSoins() { return QStringLiteral("Liste des soins"); }
QString Langue::border() { return QStringLiteral("Bordure"); }
QString Langue::infoRdv() { return QStringLiteral("INFO RDV"); }
QString Langue::noteAnimal() { return QStringLiteral("Note animal"); }
QString Langue::typeExtraction() { return QStringLiteral("Extraction"); }
QString Langue::toiletteurPrefere() { return QStringLiteral("Toil. préf."); }
QString Langue::race() { return QStringLiteral("Race"); }
QString Langue::chat() { return QStringLiteral("Chat"); }
QString Langue::nomAnimal() { return QStringLiteral("Nom animal"); }
QString Langue::btnAddClient() { return QStringLiteral("Enregistrer client"); }
// The editor compares its heading with this text, leading blank included.
QString Langue::lblNouveauClient() { return QStringLiteral(" NOUVEAU CLIENT"); }
// The field captions from here to telMaison are lowercase as written; any capital must be added
// where they are shown.
QString Langue::courriel() { return QStringLiteral("courriel"); }
QString Langue::adresse() { return QStringLiteral("adresse"); }
QString Langue::nom() { return QStringLiteral("nom"); }
QString Langue::prenom() { return QStringLiteral("prénom"); }
QString Langue::telCell() { return QStringLiteral("cellulaire"); }
QString Langue::telMaison() { return QStringLiteral("fixe"); }
QString Langue::inverserTel() { return QStringLiteral("Inverser les numéros de téléphone"); }
QString Langue::rechercheClient() { return QStringLiteral("Recherche client"); }
// Only "RDV", the same abbreviation that infoRdv uses in capitals with more text.
QString Langue::rdvPrec() { return QStringLiteral("RDV"); }
QString Langue::notes() { return QStringLiteral("Notes"); }
QString Langue::infos() { return QStringLiteral("Infos"); }
QString Langue::saveBtn() { return QStringLiteral("enreg."); }
QString Langue::listeDesEmployes() { return QStringLiteral("Liste des employés"); }

QString Langue::exportCSVBody()
{
    // Adjacent literals join into one text of eight lines separated by "\n", and several lines
    // keep a trailing blank before the break. The numbered steps tell the reader to resave the CSV
    // as ANSI instead of UTF-8 in Notepad so that Excel shows accents.
    return QStringLiteral(
        "Fichier d'exportation compatible avec Excel.\n"
        "Si les caractères accentuées ne s'affichent pas bien dans Excel, suivre les étapes suivantes: \n"
        "1. Fermer le fichier s'il est encore ouvert dans Excel1. Ouvrir Bloc-note (Notepad en anglais)\n"
        "2. Faire Fichier > Ouvrir et choisir le fichier CSV d'exportation \n"
        "3. Faire Fichier > Enregistrer sous ...\n"
        "4. Modifier Encodge UTF-8 pour ANSI\n"
        "5. Cliquer Enregistrer \n"
        "6. Ouvrir le fichier avec Excel, les accents devraient s'afficher correctement.");
}
