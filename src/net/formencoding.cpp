/*
 * Percent-encodes text byte by byte over its UTF-8 form, and joins encoded key=value pairs into
 * one request body.
 */
#include "net/formencoding.h"

QByteArray percentEncodeFormValue(const QString &text)
{
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    // Each byte grows to at most three characters, so this one reservation covers the worst case.
    out.reserve(utf8.size() * 3);
    for (const char c : utf8) {
        const auto b = static_cast<unsigned char>(c);
        const bool plain = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9')
            || b == '-' || b == '.' || b == '_' || b == '~';
        if (plain) {
            out.append(c);
        } else {
            out.append('%');
            // High nibble, then low, in upper case: a space (0x20) becomes %20.
            out.append(hex[b >> 4]);
            out.append(hex[b & 0x0F]);
        }
    }
    return out;
}

QByteArray encodeForm(const FormFields &fields)
{
    QByteArray body;
    for (const auto &[key, value] : fields) {
        // The separator goes only between pairs, so an empty list gives an empty body.
        if (!body.isEmpty())
            body.append('&');
        body.append(percentEncodeFormValue(key));
        body.append('=');
        body.append(percentEncodeFormValue(value));
    }
    return body;
}
