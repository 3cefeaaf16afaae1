#pragma once

#include <QString>

#include <optional>

// The two sales taxes, TPS and TVQ, from rates in text.

// amount + amount*rate1 + amount*rate2, rounded to two decimals.
std::optional<double> calculateApresTaxes(const QString &amount, const QString &rate1,
                                          const QString &rate2);
// total / (1 + rate1 + rate2), rounded to two decimals.
std::optional<double> calculateAvantTaxes(const QString &total, const QString &rate1,
                                          const QString &rate2);
// Both rates strictly negative: the salon's prices include the taxes. A rate
// that cannot be read counts as not negative.
bool taxesIncluses(const QString &tauxTPS, const QString &tauxTVQ);
// The other amount of a price (the "Av Taxes" field, an appointment's
// prixAvTx): with taxes included, the price before taxes, derived with the
// rates' absolute values; else the price with both taxes added.
std::optional<double> calculatePrixAvTx(const QString &prix, const QString &tauxTPS,
                                        const QString &tauxTVQ);
