// libFuzzer target for the record reader of web-service replies.
//
// Every input is read as a reply of three record types. Besides crashes and
// sanitizer reports it stops on:
// - a reader result that differs from QJsonDocument + Record::fromJson on the
//   same bytes (valid UTF-8 only: on broken UTF-8 the reader reads U+FFFD
//   where QJsonDocument refuses the reply);
// - a reply read differently from its bytes and from its decoded text;
// - an error text missing on a refusal, or left on a success.

#include "model/casehoraire.h"
#include "model/clientInfo.h"
#include "model/jsonrecord.h"
#include "model/toiletteurInfo.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

template <typename Record>
using Decoded = std::optional<QList<Record>>;

template <typename Record>
Decoded<Record> referenceDecode(const QByteArray &utf8)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(utf8, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    QList<Record> records;
    for (const QJsonValue &element : document.array()) {
        if (!element.isObject())
            return std::nullopt;
        std::optional<Record> record = Record::fromJson(element.toObject());
        if (!record)
            return std::nullopt;
        records.append(std::move(*record));
    }
    return records;
}

QString show(const OptionalText &text)
{
    if (!text)
        return QStringLiteral("(absent)");
    QString shown = QStringLiteral("\"");
    for (const QChar c : *text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            shown += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown + QLatin1Char('"');
}

// Where two decodings differ, in words; empty when they agree.
template <typename Record>
QString difference(const Decoded<Record> &a, const Decoded<Record> &b)
{
    if (a.has_value() != b.has_value())
        return QStringLiteral("accepted %1, refused %2").arg(a ? 1 : 2).arg(a ? 2 : 1);
    if (!a)
        return {};
    if (a->size() != b->size())
        return QStringLiteral("%1 records against %2").arg(a->size()).arg(b->size());
    for (qsizetype i = 0; i < a->size(); ++i) {
        for (const RecordField<Record> &field : Record::fields()) {
            const OptionalText &x = a->at(i).*(field.member);
            const OptionalText &y = b->at(i).*(field.member);
            if (x != y)
                return QStringLiteral("record %1, %2: %3 against %4")
                    .arg(i)
                    .arg(field.key)
                    .arg(show(x), show(y));
        }
    }
    return {};
}

[[noreturn]] void stop(const char *type, const char *what, const QString &detail)
{
    std::fprintf(stderr, "\n%s: %s\n  %s\n", type, what, qUtf8Printable(detail));
    std::abort();
}

// The bytes as text. QString::fromUtf8 drops a leading byte-order mark: put
// it back, or a reply starting with two would read as one starting with one.
QString textOf(const QByteArray &bytes)
{
    QString text = QString::fromUtf8(bytes);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        text.prepend(QChar(0xFEFF));
    return text;
}

template <typename Record>
void check(const char *type, const QByteArray &bytes, const QString &text, bool validUtf8)
{
    QString error;
    const Decoded<Record> fromBytes = recordsFromJsonUtf8<Record>(bytes, &error);
    if (fromBytes && !error.isEmpty())
        stop(type, "error text on a success", error);
    if (!fromBytes && !error.startsWith(QStringLiteral("Réponse du serveur illisible")))
        stop(type, "refusal without its error text", error);

    QString textError;
    const Decoded<Record> fromText = recordsFromJson<Record>(text, &textError);
    if (const QString diff = difference(fromBytes, fromText); !diff.isEmpty())
        stop(type, "bytes and decoded text read differently", diff);

    if (validUtf8) {
        if (const QString diff = difference(fromBytes, referenceDecode<Record>(bytes));
            !diff.isEmpty())
            stop(type, "reader and QJsonDocument differ", diff);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data),
                                                     qsizetype(size));
    const QString text = textOf(bytes);
    const bool validUtf8 = text.toUtf8() == bytes;
    check<CaseHoraire>("CaseHoraire", bytes, text, validUtf8);
    check<ClientInfo>("ClientInfo", bytes, text, validUtf8);
    check<ToiletteurInfo>("ToiletteurInfo", bytes, text, validUtf8);
    return 0;
}
