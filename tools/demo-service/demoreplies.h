#pragma once

#include "localhttp/localhttpserver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QList>
#include <QPair>
#include <QString>

// The demo service's request fields, in order, and its JSON list replies.
using DemoFields = QList<QPair<QString, QString>>;

inline QString demoField(const DemoFields &fields, const QString &name)
{
    for (const auto &f : fields) {
        if (f.first == name)
            return f.second;
    }
    return {};
}

// Records as the service sends them: a compact UTF-8 JSON array.
template <typename Record>
HttpAnswer demoJsonList(const QList<Record> &records)
{
    QJsonArray array;
    for (const Record &r : records)
        array.append(r.toJson());
    return HttpAnswer::bytes(QJsonDocument(array).toJson(QJsonDocument::Compact), "application/json; charset=utf-8");
}
