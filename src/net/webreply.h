#pragma once

#include <QByteArray>
#include <QString>

// Why no usable reply came. Each ends the request as "no reply" (`received`
// false), so every caller's no-reply path handles it.
enum class WebFailure {
    None,
    NoReply,     // no connection, dropped, or nothing within the time-out
    Certificate, // the service's certificate was refused
    TooLarge,    // the body passed the installation's size cap
    Incomplete,  // the body ended before its declared length
};

// What came back from one request. `received` is false when no HTTP reply
// arrived at all, or one that cannot be trusted whole: then `status` is 0,
// `text` is empty, `failure` says which and `error` says why, for the
// curious, never the user (replyFailureReason below is for the user).
struct WebReply
{
    bool received = false;
    int status = 0;
    QString text;
    QString error;
    WebFailure failure = WebFailure::None;
    // A reply asked for undecoded (WebService::postUndecoded): the bytes as
    // they came and their Content-Type; `text` stays empty until
    // decodeText(), which any thread may call on its own copy, and which
    // lets the bytes go.
    QByteArray body{};
    QByteArray contentType{};

    bool isOk() const { return received && status == 200; }
    void decodeText();
    // The text as UTF-8 bytes, for the JSON reader: an undecoded reply that
    // names UTF-8 gives its bytes as they came, without the round trip
    // through decodeText() that costs a year of appointments a quarter of a
    // second.
    QByteArray textUtf8() const;
};

// Why the reply cannot be used, in French, to follow a "Liste non chargée :"
// or the like: "aucune réponse", "certificat refusé", "réponse trop
// volumineuse", "réponse incomplète" or "statut 500". Empty for status 200.
QString replyFailureReason(const WebReply &reply);

// The whole sentence: "Impossible de joindre le service (aucune réponse)."
// when no usable reply came (none, the time-out, or one that cannot be
// read), "Le service a répondu par une erreur (statut 500)." for an error
// status; empty for status 200.
QString serviceUnreachableText(const WebReply &reply);
