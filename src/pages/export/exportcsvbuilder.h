#pragma once

#include "model/casehoraire.h"
#include "model/clientInfo.h"
#include "model/depenseInfo.h"

#include <QList>
#include <QString>

#include <optional>

// The CSV text of the export page's built-in files: fields joined by ";",
// lines ended by "\n", amounts with two decimals and "." as the mark. The
// revenue and expense files end with a totals line without a line end; the
// client list ends with its last row's.
//
// A cell of the records is written as it came, except that a text a
// spreadsheet would run as a formula (starting with "=", "+", "-", "@", a
// tab or a carriage return, and not a plain number) gets a leading "'", and
// a text holding ";", a double quote or a line break is quoted with its
// quotes doubled, so that it stays in its column. Amounts we compute are
// never touched.

// One text cell as the built-in exports write it.
QString csvTextCell(const QString &text);

// The expense as a refusal names it: "dépense F-2291 du 2026-03-02" (its
// reference and its day); a part left blank is left out.
QString expenseLabel(const DepenseInfo &depense);

// "Revenu-Service": each appointment's price, TVQ, TPS and amount, and the
// totals. Prices are read by usableNumber and the rates by usableTaxRates;
// an appointment with an unusable or absent one stops the file, and `error`
// names it: "Export impossible : montant illisible (RDV du ...)" or
// "Export impossible : taux de taxes illisible (RDV du ...)", the
// appointment named as a refused receipt names it (appointmentNaming).
std::optional<QString> revenueCsv(const QList<CaseHoraire> &appointments, QString *error = nullptr);

// "Liste clients": every client, phones of ten characters as 3-3-4.
QString clientsCsv(const QList<ClientInfo> &clients);

// "Calcul dépenses": each expense with its mileage, amounts and the public
// addresses of its two receipts in the picture storage (`downloadUrl`, the
// bucket's address, and the salon's `idSalon`), and the totals; the
// kilometres are written as stored ("12,5") and counted to the cent.
// Amounts and kilometres are read by usableNumber: the expense page always
// stores them with two decimals, so a blank, absent or unusable one was
// never a salon's and stops the file rather than counting as 0. `error`
// then names the field as the expense page labels it, and the expense:
// "Export impossible : montant illisible (TVQ de la dépense F-2291 du
// 2026-03-02)", or "Export impossible : distance illisible (dépense ...)".
std::optional<QString> depensesCsv(const QList<DepenseInfo> &depenses, const QString &downloadUrl,
                                   const QString &idSalon, QString *error = nullptr);

// The public address of a stored receipt: "" for no picture, or when the
// storage's address is not set.
QString receiptDownloadUrl(const QString &downloadUrl, const QString &idSalon, const QString &fileName);
