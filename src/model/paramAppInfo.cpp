/*
 * Binds the fifty salon setting keys to ParamAppInfo members and routes fromJson, toJson and
 * fields() through the shared record templates. A key added both here and as a member is therefore
 * parsed, written and indexed with no other change.
 */
#include "model/paramAppInfo.h"

using namespace Qt::StringLiterals;

namespace {

// Wire order as the service sends it, which keeps KeyIndex's first guess right in the array
// parser. Keys match byte for byte, so htmlListRdv and htmlRDV are two separate fields, and a key
// the service spells differently stays absent.
constexpr RecordField<ParamAppInfo> kFields[] = {
    {"heureRappel"_L1, &ParamAppInfo::heureRappel},
    {"noTPS"_L1, &ParamAppInfo::noTPS},
    {"tauxNegTPS"_L1, &ParamAppInfo::tauxNegTPS},
    {"noTVQ"_L1, &ParamAppInfo::noTVQ},
    {"tauxNegTVQ"_L1, &ParamAppInfo::tauxNegTVQ},
    {"nomSalon"_L1, &ParamAppInfo::nomSalon},
    {"urlRdv"_L1, &ParamAppInfo::urlRdv},
    {"nbJourRetroAndro"_L1, &ParamAppInfo::nbJourRetroAndro},
    {"nbJourRetroWin"_L1, &ParamAppInfo::nbJourRetroWin},
    {"afficherAdresse"_L1, &ParamAppInfo::afficherAdresse},
    {"noTVH"_L1, &ParamAppInfo::noTVH},
    {"msgRappel"_L1, &ParamAppInfo::msgRappel},
    {"msgTermine"_L1, &ParamAppInfo::msgTermine},
    {"msgConfirmation"_L1, &ParamAppInfo::msgConfirmation},
    {"msgLegende"_L1, &ParamAppInfo::msgLegende},
    {"tauxTVH"_L1, &ParamAppInfo::tauxTVH},
    {"tauxTPS"_L1, &ParamAppInfo::tauxTPS},
    {"tauxTVQ"_L1, &ParamAppInfo::tauxTVQ},
    {"hreOuverture"_L1, &ParamAppInfo::hreOuverture},
    {"hreFermeture"_L1, &ParamAppInfo::hreFermeture},
    {"htmlListRdv"_L1, &ParamAppInfo::htmlListRdv},
    {"urlLogo"_L1, &ParamAppInfo::urlLogo},
    {"adresseInitiale"_L1, &ParamAppInfo::adresseInitiale},
    {"labelNote1"_L1, &ParamAppInfo::labelNote1},
    {"labelNote2"_L1, &ParamAppInfo::labelNote2},
    {"labelNote3"_L1, &ParamAppInfo::labelNote3},
    {"labelNote4"_L1, &ParamAppInfo::labelNote4},
    {"password"_L1, &ParamAppInfo::password},
    {"idkey"_L1, &ParamAppInfo::idkey},
    {"token"_L1, &ParamAppInfo::token},
    {"htmlRecu"_L1, &ParamAppInfo::htmlRecu},
    {"borderBlack"_L1, &ParamAppInfo::borderBlack},
    {"borderRed"_L1, &ParamAppInfo::borderRed},
    {"borderYellow"_L1, &ParamAppInfo::borderYellow},
    {"borderOrange"_L1, &ParamAppInfo::borderOrange},
    {"borderTurquoise"_L1, &ParamAppInfo::borderTurquoise},
    {"borderGreen"_L1, &ParamAppInfo::borderGreen},
    {"borderBlue"_L1, &ParamAppInfo::borderBlue},
    {"msg1"_L1, &ParamAppInfo::msg1},
    {"msg2"_L1, &ParamAppInfo::msg2},
    {"htmlRDV"_L1, &ParamAppInfo::htmlRDV},
    {"rdvCondition"_L1, &ParamAppInfo::rdvCondition},
    {"idSalon"_L1, &ParamAppInfo::idSalon},
    {"telSalon"_L1, &ParamAppInfo::telSalon},
    {"nomDb"_L1, &ParamAppInfo::nomDb},
    {"googleBusiness"_L1, &ParamAppInfo::googleBusiness},
    {"facebookId"_L1, &ParamAppInfo::facebookId},
    {"clickCancel"_L1, &ParamAppInfo::clickCancel},
    {"paypalId"_L1, &ParamAppInfo::paypalId},
    {"noteRedir"_L1, &ParamAppInfo::noteRedir},
};

} // namespace

// A number or boolean under any of the fifty keys, even a rate such as tauxTPS sent unquoted,
// fails the whole settings object. When error is non-null, *error gets notTextError for that key.
std::optional<ParamAppInfo> ParamAppInfo::fromJson(const QJsonObject &object, QString *error)
{
    return recordFromJsonObject<ParamAppInfo>(object, error);
}

// Writes all fifty keys, absent ones as null, since no table entry sets written to false.
QJsonObject ParamAppInfo::toJson() const
{
    return recordToJson(*this);
}

std::span<const RecordField<ParamAppInfo>> ParamAppInfo::fields()
{
    return kFields;
}
