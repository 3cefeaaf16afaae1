#pragma once

#include "util/numbers.h"

#include <QString>

#include <optional>

// The money and minutes of the record pages' forms: what a typed text must
// be before a save posts it, and what a number read from the service shows.
// A form's number is usable as usableNumber says, a stored amount shown as
// serviceMoneyText says.

// Under a field whose text is not blank and not a usable number: "Montant
// invalide", "Minutes invalides"; "" otherwise. A blank text is the page's
// own rule (required or not).
QString moneyFieldMessage(const QString &text);
QString minutesFieldMessage(const QString &text);
// The same for a field that must be filled: "champ obligatoire" when blank.
QString requiredMoneyMessage(const QString &text);
QString requiredMinutesMessage(const QString &text);

// A number from the service as a form shows it: as it came when it is blank
// or usable, blank when it is a number no salon uses (NaN, an infinity,
// 1e308), so that it is never shown, summed or posted back. A text that is
// no number at all stays, for the field's check to point at.
QString serviceNumberText(const QString &text);
QString serviceNumberText(const std::optional<QString> &text);

// Stored decimal hours as minutes; blank for a number no salon uses.
QString serviceMinutesText(const std::optional<QString> &hours);

// The value of a number from the service in a total: 0 when it is not usable.
double serviceNumberValue(const std::optional<QString> &text);
