#pragma once

#include <QString>

// A refused save as the user reads it: "Erreur de sauvegarde", a blank and
// the reply when it is readable text (trimmed, cut to 200 characters and
// "…"; nothing after the words when the reply is blank). A reply that is
// markup (a server's error page), holds bytes that were not text or control
// characters, or is mostly not letters reads "Erreur de sauvegarde :
// réponse illisible", and goes to the log without the secrets it may quote.
QString saveRefusalText(const QString &replyText);
// Whether a reply may be shown to the user as it is (the rules above).
bool isReadableReplyText(const QString &replyText);
