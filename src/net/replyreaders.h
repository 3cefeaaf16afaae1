#pragma once

#include "model/jsonrecord.h"
#include "net/webreply.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// How a JSON list reader treats a status other than 200.
enum class NonOkStatus {
    Fails,     // no list: the loader stops and keeps what it had
    EmptyList, // the calendar loaders, the salon settings, the statuses
};

// Records of a JSON list reply. Nothing when no reply came, when the text is
// not a JSON array of records, or (with NonOkStatus::Fails) when the status
// is not 200.
template <typename Record>
std::optional<QList<Record>> recordsFromReply(const WebReply &reply, NonOkStatus nonOk = NonOkStatus::Fails)
{
    if (!reply.received)
        return std::nullopt;
    if (reply.status != 200) {
        if (nonOk == NonOkStatus::Fails)
            return std::nullopt;
        return QList<Record>();
    }
    return recordsFromJson<Record>(reply.text);
}

// Outcome of a save, tested in this order: "succes", then "doublon".
enum class SaveOutcome { Succes, Doublon, Failure };
SaveOutcome saveOutcome(const QString &replyText);

// The service's two spellings of failure; which one an operation uses is its own.
bool containsError(const QString &replyText);  // "error"
bool containsErreur(const QString &replyText); // "erreur"

// "~"-separated items, read by position from zero, empty items kept and
// nothing trimmed.
QStringList replyFields(const QString &replyText);
// One item of a fields reply, or nothing when the reply is shorter.
std::optional<QString> replyField(const QString &replyText, int index);

// A count reply: the trimmed text as a decimal integer, or nothing.
std::optional<int> replyCount(const QString &replyText);

// A version reply: the trimmed text.
QString replyVersion(const QString &replyText);
