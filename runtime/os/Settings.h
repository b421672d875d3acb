#pragma once
// SettingsStore: the per-user values the forms keep between sessions, under keys written as registry
// paths ("Software\Korvelin\preferencias\NotaEntradaImportacaoXML", value "caminho"). Keys and value
// names are compared without case, as the registry does. Stored in an ini file of the user's
// configuration folder (or the file given).
#include <QString>
#include <QVariant>
#include <memory>

class QSettings;

namespace os {

class SettingsStore {
public:
    // The user's store; `file` names another ini file (tests, a shared workstation file).
    explicit SettingsStore(const QString &file = {});
    ~SettingsStore();
    SettingsStore(const SettingsStore &) = delete;
    SettingsStore &operator=(const SettingsStore &) = delete;

    bool valueExists(const QString &key, const QString &name) const;
    QString readString(const QString &key, const QString &name, const QString &defaultValue = {}) const;
    int readInteger(const QString &key, const QString &name, int defaultValue = 0) const;
    bool readBool(const QString &key, const QString &name, bool defaultValue = false) const;
    void writeString(const QString &key, const QString &name, const QString &value);
    void writeInteger(const QString &key, const QString &name, int value);
    void writeBool(const QString &key, const QString &name, bool value);
    void deleteValue(const QString &key, const QString &name);
    // Writes pending changes to the file (also done when the store is destroyed).
    void sync();
    QString fileName() const;

private:
    static QString path(const QString &key, const QString &name);
    std::unique_ptr<QSettings> m_settings;
};

} // namespace os
