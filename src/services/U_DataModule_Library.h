#pragma once
// TDataModule_Library: the module's one data module. Database1 ("Data_Base") carries every query of the
// module; after DBSync it is the host's own session. siLangDispatcher_Main switches the language of the
// translated forms; cxLocalizer holds the grid texts read from "traducaodevexpress.ini" beside the host
// program.
// Database1AfterConnect runs only for connections the module opens itself: the application role must be
// granted to the user (membership; no role password is involved), then the national-language settings and
// the current company ("DEFAULT COMPANY", 1 when absent or not a number). The password of an own
// connection comes from the parameter list when the host put one there, else from libpq's usual sources
// (PGPASSWORD, ~/.pgpass); it is never shown or logged.
#include "core/Component.h"
#include "core/Language.h"
#include "db/Database.h"

#include <QMap>
#include <QString>
#include <QStringList>

// The grid and editor texts of the localizer file: one section per language, "name=text" lines.
class TcxLocalizer : public rt::Component {
    RT_CLASS("TcxLocalizer", rt::Component)
  public:
    explicit TcxLocalizer(rt::Component *owner) : rt::Component(owner) {}
    // Reads the file; raises rt::Exception when it exists but cannot be read.
    void LoadFromFile(const QString &fileName);
    QStringList Languages() const { return m_languages; }
    int LanguageIndex() const { return m_language; }
    void SetLanguageIndex(int i) { m_language = i; }
    bool Active() const { return m_active; }
    void SetActive(bool on) { m_active = on; }
    // Text of the active language; the given default when inactive or unknown.
    QString Text(const QString &id, const QString &defaultText) const;

  private:
    QStringList m_languages;
    QList<QMap<QString, QString>> m_texts;
    int m_language = 0;
    bool m_active = false;
};

class TDataModule_Library : public rt::Component {
    RT_CLASS("TDataModule_Library", rt::Component)
  public:
    explicit TDataModule_Library(rt::Component *owner);
    ~TDataModule_Library() override;

    db::Database *Database1;
    rt::LangDispatcher *siLangDispatcher_Main;
    TcxLocalizer *cxLocalizer;

    // Loads the grid localizer beside the host program (folder given for tests; empty = the program's).
    void DataModuleCreate(const QString &folder = {});
    void Database1AfterConnect(db::Database &sender);
    void SetEmpresa(double empresa);

    static QString LocalizerFileName(const QString &folder = {});
};

// The data module created at load (null before and after the module's life).
extern rt::ComponentRef<TDataModule_Library> DataModule_Library;
