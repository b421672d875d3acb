/*
 * Gives each gtest suite its own throwaway PostgreSQL database, cloned from the nota_template
 * database on a local cluster, and talks to it through libpq. SetUpTestSuite creates the database,
 * conn() lazily opens one shared connection prepared by db::configureConnection, and
 * TearDownTestSuite closes that connection before dropping the database. Errors are reported with
 * ADD_FAILURE rather than thrown, so a test carries on after a failed statement. The SQL helpers
 * free their own results.
 */
#include "DbFixture.h"

#include "db/Session.h"

#include <QDir>
#include <QFileInfo>
#include <atomic>
#include <unistd.h>

namespace testsupport {

// Static: the database and its connection are shared by every test of a suite.
QString DbTest::s_dbname;
PGconn *DbTest::s_conn = nullptr;

QString socketDir()
{
    // PGHOST, when set, names the cluster. Otherwise a socket directory under the source tree is
    // used.
    QString host = qEnvironmentVariable("PGHOST");
    if (!host.isEmpty()) return host;
    return QStringLiteral(NE_SOURCE_DIR_SUPPORT) + QStringLiteral("/var/run");
}

namespace {

PGconn *rawConnect(const QString &dbname, const QString &user, const QString &password)
{
    QByteArray host = socketDir().toUtf8(), db = dbname.toUtf8(), u = user.toUtf8(), p = password.toUtf8();
    const char *keys[] = {"host", "dbname", "user", "password", "application_name", nullptr};
    const char *values[] = {host.constData(), db.constData(), u.constData(), p.isEmpty() ? nullptr : p.constData(), "ne-tests", nullptr};
    // With no password, the password pair is replaced by application_name and the list ends one
    // entry earlier, so no password key reaches libpq.
    if (p.isEmpty()) { keys[3] = "application_name"; values[3] = "ne-tests"; keys[4] = nullptr; values[4] = nullptr; }
    return PQconnectdbParams(keys, values, 0);
}

void adminExec(const QString &sql)
{
    // Each statement runs on a fresh connection as postgres to the maintenance database, since a
    // database cannot be created or dropped over a connection to itself.
    PGconn *c = rawConnect(QStringLiteral("postgres"), QStringLiteral("postgres"), {});
    if (PQstatus(c) != CONNECTION_OK) {
        ADD_FAILURE() << "no test cluster at " << socketDir().toStdString() << " (scripts/db start): " << PQerrorMessage(c);
        PQfinish(c);
        return;
    }
    PGresult *r = PQexec(c, sql.toUtf8().constData());
    if (PQresultStatus(r) != PGRES_COMMAND_OK) ADD_FAILURE() << sql.toStdString() << "\n" << PQresultErrorMessage(r);
    PQclear(r);
    PQfinish(c);
}

} // namespace

QString createDatabase()
{
    static std::atomic<int> counter{0};
    // The process id plus a per-process counter keeps names apart across parallel test processes
    // and across suites, e.g. ne_test_4321_1 and then ne_test_4321_2.
    QString name = QStringLiteral("ne_test_%1_%2").arg(getpid()).arg(++counter);
    adminExec(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE nota_template").arg(name));
    return name;
}

void dropDatabase(const QString &name)
{
    // FORCE ends any sessions still open on the database. IF EXISTS means a database whose
    // creation failed adds no second failure.
    adminExec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(name));
}

PGconn *connect(const QString &dbname, const QString &user, const QString &password)
{
    PGconn *c = rawConnect(dbname, user, password);
    if (PQstatus(c) != CONNECTION_OK) {
        ADD_FAILURE() << "connect " << dbname.toStdString() << " as " << user.toStdString() << ": " << PQerrorMessage(c);
        // The failed connection is still returned: the caller owns it and must PQfinish it.
        return c;
    }
    db::configureConnection(c);
    return c;
}

void execOk(PGconn *conn, const QString &sql)
{
    PGresult *r = PQexec(conn, sql.toUtf8().constData());
    // Row-returning statements count as success too, so execOk can also run SELECTs.
    ExecStatusType st = PQresultStatus(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        ADD_FAILURE() << "SQL failed: " << sql.toStdString() << "\nserver: " << PQresultErrorMessage(r);
    PQclear(r);
}

// The caller must PQclear the result, even when the query failed.
static PGresult *query(PGconn *conn, const QString &sql)
{
    PGresult *r = PQexec(conn, sql.toUtf8().constData());
    if (PQresultStatus(r) != PGRES_TUPLES_OK)
        ADD_FAILURE() << "SQL failed: " << sql.toStdString() << "\nserver: " << PQresultErrorMessage(r);
    return r;
}

QString scalar(PGconn *conn, const QString &sql)
{
    PGresult *r = query(conn, sql);
    // No rows and a failed query both give an empty string, which looks the same as an empty
    // value. scalarIsNull tells these apart.
    QString v = (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0) ? QString::fromUtf8(PQgetvalue(r, 0, 0)) : QString();
    PQclear(r);
    return v;
}

bool scalarIsNull(PGconn *conn, const QString &sql)
{
    PGresult *r = query(conn, sql);
    bool isNull = PQresultStatus(r) != PGRES_TUPLES_OK || PQntuples(r) == 0 || PQgetisnull(r, 0, 0);
    PQclear(r);
    return isNull;
}

void DbTest::SetUpTestSuite()
{
    s_dbname = createDatabase();
}

void DbTest::TearDownTestSuite()
{
    if (s_conn) { PQfinish(s_conn); s_conn = nullptr; }
    if (!s_dbname.isEmpty()) dropDatabase(s_dbname);
    s_dbname.clear();
}

const QString &DbTest::databaseName() { return s_dbname; }

PGconn *DbTest::conn()
{
    // Opened on first use. A failed connection is cached just the same, so later calls get the
    // same handle.
    if (!s_conn) s_conn = connect(s_dbname);
    return s_conn;
}

} // namespace testsupport
