#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLatin1StringView>
#include <QList>
#include <QString>

#include <functional>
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

// The type of a record's text fields: OptionalText, unless the record says
// otherwise (the calendar's records, held by the tens of thousands).
template <typename Record>
struct RecordText
{
    using type = OptionalText;
};

// One field of a record: its JSON key and where it lives in the record.
// Records list their fields in wire order; `written` is false for a key that
// toJson leaves out.
template <typename Record>
struct RecordField
{
    QLatin1StringView key;
    typename RecordText<Record>::type Record::*member;
    bool written = true;
};

namespace jsonrecord {

QString notTextError(QLatin1StringView key);
QString elementError(qsizetype index, const QString &detail);

inline void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// The keys of one record type, found by their UTF-8 bytes without building a
// QString per key.
class KeyIndex
{
public:
    explicit KeyIndex(QList<QLatin1StringView> keys);

    // The key's position in wire order, or -1. `hint` is tried first: the
    // service sends the keys in wire order, so it is nearly always right.
    int find(QByteArrayView key, int hint) const;
    QLatin1StringView key(int index) const { return m_keys.at(index); }

private:
    QList<QLatin1StringView> m_keys;
    QList<int> m_byLength; // positions sorted by (length, bytes)
};

// Receives the records as the parser meets them.
class RecordSink
{
public:
    virtual ~RecordSink() = default;
    virtual void reserve(qsizetype count) = 0;
    virtual void beginRecord() = 0;
    virtual void setField(int index, QString &&text) = 0;
    // A text without escapes, as its UTF-8 bytes in the reply (which
    // outlives the parse). False: the sink wants it decoded, by setField.
    virtual bool setFieldUtf8(int, QByteArrayView) { return false; }
    virtual void clearField(int index) = 0;
};

// Reads a JSON array of objects straight into records, without building a
// QJsonDocument first. Accepts what QJsonDocument accepts; fails on the first
// value of a known key that is neither a string nor null.
bool parseRecordArray(QByteArrayView utf8, const KeyIndex &keys, RecordSink &sink, QString *error);

// Where a large array may be cut for two readers: the offset of a comma
// near the middle that looks like one between two objects, or -1. Only a
// guess (it may stand in a text): the first reader checks it on its way.
qsizetype middleSeparator(QByteArrayView utf8);
// The elements after the comma at `separator`, to the array's end, as
// parseRecordArray reads them when it gets there. False when they do not
// read; the reason is left to parseRecordArray, which knows the elements'
// numbers.
bool parseRecordArrayAfter(QByteArrayView utf8, qsizetype separator, const KeyIndex &keys, RecordSink &sink);
// parseRecordArray, asking `restRead` when it reaches the comma at
// `separator` between two elements: true, the rest was read elsewhere and it
// stops there, successful; false, it reads on. A comma met elsewhere (in a
// text, in a value) is read as any other.
bool parseRecordArray(QByteArrayView utf8, const KeyIndex &keys, RecordSink &sink, QString *error,
                      qsizetype separator, const std::function<bool()> &restRead);

template <typename Record>
const KeyIndex &keyIndexOf()
{
    static const KeyIndex index = [] {
        QList<QLatin1StringView> keys;
        for (const auto &field : Record::fields())
            keys.append(field.key);
        return KeyIndex(keys);
    }();
    return index;
}

template <typename Record>
class RecordListSink final : public RecordSink
{
public:
    QList<Record> records;

    void reserve(qsizetype count) override { records.reserve(count); }
    void beginRecord() override { m_current = &records.emplaceBack(); }
    void setField(int index, QString &&text) override
    {
        m_current->*(m_fields[index].member) = std::move(text);
    }
    void clearField(int index) override { (m_current->*(m_fields[index].member)).reset(); }

private:
    const decltype(Record::fields()) m_fields = Record::fields();
    Record *m_current = nullptr;
};

} // namespace jsonrecord

// Builds a record from one JSON object: each key of the record's table takes
// the object's string; a missing key or null leaves the field absent; any other
// value fails the whole record. Other keys are ignored.
template <typename Record>
std::optional<Record> recordFromJsonObject(const QJsonObject &object, QString *error = nullptr)
{
    Record record;
    const auto end = object.constEnd();
    for (const auto &field : Record::fields()) {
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

// Every written key of the record, an absent field as null. QJsonObject keeps
// its keys sorted: the wire order shows only in fields().
template <typename Record>
QJsonObject recordToJson(const Record &record)
{
    QJsonObject object;
    for (const auto &field : Record::fields()) {
        if (!field.written)
            continue;
        const auto &text = record.*(field.member);
        object.insert(field.key, text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null));
    }
    return object;
}

// The records as the service sends them: one JSON array, UTF-8, compact.
template <typename Record>
QByteArray recordsToJsonUtf8(const QList<Record> &records)
{
    QJsonArray array;
    for (const Record &record : records)
        array.append(recordToJson(record));
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

// A record whose every field is "" (no client or animal chosen, a new row).
template <typename Record>
Record emptyRecord()
{
    Record record;
    for (const auto &field : Record::fields())
        record.*(field.member) = QStringLiteral("");
    return record;
}

// A reply holding a JSON array of records, as UTF-8 bytes (an invalid
// sequence reads as U+FFFD). Fails whole, no record at all, when the reply is
// not an array of objects or when one value of a known key is neither a string
// nor null; *error then tells why, in French.
template <typename Record>
std::optional<QList<Record>> recordsFromJsonUtf8(const QByteArray &utf8, QString *error = nullptr)
{
    jsonrecord::RecordListSink<Record> sink;
    if (!jsonrecord::parseRecordArray(utf8, jsonrecord::keyIndexOf<Record>(), sink, error))
        return std::nullopt;
    return std::move(sink.records);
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
