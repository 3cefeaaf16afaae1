#pragma once

#include "model/casehoraire.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <deque>
#include <functional>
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

    // The rows the parser has finished, in their order.
    using RowsReady = std::function<void(const QList<Row> &rows)>;

    // Reads a reply as recordsFromJsonUtf8<CaseHoraire> does (same records,
    // same failures and French reasons), into one new store. `ready`, when
    // set, gets the rows as they are finished, a block at a time, the last
    // ones before read returns, so that they can be used while the parser
    // goes on; a reply that fails further on has handed some rows out all
    // the same. The store never changes a row once handed out.
    static std::optional<QList<Row>> read(QByteArrayView utf8, QString *error = nullptr,
                                          const RowsReady &ready = {});

    // Runs `work` on another thread, at once or later, or never.
    using Elsewhere = std::function<void(std::function<void()> work)>;

    // read(), with a large reply cut in two near the middle: `elsewhere`
    // gets the reading of the second half into a store of its own, which
    // read() does itself if it gets there before that started, and waits
    // for if it did. The rows, their order and the failures (with their
    // French reasons) are read()'s; the second half's rows go to `ready`
    // after the first half's. Two threads read a year in about half the
    // time.
    static std::optional<QList<Row>> read(QByteArrayView utf8, QString *error, const RowsReady &ready,
                                          const Elsewhere &elsewhere);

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
    // Below this, a reply is read by one thread: a week reads in a few
    // milliseconds.
    static constexpr qsizetype kCutBytes = 512 * 1024;

    // Texts never move once added: the rows handed out point at them
    // while more are added.
    std::deque<QString> m_shared;
    std::deque<FactText> m_facts;
    std::vector<std::unique_ptr<CaseHoraire[]>> m_blocks;
    qsizetype m_size = 0;
};
