#pragma once
// Shared fixture of the framework suites: scripted user interface (an unexpected dialog fails the test)
// over the suite's own database, attached as "Data_Base" the way the module adopts the host's session.
#include "../../runtime/ui/UiTestSupport.h"
#include "DbFixture.h"
#include "db/Database.h"

#include <memory>
#include <ostream>

// QString in failure messages as text.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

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
        s_aux = testsupport::connect(s_dbname);
    }
    static void TearDownTestSuite()
    {
        s_base.reset();
        PQfinish(s_aux);
        s_aux = nullptr;
        PQfinish(s_conn);
        s_conn = nullptr;
        testsupport::dropDatabase(s_dbname);
    }
    // A second session for the tests' own statements and checks (a statement on the module's session
    // would have to read a lazily open query first).
    static PGconn *conn() { return s_aux; }
    // The module's own session ("Data_Base").
    static PGconn *baseConn() { return s_conn; }
    static db::Database &base() { return *s_base; }

    static inline QString s_dbname;
    static inline PGconn *s_conn = nullptr;
    static inline PGconn *s_aux = nullptr;
    static inline std::unique_ptr<db::Database> s_base;
};

} // namespace frameworktest
