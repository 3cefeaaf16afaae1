#pragma once

#include "model/jsonrecord.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QList>
#include <QString>

// A reply holding these records, as the service writes it.
template <typename Record>
QString jsonArrayOf(const QList<Record> &records)
{
    QJsonArray array;
    for (const Record &record : records)
        array.append(recordToJson(record));
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}
