/*
 * Builds tel:, sms:, mailto: and map-search URLs as encoded bytes, then parses them in strict
 * mode. Every text from a record passes through component, which percent-encodes everything
 * outside the unreserved set except the characters passed in `keep`. callIntentUrl and
 * smsIntentUrl choose the form by OsKind and give an empty URL for any other system. mapSearchUrl
 * picks a map service by its exact name.
 */
#include "platform/handoffurls.h"

#include "util/utils.h"

namespace {
QUrl fromEncoded(const QByteArray &encoded)
{
    return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}

// Every character outside the unreserved set, in UTF-8; a space is %20.
QByteArray component(const QString &text, const QByteArray &keep = QByteArray())
{
    return QUrl::toPercentEncoding(text, keep);
}

// "+" and brackets mean something to a dialler and nothing to a URL.
QByteArray phonePart(const QString &phone)
{
    // "+33 6 12" becomes "+33%206%2012".
    return component(phone, "+()");
}
} // namespace

QUrl callIntentUrl(const QString &phone, OsKind os)
{
    switch (os) {
    case OsKind::Android:
        // On Android the phone goes through preparePhoneForIntent before encoding; on iOS and
        // macOS it is encoded as typed.
        return fromEncoded("tel:" + phonePart(preparePhoneForIntent(phone)));
    case OsKind::IOS:
    case OsKind::MacOS:
        return fromEncoded("tel:" + phonePart(phone));
    default:
        return QUrl();
    }
}

QUrl smsIntentUrl(const QString &phone, const QString &message, OsKind os)
{
    switch (os) {
    case OsKind::Android:
        return fromEncoded("sms:" + phonePart(preparePhoneForIntent(phone)) + "?body="
                           + component(message));
    case OsKind::IOS:
    case OsKind::MacOS:
        // These SMS applications take no text from a link.
        return fromEncoded("sms:" + phonePart(phone));
    default:
        return QUrl();
    }
}

QUrl mailtoUrl(const QString &message, const QString &address)
{
    // Only "@" is kept in the address, so "&" or "?" in it cannot start new parameters; the
    // message is fully encoded.
    return fromEncoded("mailto:" + component(address, "@") + "?subject=&body="
                       + component(message));
}

QUrl googleMapsSearchUrl(const QString &address)
{
    return fromEncoded("https://www.google.com/maps/search/?api=1&query=" + component(address));
}

QUrl wazeSearchUrl(const QString &address)
{
    return fromEncoded("https://waze.com/ul?q=" + component(address));
}

QUrl appleMapsSearchUrl(const QString &address)
{
    return fromEncoded("https://maps.apple.com/?q=" + component(address));
}

QUrl mapSearchUrl(const QString &address, const QString &mapApp)
{
    // The names are compared case-sensitively: "waze" falls through to Google Maps.
    if (mapApp == QLatin1String("Waze"))
        return wazeSearchUrl(address);
    if (mapApp == QLatin1String("Apple map"))
        return appleMapsSearchUrl(address);
    return googleMapsSearchUrl(address);
}
