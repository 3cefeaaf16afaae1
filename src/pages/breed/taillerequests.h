#pragma once

#include "model/tailleInfo.h"
#include "net/formencoding.h"
#include "net/webreply.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

class QObject;

// The size classes of every species, as the breed editor and the service
// editor load them with "getTaille.php".

inline const QString kGetTailleEndpoint = QStringLiteral("getTaille.php");

FormFields getTailleFields(const QString &license);

// The records in reply order and their names (`taille`) beside them: a
// name's position gives its record.
struct SizeClasses
{
    QList<TailleInfo> list;
    QStringList names;
};

// Nothing unless the status is 200 and the body a list of records: the
// caller keeps what it had.
std::optional<SizeClasses> readTailleReply(const WebReply &reply);

// Posts "getTaille.php"; `done` runs with the size classes once read, and not
// at all when the load failed or `context` is gone.
void fillListTailleInfo(QObject *context, const QString &license, const std::function<void(SizeClasses)> &done);
