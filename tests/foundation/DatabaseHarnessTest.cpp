// The test harness and the project's connection settings: every suite gets a database of its own, and
// every connection speaks the Oracle-compatible dialect the code relies on.
#include "DbFixture.h"

using namespace testsupport;

namespace {
// Set by FirstSuite and read by SecondSuite, so the two suites rely on running in declaration
// order within one process.
QString g_firstSuiteDatabase;
}

class FirstSuite : public DbTest {};
class SecondSuite : public DbTest {};
class ConnectionSettings : public DbTest {};

// Records this suite's database name and leaves a table in it for SecondSuite to look for.
TEST_F(FirstSuite, WritesIntoItsOwnDatabase)
{
    g_firstSuiteDatabase = scalar(conn(), "SELECT current_database()");
    EXPECT_EQ(g_firstSuiteDatabase, databaseName());
    execOk(conn(), "CREATE TABLE morvo.harness_marker (x int)");
    execOk(conn(), "INSERT INTO morvo.harness_marker VALUES (1)");
}

// Passes only if each suite got a fresh database and the first one was dropped when its suite
// ended: the names differ, the marker table is absent and pg_database has no row for the old name.
TEST_F(SecondSuite, StartsFromAFreshCloneOfTheTemplate)
{
    ASSERT_FALSE(g_firstSuiteDatabase.isEmpty()) << "runs after FirstSuite";
    EXPECT_NE(scalar(conn(), "SELECT current_database()"), g_firstSuiteDatabase);
    EXPECT_TRUE(scalarIsNull(conn(), "SELECT to_regclass('morvo.harness_marker')"));
    // the first suite's database is gone
    EXPECT_EQ(scalar(conn(), QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = '%1'").arg(g_firstSuiteDatabase)), "0");
}

TEST_F(ConnectionSettings, ConcatenationTreatsNullAsEmpty)
{
    // Each case is first checked for null, and the text is compared only for non-null results. A
    // null expected result thus also covers the empty string, as the '' || '' case shows.
    struct Case { const char *expr; const char *expected; bool isNull; };
    const Case cases[] = {
        {"'a' || NULL", "a", false},
        {"NULL || 'b'", "b", false},
        {"'x' || NULL::int", "x", false},
        {"'x' || 5", "x5", false},
        {"NULL::text || NULL::text", "", true},
        {"'' || ''", "", true},
    };
    for (const Case &c : cases) {
        QString sql = QStringLiteral("SELECT %1").arg(QLatin1String(c.expr));
        EXPECT_EQ(scalarIsNull(conn(), sql), c.isNull) << c.expr;
        if (!c.isNull) {
            EXPECT_EQ(scalar(conn(), sql), QLatin1String(c.expected)) << c.expr;
        }
    }
}

TEST_F(ConnectionSettings, OracleDateArithmeticAndSessionSettings)
{
    // Subtracting timestamps yields days as a number, so 9 days and 12 hours is 9.5. Subtracting 1
    // from an oracle.date moves it back exactly one day.
    EXPECT_EQ(scalar(conn(), "SELECT timestamp '2024-03-10 12:00:00' - timestamp '2024-03-01 00:00:00'"), "9.5000000000000000");
    EXPECT_EQ(scalar(conn(), "SELECT (timestamp '2024-03-10 09:30:00')::oracle.date - 1"), "2024-03-09 09:30:00");
    EXPECT_EQ(scalar(conn(), "SELECT nvl(NULL::text, 'z') || decode(1, 1, 'um', 'outro')"), "zum");
    EXPECT_EQ(scalar(conn(), "SELECT current_setting('TimeZone')"), "America/Sao_Paulo");
    EXPECT_EQ(scalar(conn(), "SELECT current_setting('search_path')"), "ora, pg_catalog, oracle, public");
    EXPECT_EQ(scalar(conn(), "SELECT dummy FROM morvo.dual"), "X");
    // binary collation, so prefix searches can use indexes
    EXPECT_EQ(scalar(conn(), "SELECT datcollate FROM pg_database WHERE datname = current_database()"), "C");
}

TEST_F(ConnectionSettings, SessionRowsArePrivateToEachSession)
{
    // Opens a second session on the same database, and each session inserts a row with the same
    // name. conn still sees only its own 'A', and the other session's delete leaves conn's row in
    // place.
    PGconn *other = connect(databaseName());
    execOk(conn(), "INSERT INTO morvo.morvo_session (name, c_value, n_value) VALUES ('*BDE*USER NAME', 'A', 1)");
    execOk(other, "INSERT INTO morvo.morvo_session (name, c_value, n_value) VALUES ('*BDE*USER NAME', 'B', 1)");
    EXPECT_EQ(scalar(conn(), "SELECT string_agg(c_value, ',') FROM morvo.morvo_session"), "A");
    execOk(other, "DELETE FROM morvo.morvo_session");
    EXPECT_EQ(scalar(conn(), "SELECT count(*) FROM morvo.morvo_session"), "1");
    PQfinish(other);
}
