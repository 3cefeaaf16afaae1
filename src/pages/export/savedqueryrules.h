#pragma once

#include "model/requeteInfo.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

// The salon's saved queries: a query text from the service with the
// placeholders "@param1" (groomer id), "@param2" and "@param3" (start and end
// dates) and "@param4" to "@param6" (three free texts), which the page fills
// and posts for the service to run. What the user types never becomes SQL:
// each value is checked before anything is posted.

// The first saved query with that title (as the extraction list names it).
std::optional<RequeteInfo> savedQueryTitled(const QList<RequeteInfo> &requetes, const QString &title);

// The page's values for the placeholders, and the captions that name them.
struct SavedQueryValues
{
    QString idToiletteur;
    QString dateDebut;
    QString dateFin;
    std::array<QString, 3> libres;
    std::array<QString, 3> libreLabels; // "" gives "Champ libre 1" to "3"
};

// Whether the placeholder (1 to 6) occurs in the query text, and whether
// every occurrence stands inside a '...' string. An occurrence in a "..."
// string, a comment or an identifier counts as outside; so does every
// occurrence in a text that holds a backslash or "$$", whose strings cannot
// be told apart for sure.
bool occursInQuery(const QString &requeteSql, int placeholder);
bool alwaysQuotedInQuery(const QString &requeteSql, int placeholder);

// A free text allowed inside '...': the letters Windows-1252 can write
// (A-Z, a-z, À to ÿ, œ, Œ, š, Ÿ...; not × nor ÷), digits, spaces, ".", ",",
// "-" and "_", never "--".
bool isSafeQuotedText(const QString &text);
// A free text allowed outside quotes: a number, an optional "-", digits and
// at most one ".".
bool isSafeNumberText(const QString &text);
// A date "yyyy-MM-dd" that exists.
bool isSafeDate(const QString &text);

// The caption of the first value the query uses that the checks refuse
// ("Toiletteur", "Date début", "Date fin" or the free field's); nothing when
// every value passes.
std::optional<QString> refusedSavedQueryField(const QString &requeteSql, const SavedQueryValues &values);

// "Valeur refusée : " and the caption.
QString refusedFieldMessage(const QString &label);

// Every "@param1" replaced by the groomer id, then "@param2" by the start
// date, "@param3" by the end date, "@param4" to "@param6" by the free texts.
QString substituteSavedQuery(const QString &requeteSql, const SavedQueryValues &values);

// The file: the header line as the query gives it, "\n", and the service's
// reply as it came.
QString savedQueryCsv(const RequeteInfo &requete, const QString &replyText);
