// The client and animal part of the appointment editor: filling it from a
// client found, starting a new client, and emptying it.
#include "pages/appointment/casehorairepage.h"

#include "util/formfieldwidget.h"
#include "util/theme.h"

#include <QLineEdit>

void CaseHorairePage::fillClientFieldsByClientInfo(const std::optional<ClientInfo> &client)
{
    if (!client) {
        isNouveauClient = true;
        couleurClient = Theme::primary();
        titreClientController->setText(QStringLiteral(" NOUVEAU CLIENT"));
    } else {
        isNouveauClient = false;
        couleurClient = Theme::accent();
        titreClientController->setText(QStringLiteral(" CLIENT TROUVÉ"));
        rechercheClientController->setText(QString());
        idClient = orEmpty(client->idClient);
        telMaisonController->setText(orEmpty(client->telMaison));
        telCellController->setText(orEmpty(client->telCell));
        prenomClientController->setText(orEmpty(client->prenomClient));
        nomClientController->setText(orEmpty(client->nomClient));
        adresseDepController->setText(orEmpty(client->adresseDep));
        courrielController->setText(orEmpty(client->courriel));
        noteClientController->setText(orEmpty(client->note));
        noteClient2Controller->setText(orEmpty(client->note2));
        noteClient3Controller->setText(orEmpty(client->note3));
        noteClient4Controller->setText(orEmpty(client->note4));
    }
    QString nomAnimal = nomAnimalController->text();
    if (idAttente != QLatin1String("0") && idCaseHoraire == QLatin1String("0") && attenteInfo)
        nomAnimal = orEmpty(attenteInfo->nomAnimal);
    else if (!nomAnimalDemande.isEmpty())
        nomAnimal = nomAnimalDemande;
    getData_fillListAnimal(license, idClient, nomAnimal);
    redraw();
}

void CaseHorairePage::clearClientFields()
{
    rechercheClientController->setText(QString());
    for (FormFieldWidget *field : {telMaisonController, telCellController, prenomClientController,
                                   nomClientController, adresseDepController, courrielController,
                                   noteClientController, noteClient2Controller, noteClient3Controller,
                                   noteClient4Controller})
        field->setText(QString());
    isNouveauClient = true;
    idClient = QStringLiteral("0");
    couleurClient = Theme::primary();
    titreClientController->setText(QStringLiteral(" NOUVEAU CLIENT"));
    clearAnimalFields();
}

void CaseHorairePage::clearAnimalFields()
{
    listAnimal.clear();
    listNomAnimal.clear();
    nomAnimalController->setText(QString());
    noteAnimalController->setText(QString());
    tarifExtraController->setText(QStringLiteral("0.00"));
    tempsExtraController->setText(QStringLiteral("0"));
    nomRaceController->setText(QString());
}

void CaseHorairePage::getData_fillListAnimal(const QString &, const QString &idClient, const QString &)
{
    isLoading = true;
    if (idClient.isEmpty() || idClient == QLatin1String("0")) {
        listNomAnimal.clear();
        listNomAnimalFiltre.clear();
        listAnimal.clear();
    }
    // The client's animals are not listed yet: the animal name loaded or
    // typed stands alone. The part counts as unchanged once it is in place.
    isModified = false;
    isLoading = false;
    redraw();
}

void CaseHorairePage::swapPhones()
{
    const QString maison = telMaisonController->text();
    telMaisonController->setText(telCellController->text());
    telCellController->setText(maison);
    isModified = true;
    redraw();
}
