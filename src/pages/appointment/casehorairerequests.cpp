#include "pages/appointment/casehorairerequests.h"

namespace CaseHoraireRequests {

FormFields caseHoraireFields(const QString &license, const QString &idCaseHoraire)
{
    return {{QStringLiteral("license"), license}, {QStringLiteral("idCaseHoraire"), idCaseHoraire}};
}

FormFields raceFields(const QString &license)
{
    return {{QStringLiteral("license"), license}};
}

FormFields clientListFields(const QString &license)
{
    return {{QStringLiteral("license"), license}, {QStringLiteral("search"), QString()}};
}

FormFields clientFields(const QString &license, const QString &idClient)
{
    return {{QStringLiteral("license"), license}, {QStringLiteral("idClient"), idClient}};
}

FormFields attenteFields(const QString &license, const QString &idAttente)
{
    return {{QStringLiteral("license"), license}, {QStringLiteral("idAttente"), idAttente}};
}

FormFields soinsExtraFields(const QString &license, const QString &idCaseHoraire)
{
    return caseHoraireFields(license, idCaseHoraire);
}

} // namespace CaseHoraireRequests
