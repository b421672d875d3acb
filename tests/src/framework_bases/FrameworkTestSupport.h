#pragma once
// Shared fixture of the framework suites: scripted user interface (an unexpected dialog fails the test)
// over the suite's own database, attached as "Data_Base" the way the module adopts the host's session.
#include "../../runtime/ui/UiTestSupport.h"
#include "DbFixture.h"
#include "db/Database.h"

#include <memory>

namespace frameworktest {

class FrameworkTest : public uitest::ScriptedUi {
protected:
    static void SetUpTestSuite()
    {
        s_dbname = testsupport::createDatabase();
        s_conn = testsupport::connect(s_dbname);
        s_base = std::make_unique<db::Database>();
        s_base->setDatabaseName(QStringLiteral("Data_Base"));
        s_base->attach(s_conn);
    }
    static void TearDownTestSuite()
    {
        s_base.reset();
        PQfinish(s_conn);
        s_conn = nullptr;
        testsupport::dropDatabase(s_dbname);
    }
    static PGconn *conn() { return s_conn; }
    static db::Database &base() { return *s_base; }

    static inline QString s_dbname;
    static inline PGconn *s_conn = nullptr;
    static inline std::unique_ptr<db::Database> s_base;
};

} // namespace frameworktest
