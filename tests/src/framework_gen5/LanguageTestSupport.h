#pragma once
// The module's data module for a test, so that translated forms find the language dispatcher. Its own
// database goes by another name: queries keep reaching the suite's "Data_Base".
#include "services/U_DataModule_Library.h"

class IdiomaDeTeste {
  public:
    IdiomaDeTeste()
    {
        // the data module names its database "Data_Base" as it is created: the suite's one steps aside
        db::Database *suite = db::Database::find(QStringLiteral("Data_Base"));
        if (suite) suite->setDatabaseName(QStringLiteral("Data_Base_Suite"));
        m_modulo = new TDataModule_Library(nullptr);
        m_modulo->Database1->setDatabaseName(QStringLiteral("Data_Base_Modulo"));
        if (suite) suite->setDatabaseName(QStringLiteral("Data_Base"));
        DataModule_Library = m_modulo;
    }
    ~IdiomaDeTeste()
    {
        DataModule_Library = nullptr;
        delete m_modulo;
    }
    IdiomaDeTeste(const IdiomaDeTeste &) = delete;
    IdiomaDeTeste &operator=(const IdiomaDeTeste &) = delete;
    void muda(int lingua) { m_modulo->siLangDispatcher_Main->setActiveLanguage(lingua); }

  private:
    TDataModule_Library *m_modulo;
};
