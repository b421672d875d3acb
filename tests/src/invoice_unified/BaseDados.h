#pragma once
// A suite database with the module's "Data_Base" attached to its connection, as the host hands it over.
#include "DbFixture.h"
#include "db/Database.h"

#include <memory>

class BaseDadosTest : public testsupport::DbTest {
  protected:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        s_banco = std::make_unique<db::Database>();
        s_banco->setDatabaseName(QStringLiteral("Data_Base"));
        s_banco->attach(conn());
    }
    static void TearDownTestSuite()
    {
        s_banco.reset();
        DbTest::TearDownTestSuite();
    }
    inline static std::unique_ptr<db::Database> s_banco;
};
