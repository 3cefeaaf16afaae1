#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QLatin1StringView>
#include <QList>
#include <QString>

#include <optional>
#include <span>

// Every field the web service sends is a text that may be missing or null,
// and a missing text is not the same as an empty one.
using OptionalText = std::optional<QString>;

// The text of a field, "" when absent.
inline QString orEmpty(const OptionalText &text)
{
    return text ? *text : QString();
}

// One field of a record: its JSON key and where it lives in the record.
// Records list their fields in wire order; `written` is false for a key that
// toJson leaves out.
template <typename Record>
struct RecordField
{
    QLatin1StringView key;
    OptionalText Record::*member;
    bool written = true;
};

namespace jsonrecord {

QString notTextError(QLatin1StringView key);
QString elementError(qsizetype index, const QString &detail);
QString notObjectError(qsizetype index);
// Parses the reply and checks that it is an array; on failure sets *error.
std::optional<QJsonArray> parseArray(const QByteArray &utf8, QString *error);

inline void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

} // namespace jsonrecord

// Builds a record from one JSON object: each key of the record's table takes
// the object's string; a missing key or null leaves the field absent; any other
// value fails the whole record. Other keys are ignored.
template <typename Record>
std::optional<Record> recordFromJsonObject(const QJsonObject &object, QString *error = nullptr)
{
    Record record;
    const auto end = object.constEnd();
    for (const RecordField<Record> &field : Record::fields()) {
        const auto it = object.constFind(field.key);
        if (it == end)
            continue;
        const auto value = it.value();
        switch (value.type()) {
        case QJsonValue::String:
            record.*(field.member) = value.toString();
            break;
        case QJsonValue::Null:
            break;
        default:
            jsonrecord::setError(error, jsonrecord::notTextError(field.key));
            return std::nullopt;
        }
    }
    return record;
}

// The record's keys in wire order, an absent field written as null.
template <typename Record>
QJsonObject recordToJson(const Record &record)
{
    QJsonObject object;
    for (const RecordField<Record> &field : Record::fields()) {
        if (!field.written)
            continue;
        const OptionalText &text = record.*(field.member);
        object.insert(field.key, text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null));
    }
    return object;
}

// A record whose every field is "" (no client or animal chosen, a new row).
template <typename Record>
Record emptyRecord()
{
    Record record;
    for (const RecordField<Record> &field : Record::fields())
        record.*(field.member) = QStringLiteral("");
    return record;
}

template <typename Record>
std::optional<QList<Record>> recordsFromJsonArray(const QJsonArray &array, QString *error)
{
    QList<Record> records;
    records.reserve(array.size());
    qsizetype index = 0;
    for (const auto element : array) {
        if (element.type() != QJsonValue::Object) {
            jsonrecord::setError(error, jsonrecord::notObjectError(index));
            return std::nullopt;
        }
        QString detail;
        std::optional<Record> record = recordFromJsonObject<Record>(element.toObject(), &detail);
        if (!record) {
            jsonrecord::setError(error, jsonrecord::elementError(index, detail));
            return std::nullopt;
        }
        records.append(std::move(*record));
        ++index;
    }
    return records;
}

// A reply holding a JSON array of records, as UTF-8 bytes. Fails whole (no
// record at all) when the reply is not an array of objects or when one value
// is neither a string nor null; *error then tells why, in French.
template <typename Record>
std::optional<QList<Record>> recordsFromJsonUtf8(const QByteArray &utf8, QString *error = nullptr)
{
    const std::optional<QJsonArray> array = jsonrecord::parseArray(utf8, error);
    if (!array)
        return std::nullopt;
    return recordsFromJsonArray<Record>(*array, error);
}

// The same from the decoded reply text.
template <typename Record>
std::optional<QList<Record>> recordsFromJson(const QString &replyText, QString *error)
{
    return recordsFromJsonUtf8<Record>(replyText.toUtf8(), error);
}

template <typename Record>
std::optional<QList<Record>> recordsFromJson(const QString &replyText)
{
    return recordsFromJsonUtf8<Record>(replyText.toUtf8(), nullptr);
}
