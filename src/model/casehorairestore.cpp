#include "model/casehorairestore.h"

#include <QHash>

#include <algorithm>

// Collects the reply's texts while the parser reads it: each field numbers
// its text, each distinct text once; the numbers become pointers when the
// block of records is finished.
class CaseHoraireStoreSink final : public jsonrecord::RecordSink
{
public:
    CaseHoraireStoreSink(const std::shared_ptr<CaseHoraireStore> &store,
                         const CaseHoraireStore::RowsReady &ready)
        : m_owner(store)
        , m_store(*store)
        , m_ready(ready)
        , m_fields(CaseHoraire::fields())
        , m_factFields(m_fields.size(), false)
    {
        // The fields the renderings, the entry builder and the repaint read
        // as dates, hours, amounts and colours.
        for (size_t i = 0; i < m_fields.size(); ++i) {
            const auto member = m_fields[i].member;
            m_factFields[i] = member == &CaseHoraire::dateJour || member == &CaseHoraire::hreDebut
                || member == &CaseHoraire::hreFin || member == &CaseHoraire::prixFinal
                || member == &CaseHoraire::prixAvTx || member == &CaseHoraire::couleur
                || member == &CaseHoraire::borderColor;
        }
    }

    void reserve(qsizetype count) override
    {
        m_store.m_blocks.reserve(size_t(count / CaseHoraireStore::kBlock + 1));
    }
    void beginRecord() override
    {
        const qsizetype at = m_store.m_size % CaseHoraireStore::kBlock;
        if (at == 0) {
            if (m_store.m_size > 0)
                finishBlock(CaseHoraireStore::kBlock);
            m_store.m_blocks.emplace_back(new CaseHoraire[CaseHoraireStore::kBlock]);
        }
        m_current = &m_store.m_blocks.back()[at];
        ++m_store.m_size;
    }
    void setField(int index, QString &&text) override
    {
        auto it = m_byText.constFind(text);
        if (it == m_byText.cend()) {
            const QString key = text;
            it = m_byText.insert(key, add(std::move(text)));
        }
        set(index, *it);
    }
    bool setFieldUtf8(int index, QByteArrayView utf8) override
    {
        auto it = m_byBytes.constFind(utf8);
        if (it == m_byBytes.cend())
            it = m_byBytes.insert(utf8, add(decode(utf8)));
        set(index, *it);
        return true;
    }
    void clearField(int index) override { (m_current->*(m_fields[size_t(index)].member)).reset(); }

    // The rows of all the blocks, in their order.
    QList<CaseHoraireStore::Row> finish()
    {
        const qsizetype at = m_store.m_size % CaseHoraireStore::kBlock;
        if (m_store.m_size > 0)
            finishBlock(at == 0 ? CaseHoraireStore::kBlock : at);
        QList<CaseHoraireStore::Row> rows;
        rows.reserve(m_store.m_size);
        for (const QList<CaseHoraireStore::Row> &block : m_rows)
            rows += block;
        return rows;
    }

private:
    // The last block's `count` records: their texts pointed at, their rows
    // made and handed out.
    void finishBlock(qsizetype count)
    {
        CaseHoraire *block = m_store.m_blocks.back().get();
        QList<CaseHoraireStore::Row> made;
        made.reserve(count);
        for (qsizetype r = 0; r < count; ++r) {
            CaseHoraire &record = block[r];
            for (const auto &field : m_fields) {
                CompactText &text = record.*(field.member);
                if (!text.isNumbered())
                    continue;
                const quint32 number = text.numberOf();
                if (m_factOf[number] >= 0)
                    text.share(&m_store.m_facts[size_t(m_factOf[number])]);
                else
                    text.share(&m_store.m_shared[number]);
            }
            made.append(CaseHoraireStore::Row(m_owner, &record));
        }
        if (m_ready)
            m_ready(made);
        m_rows.push_back(std::move(made));
    }

    void set(int index, qint32 number)
    {
        (m_current->*(m_fields[size_t(index)].member)).number(quint32(number));
        // Each text read as a date, hours, an amount or a colour, once.
        if (m_factFields[size_t(index)] && m_factOf[size_t(number)] < 0) {
            m_factOf[size_t(number)] = qint32(m_store.m_facts.size());
            m_store.m_facts.emplace_back(m_store.m_shared[size_t(number)]);
        }
    }

    qint32 add(QString &&text)
    {
        m_store.m_shared.push_back(std::move(text));
        m_factOf.push_back(-1);
        return qint32(m_store.m_shared.size() - 1);
    }

    // ASCII, most of a reply, is widened directly; the rest goes through
    // Qt's decoder, which sets the rules for broken sequences.
    static QString decode(QByteArrayView utf8)
    {
        const bool ascii = std::all_of(utf8.begin(), utf8.end(), [](char c) { return uchar(c) < 0x80; });
        return ascii ? QString::fromLatin1(utf8) : QString::fromUtf8(utf8);
    }

    const std::shared_ptr<CaseHoraireStore> &m_owner;
    CaseHoraireStore &m_store;
    const CaseHoraireStore::RowsReady &m_ready;
    const std::span<const RecordField<CaseHoraire>> m_fields;
    std::vector<bool> m_factFields;
    CaseHoraire *m_current = nullptr;
    QHash<QByteArrayView, qint32> m_byBytes;
    QHash<QString, qint32> m_byText;
    std::vector<qint32> m_factOf; // each text's FactText, or -1
    std::vector<QList<CaseHoraireStore::Row>> m_rows; // per block
};

std::optional<QList<CaseHoraireStore::Row>> CaseHoraireStore::read(QByteArrayView utf8, QString *error,
                                                                  const RowsReady &ready)
{
    const auto store = std::make_shared<CaseHoraireStore>();
    CaseHoraireStoreSink sink(store, ready);
    if (!jsonrecord::parseRecordArray(utf8, jsonrecord::keyIndexOf<CaseHoraire>(), sink, error))
        return std::nullopt;
    return sink.finish();
}
