#include "model/jsonrecord.h"

#include <QHash>

#include <algorithm>
#include <cstring>
#include <functional>

using namespace Qt::StringLiterals;

namespace jsonrecord {

QString notTextError(QLatin1StringView key)
{
    return u"la valeur de « %1 » n'est pas un texte"_s.arg(key);
}

QString elementError(qsizetype index, const QString &detail)
{
    return u"Réponse du serveur illisible : élément %1, %2."_s.arg(index).arg(detail);
}

KeyIndex::KeyIndex(QList<QLatin1StringView> keys)
    : m_keys(std::move(keys))
{
    for (int i = 0; i < m_keys.size(); ++i)
        m_byLength.append(i);
    std::sort(m_byLength.begin(), m_byLength.end(), [this](int a, int b) {
        const QLatin1StringView ka = m_keys.at(a);
        const QLatin1StringView kb = m_keys.at(b);
        if (ka.size() != kb.size())
            return ka.size() < kb.size();
        return std::memcmp(ka.data(), kb.data(), ka.size()) < 0;
    });
}

int KeyIndex::find(QByteArrayView key, int hint) const
{
    auto equals = [key](QLatin1StringView candidate) {
        return candidate.size() == key.size() &&
               std::memcmp(candidate.data(), key.data(), key.size()) == 0;
    };
    if (hint >= 0 && hint < m_keys.size() && equals(m_keys.at(hint)))
        return hint;
    const auto it = std::lower_bound(m_byLength.cbegin(), m_byLength.cend(), key,
                                     [this](int index, QByteArrayView wanted) {
                                         const QLatin1StringView k = m_keys.at(index);
                                         if (k.size() != wanted.size())
                                             return k.size() < wanted.size();
                                         return std::memcmp(k.data(), wanted.data(), k.size()) < 0;
                                     });
    if (it != m_byLength.cend() && equals(m_keys.at(*it)))
        return *it;
    return -1;
}

namespace {

// QJsonDocument's own limit on nested lists and objects, the reply's list
// counting as the first.
constexpr int kMaxDepth = 1024;
// Level of a list or object that is the value of a record's key.
constexpr int kValueDepth = 3;

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Follows QJsonDocument on what it lets through: raw control characters in
// strings, an unknown ASCII escape standing for the character itself, "1." as
// a number, a leading byte-order mark, the last of two equal keys. Like it,
// refuses a number out of a double's range.
class Parser
{
public:
    Parser(QByteArrayView utf8, const KeyIndex &keys, RecordSink &sink, QString *error)
        : m_begin(utf8.data())
        , m_p(utf8.data())
        , m_end(utf8.data() + utf8.size())
        , m_keys(keys)
        , m_sink(sink)
        , m_error(error)
    {}

    bool parse()
    {
        if (m_end - m_p >= 3 && std::memcmp(m_p, "\xEF\xBB\xBF", 3) == 0)
            m_p += 3;
        skipSpace();
        if (m_p == m_end)
            return fail("réponse vide");
        if (*m_p != '[')
            return fail("une liste était attendue");
        if (isEmptyContainer(']'))
            return atEnd();
        return elements(0);
    }

    // The elements after a separator of the array, to its end.
    bool rest() { return elements(0); }

    // Where parse() stops if the rest was read elsewhere: the separator at
    // `stop`, reached between two elements.
    void stopAt(const char *stop, const std::function<bool()> *restRead)
    {
        m_stop = stop;
        m_restRead = restRead;
    }

private:
    // The array's elements from the one at m_p to the array's end.
    bool elements(qsizetype index)
    {
        for (bool more = true; more;) {
            skipSpace();
            const char *elementStart = m_p;
            if (m_p == m_end)
                return fail("fin inattendue");
            if (*m_p != '{') {
                setError(m_error,
                         u"Réponse du serveur illisible : l'élément %1 n'est pas un objet."_s.arg(
                             index));
                return false;
            }
            m_sink.beginRecord();
            if (!parseRecord(index))
                return false;
            // One record gives the size of the others: reserve once instead of
            // growing the list step by step.
            if (index == 0 && m_p - elementStart >= 64)
                m_sink.reserve((m_end - m_begin) / (m_p - elementStart) + 1);
            ++index;
            skipSpace();
            if (m_p == m_stop && m_restRead && (*m_restRead)())
                return true;
            if (!nextItem(']', more))
                return false;
        }
        return atEnd();
    }

    bool fail(const char *reason)
    {
        setError(m_error, u"Réponse du serveur illisible : JSON invalide à la position %1 (%2)."_s
                              .arg(m_p - m_begin)
                              .arg(QString::fromUtf8(reason)));
        return false;
    }

    bool atEnd()
    {
        skipSpace();
        return m_p == m_end || fail("texte après la fin de la liste");
    }

    // m_p on the opening character: steps over it, and over the closing one
    // too when nothing stands between them.
    bool isEmptyContainer(char close)
    {
        ++m_p;
        skipSpace();
        if (m_p < m_end && *m_p == close) {
            ++m_p;
            return true;
        }
        return false;
    }

    // After an item of a list or an object: a comma (more items) or the
    // closing character.
    bool nextItem(char close, bool &more)
    {
        skipSpace();
        if (m_p == m_end)
            return fail("fin inattendue");
        more = *m_p == ',';
        if (more || *m_p == close) {
            ++m_p;
            return true;
        }
        return fail(close == ']' ? "« , » ou « ] » attendu" : "« , » ou « } » attendu");
    }

    // After a key: the colon and the start of the value.
    bool colon()
    {
        skipSpace();
        if (m_p == m_end || *m_p != ':')
            return fail("« : » attendu");
        ++m_p;
        skipSpace();
        return m_p != m_end || fail("fin inattendue");
    }

    void skipSpace()
    {
        while (m_p < m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t'))
            ++m_p;
    }

    bool parseRecord(qsizetype index)
    {
        if (isEmptyContainer('}'))
            return true;
        int hint = 0;
        m_bad.clear();
        for (bool more = true; more;) {
            skipSpace();
            if (m_p == m_end || *m_p != '"')
                return fail("clé attendue");
            int field = -1;
            if (!parseKey(hint, field))
                return false;
            if (field >= 0)
                hint = field + 1;
            if (!colon())
                return false;
            if (field < 0) {
                if (!skipValue(kValueDepth))
                    return false;
            } else if (*m_p == '"') {
                if (!takeText(field))
                    return false;
                m_bad.removeAll(field);
            } else if (*m_p == 'n') {
                if (!literal("null"))
                    return false;
                m_sink.clearField(field);
                m_bad.removeAll(field);
            } else {
                // Not failed at once: a later value of the same key replaces
                // this one, as in QJsonDocument.
                if (!skipValue(kValueDepth))
                    return false;
                m_bad.append(field);
            }
            if (!nextItem('}', more))
                return false;
        }
        return checkValues(index);
    }

    bool checkValues(qsizetype index)
    {
        if (m_bad.isEmpty())
            return true;
        setError(m_error, elementError(index, notTextError(m_keys.key(m_bad.first()))));
        return false;
    }

    bool parseKey(int hint, int &field)
    {
        const char *start = m_p + 1;
        const char *close = static_cast<const char *>(std::memchr(start, '"', m_end - start));
        if (close && !std::memchr(start, '\\', close - start)) {
            field = m_keys.find(QByteArrayView(start, close - start), hint);
            m_p = close + 1;
            return true;
        }
        QString key;
        if (!parseString(key))
            return false;
        field = m_keys.find(key.toUtf8(), hint);
        return true;
    }

    // A piece of a text with escapes. QString::fromUtf8 takes a leading
    // byte-order mark for the start of a document and drops it, but here it
    // is a character of the text, which QJsonDocument keeps.
    static void appendPiece(QString &out, const char *piece, qsizetype size)
    {
        if (size >= 3 && std::memcmp(piece, "\xEF\xBB\xBF", 3) == 0)
            out.append(QChar(0xFEFF));
        out.append(QString::fromUtf8(piece, size));
    }

    // m_p on the opening quote.
    bool parseString(QString &out)
    {
        const char *start = m_p + 1;
        const char *close = static_cast<const char *>(std::memchr(start, '"', m_end - start));
        if (!close) {
            m_p = m_end;
            return fail("texte sans fin");
        }
        if (!std::memchr(start, '\\', close - start)) {
            out = QString::fromUtf8(start, close - start);
            m_p = close + 1;
            return true;
        }
        out.clear();
        m_p = start;
        const char *chunk = m_p;
        while (true) {
            if (m_p == m_end)
                return fail("texte sans fin");
            const char c = *m_p;
            if (c == '"') {
                appendPiece(out, chunk, m_p - chunk);
                ++m_p;
                return true;
            }
            if (c != '\\') {
                ++m_p;
                continue;
            }
            appendPiece(out, chunk, m_p - chunk);
            ++m_p;
            if (m_p == m_end)
                return fail("texte sans fin");
            const char e = *m_p++;
            switch (e) {
            case 'b':
                out.append(QChar(u'\b'));
                break;
            case 'f':
                out.append(QChar(u'\f'));
                break;
            case 'n':
                out.append(QChar(u'\n'));
                break;
            case 'r':
                out.append(QChar(u'\r'));
                break;
            case 't':
                out.append(QChar(u'\t'));
                break;
            case 'u': {
                char16_t unit = 0;
                for (int i = 0; i < 4; ++i) {
                    const int v = m_p < m_end ? hexValue(*m_p) : -1;
                    if (v < 0)
                        return fail("séquence \\u invalide");
                    unit = char16_t(unit * 16 + v);
                    ++m_p;
                }
                out.append(QChar(unit));
                break;
            }
            default:
                // QJsonDocument reads an escaped non-ASCII byte as a Latin-1
                // character and then fails on the bytes that follow it.
                if (static_cast<unsigned char>(e) >= 0x80)
                    return fail("échappement invalide");
                // '"', '\\', '/' and any other character stand for themselves.
                --m_p;
                chunk = m_p;
                ++m_p;
                continue;
            }
            chunk = m_p;
        }
    }

    bool literal(const char *word)
    {
        const size_t size = std::strlen(word);
        if (size_t(m_end - m_p) < size || std::memcmp(m_p, word, size) != 0)
            return fail("valeur invalide");
        m_p += size;
        return true;
    }

    bool skipDigits()
    {
        const char *start = m_p;
        while (m_p < m_end && *m_p >= '0' && *m_p <= '9')
            ++m_p;
        return m_p != start;
    }

    // QJsonDocument's grammar: the digits before or after the point may be
    // missing, not both.
    bool skipNumber()
    {
        const char *start = m_p;
        if (*m_p == '-')
            ++m_p;
        bool digits = false;
        if (m_p < m_end && *m_p == '0') {
            ++m_p;
            digits = true;
        } else {
            digits = skipDigits();
        }
        if (m_p < m_end && *m_p == '.') {
            ++m_p;
            digits = skipDigits() || digits;
        }
        if (!digits)
            return fail("nombre invalide");
        if (m_p < m_end && (*m_p == 'e' || *m_p == 'E')) {
            ++m_p;
            if (m_p < m_end && (*m_p == '+' || *m_p == '-'))
                ++m_p;
            if (!skipDigits())
                return fail("nombre invalide");
        }
        bool inRange = false;
        (void)QByteArrayView(start, m_p - start).toDouble(&inRange);
        return inRange || fail("nombre hors limites");
    }

    // A value of a key the record does not know: checked, then dropped.
    // `depth` is the level the value has if it is a list or an object.
    bool skipValue(int depth)
    {
        if (m_p == m_end)
            return fail("fin inattendue");
        switch (*m_p) {
        case '"': {
            QString ignored;
            return parseString(ignored);
        }
        case 't':
            return literal("true");
        case 'f':
            return literal("false");
        case 'n':
            return literal("null");
        case '[':
        case '{': {
            if (depth > kMaxDepth)
                return fail("document trop imbriqué");
            const bool object = *m_p == '{';
            const char close = object ? '}' : ']';
            if (isEmptyContainer(close))
                return true;
            for (bool more = true; more;) {
                skipSpace();
                if (object) {
                    if (m_p == m_end || *m_p != '"')
                        return fail("clé attendue");
                    QString ignored;
                    if (!parseString(ignored) || !colon())
                        return false;
                }
                if (!skipValue(depth + 1) || !nextItem(close, more))
                    return false;
            }
            return true;
        }
        default:
            if (*m_p == '-' || *m_p == '.' || (*m_p >= '0' && *m_p <= '9'))
                return skipNumber();
            return fail("valeur invalide");
        }
    }

    // m_p on the opening quote of a known key's text.
    bool takeText(int field)
    {
        const char *start = m_p + 1;
        const char *close = static_cast<const char *>(std::memchr(start, '"', m_end - start));
        if (close && !std::memchr(start, '\\', close - start)
            && m_sink.setFieldUtf8(field, QByteArrayView(start, close - start))) {
            m_p = close + 1;
            return true;
        }
        QString text;
        if (!parseText(text))
            return false;
        m_sink.setField(field, std::move(text));
        return true;
    }

    // A reply repeats the same short texts (dates, hours, names, statuses,
    // colours) record after record: each is decoded once and shared by the
    // records that hold it, which saves a year's reply most of its memory.
    // Found by its bytes in the reply, which outlives the parse.
    bool parseText(QString &out)
    {
        const char *start = m_p + 1;
        const qsizetype room = std::min<qsizetype>(m_end - start, kSharedTextLength + 1);
        const char *close = static_cast<const char *>(std::memchr(start, '"', room));
        if (!close || std::memchr(start, '\\', close - start))
            return parseString(out);
        const QByteArrayView bytes(start, close - start);
        auto it = m_texts.constFind(bytes);
        if (it == m_texts.cend())
            it = m_texts.insert(bytes, QString::fromUtf8(bytes));
        out = *it;
        m_p = close + 1;
        return true;
    }
    static constexpr qsizetype kSharedTextLength = 40;

    QHash<QByteArrayView, QString> m_texts;
    const char *m_stop = nullptr;
    const std::function<bool()> *m_restRead = nullptr;
    const char *m_begin;
    const char *m_p;
    const char *m_end;
    const KeyIndex &m_keys;
    RecordSink &m_sink;
    QString *m_error;
    QList<int> m_bad; // known keys of the current record holding a value that is no text
};

} // namespace

bool parseRecordArray(QByteArrayView utf8, const KeyIndex &keys, RecordSink &sink, QString *error)
{
    return Parser(utf8, keys, sink, error).parse();
}

qsizetype middleSeparator(QByteArrayView utf8)
{
    auto space = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };
    const char *const end = utf8.data() + utf8.size();
    const char *p = utf8.data() + utf8.size() / 2;
    while ((p = static_cast<const char *>(std::memchr(p, '}', end - p)))) {
        const char *q = p + 1;
        while (q < end && space(*q))
            ++q;
        if (q == end || *q != ',') {
            p = q;
            continue;
        }
        const char *comma = q++;
        while (q < end && space(*q))
            ++q;
        if (q < end && *q == '{')
            return comma - utf8.data();
        p = q;
    }
    return -1;
}

bool parseRecordArrayAfter(QByteArrayView utf8, qsizetype separator, const KeyIndex &keys, RecordSink &sink)
{
    Parser parser(utf8.sliced(separator + 1), keys, sink, nullptr);
    return parser.rest();
}

bool parseRecordArray(QByteArrayView utf8, const KeyIndex &keys, RecordSink &sink, QString *error,
                      qsizetype separator, const std::function<bool()> &restRead)
{
    Parser parser(utf8, keys, sink, error);
    parser.stopAt(utf8.data() + separator, &restRead);
    return parser.parse();
}

} // namespace jsonrecord
