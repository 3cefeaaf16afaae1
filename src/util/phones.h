#pragma once

#include <QString>

// Phone numbers: display, hand-off and the form's check.

// A text of exactly 10 characters as 3, 3 and 4 joined by the separator;
// any other text unchanged.
QString phoneFormat(const QString &phone, const QString &separator);
// A phone as the phone and SMS applications take it: blanks, "+", brackets,
// dots and hyphens dropped, the last ten characters kept, then "+1 " and
// phoneFormat with "-" ("(514) 555.1234" gives "+1 514-555-1234").
QString preparePhoneForIntent(const QString &phone);
// "" when valid, else "est vide", "doit contenir 10 chiffres." or
// "a des caractères invalides". Callers compare with these texts.
QString validateTel(const QString &phone);
