// Database: registry, adopted and own connections, transactions with a savepoint per statement,
// the COMMIT check, recovery at the error boundary, and the one open lazy query per connection.
#include "DbFixture.h"
#include "core/Exception.h"
#include "db/Database.h"
#include "db/Dialect.h"

#include <gtest/gtest.h>

using namespace testsupport;
using db::Database;

namespace {

class DatabaseTest : public DbTest {
  protected:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        // rt_db_big holds ids 1 to 5000, which is enough rows for a lazily read query to stay open
        // across several fetches. SetUp never clears it.
        execOk(conn(), "CREATE TABLE morvo.rt_db_item (id integer PRIMARY KEY, nome varchar(40))");
        execOk(conn(), "CREATE TABLE morvo.rt_db_big AS SELECT g AS id, 'linha ' || g AS nome FROM generate_series(1, 5000) g");
    }
    void SetUp() override { execOk(conn(), "DELETE FROM morvo.rt_db_item"); }
    void TearDown() override
    {
        if (PQtransactionStatus(conn()) != PQTRANS_IDLE) execOk(conn(), "ROLLBACK");
    }
    // Counts through conn() directly, bypassing Database. The where text is pasted into the SQL as
    // it stands, so callers pass a literal condition.
    static QString count(const char *where = "true")
    {
        return scalar(conn(), QStringLiteral("SELECT count(*) FROM morvo.rt_db_item WHERE %1").arg(QLatin1String(where)));
    }
    // An own connection is addressed by the socket directory joined to the database name with a
    // slash.
    static QString serverName() { return socketDir() + QLatin1Char('/') + databaseName(); }
};

// Collects the rows of a lazily read query; finishFetch reads the rest, as a data set does.
class Collector : public db::LazyReader {
  public:
    explicit Collector(Database &db) : m_db(db) {}
    // beginLazy makes this reader the owner of the connection's one open lazy query. The query
    // runs with an empty parameter list.
    void start(const char *sql) { m_db.beginLazy(sql, {}, this); }
    // Any status other than PGRES_SINGLE_TUPLE is taken as the end of the rows. A server error
    // mid-query arrives as a DatabaseError, as the midway-failure test shows.
    bool readOne()
    {
        db::Result r = m_db.nextLazy(this);
        if (r.status() != PGRES_SINGLE_TUPLE) return false;
        rows << r.text(0, 0);
        return true;
    }
    // Database calls this when another statement needs the connection. finishCalls lets a test
    // check that it ran once, and the loop drains every remaining row into rows.
    void finishFetch() override
    {
        ++finishCalls;
        while (readOne()) {
        }
    }
    QStringList rows;
    int finishCalls = 0;

  private:
    Database &m_db;
};

// setDatabaseName registers the alias and lookups ignore case. A second database taking the same
// name in different case throws. Once both go out of scope, find returns nullptr and byName
// throws, so destruction unregisters them.
TEST_F(DatabaseTest, AliasRegistryIgnoresCase)
{
    {
        Database d;
        d.setDatabaseName(QString::fromLatin1(Database::DefaultName));
        EXPECT_EQ(Database::find("DATA_BASE"), &d);
        EXPECT_EQ(&Database::byName("data_base"), &d);
        Database other;
        EXPECT_THROW(other.setDatabaseName("DATA_base"), rt::DatabaseError);
        other.setDatabaseName("PDV");
        EXPECT_EQ(Database::find("pdv"), &other);
    }
    EXPECT_EQ(Database::find("Data_Base"), nullptr);
    EXPECT_THROW(Database::byName("Data_Base"), rt::DatabaseError);
}

// setParams throws while attached but is accepted once detached. Attaching applies the session's
// search_path. Detach leaves the host connection open and working. The final attach checks that
// destroying an attached database does not close it either.
TEST_F(DatabaseTest, AttachAndDetachNeverCloseTheHostConnection)
{
    Database d;
    d.attach(conn());
    EXPECT_TRUE(d.connected());
    EXPECT_THROW(d.setParams({"SERVER NAME=x"}), rt::Exception);
    EXPECT_EQ(d.execute("SELECT current_setting('search_path')").text(0, 0), "ora, pg_catalog, oracle, public");
    d.detach();
    EXPECT_FALSE(d.connected());
    EXPECT_EQ(PQstatus(conn()), CONNECTION_OK);
    EXPECT_EQ(scalar(conn(), "SELECT 1"), "1");
    d.setParams({"SERVER NAME=x"});
    d.attach(conn());
    // destroying an attached database leaves the connection open too
}

// open connects from the SERVER NAME and USER NAME params and runs afterConnect before returning,
// so seen is already set. The session time zone is set on open. A nonexistent database makes open
// throw DatabaseError.
TEST_F(DatabaseTest, OpensItsOwnConnectionAndRunsAfterConnect)
{
    Database d;
    d.setParams({QStringLiteral("SERVER NAME=") + serverName(), "USER NAME=MORVO"});
    QString seen;
    d.afterConnect = [&](Database &db) { seen = db.execute("SELECT \"user\"()").text(0, 0); };
    d.open();
    EXPECT_FALSE(d.adopted());
    EXPECT_EQ(seen, "MORVO");
    EXPECT_EQ(d.execute("SELECT current_setting('TimeZone')").text(0, 0), "America/Sao_Paulo");
    d.close();
    EXPECT_FALSE(d.connected());

    Database bad;
    bad.setParams({QStringLiteral("SERVER NAME=") + socketDir() + "/no_such_database", "USER NAME=MORVO"});
    EXPECT_THROW(bad.open(), rt::DatabaseError);
}

// With no transaction, each execute commits by itself, so a separate connection sees the row at
// once.
TEST_F(DatabaseTest, OutsideATransactionEachStatementCommits)
{
    Database d;
    d.attach(conn());
    d.execute("INSERT INTO morvo.rt_db_item VALUES (1, 'a')");
    EXPECT_FALSE(d.inTransaction());
    PGconn *other = connect(databaseName());
    EXPECT_EQ(scalar(other, "SELECT count(*) FROM morvo.rt_db_item"), "1");
    PQfinish(other);
}

// A second startTransaction throws. The duplicate key (SQLSTATE 23505) rolls back only its own
// statement's savepoint, not the whole transaction. The error names the constraint in message and
// carries the failing SQL in technicalText. The connection stays PQTRANS_INTRANS rather than
// aborted, so insert 2 and the commit succeed, giving two rows and no 'dup'.
TEST_F(DatabaseTest, FailingStatementInATransactionRollsBackToItsSavepoint)
{
    Database d;
    d.attach(conn());
    d.startTransaction();
    EXPECT_TRUE(d.inTransaction());
    EXPECT_THROW(d.startTransaction(), rt::DatabaseError);
    d.execute("INSERT INTO morvo.rt_db_item VALUES (1, 'a')");
    try {
        d.execute("INSERT INTO morvo.rt_db_item VALUES (1, 'dup')");
        FAIL() << "duplicate key accepted";
    } catch (const rt::DatabaseError &e) {
        EXPECT_EQ(e.sqlState(), "23505");
        EXPECT_TRUE(e.message().contains("rt_db_item_pkey")) << e.message().toStdString();
        EXPECT_TRUE(e.technicalText().contains("INSERT INTO morvo.rt_db_item VALUES (1, 'dup')"));
    }
    EXPECT_TRUE(d.inTransaction());
    EXPECT_EQ(PQtransactionStatus(conn()), PQTRANS_INTRANS);
    d.execute("INSERT INTO morvo.rt_db_item VALUES (2, 'b')");
    d.commit();
    EXPECT_FALSE(d.inTransaction());
    EXPECT_EQ(count(), "2");
    EXPECT_EQ(count("nome = 'dup'"), "0");
}

TEST_F(DatabaseTest, RollbackUndoesTheTransaction)
{
    Database d;
    d.attach(conn());
    d.startTransaction();
    d.execute("INSERT INTO morvo.rt_db_item VALUES (1, 'a')");
    d.rollback();
    EXPECT_FALSE(d.inTransaction());
    EXPECT_EQ(count(), "0");
}

// The division by zero runs on the raw connection, outside any savepoint, so the whole transaction
// aborts. commit must then throw with 25P02 instead of reporting success. It still ends the
// transaction, and the earlier insert is lost.
TEST_F(DatabaseTest, CommitOfAnAbortedTransactionIsAFailure)
{
    Database d;
    d.attach(conn());
    d.startTransaction();
    d.execute("INSERT INTO morvo.rt_db_item VALUES (1, 'a')");
    // something outside the runtime aborts the transaction on the shared connection
    PQclear(PQexec(conn(), "SELECT 1/0"));
    ASSERT_EQ(PQtransactionStatus(conn()), PQTRANS_INERROR);
    try {
        d.commit();
        FAIL() << "commit reported success";
    } catch (const rt::DatabaseError &e) {
        EXPECT_EQ(e.sqlState(), "25P02");
    }
    EXPECT_FALSE(d.inTransaction());
    EXPECT_EQ(count(), "0");
}

// recoverAllAborted rolls back an aborted transaction even when it was begun outside Database,
// after which the connection accepts statements again.
TEST_F(DatabaseTest, ErrorBoundaryRollsBackAnAbortedTransaction)
{
    Database d;
    d.attach(conn());
    execOk(conn(), "BEGIN");
    PQclear(PQexec(conn(), "SELECT 1/0"));
    EXPECT_TRUE(d.inTransaction());
    Database::recoverAllAborted();
    EXPECT_FALSE(d.inTransaction());
    EXPECT_EQ(d.execute("SELECT 2").text(0, 0), "2");
}

// Two rows are read, then execute needs the connection. Database first calls finishFetch once,
// which drains the other 4998 rows, and only then runs the count. The query is then closed and the
// reader holds all 5000 ids in order.
TEST_F(DatabaseTest, OpenLazyQueryIsReadIntoItsReaderBeforeAnotherStatement)
{
    Database d;
    d.attach(conn());
    Collector c(d);
    c.start("SELECT id FROM morvo.rt_db_big ORDER BY id");
    ASSERT_TRUE(c.readOne());
    ASSERT_TRUE(c.readOne());
    EXPECT_TRUE(d.lazyOpen(&c));
    EXPECT_EQ(d.execute("SELECT count(*) FROM morvo.rt_db_big").text(0, 0), "5000");
    EXPECT_EQ(c.finishCalls, 1);
    EXPECT_FALSE(d.lazyOpen(&c));
    ASSERT_EQ(c.rows.size(), 5000);
    EXPECT_EQ(c.rows.last(), "5000");
}

// cancelLazy closes the query after one row without aborting the transaction, so commit keeps the
// insert made before it.
TEST_F(DatabaseTest, LazyQueryCancelledInsideATransactionKeepsEarlierWork)
{
    Database d;
    d.attach(conn());
    d.startTransaction();
    d.execute("INSERT INTO morvo.rt_db_item VALUES (1, 'a')");
    Collector c(d);
    c.start("SELECT id FROM morvo.rt_db_big");
    ASSERT_TRUE(c.readOne());
    d.cancelLazy(&c);
    EXPECT_FALSE(d.lazyOpen(&c));
    EXPECT_EQ(PQtransactionStatus(conn()), PQTRANS_INTRANS);
    d.commit();
    EXPECT_EQ(count(), "1");
}

// With ORDER BY id, ids 1 to 99 compute fine and id 100 divides by zero, so finishFetch fails
// midway with 22012. The query ends up closed and the transaction usable: insert 2 and the commit
// leave two rows.
TEST_F(DatabaseTest, LazyQueryFailingMidwayInsideATransactionLeavesItUsable)
{
    Database d;
    d.attach(conn());
    d.startTransaction();
    d.execute("INSERT INTO morvo.rt_db_item VALUES (1, 'a')");
    Collector c(d);
    c.start("SELECT 10 / (100 - id) FROM morvo.rt_db_big ORDER BY id");
    try {
        c.finishFetch();
        FAIL() << "division by zero not reported";
    } catch (const rt::DatabaseError &e) {
        EXPECT_EQ(e.sqlState(), "22012");
    }
    EXPECT_FALSE(d.lazyOpen(&c));
    d.execute("INSERT INTO morvo.rt_db_item VALUES (2, 'b')");
    d.commit();
    EXPECT_EQ(count(), "2");
}

// Translated Oracle texts run on the server with the connection's settings.
TEST_F(DatabaseTest, TranslatedPseudoColumnsRunOnTheServer)
{
    Database d;
    d.attach(conn());
    execOk(conn(), "CREATE SEQUENCE IF NOT EXISTS morvo.sq_rt_teste");
    struct Case {
        const char *oracle;
        const char *expected; // empty: only checks that it runs and names the column
        const char *column;
    };
    const Case cases[] = {
        {"SELECT USER FROM DUAL", "MORVO", "user"},
        {"SELECT MORVO.SQ_RT_TESTE.NEXTVAL SEQUENCIAL FROM DUAL", "1", "sequencial"},
        {"SELECT MORVO.SQ_RT_TESTE.CURRVAL FROM DUAL", "1", "currval"},
        {"SELECT CASE WHEN abs(SYSDATE - LOCALTIMESTAMP(0)) < 1/24.0 THEN 'ok' END FROM DUAL", "ok", "case"},
        {"SELECT SYSDATE FROM DUAL", "", "sysdate"},
        {"SELECT UID FROM DUAL", "", "uid"},
        {"SELECT TRUNC(SYSDATE) - TO_DATE('01/01/2024', 'DD/MM/YYYY') > 0 FROM DUAL", "t", "?column?"},
        {"SELECT SYSDATE - TO_DATE('01/01/2024', 'DD/MM/YYYY') > 300 FROM DUAL", "t", "?column?"},
        {"SELECT NVL(CAST(NULL AS VARCHAR(5)), 'x') || NVL2(1, 'a', 'b') || DECODE(2, 1, 'um', 2, 'dois', 'outro') FROM DUAL",
         "xadois", "?column?"},
        {"SELECT ADD_MONTHS(TO_DATE('31/01/2024', 'DD/MM/YYYY'), 1) FROM DUAL", "2024-02-29 00:00:00", "add_months"},
        {"SELECT LAST_DAY(TO_DATE('10/02/2023', 'DD/MM/YYYY')) FROM DUAL", "2023-02-28 00:00:00", "last_day"},
        {"SELECT MONTHS_BETWEEN(TO_DATE('01/03/2024', 'DD/MM/YYYY'), TO_DATE('01/01/2024', 'DD/MM/YYYY')) FROM DUAL", "2",
         "months_between"},
        {"SELECT TO_CHAR(TO_DATE('05/03/2024', 'DD/MM/YYYY'), 'DD/MM/YYYY') FROM DUAL", "05/03/2024", "to_char"},
        {"SELECT TO_DATE('31/12/2024 10:30', 'DD/MM/YYYY HH24:MI') FROM DUAL", "2024-12-31 10:30:00", "to_date"},
        {"SELECT INSTR('abcabc', 'c', 1, 2) || SUBSTR('abcdef', 2, 3) || LPAD('7', 3, '0') FROM DUAL", "6bcd007", "?column?"},
    };
    for (const Case &c : cases) {
        const auto t = db::Dialect::translate(QString::fromUtf8(c.oracle));
        db::Result r = d.execute(t->sql);
        ASSERT_EQ(r.rows(), 1) << c.oracle;
        EXPECT_FALSE(r.isNull(0, 0)) << c.oracle;
        // An empty expected text skips the value check; the row count, non-null and column-name
        // checks still apply.
        if (*c.expected) {
            EXPECT_EQ(r.text(0, 0), QString::fromUtf8(c.expected)) << c.oracle;
        }
        EXPECT_EQ(r.columnName(0), QString::fromUtf8(c.column)) << c.oracle;
    }
}

} // namespace
