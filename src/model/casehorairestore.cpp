#include "model/casehorairestore.h"

#include <QHash>

#include <algorithm>

// Collects the reply's texts while the parser reads it: each field numbers
// its text, each distinct text once; the numbers become pointers once the
// texts stop moving.
class CaseHoraireStoreSink final : public jsonrecord::RecordSink
{
public:
    explicit CaseHoraireStoreSink(CaseHoraireStore &store)
        : m_store(store)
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
        if (at == 0)
            m_store.m_blocks.emplace_back(new CaseHoraire[CaseHoraireStore::kBlock]);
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

    void finish()
    {
        CaseHoraireStore &store = m_store;
        store.m_shared = std::move(m_texts);
        // Each text read as a date, hours, an amount or a colour, once.
        std::vector<qint32> factOf(store.m_shared.size(), -1);
        store.m_facts.reserve(size_t(std::count(m_wantsFacts.cbegin(), m_wantsFacts.cend(), true)));
        for (size_t i = 0; i < m_wantsFacts.size(); ++i) {
            if (m_wantsFacts[i]) {
                factOf[i] = qint32(store.m_facts.size());
                store.m_facts.emplace_back(store.m_shared[i]);
            }
        }
        qsizetype left = store.m_size;
        for (const std::unique_ptr<CaseHoraire[]> &block : store.m_blocks) {
            const qsizetype n = std::min(left, CaseHoraireStore::kBlock);
            left -= n;
            for (qsizetype r = 0; r < n; ++r) {
                CaseHoraire &record = block[r];
                for (const auto &field : m_fields) {
                    CompactText &text = record.*(field.member);
                    if (!text.isNumbered())
                        continue;
                    const quint32 number = text.numberOf();
                    if (factOf[number] >= 0)
                        text.share(&store.m_facts[size_t(factOf[number])]);
                    else
                        text.share(&store.m_shared[number]);
                }
            }
        }
    }

private:
    void set(int index, qint32 number)
    {
        (m_current->*(m_fields[size_t(index)].member)).number(quint32(number));
        if (m_factFields[size_t(index)])
            m_wantsFacts[size_t(number)] = true;
    }

    qint32 add(QString &&text)
    {
        m_texts.push_back(std::move(text));
        m_wantsFacts.push_back(false);
        return qint32(m_texts.size() - 1);
    }

    // ASCII, most of a reply, is widened directly; the rest goes through
    // Qt's decoder, which sets the rules for broken sequences.
    static QString decode(QByteArrayView utf8)
    {
        const bool ascii = std::all_of(utf8.begin(), utf8.end(), [](char c) { return uchar(c) < 0x80; });
        return ascii ? QString::fromLatin1(utf8) : QString::fromUtf8(utf8);
    }

    CaseHoraireStore &m_store;
    const std::span<const RecordField<CaseHoraire>> m_fields;
    std::vector<bool> m_factFields;
    CaseHoraire *m_current = nullptr;
    QHash<QByteArrayView, qint32> m_byBytes;
    QHash<QString, qint32> m_byText;
    std::vector<QString> m_texts;
    std::vector<bool> m_wantsFacts;
};

std::optional<QList<CaseHoraireStore::Row>> CaseHoraireStore::read(QByteArrayView utf8, QString *error)
{
    auto store = std::make_shared<CaseHoraireStore>();
    CaseHoraireStoreSink sink(*store);
    if (!jsonrecord::parseRecordArray(utf8, jsonrecord::keyIndexOf<CaseHoraire>(), sink, error))
        return std::nullopt;
    sink.finish();
    QList<Row> rows;
    rows.reserve(store->size());
    qsizetype left = store->m_size;
    for (const std::unique_ptr<CaseHoraire[]> &block : store->m_blocks) {
        const qsizetype n = std::min(left, kBlock);
        left -= n;
        for (qsizetype r = 0; r < n; ++r)
            rows.append(Row(store, &block[r]));
    }
    return rows;
}
