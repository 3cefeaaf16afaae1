/*
 * Builds https addresses for pages of the product's site from the configured site address.
 * productSitePage turns that address into a folder and resolves a page under it. The page helpers
 * call it, and invoicesPageUrl adds the account's encoded query.
 */
#include "platform/productsite.h"

QUrl productSitePage(const QString &webSiteUrl, const QString &page)
{
    const QString site = webSiteUrl.trimmed();
    if (site.isEmpty())
        return QUrl();
    QUrl base(site.endsWith(QLatin1Char('/')) ? site : site + QLatin1Char('/'));
    if (base.scheme().isEmpty())
        base = QUrl(QStringLiteral("https://") + base.toString());
    else if (base.scheme() == QLatin1String("http"))
        base.setScheme(QStringLiteral("https"));
    return base.resolved(QUrl(page));
}

QUrl downloadPageUrl(const QString &webSiteUrl)
{
    return productSitePage(webSiteUrl, QStringLiteral("download.html"));
}

QUrl invoicesPageUrl(const QString &webSiteUrl, const QString &idkey, const QString &token)
{
    QUrl url = productSitePage(webSiteUrl, QStringLiteral("factures/"));
    if (url.isEmpty())
        return url;
    const QString query = QStringLiteral("idkey=")
                          + QString::fromLatin1(QUrl::toPercentEncoding(idkey.trimmed()))
                          + QStringLiteral("&token=")
                          + QString::fromLatin1(QUrl::toPercentEncoding(token.trimmed()));
    // The values were already fully percent-encoded, so no raw "&" or "+" reaches the query.
    url.setQuery(query, QUrl::StrictMode);
    return url;
}
