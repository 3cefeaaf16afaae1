/*
 * Turns a QString into Windows-1252 bytes, one byte per UTF-16 unit, with a surrogate pair counted
 * as one character. For example, "é" (0xE9) is kept as byte 0xE9, and a pair such as an emoji
 * gives a single '?'.
 */
#include "pages/export/windows1252encoder.h"

namespace {

// What 0x80 + i stands for; 0 where the code page has nothing.
constexpr char16_t highBlock[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char encodeOne(char16_t c)
{
    // These ranges have the same value in the code page and in Unicode. Anything else, including
    // 0x80 to 0x9F, is looked up in the table.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (int i = 0; i < 32; ++i) {
        if (highBlock[i] == c && c != 0)
            return char(0x80 + i);
    }
    return '?';
}

} // namespace

QByteArray toWindows1252(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    const char16_t *units = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = units[i];
        // A high surrogate with no low surrogate after it is not skipped. It goes through
        // encodeOne like any other unit.
        if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(units[i + 1])) {
            ++i;
            bytes.append('?');
            continue;
        }
        bytes.append(encodeOne(c));
    }
    return bytes;
}
