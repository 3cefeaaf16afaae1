#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class FakeWebService;

// The salon every main-screen test opens: the start-up endpoints' names and
// one accepting salon behind them. A test changes a field before the screen
// opens; answer() turns the fields into the fake service's standing replies
// (a test that wants an odd reply sets it after answer()).
class CannedSalon
{
public:
    static inline const QString kAccountCheck = QStringLiteral("validateLicenseKeyAndOptions.php");
    static inline const QString kSettings = QStringLiteral("getParam_V10.php");
    static inline const QString kStatuses = QStringLiteral("getStatut.php");
    static inline const QString kGroomers = QStringLiteral("getToiletteurBySessionV3.php");
    static inline const QString kBoardingGroomers = QStringLiteral("getToiletteurPension.php");
    static inline const QString kWaitingListCount = QStringLiteral("getNbAttente_V1.php");
    static inline const QString kUnpaidInvoices = QStringLiteral("getFactureNonPaye.php");
    static inline const QString kVersionIos = QStringLiteral("getLatestVersionIos.php");
    static inline const QString kVersionMacos = QStringLiteral("getLatestVersionMacos.php");
    static inline const QString kVersionWindows = QStringLiteral("getLatestVersionWindows.php");
    static inline const QString kVersionAndroid = QStringLiteral("getLatestVersionAndroid.php");
    static inline const QString kCalendar = QStringLiteral("getCaseHoraireByToiletteurV14.php");
    static inline const QString kReminders = QStringLiteral("getRappel.php");
    static inline const QString kBoardingCalendar = QStringLiteral("getCaseHorairePension_V1.php");

    static QStringList versionEndpoints();

    struct Groomer
    {
        QString id;
        QString prenom;
        QString nom;
    };

    struct Status
    {
        QString id;
        QString statut;
        QString couleur;
    };

    // The account check: "ok~<salon>~<expiry>~<ownGroomer>~<accountType>~<key>".
    QString salonName = QStringLiteral("Salon Poil Doux");
    QString accountType = QStringLiteral("admin");
    // The key of the reply, the one the screen posts once accepted (not the
    // key it was opened with).
    QString key = QStringLiteral("CLE-ITEM5");
    QString ownGroomer = QStringLiteral("12");

    // The settings. idkey and token come padded, as the service sends them,
    // and with characters a URL or form must encode.
    QString opening = QStringLiteral("09:00");
    QString closing = QStringLiteral("17:00");
    QString password = QStringLiteral("Secret 1");
    QString idkey = QStringLiteral(" FACT+1 ");
    QString token = QStringLiteral("jeton&x\n");
    // Its pictures are under "brindel/salon-7/" in the storage.
    QString idSalon = QStringLiteral("salon-7");
    // The e-mail templates: an e-mail whose body would be empty is not sent.
    QString htmlRecu = QStringLiteral("<p>Reçu vNoFacture : vGrandTotal $</p>");
    QString htmlRDV = QStringLiteral("<p>RDV de vNomAnimal : vRDV</p>");

    // Status 3's colour is written without "#", as some salons have it.
    QList<Status> statuses{
        {QStringLiteral("1"), QStringLiteral("Inscrit"), QStringLiteral("#2196F3")},
        {QStringLiteral("3"), QStringLiteral("Confirmé"), QStringLiteral("4CAF50")},
        {QStringLiteral("101"), QStringLiteral("Groupe de clients"), QStringLiteral("#42069F")},
        {QStringLiteral("102"), QStringLiteral("Groupe d'un client"), QStringLiteral("#9C27B0")},
    };
    QList<Groomer> groomers{
        {QStringLiteral("11"), QStringLiteral("Émilie"), QStringLiteral("Tremblay")},
        {QStringLiteral("12"), QStringLiteral("Mathieu"), QStringLiteral("Gagnon")},
        {QStringLiteral("13"), QStringLiteral("Chloé"), QStringLiteral("Bouchard")},
    };
    QList<Groomer> boardingGroomers{
        {QStringLiteral("21"), QStringLiteral("Sophie"), QStringLiteral("Roy")},
        {QStringLiteral("22"), QStringLiteral("Félix"), QStringLiteral("Côté")},
    };

    int waitingListCount = 4;
    int unpaidInvoices = 2;
    // Newer than this build: the drawer offers the update. The same on every
    // system's endpoint.
    QString latestVersion = QStringLiteral("9.9.9");

    // Every calendar load (groomers, reminders, boarding) answers "[]".
    // Off: a test answers them itself, or leaves them unanswered.
    bool emptyCalendars = false;

    QString accountCheckReply() const;
    QString settingsReply() const;
    QString statusesReply() const;
    QString groomersReply() const;
    QString boardingGroomersReply() const;

    void answer(FakeWebService &fake) const;
};
