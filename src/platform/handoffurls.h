#pragma once

#include "platform/osinfo.h"

#include <QString>
#include <QUrl>

// The URLs the hand-offs give the system, built without touching it. Every
// text that comes from a record (phone, e-mail, street address, message) is
// percent-encoded, so it can neither add a parameter nor cut the URL short.

// "tel:" and the phone: on Android prepared by preparePhoneForIntent, on iOS
// and macOS as typed. An empty URL where there is no phone to hand it to.
QUrl callIntentUrl(const QString &phone, OsKind os);
// "sms:" and the phone; on Android with "?body=" and the message. An empty
// URL where there is no SMS application to hand it to.
QUrl smsIntentUrl(const QString &phone, const QString &message, OsKind os);
// mailto:address?subject=&body=message, spaces written "%20" (mail programs
// show a "+" as it is).
QUrl mailtoUrl(const QString &message, const QString &address);

// Map searches for a street address, over https.
QUrl googleMapsSearchUrl(const QString &address);
QUrl wazeSearchUrl(const QString &address);
QUrl appleMapsSearchUrl(const QString &address);
// By the application chosen in the display options: "Waze", "Apple map", and
// Google Maps for any other name (the default "Google Maps", "Google maps", "").
QUrl mapSearchUrl(const QString &address, const QString &mapApp);
