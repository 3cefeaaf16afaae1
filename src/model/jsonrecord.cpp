#include "model/jsonrecord.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace jsonrecord {

QString notTextError(QLatin1StringView key)
{
    return QStringLiteral("la valeur de « %1 » n'est pas un texte").arg(key);
}

QString elementError(qsizetype index, const QString &detail)
{
    return QStringLiteral("Réponse du serveur illisible : élément %1, %2.").arg(index).arg(detail);
}

QString notObjectError(qsizetype index)
{
    return QStringLiteral("Réponse du serveur illisible : l'élément %1 n'est pas un objet.")
        .arg(index);
}

std::optional<QJsonArray> parseArray(const QByteArray &utf8, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(utf8, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        setError(error, QStringLiteral(
                            "Réponse du serveur illisible : JSON invalide à la position %1 (%2).")
                            .arg(parseError.offset)
                            .arg(parseError.errorString()));
        return std::nullopt;
    }
    if (!document.isArray()) {
        setError(error, QStringLiteral("Réponse du serveur illisible : une liste était attendue."));
        return std::nullopt;
    }
    return document.array();
}

} // namespace jsonrecord
