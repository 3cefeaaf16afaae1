#pragma once

#include "localhttp/localhttpserver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QList>
#include <QPair>
#include <QString>

// What the demo's handlers share: reading a posted field and answering with
// a JSON list of records.
using DemoFields = QList<QPair<QString, QString>>;

inline QString field(const DemoFields &fields, const QString &name)
{
    for (const auto &f : fields) {
        if (f.first == name)
            return f.second;
    }
    return {};
}

template <typename Record>
HttpAnswer jsonList(const QList<Record> &records)
{
    QJsonArray array;
    for (const Record &r : records)
        array.append(r.toJson());
    return HttpAnswer::bytes(QJsonDocument(array).toJson(QJsonDocument::Compact),
                             "application/json; charset=utf-8");
}
