/*
 * Checks the request side of the app settings page: updateParamFields turns a license and a
 * ParamAppValues map into the ordered form posted to kUpdateParamEndpoint, and readParamAppReply
 * turns a WebReply into an optional ParamAppInfo. everyValue gives each setting a value built from
 * its own key, so a test can see which setting fed which posted field. The load cases show that
 * only a JSON array whose first object has fields of the right type yields settings, and that the
 * HTTP status plays no part.
 */
#include "support/testenv.h"

#include "pages/settings/paramapprequests.h"

#include <QtTest>

// QTest::addColumn needs a registered metatype, so without this WebReply could not be a data
// column in loads_data.
Q_DECLARE_METATYPE(WebReply)

namespace {

// Every value told apart by its own key.
ParamAppValues everyValue()
{
    // Each setting key maps to the key plus "-v", e.g. "nomSalon" to "nomSalon-v", so every value
    // is unique and names its source.
    ParamAppValues values;
    for (const ParamAppSetting &s : paramAppSettings())
        values.insert(s.key, s.key + QStringLiteral("-v"));
    return values;
}

} // namespace

class TestParamAppRequests : public QObject
{
    Q_OBJECT

private slots:
    // The posted order differs from the page order in paramAppSettings, so this pins the server's
    // order separately.
    void theSaveFieldsInOrder()
    {
        QCOMPARE(kUpdateParamEndpoint, QStringLiteral("updateParam_V8.php"));
        // License first, then all 35 settings, 36 pairs compared as a whole, order included. Three
        // posted names differ from their setting keys: heureOuverture carries hreOuverture's
        // value, heureFermeture carries hreFermeture's and msgCondition carries rdvCondition's.
        const FormFields expected{{"license", "CLE"},
                                  {"afficherAdresse", "afficherAdresse-v"},
                                  {"heureRappel", "heureRappel-v"},
                                  {"heureOuverture", "hreOuverture-v"},
                                  {"heureFermeture", "hreFermeture-v"},
                                  {"msgConfirmation", "msgConfirmation-v"},
                                  {"msgRappel", "msgRappel-v"},
                                  {"msgTermine", "msgTermine-v"},
                                  {"noTPS", "noTPS-v"},
                                  {"noTVQ", "noTVQ-v"},
                                  {"tauxTPS", "tauxTPS-v"},
                                  {"tauxTVQ", "tauxTVQ-v"},
                                  {"nomSalon", "nomSalon-v"},
                                  {"urlRdv", "urlRdv-v"},
                                  {"urlLogo", "urlLogo-v"},
                                  {"adresseInitiale", "adresseInitiale-v"},
                                  {"password", "password-v"},
                                  {"labelNote1", "labelNote1-v"},
                                  {"labelNote2", "labelNote2-v"},
                                  {"labelNote3", "labelNote3-v"},
                                  {"labelNote4", "labelNote4-v"},
                                  {"borderBlack", "borderBlack-v"},
                                  {"borderRed", "borderRed-v"},
                                  {"borderYellow", "borderYellow-v"},
                                  {"borderOrange", "borderOrange-v"},
                                  {"borderTurquoise", "borderTurquoise-v"},
                                  {"borderGreen", "borderGreen-v"},
                                  {"borderBlue", "borderBlue-v"},
                                  {"msg1", "msg1-v"},
                                  {"msg2", "msg2-v"},
                                  {"msgCondition", "rdvCondition-v"},
                                  {"telSalon", "telSalon-v"},
                                  {"googleBusiness", "googleBusiness-v"},
                                  {"facebookId", "facebookId-v"},
                                  {"clickCancel", "clickCancel-v"},
                                  {"noteRedir", "noteRedir-v"}};
        QCOMPARE(updateParamFields("CLE", everyValue()), expected);
    }

    // Nothing is trimmed, checked or re-encoded on the way out: a negative rate, a real newline,
    // blanks and a null string are all posted unchanged.
    void valuesPostedAsTheyStand()
    {
        ParamAppValues values = everyValue();
        values["tauxTPS"] = QStringLiteral("-0.05");
        values["noteRedir"] = QStringLiteral("Merci\nL'équipe");
        values["nomSalon"] = QStringLiteral("  ");
        values["urlLogo"] = QString();
        const FormFields fields = updateParamFields("CLE", values);
        // Finds a field by its posted name, returning "<absent>" when none matches so a missing
        // field can't pass for an empty value.
        const auto valueOf = [&](const char *key) {
            for (const auto &f : fields) {
                if (f.first == QLatin1String(key))
                    return f.second;
            }
            return QStringLiteral("<absent>");
        };
        QCOMPARE(valueOf("tauxTPS"), QStringLiteral("-0.05"));
        QCOMPARE(valueOf("noteRedir"), QStringLiteral("Merci\nL'équipe"));
        QCOMPARE(valueOf("nomSalon"), QStringLiteral("  "));
        QCOMPARE(valueOf("urlLogo"), QString());
        // A value the page never had still goes, empty.
        values.remove("msg2");
        // Still 36 with msg2 removed from the map, because every setting in the table is posted
        // whether or not the map holds it.
        QCOMPARE(updateParamFields("CLE", values).size(), 36);
    }

    void loads_data()
    {
        QTest::addColumn<WebReply>("reply");
        // The expected name doubles as the outcome: an empty string means readParamAppReply must
        // return no settings at all.
        QTest::addColumn<QString>("nomSalon"); // "" for no settings
        QTest::newRow("no reply") << WebReply{false, 0, {}, {}} << "";
        QTest::newRow("not an array") << WebReply{true, 200, "{\"nomSalon\":\"A\"}", {}} << "";
        QTest::newRow("not JSON") << WebReply{true, 200, "error x", {}} << "";
        QTest::newRow("empty array") << WebReply{true, 200, "[]", {}} << "";
        // A number where text is expected rejects the whole reply rather than loading the other
        // fields.
        QTest::newRow("a number for a text") << WebReply{true, 200, "[{\"nomSalon\":3}]", {}} << "";
        // Only the first record is read; "B" is ignored.
        QTest::newRow("first record") << WebReply{true, 200, "[{\"nomSalon\":\"A\"},{\"nomSalon\":\"B\"}]", {}}
                                      << "A";
        // A 500 status with a valid array still loads.
        QTest::newRow("status not looked at") << WebReply{true, 500, "[{\"nomSalon\":\"A\"}]", {}} << "A";
    }

    void loads()
    {
        QFETCH(WebReply, reply);
        QFETCH(QString, nomSalon);
        const std::optional<ParamAppInfo> settings = readParamAppReply(reply);
        // Settings must exist exactly when a name is expected, and then carry that name.
        QCOMPARE(settings.has_value(), !nomSalon.isEmpty());
        if (settings)
            QCOMPARE(orEmpty(settings->nomSalon), nomSalon);
    }
};

BRINDEL_TEST_MAIN(TestParamAppRequests)
#include "tst_paramapprequests.moc"
