#include "demosalon.h"

#include "democalendar.h"

namespace {
ToiletteurInfo groomer(const QString &id, const QString &prenom, const QString &nom, const QString &cell,
                       const QString &courriel)
{
    ToiletteurInfo t;
    t.idToiletteur = id;
    t.prenomToiletteur = prenom;
    t.nomToiletteur = nom;
    t.telMaison = QString();
    t.telCell = cell;
    t.courriel = courriel;
    t.blocHoraire = QStringLiteral("0");
    t.actif = QStringLiteral("1");
    t.idSalon = QStringLiteral("demo");
    t.Tailles = QString();
    t.codeToiletteur = prenom.left(2).toUpper();
    t.codeSoinsToiletteur = QString();
    t.dispoWebToiletteur = QStringLiteral("1");
    return t;
}
} // namespace

DemoSalon DemoSalon::sample(const QDate &today)
{
    DemoSalon salon;
    salon.today = today;
    salon.salonName = QStringLiteral("Salon Poil Doux (démo)");
    salon.licenseKey = QStringLiteral("DEMO-0001-BRINDEL");
    salon.accountType = QStringLiteral("admin");
    salon.ownGroomerId = QStringLiteral("11");
    salon.groomers = {
        groomer(QStringLiteral("11"), QStringLiteral("Émilie"), QStringLiteral("Tremblay"),
                QStringLiteral("5145550111"), QStringLiteral("emilie@exemple.ca")),
        groomer(QStringLiteral("12"), QStringLiteral("Mathieu"), QStringLiteral("Gagnon"),
                QStringLiteral("5145550112"), QStringLiteral("mathieu@exemple.ca")),
        groomer(QStringLiteral("13"), QStringLiteral("Chloé"), QStringLiteral("Bouchard"),
                QStringLiteral("4505550113"), QStringLiteral("chloe@exemple.ca")),
    };
    salon.cells = demoCalendarCells(today, salon.groomers);
    salon.rappels = demoRappels(today);
    salon.pensionGroomers = demoPensionGroomers();
    salon.pension = demoPensionCells(today);
    return salon;
}
