#pragma once

#include "model/casehoraire.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// The records of one calendar reply, held compactly: every distinct text of
// the reply once, and the records' fields pointing at them. A year of
// appointments repeats its clients, animals, services, groomers, dates and
// hours from record to record, and this is what makes it fit in memory.
// Each distinct text has a QString of its own, never a part of a larger
// one: a copy that a page appends to would otherwise grow to the offset of
// its text in the larger one. The texts of dates, hours, amounts and colours
// carry what they read as (CompactText::facts()). The rows handed out share
// the store's lifetime: the store goes when the last row does.
class CaseHoraireStore
{
public:
    using Row = std::shared_ptr<CaseHoraire>;

    // Reads a reply as recordsFromJsonUtf8<CaseHoraire> does (same records,
    // same failures and French reasons), into one new store.
    static std::optional<QList<Row>> read(QByteArrayView utf8, QString *error = nullptr);

    qsizetype size() const { return m_size; }
    // Distinct texts of the reply.
    qsizetype textCount() const { return qsizetype(m_shared.size()); }
    // Of them, those that carry facts.
    qsizetype factCount() const { return qsizetype(m_facts.size()); }

private:
    friend class CaseHoraireStoreSink;

    // Records are written in place as the parser reads them, in blocks
    // that never move: no buffer of the whole reply beside them, and
    // blocks small enough for the allocator to reuse those of the year
    // being replaced.
    static constexpr qsizetype kBlock = 256;

    std::vector<QString> m_shared;
    std::vector<FactText> m_facts;
    std::vector<std::unique_ptr<CaseHoraire[]>> m_blocks;
    qsizetype m_size = 0;
};
