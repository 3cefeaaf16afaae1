/*
 * Loads every size class with one post, and pairs the records with their names so that a name's
 * index finds its record.
 */
#include "pages/breed/taillerequests.h"

#include "net/replyreaders.h"
#include "net/webservice.h"

FormFields getTailleFields(const QString &license)
{
    return {{QStringLiteral("license"), license}};
}

std::optional<SizeClasses> readTailleReply(const WebReply &reply)
{
    const auto list = recordsFromReply<TailleInfo>(reply, NonOkStatus::Fails);
    if (!list)
        return std::nullopt;
    SizeClasses sizes;
    sizes.list = *list;
    for (const TailleInfo &taille : *list)
        sizes.names << orEmpty(taille.taille);
    return sizes;
}

void fillListTailleInfo(QObject *context, const QString &license, const std::function<void(SizeClasses)> &done)
{
    webService().post(kGetTailleEndpoint, getTailleFields(license), context, [done](const WebReply &reply) {
        // A failed read never calls done.
        if (auto sizes = readTailleReply(reply))
            done(std::move(*sizes));
    });
}
