#pragma once

#include "model/jsonrecord.h"

// Look-ups over decoded lists. They compare exact texts (case and accents
// count), search from the first element, and an absent field matches nothing.

// The record whose first field (its identifier) equals id; when none does,
// the list's first record. An empty list has no record to give.
template <typename Record>
std::optional<Record> findInAnimalInfoList(const QList<Record> &list, const QString &id)
{
    if (list.isEmpty())
        return std::nullopt;
    const auto idMember = Record::fields().front().member;
    for (const Record &record : list) {
        if (record.*idMember == id)
            return record;
    }
    return list.first();
}

// The `idMember` text of the first record whose `nameMember` equals name,
// else notFound.
template <typename Record>
QString idOfFirstNamed(const QList<Record> &list, OptionalText Record::*nameMember,
                       OptionalText Record::*idMember, const QString &name, const QString &notFound)
{
    for (const Record &record : list) {
        if (record.*nameMember == name)
            return orEmpty(record.*idMember);
    }
    return notFound;
}
