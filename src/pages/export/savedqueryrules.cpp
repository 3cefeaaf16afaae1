#include "pages/export/savedqueryrules.h"

#include "model/recordlookup.h"

#include <QDate>

#include <algorithm>
#include <iterator>

namespace {

QString placeholderName(int placeholder)
{
    return QStringLiteral("@param%1").arg(placeholder);
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A letter the file's code page can write: the query goes to a database
// that reads Windows-1252, and a letter it cannot write would change on the way.
bool isWindows1252Letter(QChar c)
{
    if (!c.isLetter())
        return false;
    const char16_t u = c.unicode();
    if (u <= 0x00FF)
        return true;
    // The letters of 0x80 to 0x9F: ƒ Š Œ Ž š œ ž Ÿ.
    static constexpr char16_t others[] = {0x0192, 0x0160, 0x0152, 0x017D, 0x0161, 0x0153, 0x017E, 0x0178};
    return std::find(std::begin(others), std::end(others), u) != std::end(others);
}

// Where the query text stands at each character, as the database reads it.
enum class Context { Code, Single, Double, Backtick, LineComment, BlockComment };

// For each occurrence of `token`, whether it stands inside a '...' string.
QList<bool> occurrences(const QString &sql, const QString &token)
{
    QList<bool> found;
    // A backslash may or may not escape the quote after it, depending on the
    // database's settings, and "$$" may open a string of another kind: no
    // string is trusted then.
    const bool trustStrings = !sql.contains(u'\\') && !sql.contains(QLatin1String("$$"));
    Context context = Context::Code;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
        if (QStringView(sql).sliced(i).startsWith(token)) {
            found.append(trustStrings && context == Context::Single);
            i += token.size() - 1;
            continue;
        }
        switch (context) {
        case Context::Code:
            if (c == u'\'')
                context = Context::Single;
            else if (c == u'"')
                context = Context::Double;
            else if (c == u'`')
                context = Context::Backtick;
            else if (c == u'#' || (c == u'-' && next == u'-'))
                context = Context::LineComment;
            else if (c == u'/' && next == u'*') {
                context = Context::BlockComment;
                ++i;
            }
            break;
        case Context::Single:
        case Context::Double:
            if (c == u'\\')
                ++i;
            else if (c == (context == Context::Single ? u'\'' : u'"'))
                context = Context::Code;
            break;
        case Context::Backtick:
            if (c == u'`')
                context = Context::Code;
            break;
        case Context::LineComment:
            if (c == u'\n' || c == u'\r')
                context = Context::Code;
            break;
        case Context::BlockComment:
            if (c == u'*' && next == u'/') {
                context = Context::Code;
                ++i;
            }
            break;
        }
    }
    return found;
}

// A negative number written right after a "-" of the query would start a
// comment ("x=-@param4" with "-1" reads "x=--1").
bool followsMinus(const QString &sql, const QString &token)
{
    for (qsizetype at = sql.indexOf(token); at >= 0; at = sql.indexOf(token, at + 1)) {
        if (at > 0 && sql.at(at - 1) == u'-')
            return true;
    }
    return false;
}

} // namespace

std::optional<RequeteInfo> savedQueryTitled(const QList<RequeteInfo> &requetes, const QString &title)
{
    // As the list names it: the first query of that title, found by its id.
    const QString id = getIdRequeteInList(requetes, title);
    if (id == QLatin1String("-1"))
        return std::nullopt;
    return findInAnimalInfoList(requetes, id);
}

bool occursInQuery(const QString &requeteSql, int placeholder)
{
    return requeteSql.contains(placeholderName(placeholder));
}

bool alwaysQuotedInQuery(const QString &requeteSql, int placeholder)
{
    const QList<bool> found = occurrences(requeteSql, placeholderName(placeholder));
    return !found.isEmpty() && !found.contains(false);
}

bool isSafeQuotedText(const QString &text)
{
    if (text.contains(QLatin1String("--")))
        return false;
    for (const QChar c : text) {
        if (!isWindows1252Letter(c) && !isAsciiDigit(c) && c != u' ' && c != u'.' && c != u',' && c != u'-' && c != u'_')
            return false;
    }
    return true;
}

bool isSafeNumberText(const QString &text)
{
    qsizetype i = text.startsWith(u'-') ? 1 : 0;
    int digits = 0;
    int points = 0;
    for (; i < text.size(); ++i) {
        if (isAsciiDigit(text.at(i)))
            ++digits;
        else if (text.at(i) == u'.')
            ++points;
        else
            return false;
    }
    return digits > 0 && points <= 1;
}

bool isSafeDate(const QString &text)
{
    if (text.size() != 10 || text.at(4) != u'-' || text.at(7) != u'-')
        return false;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (!isAsciiDigit(text.at(i)))
            return false;
    }
    return QDate::fromString(text, QStringLiteral("yyyy-MM-dd")).isValid();
}

std::optional<QString> refusedSavedQueryField(const QString &requeteSql, const SavedQueryValues &values)
{
    if (occursInQuery(requeteSql, 1)) {
        const QString &id = values.idToiletteur;
        if (id.isEmpty() || !std::all_of(id.cbegin(), id.cend(), isAsciiDigit))
            return QStringLiteral("Toiletteur");
    }
    if (occursInQuery(requeteSql, 2) && !isSafeDate(values.dateDebut))
        return QStringLiteral("Date début");
    if (occursInQuery(requeteSql, 3) && !isSafeDate(values.dateFin))
        return QStringLiteral("Date fin");
    for (int i = 0; i < 3; ++i) {
        const int placeholder = 4 + i;
        if (!occursInQuery(requeteSql, placeholder))
            continue;
        const QString &text = values.libres.at(i);
        const QString token = placeholderName(placeholder);
        const bool safe = alwaysQuotedInQuery(requeteSql, placeholder)
                              ? isSafeQuotedText(text)
                              : isSafeNumberText(text) && !(text.startsWith(u'-') && followsMinus(requeteSql, token));
        if (!safe) {
            const QString &label = values.libreLabels.at(i);
            return label.isEmpty() ? QStringLiteral("Champ libre %1").arg(i + 1) : label;
        }
    }
    return std::nullopt;
}

QString refusedFieldMessage(const QString &label)
{
    return QStringLiteral("Valeur refusée : ") + label;
}

QString substituteSavedQuery(const QString &requeteSql, const SavedQueryValues &values)
{
    QString sql = requeteSql;
    sql.replace(placeholderName(1), values.idToiletteur);
    sql.replace(placeholderName(2), values.dateDebut);
    sql.replace(placeholderName(3), values.dateFin);
    for (int i = 0; i < 3; ++i)
        sql.replace(placeholderName(4 + i), values.libres.at(i));
    return sql;
}

QString savedQueryCsv(const RequeteInfo &requete, const QString &replyText)
{
    return orEmpty(requete.colEntetes) + u'\n' + replyText;
}
