/*
 * Describes the settings form (keys, captions, input kinds, length limits and colour swatches) and
 * turns a loaded record into the texts the fields show. It also holds the text rules the page
 * applies: reading and writing hour fields, counting characters as user-perceived graphemes, and
 * limitedText, which compares the text before and after an edit to find the edited span and keeps
 * only as much of the inserted text as fits.
 */
#include "pages/settings/paramapprules.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>

using Input = ParamAppSetting::Input;

namespace {

ParamAppSetting setting(const char *key, const char *label, Input input = Input::Text, int maxLength = 0)
{
    ParamAppSetting s;
    s.key = QString::fromLatin1(key);
    // Captions are read as UTF-8 because they hold accented letters; keys are plain ASCII.
    s.label = QString::fromUtf8(label);
    s.input = input;
    s.maxLength = maxLength;
    return s;
}

ParamAppSetting hidden(ParamAppSetting s)
{
    s.hidden = true;
    return s;
}

ParamAppSetting border(const char *key, const char *colour, const char *hex)
{
    // The caption is the fixed prefix plus the colour word, e.g. "Étiquette bordure NOIR".
    ParamAppSetting s = setting(key, (QByteArray("Étiquette bordure ") + colour).constData());
    s.swatch = QString::fromLatin1(hex);
    return s;
}

} // namespace

const QList<ParamAppSetting> &paramAppSettings()
{
    // This order is the order of the fields on the page; the list is built once and shared by
    // reference.
    static const QList<ParamAppSetting> settings{
        setting("nomSalon", "Nom du salon"),
        setting("telSalon", "Téléphone du salon"),
        setting("adresseInitiale", "adresse", Input::Address),
        setting("urlRdv", "URL de la page de RDV en ligne"),
        setting("urlLogo", "URL du logo"),
        setting("afficherAdresse", "Afficher adresse"),
        setting("heureRappel", "Heure d'envoi des confirmations", Input::Hour),
        setting("hreOuverture", "Heure d'ouverture", Input::Hour),
        setting("hreFermeture", "Heure de fermeture", Input::Hour),
        setting("googleBusiness", "URL Google Business"),
        setting("facebookId", "Identifiant de la page Facebook ex.: 123456789"),
        setting("clickCancel", "Cancellation en un seul clique 1=OUI, 0=NON", Input::Number),
        setting("noteRedir", "Politique supplémentaire sur la page de confirmation", Input::Text, 92),
        setting("msgConfirmation", "SMS de confirmation des RDV (en mode manuel)", Input::Text, 92),
        hidden(setting("msgRappel", "SMS de rappel", Input::Text, 160)),
        setting("msgTermine", "SMS soins terminés", Input::Text, 160),
        setting("msg1", "Message custom SMS 1", Input::Text, 500),
        setting("msg2", "Message custom SMS 2", Input::Text, 500),
        setting("rdvCondition", "Message condition", Input::Text, 500),
        setting("noTPS", "Numéro de TPS"),
        setting("noTVQ", "Numéro de TVQ"),
        setting("tauxTPS", "Taux TPS ex.: 0.05", Input::Decimal),
        setting("tauxTVQ", "Taux TVQ ex.: 0.09975", Input::Decimal),
        setting("password", "Mot de passe admin", Input::Password),
        setting("labelNote1", "Libellé note client 1"),
        setting("labelNote2", "Libellé note client 2"),
        setting("labelNote3", "Libellé note client 3"),
        setting("labelNote4", "Libellé note client 4"),
        border("borderBlack", "NOIR", "#000000"),
        border("borderRed", "ROUGE", "#e00e0e"),
        border("borderYellow", "JAUNE", "#EDEA63"),
        border("borderOrange", "ORANGE", "#FFA500"),
        border("borderTurquoise", "TURQUOISE", "#25FFFF"),
        border("borderGreen", "VERT", "#8FCE00"),
        border("borderBlue", "BLEU", "#6FA8DC"),
    };
    return settings;
}

ParamAppValues paramAppValues(const ParamAppInfo &settings)
{
    ParamAppValues values;
    // Collects every record field by its key, then keeps only the keys a setting names, so record
    // fields with no setting never reach the page.
    for (const RecordField<ParamAppInfo> &field : ParamAppInfo::fields())
        values.insert(QString(field.key), orEmpty(settings.*(field.member)));
    ParamAppValues shown;
    for (const ParamAppSetting &setting : paramAppSettings())
        shown.insert(setting.key, values.value(setting.key));
    // noteRedir alone is converted for display; the save posts it as shown, without converting it
    // back.
    shown[QStringLiteral("noteRedir")] = noteRedirShown(shown.value(QStringLiteral("noteRedir")));
    return shown;
}

QString noteRedirShown(const QString &stored)
{
    QString text = stored;
    // e.g. "Merci<br>l&apos;équipe" is shown as "Merci", a line break, then "l'équipe".
    text.replace(QLatin1String("<br>"), QLatin1String("\n"));
    text.replace(QLatin1String("&apos;"), QLatin1String("'"));
    return text;
}

QTime pickerTime(const QString &fieldText)
{
    // Two-digit hours and minutes, with optional seconds that are ignored; "9:05" does not match
    // and falls back to noon.
    static const QRegularExpression hhmm(QStringLiteral("^(\\d{2}):(\\d{2})(:\\d{2})?$"));
    const QRegularExpressionMatch match = hhmm.match(fieldText);
    if (match.hasMatch()) {
        const QTime time(match.captured(1).toInt(), match.captured(2).toInt());
        // "25:00" matches the pattern but is no valid time, so it also falls back to noon.
        if (time.isValid())
            return time;
    }
    return QTime(12, 0);
}

QString hourFieldText(const QTime &time)
{
    return time.toString(QStringLiteral("HH:mm"));
}

int characterCount(const QString &text)
{
    // Counts graphemes, not code units: an e followed by a combining accent counts as one
    // character, as does an emoji made of several units.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    // toNextBoundary returns -1 once past the end, so an empty text counts 0.
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

namespace {

// The first `count` characters of the text.
QString firstCharacters(const QString &text, int count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    // Stops early when the text runs out before `count` characters.
    for (int i = 0; i < count; ++i) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0)
            break;
        end = next;
    }
    return text.left(end);
}

} // namespace

LimitedEdit limitedText(const QString &before, const QString &after, int maxLength)
{
    // A maxLength of 0 or less means no limit; an edit within the limit is kept as typed.
    if (maxLength <= 0 || characterCount(after) <= maxLength)
        return {after};
    // The edit replaced before[prefix, before.size() - suffix) with
    // after[prefix, after.size() - suffix).
    qsizetype prefix = 0;
    const qsizetype shorter = qMin(before.size(), after.size());
    // The common start: "abcd" edited to "abXYcd" gives prefix 2.
    while (prefix < shorter && before.at(prefix) == after.at(prefix))
        ++prefix;
    qsizetype suffix = 0;
    // The common end is bounded so it never overlaps the prefix; for the same example suffix is 2,
    // leaving "XY" as the inserted span.
    while (suffix < shorter - prefix && before.at(before.size() - 1 - suffix) == after.at(after.size() - 1 - suffix))
        ++suffix;
    const QString head = after.left(prefix);
    const QString tail = after.right(suffix);
    // room is how many characters of the inserted span fit beside the unchanged head and tail.
    const int room = maxLength - characterCount(head + tail);
    if (room <= 0) {
        // When the unchanged parts alone fill the limit, an edit that shortens the text is still
        // kept, so an over-long loaded text can be cut down; one that lengthens it is refused,
        // with the cursor placed where the edit began.
        if (characterCount(after) <= characterCount(before))
            return {after};
        return {before, prefix};
    }
    // The inserted span is cut to room whole characters: with maxLength 5, "abcd" edited to
    // "abcdxyz" has head "abcd", room 1 and keeps "x", giving "abcdx" with the cursor at 5.
    const QString inserted = firstCharacters(after.mid(prefix, after.size() - prefix - suffix), room);
    return {head + inserted + tail, prefix + inserted.size()};
}

QString counterText(const QString &text, int maxLength)
{
    // e.g. a 12-character text limited to 92 reads "12/92".
    return QStringLiteral("%1/%2").arg(characterCount(text)).arg(maxLength);
}

QString paramAppNotLoadedToast()
{
    // Shown when a save is refused because the settings never loaded.
    return QStringLiteral("Paramètres non chargés : rien n'a été enregistré");
}
