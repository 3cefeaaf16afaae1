/*
 * Supplies the animal record's key-to-member table to the template record helpers. It adds a
 * display label and a lookup of an animal's id by name within a list.
 */
#include "model/animalInfo.h"
#include "model/recordlookup.h"

using namespace Qt::StringLiterals;

namespace {

// One row per member, in the struct's order, each keyed by the member's own name.
constexpr RecordField<AnimalInfo> kFields[] = {
    {"idAnimal"_L1, &AnimalInfo::idAnimal},
    {"idClient"_L1, &AnimalInfo::idClient},
    {"nomAnimal"_L1, &AnimalInfo::nomAnimal},
    {"idRace"_L1, &AnimalInfo::idRace},
    {"nomRace"_L1, &AnimalInfo::nomRace},
    {"idEspece"_L1, &AnimalInfo::idEspece},
    {"nomEspece"_L1, &AnimalInfo::nomEspece},
    {"soinsTempsExtra"_L1, &AnimalInfo::soinsTempsExtra},
    {"tarifExtra"_L1, &AnimalInfo::tarifExtra},
    {"codeDifficulte"_L1, &AnimalInfo::codeDifficulte},
    {"codeDegriffe"_L1, &AnimalInfo::codeDegriffe},
    {"dateRappel"_L1, &AnimalInfo::dateRappel},
    {"rappelAutorise"_L1, &AnimalInfo::rappelAutorise},
    {"rappelAEnvoyer"_L1, &AnimalInfo::rappelAEnvoyer},
    {"toiletteurPref"_L1, &AnimalInfo::toiletteurPref},
    {"note"_L1, &AnimalInfo::note},
    {"tempsEstime"_L1, &AnimalInfo::tempsEstime},
    {"tarifEstime"_L1, &AnimalInfo::tarifEstime},
    {"actif"_L1, &AnimalInfo::actif},
    {"anniversaireAnimal"_L1, &AnimalInfo::anniversaireAnimal},
    {"image1"_L1, &AnimalInfo::image1},
    {"image2"_L1, &AnimalInfo::image2},
};

} // namespace

std::optional<AnimalInfo> AnimalInfo::fromJson(const QJsonObject &object, QString *error)
{
    return recordFromJsonObject<AnimalInfo>(object, error);
}

QJsonObject AnimalInfo::toJson() const
{
    return recordToJson(*this);
}

std::span<const RecordField<AnimalInfo>> AnimalInfo::fields()
{
    return kFields;
}

AnimalInfo AnimalInfo::empty()
{
    // The header describes this as every field "", standing for no animal chosen.
    return emptyRecord<AnimalInfo>();
}

QString AnimalInfo::toString() const
{
    // For example, nomAnimal "Rex" and nomRace "Caniche" give "Rex (Caniche)". With both absent
    // the result is " ()".
    return orEmpty(nomAnimal) + u" ("_s + orEmpty(nomRace) + u")"_s;
}

QString getIdAnimalInList(const QList<AnimalInfo> &list, const QString &name)
{
    // Animals are matched by nomAnimal and the idAnimal of the first match is returned. With two
    // animals of the same name, the second can never be found this way.
    return idOfFirstNamed(list, &AnimalInfo::nomAnimal, &AnimalInfo::idAnimal, name, u"0"_s);
}
