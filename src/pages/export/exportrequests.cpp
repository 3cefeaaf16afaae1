/*
 * Builds the form fields each export request sends, each list starting with the license, and the
 * refusal messages shown when an export cannot go on. buildBuiltInExport takes a finished web
 * reply and parses it as the records of the chosen built-in export. It turns them into CSV text,
 * then into bytes in the requested encoding. The first step that fails leaves its message in the
 * result and the later steps do nothing.
 */
#include "pages/export/exportrequests.h"

#include "model/casehoraire.h"
#include "model/clientInfo.h"
#include "model/depenseInfo.h"
#include "pages/export/exportcsvbuilder.h"

FormFields requeteFields(const QString &license)
{
    return {{QStringLiteral("license"), license}};
}

FormFields periodGroomerFields(const QString &license, const QString &dateDebut, const QString &dateFin,
                               const QString &idToiletteur)
{
    return {{QStringLiteral("license"), license},
            {QStringLiteral("dateDebut"), dateDebut},
            {QStringLiteral("dateFin"), dateFin},
            {QStringLiteral("idToiletteur"), idToiletteur}};
}

FormFields allClientsFields(const QString &license)
{
    return {{QStringLiteral("license"), license}, {QStringLiteral("search"), QString()}};
}

FormFields periodFields(const QString &license, const QString &dateDebut, const QString &dateFin)
{
    return {{QStringLiteral("license"), license},
            {QStringLiteral("dateDebut"), dateDebut},
            {QStringLiteral("dateFin"), dateFin}};
}

FormFields customFields(const QString &license, const QString &custom)
{
    return {{QStringLiteral("license"), license}, {QStringLiteral("custom"), custom}};
}

QString exportImpossibleMessage(const QString &reason)
{
    return QStringLiteral("Export impossible : ") + reason;
}

QString unreadableReplyReason()
{
    return QStringLiteral("réponse illisible");
}

namespace {

// Yields the parsed records, or nothing after writing the refusal into build. A reply that never
// arrived and one whose text cannot be read as records get different reasons.
template <typename Record>
std::optional<QList<Record>> replyRecords(const WebReply &reply, ExportFileBuild &build)
{
    if (!reply.received) {
        build.error = exportImpossibleMessage(replyFailureReason(reply));
        return std::nullopt;
    }
    std::optional<QList<Record>> records = recordsFromJson<Record>(reply.text);
    if (!records)
        build.error = exportImpossibleMessage(unreadableReplyReason());
    return records;
}

// The file's text, or the refusal that names the record in the way.
void takeCsv(ExportFileBuild &build, const std::optional<QString> &csv, const QString &error)
{
    if (csv)
        build.csv = *csv;
    else
        build.error = error;
}

} // namespace

ExportFileBuild buildBuiltInExport(BuiltInExport kind, const WebReply &reply, ExportEncoding encoding,
                                   const QString &downloadUrl, const QString &idSalon)
{
    ExportFileBuild build;
    switch (kind) {
    case BuiltInExport::Revenus:
        // The revenue and expense builders can refuse, with a reason in the out-parameter; the
        // client list is always turned into text.
        if (const auto records = replyRecords<CaseHoraire>(reply, build)) {
            QString error;
            const std::optional<QString> csv = revenueCsv(*records, &error);
            takeCsv(build, csv, error);
        }
        break;
    case BuiltInExport::Clients:
        if (const auto records = replyRecords<ClientInfo>(reply, build))
            build.csv = clientsCsv(*records);
        break;
    case BuiltInExport::Depenses:
        if (const auto records = replyRecords<DepenseInfo>(reply, build)) {
            QString error;
            // The picture storage address and the salon id are passed only to the expense builder.
            const std::optional<QString> csv = depensesCsv(*records, downloadUrl, idSalon, &error);
            takeCsv(build, csv, error);
        }
        break;
    }
    // Bytes are encoded only when no step set an error, so a failed build carries an empty byte
    // array.
    if (build.ok())
        build.bytes = exportFileBytes(build.csv, encoding);
    return build;
}
