#pragma once

#include <QString>
#include <QStringList>

// The rules of the record pages' forms.

// "champ obligatoire" for an empty text; a text of blanks counts as filled.
// "" when the field is valid.
QString requiredFieldMessage(const QString &text);
QString champObligatoire();

// Texts that list codes, each in brackets, without separator: B12 and C3
// give "[B12][C3]". A breed's linked services, a service's groomers and
// parent services are written so.
QString bracketCodes(const QStringList &codes);
// Whether the text lists the code: it holds "[" + code + "]".
bool hasBracketCode(const QString &text, const QString &code);

// A date field's text: year, month and day on two digits, "-" between them.
QString dateFieldText(int year, int month, int day);
