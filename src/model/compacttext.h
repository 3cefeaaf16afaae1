#pragma once

#include "model/textfacts.h"

#include <QString>

#include <concepts>
#include <cstdint>
#include <optional>

class CaseHoraireStoreSink;

// A record's text that may be missing, as std::optional<QString> reads, in
// the room of one pointer: a year of calendar records holds sixty of them
// each. Inside a CaseHoraireStore it points at the store's one copy of the
// text, shared by every record of the reply that holds it; anywhere else
// (a copy, a text set later) it owns its QString. A copy never points into a
// store, so it outlives the reply it came from. A text of a date, hours, an
// amount or a colour field of a store also carries what it reads as
// (facts()).
class CompactText
{
public:
    CompactText() noexcept = default;
    CompactText(std::nullopt_t) noexcept {}
    CompactText(const QString &text) : m_bits(owning(new QString(text))) {}
    CompactText(QString &&text) : m_bits(owning(new QString(std::move(text)))) {}
    CompactText(const char *utf8) : CompactText(QString::fromUtf8(utf8)) {}
    CompactText(const std::optional<QString> &text) : m_bits(text ? owning(new QString(*text)) : 0) {}
    CompactText(const CompactText &other) : m_bits(other ? owning(new QString(*other)) : 0) {}
    CompactText(CompactText &&other) noexcept(false)
    {
        if (other.isOwning())
            std::swap(m_bits, other.m_bits);
        else if (other)
            m_bits = owning(new QString(*other));
    }
    ~CompactText() { release(); }

    CompactText &operator=(const CompactText &other)
    {
        if (this != &other)
            assign(other.pointer());
        return *this;
    }
    CompactText &operator=(CompactText &&other)
    {
        if (this == &other)
            return *this;
        if (other.isOwning()) {
            release();
            m_bits = std::exchange(other.m_bits, 0);
        } else {
            assign(other.pointer());
        }
        return *this;
    }
    CompactText &operator=(std::nullopt_t) noexcept
    {
        reset();
        return *this;
    }
    CompactText &operator=(const QString &text)
    {
        assign(&text);
        return *this;
    }
    CompactText &operator=(QString &&text)
    {
        if (isOwning()) {
            *mutablePointer() = std::move(text);
        } else {
            m_bits = owning(new QString(std::move(text)));
        }
        return *this;
    }
    CompactText &operator=(const char *utf8) { return *this = QString::fromUtf8(utf8); }
    CompactText &operator=(const std::optional<QString> &text)
    {
        assign(text ? &*text : nullptr);
        return *this;
    }

    bool has_value() const noexcept { return m_bits != 0; }
    explicit operator bool() const noexcept { return m_bits != 0; }
    const QString &operator*() const noexcept { return *pointer(); }
    const QString *operator->() const noexcept { return pointer(); }
    const QString &value() const { return *pointer(); }
    QString value_or(const QString &fallback) const { return m_bits ? *pointer() : fallback; }
    void reset() noexcept
    {
        release();
        m_bits = 0;
    }
    operator std::optional<QString>() const
    {
        return m_bits ? std::optional<QString>(*pointer()) : std::nullopt;
    }
    // What the store worked out for this text; null anywhere else.
    const TextFacts *facts() const noexcept
    {
        return m_bits & kFacts ? &reinterpret_cast<const FactText *>(m_bits & ~kTags)->facts : nullptr;
    }

    // Two missing texts are equal; a missing text equals no value, as with
    // std::optional.
    friend bool operator==(const CompactText &a, const CompactText &b)
    {
        return a.m_bits == b.m_bits || (a && b ? *a == *b : !a && !b);
    }
    friend bool operator==(const CompactText &a, const std::optional<QString> &b)
    {
        return a && b ? *a == *b : !a && !b;
    }
    friend bool operator==(const CompactText &a, std::nullopt_t) noexcept { return !a; }
    template <typename Text>
        requires(!std::same_as<Text, CompactText> && !std::same_as<Text, std::optional<QString>>
                 && !std::same_as<Text, std::nullopt_t>
                 && requires(const QString &s, const Text &t) { { s == t } -> std::convertible_to<bool>; })
    friend bool operator==(const CompactText &a, const Text &b)
    {
        return a && *a == b;
    }

    // Ordered as std::optional<QString>: a missing text before any other.
    friend bool operator<(const CompactText &a, const QString &b) { return !a || *a < b; }
    friend bool operator<=(const CompactText &a, const QString &b) { return !a || *a <= b; }
    friend bool operator>(const CompactText &a, const QString &b) { return a && *a > b; }
    friend bool operator>=(const CompactText &a, const QString &b) { return a && *a >= b; }
    friend bool operator<(const CompactText &a, const CompactText &b) { return b && (!a || *a < *b); }

private:
    friend class CaseHoraireStoreSink;
    static constexpr std::uintptr_t kOwning = 1;
    static constexpr std::uintptr_t kFacts = 2;
    static constexpr std::uintptr_t kTags = 3;

    static std::uintptr_t owning(QString *text) { return reinterpret_cast<std::uintptr_t>(text) | kOwning; }
    bool isOwning() const noexcept { return m_bits & kOwning; }
    const QString *pointer() const noexcept
    {
        if (m_bits & kFacts)
            return &reinterpret_cast<const FactText *>(m_bits & ~kTags)->text;
        return reinterpret_cast<const QString *>(m_bits & ~kTags);
    }
    // Only an owning text is ever changed through it.
    QString *mutablePointer() const noexcept { return reinterpret_cast<QString *>(m_bits & ~kTags); }
    void release() noexcept
    {
        if (isOwning())
            delete mutablePointer();
    }
    void assign(const QString *text)
    {
        if (!text) {
            reset();
        } else if (isOwning()) {
            *mutablePointer() = *text;
        } else {
            m_bits = owning(new QString(*text));
        }
    }
    // The store's own copy, which the store outlives.
    void share(const QString *text) noexcept
    {
        release();
        m_bits = reinterpret_cast<std::uintptr_t>(text);
    }
    void share(const FactText *text) noexcept
    {
        release();
        m_bits = reinterpret_cast<std::uintptr_t>(text) | kFacts;
    }
    // While the store reads its reply: the number of the field's text, not
    // yet a text (an aligned pointer never has this bit alone).
    static constexpr std::uintptr_t kNumbered = 4;
    void number(quint32 index) noexcept { m_bits = (std::uintptr_t(index) << 3) | kNumbered; }
    bool isNumbered() const noexcept { return (m_bits & 7) == kNumbered; }
    quint32 numberOf() const noexcept { return quint32(m_bits >> 3); }

    std::uintptr_t m_bits = 0;
};

inline QString orEmpty(const CompactText &text)
{
    return text ? *text : QString();
}

// A field's reading: from its facts inside a store, else from its text as
// the util functions named in TextFacts read it.
std::optional<QDate> factDate(const CompactText &text);
std::optional<qint64> factMinutes(const CompactText &text);
std::optional<CellHours> factCellHours(const CompactText &text);
std::optional<double> factDecimal(const CompactText &text);
QString factMoney(const CompactText &text);
QColor factColor(const CompactText &text);
// getDateTimeFromStrings of a date and hours.
std::optional<QDateTime> factDateTime(const CompactText &date, const CompactText &hours);
