#include "platform/preferencestore.h"

#include "platform/osinfo.h"

#include <QSettings>
#include <QStringList>

PreferenceStore::PreferenceStore()
    : m_settings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                             QStringLiteral("Brindel"), QStringLiteral("Brindel")))
{
    if (isWindows()) {
        QVariantMap map;
        const QStringList keys = m_settings->allKeys();
        for (const QString &key : keys)
            map.insert(key, m_settings->value(key));
        m_wholeMap = map;
    }
}

PreferenceStore::~PreferenceStore() = default;

std::optional<QVariant> PreferenceStore::raw(const QString &key) const
{
    if (m_wholeMap) {
        const auto it = m_wholeMap->constFind(key);
        if (it == m_wholeMap->constEnd())
            return std::nullopt;
        return *it;
    }
    if (!m_settings->contains(key))
        return std::nullopt;
    return m_settings->value(key);
}

void PreferenceStore::write(const QString &key, const QVariant &value)
{
    m_settings->setValue(key, value);
    m_settings->sync();
    if (m_wholeMap)
        m_wholeMap->insert(key, value);
}

bool PreferenceStore::contains(const QString &key) const
{
    return raw(key).has_value();
}

std::optional<QString> PreferenceStore::text(const QString &key) const
{
    const auto value = raw(key);
    if (!value)
        return std::nullopt;
    if (value->typeId() == QMetaType::QStringList)
        return value->toStringList().join(QLatin1Char(','));
    if (!value->canConvert<QString>())
        return std::nullopt;
    return value->toString();
}

std::optional<bool> PreferenceStore::flag(const QString &key) const
{
    const auto value = raw(key);
    if (!value)
        return std::nullopt;
    if (value->typeId() == QMetaType::Bool)
        return value->toBool();
    // Text-based stores give back "true" and "false".
    const QString s = value->toString().trimmed().toLower();
    if (s == QLatin1String("true") || s == QLatin1String("1"))
        return true;
    if (s == QLatin1String("false") || s == QLatin1String("0"))
        return false;
    return std::nullopt;
}

std::optional<int> PreferenceStore::integer(const QString &key) const
{
    const auto value = raw(key);
    if (!value)
        return std::nullopt;
    bool ok = false;
    const int n = value->toString().trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

std::optional<double> PreferenceStore::decimal(const QString &key) const
{
    const auto value = raw(key);
    if (!value)
        return std::nullopt;
    bool ok = false;
    const double d = value->toString().trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return d;
}

void PreferenceStore::setText(const QString &key, const QString &value)
{
    write(key, value);
}

void PreferenceStore::setFlag(const QString &key, bool value)
{
    write(key, value);
}

void PreferenceStore::setInteger(const QString &key, int value)
{
    write(key, value);
}

void PreferenceStore::setDecimal(const QString &key, double value)
{
    write(key, value);
}

void PreferenceStore::remove(const QString &key)
{
    m_settings->remove(key);
    m_settings->sync();
    if (m_wholeMap)
        m_wholeMap->remove(key);
}
