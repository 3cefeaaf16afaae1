/*
 * Builds the sign-in form and keeps three items of an accepted reply.
 */
#include "app/signinreply.h"

#include "net/replyreaders.h"

FormFields signInFields(const QString &license, const QString &username, const QString &password)
{
    return {{QStringLiteral("license"), license},
            {QStringLiteral("username"), username},
            {QStringLiteral("password"), password}};
}

std::optional<SignInReply> readSignInReply(const QString &replyText)
{
    if (containsError(replyText))
        return std::nullopt;
    const QStringList items = replyFields(replyText);
    // Index 5 is the last item read, so at least six items are needed.
    if (items.size() < 6)
        return std::nullopt;
    return SignInReply{items.at(3), items.at(4), items.at(5)};
}
