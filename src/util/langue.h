#pragma once

#include <QString>

// The recurring French captions of the interface, one read-only text per
// label. Other captions stand in the pages themselves.
class Langue
{
public:
    Langue() = delete;

    static QString tous();
    static QString login();
    static QString noteRdv();
    static QString dureeMinute();
    static QString saisirHeureFin();
    static QString dateRdv();
    static QString ajouterExtra();
    static QString prixAvTx();
    static QString prix();
    static QString soins();
    static QString listeSoins();
    static QString border();
    static QString infoRdv();
    static QString noteAnimal();
    static QString typeExtraction();
    static QString toiletteurPrefere();
    static QString race();
    static QString chat();
    static QString nomAnimal();
    static QString btnAddClient();
    static QString lblNouveauClient();
    static QString courriel();
    static QString adresse();
    static QString nom();
    static QString prenom();
    static QString telCell();
    static QString telMaison();
    static QString inverserTel();
    static QString rechercheClient();
    static QString rdvPrec();
    static QString notes();
    static QString infos();
    static QString saveBtn();
    static QString listeDesEmployes();
    // The text that goes with a CSV file shared from the export page.
    static QString exportCSVBody();
};
