/*
 * Builds the form fields for the expense page's three requests and reads their replies into
 * records. Each request is a FormFields list with fixed keys; the record replies go through the
 * shared readers, recordsFromReply or recordsFromJson, into lists of model records.
 */
#include "pages/expense/depenserequests.h"

#include "net/replyreaders.h"

FormFields getDepenseByIdFields(const QString &license, const QString &idDepense)
{
    return {{QStringLiteral("license"), license}, {QStringLiteral("idDepense"), idDepense}};
}

FormFields getCatDepenseFields(const QString &license)
{
    return {{QStringLiteral("license"), license}};
}

std::optional<QList<DepenseInfo>> readDepenseReply(const WebReply &reply)
{
    // An error page's "[]" would read as no such expense, and the save
    // would then create a second one.
    return recordsFromReply<DepenseInfo>(reply, NonOkStatus::Fails);
}

// An unreceived reply gives nothing; otherwise the text is parsed as JSON whatever the status,
// unlike readDepenseReply.
std::optional<QList<CatDepenseInfo>> readCatDepenseReply(const WebReply &reply)
{
    if (!reply.received)
        return std::nullopt;
    return recordsFromJson<CatDepenseInfo>(reply.text);
}

FormFields updateDepenseFields(const QString &license, const QString &idDepense, const DepenseForm &form,
                               const QString &image1, const QString &image2)
{
    // The return-home box is sent as "1" or "0"; the form's other texts go out unchanged, so any
    // formatting must already have been done by the caller.
    return {
        {QStringLiteral("license"), license},
        {QStringLiteral("idDepense"), idDepense},
        {QStringLiteral("retourDom"), form.retourDomicile ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("descDepense"), form.descDepense},
        {QStringLiteral("idCatDepense"), QStringLiteral("0")},
        {QStringLiteral("dateDepense"), form.dateDepense},
        {QStringLiteral("montantDepense"), form.montant},
        {QStringLiteral("montantTotalDepense"), form.montantTotal},
        {QStringLiteral("tpsDepense"), form.tps},
        {QStringLiteral("tvqDepense"), form.tvq},
        {QStringLiteral("adresseDep"), form.adresseDep},
        {QStringLiteral("adresseDest"), form.adresseDest},
        {QStringLiteral("refNum"), form.refNum},
        {QStringLiteral("km"), form.km},
        {QStringLiteral("image1"), image1},
        {QStringLiteral("image2"), image2},
    };
}
