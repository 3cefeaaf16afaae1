#include "model/casehoraire.h"

using namespace Qt::StringLiterals;

namespace {

constexpr RecordField<CaseHoraire> kFields[] = {
    {"typeCase"_L1, &CaseHoraire::typeCase},
    {"idCaseHoraire"_L1, &CaseHoraire::idCaseHoraire},
    {"idClient"_L1, &CaseHoraire::idClient},
    {"prenomClient"_L1, &CaseHoraire::prenomClient},
    {"nomClient"_L1, &CaseHoraire::nomClient},
    {"idAnimal"_L1, &CaseHoraire::idAnimal},
    {"nomAnimal"_L1, &CaseHoraire::nomAnimal},
    {"nomFr"_L1, &CaseHoraire::nomFr},
    {"idStatut"_L1, &CaseHoraire::idStatut},
    {"dateJour"_L1, &CaseHoraire::dateJour},
    {"dateJourYear"_L1, &CaseHoraire::dateJourYear},
    {"dateJourMonth"_L1, &CaseHoraire::dateJourMonth},
    {"dateJourDay"_L1, &CaseHoraire::dateJourDay},
    {"hreDebut"_L1, &CaseHoraire::hreDebut},
    {"hreFin"_L1, &CaseHoraire::hreFin},
    {"idSoins"_L1, &CaseHoraire::idSoins},
    {"codeSoins"_L1, &CaseHoraire::codeSoins},
    {"descFr"_L1, &CaseHoraire::descFr},
    {"idEspece"_L1, &CaseHoraire::idEspece},
    {"proprioPresent"_L1, &CaseHoraire::proprioPresent},
    {"couleur"_L1, &CaseHoraire::couleur},
    {"descCouleur"_L1, &CaseHoraire::descCouleur},
    {"prenomToiletteur"_L1, &CaseHoraire::prenomToiletteur},
    {"nomToiletteur"_L1, &CaseHoraire::nomToiletteur},
    {"note"_L1, &CaseHoraire::note},
    {"codeDifficulte"_L1, &CaseHoraire::codeDifficulte},
    {"codeDegriffe"_L1, &CaseHoraire::codeDegriffe},
    {"tel"_L1, &CaseHoraire::tel},
    {"telCell"_L1, &CaseHoraire::telCell},
    {"telMaison"_L1, &CaseHoraire::telMaison},
    {"tarifExtra"_L1, &CaseHoraire::tarifExtra},
    {"soinsTempsExtra"_L1, &CaseHoraire::soinsTempsExtra},
    {"tarifEstime"_L1, &CaseHoraire::tarifEstime},
    {"tarifDeBase"_L1, &CaseHoraire::tarifDeBase},
    {"tempsDeBase"_L1, &CaseHoraire::tempsDeBase},
    {"noteClient"_L1, &CaseHoraire::noteClient},
    {"noteClient2"_L1, &CaseHoraire::noteClient2},
    {"noteClient3"_L1, &CaseHoraire::noteClient3},
    {"noteClient4"_L1, &CaseHoraire::noteClient4},
    {"idToiletteur"_L1, &CaseHoraire::idToiletteur},
    {"codeToiletteur"_L1, &CaseHoraire::codeToiletteur},
    {"codeDisplay"_L1, &CaseHoraire::codeDisplay},
    {"noteRDV"_L1, &CaseHoraire::noteRDV},
    {"prixFinal"_L1, &CaseHoraire::prixFinal},
    {"prixAvTx"_L1, &CaseHoraire::prixAvTx},
    {"tauxTPS"_L1, &CaseHoraire::tauxTPS},
    {"tauxTVQ"_L1, &CaseHoraire::tauxTVQ},
    {"adresseDep"_L1, &CaseHoraire::adresseDep},
    {"courriel"_L1, &CaseHoraire::courriel},
    {"descSoins"_L1, &CaseHoraire::descSoins},
    {"idRecu"_L1, &CaseHoraire::idRecu, false}, // the receipt number is never written back
    {"noteAnimal"_L1, &CaseHoraire::noteAnimal},
    {"descSoinsExtras"_L1, &CaseHoraire::descSoinsExtras},
    {"codeSoinsExtras"_L1, &CaseHoraire::codeSoinsExtras},
    {"montantExtras"_L1, &CaseHoraire::montantExtras},
    {"dureeExtras"_L1, &CaseHoraire::dureeExtras},
    {"borderColor"_L1, &CaseHoraire::borderColor},
    {"soinsBorderColor"_L1, &CaseHoraire::soinsBorderColor},
    {"raceBorderColor"_L1, &CaseHoraire::raceBorderColor},
    {"image1"_L1, &CaseHoraire::image1},
    {"image2"_L1, &CaseHoraire::image2},
};

} // namespace

std::optional<CaseHoraire> CaseHoraire::fromJson(const QJsonObject &object, QString *error)
{
    return recordFromJsonObject<CaseHoraire>(object, error);
}

QJsonObject CaseHoraire::toJson() const
{
    return recordToJson(*this);
}

std::span<const RecordField<CaseHoraire>> CaseHoraire::fields()
{
    return kFields;
}

QString CaseHoraire::toString() const
{
    return orEmpty(nomAnimal) + u" ("_s + orEmpty(nomClient) + u")"_s;
}
