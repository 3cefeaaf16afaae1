/*
 * Returns the shared requests' form fields: license always first, then idAttente for a deletion.
 */
#include "shared/sharedrequests.h"

using namespace Qt::StringLiterals;

FormFields licenseFields(const QString &license)
{
    return {{u"license"_s, license}};
}

FormFields deleteAttenteFields(const QString &license, const QString &idAttente)
{
    return {{QStringLiteral("license"), license}, {QStringLiteral("idAttente"), idAttente}};
}
