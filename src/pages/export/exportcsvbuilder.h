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

// "Export impossible : montant illisible".
QString unreadableAmountMessage();

// "Revenu-Service": each appointment's price, TVQ, TPS and amount, and the
// totals. Nothing when a rate or a price cannot be read as a number
// (`error` then says so).
std::optional<QString> revenueCsv(const QList<CaseHoraire> &appointments, QString *error = nullptr);

// "Liste clients": every client, phones of ten characters as 3-3-4.
QString clientsCsv(const QList<ClientInfo> &clients);

// "Calcul dépenses": each expense with its mileage, amounts and the public
// addresses of its two receipts in the picture storage (`downloadUrl`, the
// bucket's address, and the salon's `idSalon`), and the totals. An amount
// that cannot be read counts as 0.
QString depensesCsv(const QList<DepenseInfo> &depenses, const QString &downloadUrl, const QString &idSalon);

// The public address of a stored receipt: "" for no picture, or when the
// storage's address is not set.
QString receiptDownloadUrl(const QString &downloadUrl, const QString &idSalon, const QString &fileName);
