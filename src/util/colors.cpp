/*
 * Reads colour hex by hand as a signed 64-bit base-16 number and keeps its low 32 bits as ARGB.
 */
#include "util/colors.h"

#include <limits>


std::optional<quint32> getColorFromHex(const QString &text)
{
    QString hex = text.toUpper().remove(u'#');
    // Six digits get an opaque alpha byte: "#1a2b3c" becomes "FF1A2B3C", 0xFF1A2B3C.
    if (hex.size() == 6)
        hex.prepend(QStringLiteral("FF"));
    hex = hex.trimmed();
    bool negative = false;
    int i = 0;
    if (!hex.isEmpty() && (hex[0] == u'+' || hex[0] == u'-')) {
        negative = hex[0] == u'-';
        i = 1;
    }
    if (i == hex.size())
        return std::nullopt;
    quint64 value = 0;
    for (; i < hex.size(); ++i) {
        const char16_t c = hex[i].unicode();
        int digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            return std::nullopt;
        // A value needing more than 63 bits returns nullopt instead of wrapping.
        if (value > (quint64(std::numeric_limits<qint64>::max()) >> 4))
            return std::nullopt;
        value = (value << 4) | quint64(digit);
    }
    if (value > quint64(std::numeric_limits<qint64>::max()))
        return std::nullopt;
    if (negative)
        value = ~value + 1;
    return quint32(value & 0xFFFFFFFFu);
}

QColor HexColor(const QString &text)
{
    const auto argb = getColorFromHex(text);
    return argb ? QColor::fromRgba(*argb) : QColor();
}
