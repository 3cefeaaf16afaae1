#include "pages/breed/taillerequests.h"

#include "net/replyreaders.h"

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
