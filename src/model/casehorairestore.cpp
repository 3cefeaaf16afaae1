#include "model/casehorairestore.h"

#include <QHash>
#include <QScopeGuard>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>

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

    // The rows of all the blocks, in their order, those of follow() last.
    QList<CaseHoraireStore::Row> finish()
    {
        finishLastBlock();
        for (QList<CaseHoraireStore::Row> &block : m_after) {
            if (m_ready)
                m_ready(block);
            m_rows.push_back(std::move(block));
        }
        m_after.clear();
        qsizetype count = 0;
        for (const QList<CaseHoraireStore::Row> &block : m_rows)
            count += block.size();
        QList<CaseHoraireStore::Row> rows;
        rows.reserve(count);
        for (const QList<CaseHoraireStore::Row> &block : m_rows)
            rows += block;
        return rows;
    }

    // The rows of all the blocks, a list per block.
    std::vector<QList<CaseHoraireStore::Row>> finishBlocks()
    {
        finishLastBlock();
        return std::move(m_rows);
    }

    // Rows read into another store, to come after this one's.
    void follow(std::vector<QList<CaseHoraireStore::Row>> &&blocks) { m_after = std::move(blocks); }

private:
    void finishLastBlock()
    {
        const qsizetype at = m_store.m_size % CaseHoraireStore::kBlock;
        if (m_store.m_size > 0)
            finishBlock(at == 0 ? CaseHoraireStore::kBlock : at);
    }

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
    std::vector<QList<CaseHoraireStore::Row>> m_after;
};

namespace {

// The second half of a cut reply: read by whoever takes it first, the
// other thread or the first half's reader once it gets there.
struct SecondHalf
{
    enum Reader { Nobody, Elsewhere, FirstReader };
    std::atomic<int> reader = Nobody;
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool ok = false;
    std::vector<QList<CaseHoraireStore::Row>> blocks;

    // False when the other thread took it: it is read there.
    bool takeHere()
    {
        int expected = Nobody;
        return reader.compare_exchange_strong(expected, FirstReader) || expected == FirstReader;
    }
    void wait()
    {
        std::unique_lock lock(mutex);
        finished.wait(lock, [this] { return done; });
    }
};

} // namespace

std::optional<QList<CaseHoraireStore::Row>> CaseHoraireStore::read(QByteArrayView utf8, QString *error,
                                                                  const RowsReady &ready)
{
    const auto store = std::make_shared<CaseHoraireStore>();
    CaseHoraireStoreSink sink(store, ready);
    if (!jsonrecord::parseRecordArray(utf8, jsonrecord::keyIndexOf<CaseHoraire>(), sink, error))
        return std::nullopt;
    return sink.finish();
}

std::optional<QList<CaseHoraireStore::Row>> CaseHoraireStore::read(QByteArrayView utf8, QString *error,
                                                                  const RowsReady &ready,
                                                                  const Elsewhere &elsewhere)
{
    const qsizetype separator = elsewhere && utf8.size() >= kCutBytes ? jsonrecord::middleSeparator(utf8) : -1;
    if (separator < 0)
        return read(utf8, error, ready);
    const auto half = std::make_shared<SecondHalf>();
    elsewhere([half, utf8, separator] {
        int expected = SecondHalf::Nobody;
        if (!half->reader.compare_exchange_strong(expected, SecondHalf::Elsewhere))
            return;
        const auto store = std::make_shared<CaseHoraireStore>();
        const RowsReady none;
        CaseHoraireStoreSink sink(store, none);
        const bool ok = jsonrecord::parseRecordArrayAfter(utf8, separator, jsonrecord::keyIndexOf<CaseHoraire>(), sink);
        {
            std::lock_guard lock(half->mutex);
            half->ok = ok;
            if (ok)
                half->blocks = sink.finishBlocks();
            half->done = true;
        }
        half->finished.notify_all();
    });
    // The other thread reads the caller's bytes: never past this return.
    const auto waitForIt = qScopeGuard([&half] {
        if (!half->takeHere())
            half->wait();
    });
    const auto store = std::make_shared<CaseHoraireStore>();
    CaseHoraireStoreSink sink(store, ready);
    // A second half that did not read is read again here, so that the
    // failure is told with the element's number.
    const std::function<bool()> restRead = [&half, &sink] {
        if (half->takeHere())
            return false;
        half->wait();
        if (!half->ok)
            return false;
        sink.follow(std::move(half->blocks));
        return true;
    };
    if (!jsonrecord::parseRecordArray(utf8, jsonrecord::keyIndexOf<CaseHoraire>(), sink, error, separator, restRead))
        return std::nullopt;
    return sink.finish();
}
