#pragma once

#include "net/formencoding.h"
#include "net/webreply.h"
#include "pages/export/exportoutputrules.h"

#include <QByteArray>
#include <QString>

// The export page's requests, fields in the order the service reads them,
// and the reading of the built-in exports' replies into their files.

namespace ExportEndpoint {
inline QString requetes() { return QStringLiteral("getRequete.php"); }
inline QString revenus() { return QStringLiteral("getStatsCaseHoraireV1.php"); }
inline QString clients() { return QStringLiteral("searchClient.php"); }
inline QString depenses() { return QStringLiteral("getStatsDepense.php"); }
inline QString kilometrage() { return QStringLiteral("getStatsCaseHoraireRevenus.php"); }
inline QString custom() { return QStringLiteral("getStatsCustom.php"); }
} // namespace ExportEndpoint

FormFields requeteFields(const QString &license);
// The revenue and the mileage tour: "license", "dateDebut", "dateFin",
// "idToiletteur" ("1001" for all groomers).
FormFields periodGroomerFields(const QString &license, const QString &dateDebut, const QString &dateFin,
                               const QString &idToiletteur);
// Every client: "search" empty.
FormFields allClientsFields(const QString &license);
FormFields periodFields(const QString &license, const QString &dateDebut, const QString &dateFin);
// A saved query's text after substitution, as "custom". Never logged.
FormFields customFields(const QString &license, const QString &custom);

// "Export impossible : " and the reason.
QString exportImpossibleMessage(const QString &reason);
// The reason of a reply that cannot be used: no reply, or one that is not a
// JSON array of records.
QString unreadableReplyReason();

enum class BuiltInExport { Revenus, Clients, Depenses };

// A built-in export's file, or why there is none.
struct ExportFileBuild
{
    QString csv;
    QByteArray bytes; // the CSV in the output's encoding
    QString error;    // the whole message; "" when built

    bool ok() const { return error.isEmpty(); }
};

// Reads the reply (whatever its status) as the export's records and builds
// its file. Plain data in and out: it runs off the UI thread. The picture
// storage's address and the salon's id serve the expense receipts.
ExportFileBuild buildBuiltInExport(BuiltInExport kind, const WebReply &reply, ExportEncoding encoding,
                                   const QString &downloadUrl, const QString &idSalon);
