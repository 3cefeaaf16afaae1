#include "model/casehorairestore.h"

#include <QHash>

#include <algorithm>

// Collects the reply's texts while the parser reads it: each record as one
// text number per field, each distinct text once.
class CaseHoraireStoreSink final : public jsonrecord::RecordSink
{
public:
    static constexpr qint32 kAbsent = -1;

    CaseHoraireStoreSink()
        : m_fields(CaseHoraire::fields())
        , m_fieldCount(qsizetype(m_fields.size()))
    {}

    void reserve(qsizetype count) override
    {
        m_cells.reserve(size_t(count * m_fieldCount));
    }
    void beginRecord() override
    {
        m_current = qsizetype(m_cells.size());
        m_cells.resize(m_cells.size() + size_t(m_fieldCount), kAbsent);
    }
    void setField(int index, QString &&text) override
    {
        auto it = m_byText.constFind(text);
        if (it == m_byText.cend()) {
            const QString key = text;
            it = m_byText.insert(key, add(std::move(text)));
        }
        m_cells[size_t(m_current + index)] = *it;
    }
    bool setFieldUtf8(int index, QByteArrayView utf8) override
    {
        auto it = m_byBytes.constFind(utf8);
        if (it == m_byBytes.cend())
            it = m_byBytes.insert(utf8, add(decode(utf8)));
        m_cells[size_t(m_current + index)] = *it;
        return true;
    }
    void clearField(int index) override { m_cells[size_t(m_current + index)] = kAbsent; }

    std::shared_ptr<CaseHoraireStore> finish()
    {
        auto store = std::make_shared<CaseHoraireStore>();
        store->m_shared = std::move(m_texts);
        const qsizetype count = m_fieldCount ? qsizetype(m_cells.size()) / m_fieldCount : 0;
        store->m_records.resize(size_t(count));
        const qint32 *cell = m_cells.data();
        for (CaseHoraire &record : store->m_records) {
            for (const auto &field : m_fields) {
                if (*cell != kAbsent)
                    (record.*(field.member)).share(&store->m_shared[size_t(*cell)]);
                ++cell;
            }
        }
        return store;
    }

private:
    qint32 add(QString &&text)
    {
        m_texts.push_back(std::move(text));
        return qint32(m_texts.size() - 1);
    }

    // ASCII, most of a reply, is widened directly; the rest goes through
    // Qt's decoder, which sets the rules for broken sequences.
    static QString decode(QByteArrayView utf8)
    {
        const bool ascii = std::all_of(utf8.begin(), utf8.end(), [](char c) { return uchar(c) < 0x80; });
        return ascii ? QString::fromLatin1(utf8) : QString::fromUtf8(utf8);
    }

    const std::span<const RecordField<CaseHoraire>> m_fields;
    const qsizetype m_fieldCount;
    std::vector<qint32> m_cells;
    qsizetype m_current = 0;
    QHash<QByteArrayView, qint32> m_byBytes;
    QHash<QString, qint32> m_byText;
    std::vector<QString> m_texts;
};

std::optional<QList<CaseHoraireStore::Row>> CaseHoraireStore::read(QByteArrayView utf8, QString *error)
{
    CaseHoraireStoreSink sink;
    if (!jsonrecord::parseRecordArray(utf8, jsonrecord::keyIndexOf<CaseHoraire>(), sink, error))
        return std::nullopt;
    const std::shared_ptr<CaseHoraireStore> store = sink.finish();
    QList<Row> rows;
    rows.reserve(store->size());
    for (CaseHoraire &record : store->m_records)
        rows.append(Row(store, &record));
    return rows;
}
