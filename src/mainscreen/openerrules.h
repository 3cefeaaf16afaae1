#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What the main screen makes of the text a page returns as it closes.
enum class PageOutcome {
    None,   // closed without a result
    Cancel, // "cancel"
    Saved,  // a save succeeded: toast "sauvegardé" and refresh
    Other,  // anything else: ignored
};

// "cancel" is tested first, by equality. Then a success: "saved" by equality,
// or, for the two appointment editors whose results carry the service's
// reply ("saved~..."), any result that contains "saved".
PageOutcome pageOutcome(const std::optional<QString> &result, bool appointmentEditor = false);

// The schedule page's groomer: the name at the position of `id` among `ids`;
// "" when it is not there.
QString groomerNameOf(const QStringList &ids, const QStringList &noms, const QString &id);

// The boarding groomers as the schedule page takes them: copies with the
// boarding pseudo-groomer "1002" / "Tous" added.
QStringList withBoardingTousId(const QStringList &ids);
QStringList withBoardingTousName(const QStringList &noms);
