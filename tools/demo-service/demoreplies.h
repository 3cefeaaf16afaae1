#pragma once

#include "demosalon.h"
#include "localhttp/localhttpserver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

// What the demo's handlers share: reading a posted field, answering with a
// JSON list of records, and registering a handler for an endpoint.
using DemoFields = QList<QPair<QString, QString>>;
using DemoHandler = std::function<HttpAnswer(const DemoFields &)>;
using DemoAdd = std::function<void(const QString &, DemoHandler)>;

inline QString field(const DemoFields &fields, const QString &name)
{
    for (const auto &f : fields) {
        if (f.first == name)
            return f.second;
    }
    return {};
}

inline HttpAnswer jsonArrayAnswer(const QJsonArray &array)
{
    return HttpAnswer::bytes(QJsonDocument(array).toJson(QJsonDocument::Compact),
                             "application/json; charset=utf-8");
}

template <typename Record>
HttpAnswer jsonList(const QList<Record> &records)
{
    QJsonArray array;
    for (const Record &r : records)
        array.append(r.toJson());
    return jsonArrayAnswer(array);
}

// Appointments, blocks and stays, with their receipt numbers.
inline HttpAnswer cellList(const QList<CaseHoraire> &cells)
{
    QJsonArray array;
    for (const CaseHoraire &c : cells)
        array.append(demoCellJson(c));
    return jsonArrayAnswer(array);
}

inline HttpAnswer succes()
{
    return HttpAnswer::text(QStringLiteral("succes"));
}
