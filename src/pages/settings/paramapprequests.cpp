/*
 * Reads the settings load reply into a single record and builds the save's form fields from the
 * page's texts. The save pairs each posted key with the key its text was loaded under, so the page
 * only ever deals in load keys.
 */
#include "pages/settings/paramapprequests.h"

#include "net/replyreaders.h"

std::optional<ParamAppInfo> readParamAppReply(const WebReply &reply)
{
    // Only the absence of a reply is checked here; its status is not.
    if (!reply.received)
        return std::nullopt;
    const auto records = recordsFromJson<ParamAppInfo>(reply.text);
    // Both a text that does not parse as records and an empty array give nothing.
    if (!records || records->isEmpty())
        return std::nullopt;
    // Records after the first are ignored.
    return records->first();
}

FormFields updateParamFields(const QString &license, const ParamAppValues &values)
{
    // {posted as, loaded from}
    static const QList<QPair<QString, QString>> order{
        {QStringLiteral("afficherAdresse"), QStringLiteral("afficherAdresse")},
        {QStringLiteral("heureRappel"), QStringLiteral("heureRappel")},
        {QStringLiteral("heureOuverture"), QStringLiteral("hreOuverture")},
        {QStringLiteral("heureFermeture"), QStringLiteral("hreFermeture")},
        {QStringLiteral("msgConfirmation"), QStringLiteral("msgConfirmation")},
        {QStringLiteral("msgRappel"), QStringLiteral("msgRappel")},
        {QStringLiteral("msgTermine"), QStringLiteral("msgTermine")},
        {QStringLiteral("noTPS"), QStringLiteral("noTPS")},
        {QStringLiteral("noTVQ"), QStringLiteral("noTVQ")},
        {QStringLiteral("tauxTPS"), QStringLiteral("tauxTPS")},
        {QStringLiteral("tauxTVQ"), QStringLiteral("tauxTVQ")},
        {QStringLiteral("nomSalon"), QStringLiteral("nomSalon")},
        {QStringLiteral("urlRdv"), QStringLiteral("urlRdv")},
        {QStringLiteral("urlLogo"), QStringLiteral("urlLogo")},
        {QStringLiteral("adresseInitiale"), QStringLiteral("adresseInitiale")},
        {QStringLiteral("password"), QStringLiteral("password")},
        {QStringLiteral("labelNote1"), QStringLiteral("labelNote1")},
        {QStringLiteral("labelNote2"), QStringLiteral("labelNote2")},
        {QStringLiteral("labelNote3"), QStringLiteral("labelNote3")},
        {QStringLiteral("labelNote4"), QStringLiteral("labelNote4")},
        {QStringLiteral("borderBlack"), QStringLiteral("borderBlack")},
        {QStringLiteral("borderRed"), QStringLiteral("borderRed")},
        {QStringLiteral("borderYellow"), QStringLiteral("borderYellow")},
        {QStringLiteral("borderOrange"), QStringLiteral("borderOrange")},
        {QStringLiteral("borderTurquoise"), QStringLiteral("borderTurquoise")},
        {QStringLiteral("borderGreen"), QStringLiteral("borderGreen")},
        {QStringLiteral("borderBlue"), QStringLiteral("borderBlue")},
        {QStringLiteral("msg1"), QStringLiteral("msg1")},
        {QStringLiteral("msg2"), QStringLiteral("msg2")},
        {QStringLiteral("msgCondition"), QStringLiteral("rdvCondition")},
        {QStringLiteral("telSalon"), QStringLiteral("telSalon")},
        {QStringLiteral("googleBusiness"), QStringLiteral("googleBusiness")},
        {QStringLiteral("facebookId"), QStringLiteral("facebookId")},
        {QStringLiteral("clickCancel"), QStringLiteral("clickCancel")},
        {QStringLiteral("noteRedir"), QStringLiteral("noteRedir")},
    };
    // license always comes first, ahead of the 35 setting texts.
    FormFields fields{{QStringLiteral("license"), license}};
    for (const auto &[posted, loaded] : order)
        fields.append({posted, values.value(loaded)});
    return fields;
}
