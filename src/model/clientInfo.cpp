/*
 * Maps the client record to and from JSON through the generic helpers of jsonrecord.h, which get
 * the key table below, and builds the blank client.
 */
#include "model/clientInfo.h"

using namespace Qt::StringLiterals;

namespace {

// One entry per member, in the header's declaration order, each pairing the server's JSON key with
// the member pointer; every key is spelled as its member.
constexpr RecordField<ClientInfo> kFields[] = {
    {"idClient"_L1, &ClientInfo::idClient},
    {"prenomClient"_L1, &ClientInfo::prenomClient},
    {"nomClient"_L1, &ClientInfo::nomClient},
    {"telMaison"_L1, &ClientInfo::telMaison},
    {"telCell"_L1, &ClientInfo::telCell},
    {"note"_L1, &ClientInfo::note},
    {"courriel"_L1, &ClientInfo::courriel},
    {"codeSMS"_L1, &ClientInfo::codeSMS},
    {"actif"_L1, &ClientInfo::actif},
    {"creePar"_L1, &ClientInfo::creePar},
    {"dateCreation"_L1, &ClientInfo::dateCreation},
    {"rappelAutorise"_L1, &ClientInfo::rappelAutorise},
    {"adresseDep"_L1, &ClientInfo::adresseDep},
    {"note2"_L1, &ClientInfo::note2},
    {"note3"_L1, &ClientInfo::note3},
    {"note4"_L1, &ClientInfo::note4},
    {"anniversaire"_L1, &ClientInfo::anniversaire},
    {"animaux"_L1, &ClientInfo::animaux},
    {"disableWeb"_L1, &ClientInfo::disableWeb},
    {"balance"_L1, &ClientInfo::balance},
};

} // namespace

// The helper's result is returned unchanged; error may be null, as the header's default allows.
std::optional<ClientInfo> ClientInfo::fromJson(const QJsonObject &object, QString *error)
{
    return recordFromJsonObject<ClientInfo>(object, error);
}

QJsonObject ClientInfo::toJson() const
{
    return recordToJson(*this);
}

std::span<const RecordField<ClientInfo>> ClientInfo::fields()
{
    return kFields;
}

ClientInfo ClientInfo::empty()
{
    return emptyRecord<ClientInfo>();
}
