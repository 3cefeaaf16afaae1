/*
 * Keeps the preferences in QSettings' native user store and gives them back through typed getters.
 * A getter returns nothing when a value is missing or cannot be read as its type. Every getter
 * goes through raw. On Windows raw looks in a map read once at construction; elsewhere it asks the
 * settings object. write and remove update the store and the map together. Off Windows the backing
 * file is created owner-only and narrowed again around each write.
 */
#include "platform/preferencestore.h"

#include "platform/osinfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

namespace {

// kOthers holds every group and other bit; a file with any of them set gets narrowed.
constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions kOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                       | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

// The store holds the account key: its file is its owner's alone. One an
// earlier version left readable by others is narrowed.
void narrowToOwner(const QString &path)
{
    const QFileInfo info(path);
    // A missing file is left alone; createOwnerOnly makes it at the first write.
    if (info.exists() && (info.permissions() & kOthers))
        QFile::setPermissions(path, kOwnerOnly);
}

// Created owner-only before the first write: the settings layer then keeps
// the mode when it replaces the file.
void createOwnerOnly(const QString &path)
{
    if (QFileInfo::exists(path))
        return;
    // The folder is made first, because the open cannot create it. NewOnly makes the open fail
    // rather than take over a file that already exists.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly);
}

} // namespace

PreferenceStore::PreferenceStore()
    : m_settings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                             QStringLiteral("Brindel"), QStringLiteral("Brindel")))
{
    // Windows keeps the store in the registry, under the user's own key.
    m_ownerOnlyFile = !isWindows();
    if (m_ownerOnlyFile)
        narrowToOwner(m_settings->fileName());
    if (isWindows()) {
        // raw reads values only from this copy of every key. A key written outside this object
        // after construction is not seen here.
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
    // A write replaces the whole file: the value the store already holds (the
    // groomer the start reads and saves again) is not written a second time.
    if (m_settings->contains(key)) {
        const QVariant held = m_settings->value(key);
        // Both type and value must match. On a text store an integer reads back as the text "5",
        // so setInteger(5) still rewrites it. The same text set again writes nothing, though the
        // map is still updated.
        if (held.typeId() == value.typeId() && held == value) {
            if (m_wholeMap)
                m_wholeMap->insert(key, value);
            return;
        }
    }
    // The file is created owner-only before setValue and sync, and narrowed again after them,
    // since sync may replace the file.
    if (m_ownerOnlyFile)
        createOwnerOnly(m_settings->fileName());
    m_settings->setValue(key, value);
    m_settings->sync();
    if (m_ownerOnlyFile)
        narrowToOwner(m_settings->fileName());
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
    // A value held as a list comes back joined with ","; for example, ["a","b"] gives "a,b".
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
    // Read through its text, so a stored 7 or "7" gives 7. "7.5", an empty text or a bool gives
    // nothing.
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
    // Read through its text, which uses "." for decimals: "3.5" gives 3.5, while "3,5" gives
    // nothing.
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
    // Synced at once, like a write. The map drops the key as well, so contains turns false on
    // every platform.
    m_settings->remove(key);
    m_settings->sync();
    if (m_wholeMap)
        m_wholeMap->remove(key);
}
