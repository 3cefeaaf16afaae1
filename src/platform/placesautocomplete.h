#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

// Address suggestions from the maps platform's places autocomplete
// (maps/placesUrl with maps/apiKey): Canadian addresses in French.
class PlacesAutocomplete : public QObject
{
    Q_OBJECT
public:
    // The installation's address and key.
    explicit PlacesAutocomplete(QObject *parent = nullptr);
    PlacesAutocomplete(const QString &placesUrl, const QString &apiKey, QObject *parent = nullptr);

    // Without a key, or an https address (plain http to this machine only),
    // no request is made.
    bool isAvailable() const;

    // The descriptions of the predictions for `text`, in order, with the text
    // they answer (none when nothing matches); nothing is reported on a
    // failure or a reply without a list of predictions. Reports on the UI
    // thread while this object lives.
    using Done = std::function<void(const QString &text, const QStringList &descriptions)>;
    void search(const QString &text, Done done);

    // "input" (the text trimmed), "key", "components" "country:ca", "language" "fr".
    static QUrl requestUrl(const QString &placesUrl, const QString &apiKey, const QString &text);
    // The predictions' descriptions, an empty list for an empty one; nothing
    // when the reply holds no list of predictions.
    static std::optional<QStringList> readPredictions(const QByteArray &reply);

private:
    QString m_url;
    QString m_key;
};
