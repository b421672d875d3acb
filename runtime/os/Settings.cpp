/*
 * Keeps per-user settings in an ini file through QSettings. Each call maps the registry-style key
 * and value name through path() to one lower-case ini key, so callers may mix case and separators
 * freely.
 */
#include "os/Settings.h"

#include <QSettings>

namespace os {

// With no file given, the store is the per-user ini under the product's organisation name;
// otherwise it is the given ini file.
SettingsStore::SettingsStore(const QString &file)
    : m_settings(file.isEmpty() ? std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                              QStringLiteral("Korvelin"), QStringLiteral("registro"))
                                : std::make_unique<QSettings>(file, QSettings::IniFormat))
{
}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::path(const QString &key, const QString &name)
{
    // "\Software\\Korvelin\Prefs\" becomes "/software//korvelin/prefs/", then
    // "/software/korvelin/prefs/", then "software/korvelin/prefs".
    QString k = key.toLower();
    k.replace(u'\\', u'/');
    while (k.contains(QStringLiteral("//"))) k.replace(QStringLiteral("//"), QStringLiteral("/"));
    if (k.startsWith(u'/')) k.remove(0, 1);
    if (k.endsWith(u'/')) k.chop(1);
    // A value name may hold characters that ini keys treat as separators.
    QString n = name.toLower();
    // The separators are swapped for control characters, so a value name "a/b" stays one key
    // instead of opening a subgroup.
    n.replace(u'/', u'\x01').replace(u'\\', u'\x02');
    // An empty key stores the value at the top level.
    return k.isEmpty() ? n : k + u'/' + n;
}

bool SettingsStore::valueExists(const QString &key, const QString &name) const
{
    return m_settings->contains(path(key, name));
}

QString SettingsStore::readString(const QString &key, const QString &name, const QString &defaultValue) const
{
    return m_settings->value(path(key, name), defaultValue).toString();
}

int SettingsStore::readInteger(const QString &key, const QString &name, int defaultValue) const
{
    bool ok = false;
    const int v = m_settings->value(path(key, name)).toInt(&ok);
    // A missing value, or one that is not a number, gives the default.
    return ok ? v : defaultValue;
}

bool SettingsStore::readBool(const QString &key, const QString &name, bool defaultValue) const
{
    const QVariant v = m_settings->value(path(key, name));
    // Only a missing value gives the default; any stored value goes through QVariant::toBool.
    return v.isValid() ? v.toBool() : defaultValue;
}

void SettingsStore::writeString(const QString &key, const QString &name, const QString &value)
{
    m_settings->setValue(path(key, name), value);
}

void SettingsStore::writeInteger(const QString &key, const QString &name, int value)
{
    m_settings->setValue(path(key, name), value);
}

void SettingsStore::writeBool(const QString &key, const QString &name, bool value)
{
    m_settings->setValue(path(key, name), value);
}

void SettingsStore::deleteValue(const QString &key, const QString &name) { m_settings->remove(path(key, name)); }

void SettingsStore::sync() { m_settings->sync(); }

QString SettingsStore::fileName() const { return m_settings->fileName(); }

} // namespace os
