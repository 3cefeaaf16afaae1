#include "demosalon.h"

#include "demobooking.h"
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
StatutInfo statut(const QString &id, const QString &texte, const QString &couleur,
                  const QString &descCouleur, const QString &ordre)
{
    StatutInfo s;
    s.idStatut = id;
    s.statut = texte;
    s.couleur = couleur;
    s.descCouleur = descCouleur;
    s.ordre = ordre;
    return s;
}

ParamAppInfo salonSettings(const QString &salonName)
{
    ParamAppInfo p;
    p.heureRappel = QStringLiteral("10:00");
    p.noTPS = QStringLiteral("123456789 RT0001");
    p.tauxNegTPS = QStringLiteral("0");
    p.noTVQ = QStringLiteral("1234567890 TQ0001");
    p.tauxNegTVQ = QStringLiteral("0");
    p.nomSalon = salonName;
    p.urlRdv = QString();
    p.nbJourRetroAndro = QStringLiteral("45");
    p.nbJourRetroWin = QStringLiteral("45");
    p.afficherAdresse = QStringLiteral("1");
    p.noTVH = QString();
    p.msgRappel = QStringLiteral("Bonjour vPrenomClient, rappel du toilettage de vNomAnimal "
                                 "(vSoins) chez vNomSalon. Répondez OUI pour confirmer.");
    p.msgTermine = QStringLiteral("vNomAnimal est prêt(e) ! Vous pouvez venir le chercher.");
    p.msgConfirmation = QStringLiteral("vNomSalon : rendez-vous de vNomAnimal le vRDV.");
    p.msgLegende = QString();
    p.tauxTVH = QStringLiteral("0");
    p.tauxTPS = QStringLiteral("0.05");
    p.tauxTVQ = QStringLiteral("0.09975");
    p.hreOuverture = QStringLiteral("09:00");
    p.hreFermeture = QStringLiteral("17:00");
    p.htmlListRdv = QString();
    p.urlLogo = QString();
    p.adresseInitiale = QStringLiteral("1234, rue Saint-Denis, Montréal, QC H2X 3K8");
    p.labelNote1 = QStringLiteral("Comportement");
    p.labelNote2 = QStringLiteral("Santé");
    p.labelNote3 = QStringLiteral("Coupe habituelle");
    p.labelNote4 = QStringLiteral("Divers");
    p.password = QStringLiteral("1234");
    p.idkey = QStringLiteral("DEMO-FACT");
    p.token = QStringLiteral("demo-jeton");
    p.htmlRecu = QString();
    p.borderBlack = QStringLiteral("Mord");
    p.borderRed = QStringLiteral("Agressif");
    p.borderYellow = QStringLiteral("Nerveux");
    p.borderOrange = QStringLiteral("Premier toilettage");
    p.borderTurquoise = QStringLiteral("Chiot");
    p.borderGreen = QStringLiteral("Client fidèle");
    p.borderBlue = QStringLiteral("Paiement en attente");
    p.msg1 = QStringLiteral("Bonjour, vNomSalon a un message pour le rendez-vous de vNomAnimal le vRDV.");
    p.msg2 = QStringLiteral("vNomSalon : merci de nous rappeler au sujet de vNomAnimal.");
    p.htmlRDV = QString();
    p.rdvCondition = QStringLiteral("Toute annulation doit être faite 24 heures à l'avance.");
    p.idSalon = QStringLiteral("demo");
    p.telSalon = QStringLiteral("5145550100");
    p.nomDb = QStringLiteral("demo");
    p.googleBusiness = QString();
    p.facebookId = QString();
    p.clickCancel = QStringLiteral("0");
    p.paypalId = QString();
    p.noteRedir = QString();
    return p;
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
    salon.clients = demoAnimalClients();
    salon.services = demoServices();
    salon.rappels = demoRappels(today);
    salon.pensionGroomers = demoPensionGroomers();
    salon.pension = demoPensionCells(today);
    salon.settings = salonSettings(salon.salonName);
    salon.statuses = {
        statut(QStringLiteral("1"), QStringLiteral("Inscrit"), QStringLiteral("#2196F3"),
               QStringLiteral("Bleu"), QStringLiteral("1")),
        statut(QStringLiteral("2"), QStringLiteral("Texto de confirmation envoyé"),
               QStringLiteral("#9C27B0"), QStringLiteral("Mauve"), QStringLiteral("2")),
        statut(QStringLiteral("3"), QStringLiteral("Confirmé"), QStringLiteral("#4CAF50"),
               QStringLiteral("Vert"), QStringLiteral("3")),
        statut(QStringLiteral("5"), QStringLiteral("Message laissé"), QStringLiteral("#FF9800"),
               QStringLiteral("Orange"), QStringLiteral("4")),
        statut(QStringLiteral("7"), QStringLiteral("Client arrivé"), QStringLiteral("#00BCD4"),
               QStringLiteral("Turquoise"), QStringLiteral("5")),
        statut(QStringLiteral("8"), QStringLiteral("Toilettage terminé"), QStringLiteral("#795548"),
               QStringLiteral("Brun"), QStringLiteral("6")),
        statut(QStringLiteral("4"), QStringLiteral("Absent"), QStringLiteral("#F44336"),
               QStringLiteral("Rouge"), QStringLiteral("7")),
        statut(QStringLiteral("99"), QStringLiteral("Annulé"), QStringLiteral("#9E9E9E"),
               QStringLiteral("Gris"), QStringLiteral("8")),
    };
    // An unpaid invoice and a newer version, so that the badges show.
    salon.unpaidInvoiceCount = 2;
    salon.latestVersion = QStringLiteral("3.2.31");
    return salon;
}
