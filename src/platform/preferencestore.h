#pragma once

#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

class QSettings;

// The local preference store: the account key ("licenseKey") and the display
// preferences, under their bare key names, in the system's native store for
// organisation and application "Brindel". On Windows the whole store is read
// once as a map and values are looked up in it; elsewhere each value is read
// from the store by its typed getter. Writes go to the store at once. Off
// Windows the store is a file readable and writable by its owner only.
class PreferenceStore
{
public:
    PreferenceStore();
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore &) = delete;
    PreferenceStore &operator=(const PreferenceStore &) = delete;

    bool contains(const QString &key) const;

    // Nothing when the key is absent or its value is not of that type. An
    // empty text is a value.
    std::optional<QString> text(const QString &key) const;
    std::optional<bool> flag(const QString &key) const;
    std::optional<int> integer(const QString &key) const;
    std::optional<double> decimal(const QString &key) const;

    void setText(const QString &key, const QString &value);
    void setFlag(const QString &key, bool value);
    void setInteger(const QString &key, int value);
    void setDecimal(const QString &key, double value);
    void remove(const QString &key);

    // True when this store was opened the Windows way (one map read up front).
    bool readsWholeMap() const { return m_wholeMap.has_value(); }

private:
    std::optional<QVariant> raw(const QString &key) const;
    void write(const QString &key, const QVariant &value);

    std::unique_ptr<QSettings> m_settings;
    std::optional<QVariantMap> m_wholeMap;
    bool m_ownerOnlyFile = false;
};
