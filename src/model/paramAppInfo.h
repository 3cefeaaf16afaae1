/*
 * Declares the salon settings record: fifty optional texts covering tax numbers and rates,
 * messages, hours, HTML templates, border colours and account fields. Each is reached through the
 * key table in paramAppInfo.cpp.
 */
#pragma once

#include "model/jsonrecord.h"

// The salon settings. password is the admin password: kept in memory only, never
// shown, logged or stored.
struct ParamAppInfo
{
    OptionalText heureRappel;
    OptionalText noTPS;
    OptionalText tauxNegTPS;
    OptionalText noTVQ;
    OptionalText tauxNegTVQ;
    OptionalText nomSalon;
    OptionalText urlRdv;
    OptionalText nbJourRetroAndro;
    OptionalText nbJourRetroWin;
    OptionalText afficherAdresse;
    OptionalText noTVH;
    OptionalText msgRappel;
    OptionalText msgTermine;
    OptionalText msgConfirmation;
    OptionalText msgLegende;
    // Rates, counts and flags all stay texts as sent. Converting them, and deciding what absent or
    // "" means, is left to each reader.
    OptionalText tauxTVH;
    OptionalText tauxTPS;
    OptionalText tauxTVQ;
    OptionalText hreOuverture;
    OptionalText hreFermeture;
    // Distinct from htmlRDV below; the two keys differ in wording and case and are matched
    // exactly.
    OptionalText htmlListRdv;
    OptionalText urlLogo;
    OptionalText adresseInitiale;
    OptionalText labelNote1;
    OptionalText labelNote2;
    OptionalText labelNote3;
    OptionalText labelNote4;
    OptionalText password;
    OptionalText idkey;
    OptionalText token;
    OptionalText htmlRecu;
    OptionalText borderBlack;
    OptionalText borderRed;
    OptionalText borderYellow;
    OptionalText borderOrange;
    OptionalText borderTurquoise;
    OptionalText borderGreen;
    OptionalText borderBlue;
    OptionalText msg1;
    OptionalText msg2;
    OptionalText htmlRDV;
    OptionalText rdvCondition;
    OptionalText idSalon;
    OptionalText telSalon;
    OptionalText nomDb;
    OptionalText googleBusiness;
    OptionalText facebookId;
    OptionalText clickCancel;
    OptionalText paypalId;
    OptionalText noteRedir;

    // With error null the failure reason is dropped, and only the nullopt tells of it.
    static std::optional<ParamAppInfo> fromJson(const QJsonObject &object,
                                                QString *error = nullptr);
    QJsonObject toJson() const;
    static std::span<const RecordField<ParamAppInfo>> fields();
};
