#pragma once

#include <QString>
#include <QUrl>

// Pages of the product's web site (installation setting site/url), always
// over https. An empty setting gives an empty URL: there is no page to open.

// `page` resolved under the site's address, taken as a folder.
QUrl productSitePage(const QString &webSiteUrl, const QString &page);
// "download.html".
QUrl downloadPageUrl(const QString &webSiteUrl);
// "factures/?idkey=...&token=...": both trimmed and percent-encoded, so that
// a "+" or "&" in them reaches the site as it is.
QUrl invoicesPageUrl(const QString &webSiteUrl, const QString &idkey, const QString &token);
