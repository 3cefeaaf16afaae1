#pragma once

#include "model/catDepenseInfo.h"
#include "model/depenseInfo.h"
#include "net/formencoding.h"
#include "net/webreply.h"
#include "pages/expense/depenserules.h"

#include <QList>
#include <QString>

#include <optional>

// The expense page's requests: the fields of each, in the order the service
// reads them, and how their replies are read.

inline const QString kGetDepenseByIdEndpoint = QStringLiteral("getDepenseById_V1.php");
inline const QString kGetCatDepenseEndpoint = QStringLiteral("getCatDepense.php");
inline const QString kUpdateDepenseEndpoint = QStringLiteral("updateDepense_V1.php");

FormFields getDepenseByIdFields(const QString &license, const QString &idDepense);
FormFields getCatDepenseFields(const QString &license);

// The expense, read whatever the status: nothing when the reply is no list
// of records, an empty list when the service has no such expense.
std::optional<QList<DepenseInfo>> readDepenseReply(const WebReply &reply);
std::optional<QList<CatDepenseInfo>> readCatDepenseReply(const WebReply &reply);

// The 16 fields of the save, from the form as the save's fill rules left
// it; "idCatDepense" is always "0", the receipts their bare file names.
FormFields updateDepenseFields(const QString &license, const QString &idDepense, const DepenseForm &form,
                               const QString &image1, const QString &image2);
